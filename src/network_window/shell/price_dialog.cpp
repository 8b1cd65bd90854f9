/*
 * Shows a project's unit prices in an editable table and turns each change into a whole new price
 * table handed to the document. Every edit follows one path: copy the document's prices, alter the
 * copy, pass it to EditPrices with a label; the PricesChanged signal then leads to Refresh, which
 * rewrites the cells from the document. The dialog keeps no prices of its own, so text that is
 * refused disappears at the next Refresh. A flag shared by Refresh and CellChanged tells cells
 * written by the program from cells typed by the user. CSV files are read and written whole.
 */
#include "network_window/shell/price_dialog.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QSaveFile>
#include <QTableWidget>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

#include "network_table/budget.h"
#include "network_table/input_error.h"
#include "network_table/quantity_texts.h"
#include "network_window/model/project_document.h"
#include "network_window/model/window_texts.h"

namespace esgotos::network_window {
namespace {

// The table's columns from left to right. The values serve as column indexes, so their order must
// match the header labels and the column count given in BuildTable.
enum Column { kItem, kUnit, kPrice };

QString Text(const std::string& text) { return QString::fromStdString(text); }

// A price as typed: the system's decimal separator, no thousands separator
// (so that "104.810" on a decimal-comma system is refused, never read as
// 104810), an optional "R$" before it.
std::optional<double> ParsePrice(QString text) {
    // Trimmed twice, before and after the currency sign, so that " R$ 12,50 " on a decimal-comma
    // system leaves "12,50" and gives 12.5.
    text = text.trimmed();
    if (text.startsWith(QStringLiteral("R$"))) text = text.mid(2).trimmed();
    QLocale locale;
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = locale.toDouble(text, &ok);
    // The locale's reader also takes words such as "inf" and "nan" as numbers, so being finite is
    // checked apart. Zero is a valid price.
    if (!ok || !std::isfinite(value) || value < 0) return std::nullopt;
    return value;
}

}  // namespace

// The order matters: BuildTable creates the table before the layout takes it, and the first
// Refresh runs only once the source label and the table exist, since it writes to both. The signal
// is connected to this dialog, so the connection ends with it.
PriceDialog::PriceDialog(ProjectDocument* document, QWidget* parent) : QDialog(parent), document_(document) {
    setObjectName(QStringLiteral("priceDialog"));
    setWindowTitle(QStringLiteral("Preços unitários"));
    auto* layout = new QVBoxLayout(this);
    source_ = new QLabel(this);
    source_->setWordWrap(true);
    layout->addWidget(source_);
    BuildTable();
    layout->addWidget(table_, 1);
    BuildMessages(layout);
    layout->addLayout(BuildButtons());
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close, this);
    close->button(QDialogButtonBox::Close)->setText(QStringLiteral("Fechar"));
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(close);

    connect(document_, &ProjectDocument::PricesChanged, this, &PriceDialog::Refresh);
    Refresh();
    resize(560, 560);
}

// Starts with no rows; Refresh sets their number. Row heights are fixed from the font, so rows
// need not be measured and the user cannot drag them. itemChanged fires for text set by the
// program as well as for typed text, which is why CellChanged has to look at refreshing_.
void PriceDialog::BuildTable() {
    table_ = new QTableWidget(0, 3, this);
    table_->setObjectName(QStringLiteral("priceTable"));
    table_->setHorizontalHeaderLabels({QStringLiteral("Item"), QStringLiteral("Unidade"), QStringLiteral("Preço (R$)")});
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    table_->setWordWrap(false);
    table_->horizontalHeader()->setSectionResizeMode(kItem, QHeaderView::Stretch);
    table_->horizontalHeader()->setSectionResizeMode(kUnit, QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setSectionResizeMode(kPrice, QHeaderView::ResizeToContents);
    connect(table_, &QTableWidget::itemChanged, this, &PriceDialog::CellChanged);
}

// Why a text typed was refused, and the errors of a file loaded: both
// hidden until there is one.
void PriceDialog::BuildMessages(QVBoxLayout* layout) {
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("priceMessage"));
    message_->setWordWrap(true);
    message_->setStyleSheet(QStringLiteral("color: #b00000"));
    message_->hide();
    layout->addWidget(message_);
    fileErrors_ = new QListWidget(this);
    fileErrors_->setObjectName(QStringLiteral("priceFileErrors"));
    fileErrors_->setMaximumHeight(fontMetrics().height() * 6);
    fileErrors_->hide();
    layout->addWidget(fileErrors_);
}

// Returns a layout that has no parent yet; the constructor's addLayout gives it one. The buttons
// belong to the dialog from the start.
QHBoxLayout* PriceDialog::BuildButtons() {
    auto* buttons = new QHBoxLayout;
    const auto addButton = [&](const QString& text, const QString& name, auto handler) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(name);
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter, which also
        // ends the editing of a cell, could then press one of them.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, handler);
        buttons->addWidget(button);
    };
    addButton(QStringLiteral("&Inserir item"), QStringLiteral("priceInsert"), [this] { InsertItem(); });
    addButton(QStringLiteral("&Remover itens"), QStringLiteral("priceRemove"), [this] { RemoveSelectedItems(); });
    addButton(QStringLiteral("&Carregar CSV…"), QStringLiteral("priceLoad"), [this] {
        const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Carregar tabela de preços"), {},
                                                          QStringLiteral("Planilha CSV (*.csv *.txt);;Todos os arquivos (*)"));
        if (!path.isEmpty()) LoadCsv(path);
    });
    addButton(QStringLiteral("&Salvar CSV…"), QStringLiteral("priceSave"), [this] {
        QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar tabela de preços"),
                                                    QStringLiteral("precos.csv"), QStringLiteral("Planilha CSV (*.csv)"));
        if (path.isEmpty()) return;
        if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".csv");
        SaveCsv(path);
    });
    addButton(QStringLiteral("Preços &padrão"), QStringLiteral("priceDefaults"), [this] { RestoreDefaults(); });
    buttons->addStretch(1);
    // The project's own undo and redo, so that Ctrl+Z works here too.
    for (QAction* action : {document_->undoStack()->createUndoAction(this, QStringLiteral("&Desfazer")),
                            document_->undoStack()->createRedoAction(this, QStringLiteral("Re&fazer"))}) {
        // The two actions are told apart by their text: the undo prefix "&Desfazer" contains the
        // word whole, while "Re&fazer" does not. Changing either label, or moving the ampersand
        // inside "Desfazer", would swap or lose the shortcuts.
        const bool undo = action->text().contains(QStringLiteral("Desfazer"));
        action->setShortcut(undo ? QKeySequence::Undo : QKeySequence::Redo);
        // Adding the action to the dialog itself makes its shortcut work while the dialog has the
        // focus; the button alone serves the mouse.
        addAction(action);
        auto* button = new QToolButton(this);
        button->setDefaultAction(action);
        buttons->addWidget(button);
    }
    return buttons;
}

// One separator serves the prices shown, the hint in a refusal and the CSV written, so the three
// agree.
char PriceDialog::DecimalSeparator() const { return LocaleDecimalSeparator(); }

QString PriceDialog::Message() const { return message_->text(); }

// An empty text hides the label, so callers clear an old message by passing {}.
void PriceDialog::ShowMessage(const QString& text) {
    message_->setText(text);
    message_->setVisible(!text.isEmpty());
}

// Rewrites all rows from the document. The flag is up from before the first cell is touched until
// after the last; without it each setText would come back through CellChanged as an edit by the
// user.
void PriceDialog::Refresh() {
    refreshing_ = true;
    const network_table::PriceTable prices = document_->Prices();
    source_->setText(document_->HasCustomPrices()
                         ? QStringLiteral("Tabela de preços do projeto (salva com ele).")
                         : QStringLiteral("Preços padrão: SINAPI, São Paulo, março de 2026, não desonerado — valores "
                                          "de referência para uma primeira avaliação; carregue ou digite os preços da "
                                          "concessionária."));
    table_->setRowCount(static_cast<int>(prices.size()));
    // The cells are kept and their texts set: a refresh may run from inside
    // the signal of the cell just typed.
    const auto set = [this](int row, int column, const QString& text) {
        QTableWidgetItem* cell = table_->item(row, column);
        // Rows just added by setRowCount have no cells yet; existing cells skip this and keep
        // their alignment.
        if (!cell) {
            cell = new QTableWidgetItem;
            if (column == kPrice) cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table_->setItem(row, column, cell);
        }
        cell->setText(text);
    };
    for (int r = 0; r < table_->rowCount(); ++r) {
        const network_table::UnitPrice& price = prices[static_cast<std::size_t>(r)];
        set(r, kItem, Text(price.item));
        set(r, kUnit, Text(price.unit));
        set(r, kPrice, Text(network_table::PriceText(price.price, DecimalSeparator())));
    }
    refreshing_ = false;
}

// Applies one typed cell to a copy of the prices. Either refused stays empty and the copy goes to
// the document, or it holds the reason and the document is left untouched.
void PriceDialog::CellChanged(QTableWidgetItem* cell) {
    if (refreshing_) return;
    network_table::PriceTable prices = document_->Prices();
    const auto row = static_cast<std::size_t>(cell->row());
    // The cell's row is used as an index into the prices, so a row beyond their end is ignored.
    if (row >= prices.size()) return;
    const QString text = cell->text();
    QString refused;
    if (cell->column() == kItem) {
        const std::string key = network_table::PriceKey(text.trimmed().toStdString());
        const auto same = std::find_if(prices.begin(), prices.end(), [&](const network_table::UnitPrice& price) {
            // The row being edited is left out by its address, so retyping an item under a name
            // with the same key is not a clash with itself. Names are compared by PriceKey, not
            // letter by letter.
            return &price != &prices[row] && network_table::PriceKey(price.item) == key;
        });
        if (text.trimmed().isEmpty()) {
            refused = QStringLiteral("O item não pode ficar vazio.");
        } else if (same != prices.end()) {
            refused = QStringLiteral("“%1” já tem preço na linha %2 da tabela.")
                          .arg(text.trimmed())
                          .arg(same - prices.begin() + 1);
        } else {
            prices[row].item = text.trimmed().toStdString();
        }
    } else if (cell->column() == kUnit) {
        // Unlike an item's name, a unit may be empty or repeated.
        prices[row].unit = text.trimmed().toStdString();
    } else if (const std::optional<double> price = ParsePrice(text)) {
        prices[row].price = *price;
    } else {
        refused = QStringLiteral("“%1” não é um preço: digite um número não negativo, com %2 decimal e sem "
                                 "separador de milhar.")
                      .arg(text, DecimalSeparator() == ',' ? QStringLiteral("vírgula") : QStringLiteral("ponto"));
    }
    ShowMessage(refused);
    if (refused.isEmpty()) {
        document_->EditPrices(std::move(prices), QStringLiteral("editar preço"));
    }
    // The cell shows the table as it is: the text refused goes, a price
    // typed reads as the others do.
    Refresh();
}

// Prefers the first item reported by missingItems that has no price yet, and falls back to a
// numbered name. The new price starts at 0.
void PriceDialog::InsertItem() {
    network_table::PriceTable prices = document_->Prices();
    std::set<std::string> keys;
    for (const network_table::UnitPrice& price : prices) keys.insert(network_table::PriceKey(price.item));
    network_table::UnitPrice added{"", "", 0};
    // The callback is optional; calling an empty one would throw.
    if (missingItems) {
        for (const std::string& item : missingItems()) {
            if (keys.count(network_table::PriceKey(item)) == 0) {
                added.item = item;
                break;
            }
        }
    }
    // Else a name of its own, to be typed over: two items never share a name.
    for (int n = 1; added.item.empty(); ++n) {
        // Tries "novo item", then "novo item 2", "novo item 3" and so on, until a key is free.
        const std::string name = n == 1 ? "novo item" : "novo item " + std::to_string(n);
        if (keys.count(network_table::PriceKey(name)) == 0) added.item = name;
    }
    const int current = table_->currentRow();
    // Below the current row, or at the end when there is none: with row 2 current the new item
    // becomes row 3.
    const int at = current >= 0 ? current + 1 : static_cast<int>(prices.size());
    prices.insert(prices.begin() + at, added);
    ShowMessage({});
    document_->EditPrices(std::move(prices), QStringLiteral("inserir item de preço"));
    // Comes after EditPrices because the row must already be in the table, put there by the
    // refresh. The price cell is chosen since that is the value still to be given.
    table_->setCurrentCell(at, kPrice);
}

void PriceDialog::RemoveSelectedItems() {
    // A set, so that a row with several selected cells counts once, and its order gives the rows
    // ascending.
    std::set<int> rows;
    for (const QTableWidgetItem* cell : table_->selectedItems()) rows.insert(cell->row());
    if (rows.empty() && table_->currentRow() >= 0) rows.insert(table_->currentRow());
    if (rows.empty()) return;
    network_table::PriceTable prices = document_->Prices();
    // From the last row up: removing rows 1 and 3 takes 3 first, which leaves index 1 still right.
    // The other way round, the old row 3 would have moved to 2.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        if (*row < static_cast<int>(prices.size())) prices.erase(prices.begin() + *row);
    }
    ShowMessage({});
    document_->EditPrices(std::move(prices), QStringLiteral("remover itens de preço"));
}

void PriceDialog::RestoreDefaults() {
    ShowMessage({});
    // Passes no table at all, rather than a copy of the default prices.
    document_->EditPrices(std::nullopt, QStringLiteral("restaurar preços padrão"));
}

// Returns true only when the table was read without errors and handed to the document. A file that
// cannot be opened, or that has even one error, leaves the project's prices as they were.
bool PriceDialog::LoadCsv(const QString& path) {
    // Emptied before anything else, so the list never mixes the errors of two files.
    fileErrors_->clear();
    fileErrors_->hide();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowMessage(QStringLiteral("Não foi possível ler “%1”: %2").arg(QFileInfo(path).fileName(), file.errorString()));
        return false;
    }
    const QByteArray bytes = file.readAll();
    network_table::PriceTableReading reading =
        network_table::ReadPriceCsv(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!reading.errors.empty()) {
        for (const network_table::InputError& error : reading.errors) fileErrors_->addItem(Text(network_table::ErrorText(error)));
        fileErrors_->show();
        ShowMessage(QStringLiteral("A tabela “%1” tem %2 erro(s) e não foi carregada:")
                        .arg(QFileInfo(path).fileName())
                        .arg(reading.errors.size()));
        return false;
    }
    ShowMessage({});
    document_->EditPrices(std::move(reading.prices), QStringLiteral("carregar preços"));
    return true;
}

// Writes the prices as the document holds them now, default or the project's own, and returns
// whether the file was completed.
bool PriceDialog::SaveCsv(const QString& path) {
    const std::string csv = network_table::WritePriceCsv(document_->Prices(), DecimalSeparator());
    QSaveFile file(path);
    // The steps run in this order and stop at the first failure; a write shorter than the text
    // counts as one. QSaveFile replaces the target only in commit, so after a failed write a file
    // already there keeps its contents.
    if (!file.open(QIODevice::WriteOnly) || file.write(csv.data(), static_cast<qint64>(csv.size())) !=
                                                static_cast<qint64>(csv.size()) ||
        !file.commit()) {
        ShowMessage(QStringLiteral("Não foi possível gravar “%1”: %2").arg(QFileInfo(path).fileName(), file.errorString()));
        return false;
    }
    ShowMessage({});
    return true;
}

}  // namespace esgotos::network_window
