// The budget in the window: the price table (Rede → Preços unitários…)
// edited, undone, loaded and saved; the "Orçamento" pane after each run and
// out of date after an edit; the prices in the project file; the budget in
// the spreadsheet (formulas read back) and in the report.
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTableWidget>

#include <algorithm>
#include <set>

#include "network/worked_example.h"
#include "network_project/project_file.h"
#include "network_table/budget.h"
#include "network_window/exports/report.h"
#include "network_window/shell/price_dialog.h"
#include "pdf_text.h"
#include "window_fixture.h"
#include "zip_entries.h"

namespace esgotos::network_window::testing {
namespace {

using esgotos::network_window::testing::PdfPages;

using BudgetWindowTest = WindowTest;


int RowOfItem(const QTableWidget* table, const QString& item) {
    for (int r = 0; r < table->rowCount(); ++r) {
        if (table->item(r, 0) && table->item(r, 0)->text() == item) return r;
    }
    return -1;
}

// Types into a cell of the price table through its editor, ending with Enter.
void TypePrice(QTableWidget* table, int row, int column, const QString& text) {
    table->setCurrentCell(row, column);
    table->setFocus();
    QTest::keyClick(table, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(table->indexWidget(table->model()->index(row, column)));
    ASSERT_NE(editor, nullptr) << "no editor opened";
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits the text in a queued call.
    QCoreApplication::processEvents();
}

// The pane's rows as esgotos-calc --orcamento writes them, the total row as
// "total;;;;<sum>".
std::string BudgetLinesShown(const QTableWidget* view) {
    std::string lines = "item;unidade;quantidade;preco_unitario;total\n";
    for (int r = 0; r < view->rowCount(); ++r) {
        const bool total = r + 1 == view->rowCount();
        for (int c = 0; c < view->columnCount(); ++c) {
            const QString text = view->item(r, c)->text();
            lines += (total && c == 0 ? QStringLiteral("total") : text).toStdString();
            lines += c + 1 < view->columnCount() ? ";" : "\n";
        }
    }
    return lines;
}

bool Greyed(const QTableWidget* view) {
    for (int r = 0; r < view->rowCount(); ++r) {
        if (view->item(r, 0)->foreground().style() == Qt::NoBrush) return false;
    }
    return view->rowCount() > 0;
}

TEST_F(BudgetWindowTest, PricesTypedInTheSystemsDecimalsAreUndoableAndATextThatIsNoPriceIsRefused) {
    OpenExample();
    PriceDialog* dialog = window_->ShowPriceDialog();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    QTableWidget* table = dialog->table();
    const network_table::PriceTable defaults = network_table::DefaultPrices(',');
    ASSERT_EQ(table->rowCount(), static_cast<int>(defaults.size()));
    const int dn150 = RowOfItem(table, QStringLiteral("tubo DN 150"));
    ASSERT_GE(dn150, 0);
    EXPECT_EQ(table->item(dn150, 2)->text(), QStringLiteral("104,81"));
    EXPECT_FALSE(document()->HasCustomPrices());
    const int opened = document()->undoStack()->index();

    TypePrice(table, dn150, 2, QStringLiteral("120,5"));
    EXPECT_TRUE(dialog->Message().isEmpty()) << dialog->Message().toStdString();
    ASSERT_TRUE(document()->HasCustomPrices());
    EXPECT_EQ(document()->Prices()[static_cast<std::size_t>(dn150)].price, 120.5);
    EXPECT_EQ(table->item(dn150, 2)->text(), QStringLiteral("120,50"));
    EXPECT_EQ(document()->undoStack()->index(), opened + 1);

    // A point on a decimal-comma system, a thousands separator, a negative
    // price, a word: refused with the reason, the price kept.
    for (const QString& refused : {QStringLiteral("104.81"), QStringLiteral("1.104,81"), QStringLiteral("-3"),
                                   QStringLiteral("caro")}) {
        SCOPED_TRACE(refused.toStdString());
        TypePrice(table, dn150, 2, refused);
        EXPECT_TRUE(dialog->Message().contains(QStringLiteral("não é um preço"))) << dialog->Message().toStdString();
        EXPECT_EQ(document()->Prices()[static_cast<std::size_t>(dn150)].price, 120.5);
        EXPECT_EQ(table->item(dn150, 2)->text(), QStringLiteral("120,50"));
    }
    // Two items never share a name (as the matching reads it).
    TypePrice(table, dn150, 0, QStringLiteral("Tubo DN 200 "));
    EXPECT_TRUE(dialog->Message().contains(QStringLiteral("já tem preço"))) << dialog->Message().toStdString();
    EXPECT_EQ(table->item(dn150, 0)->text(), QStringLiteral("tubo DN 150"));
    TypePrice(table, dn150, 0, QStringLiteral("tubo PVC DN 150"));
    EXPECT_EQ(document()->Prices()[static_cast<std::size_t>(dn150)].item, "tubo PVC DN 150");

    // Ctrl+Z in the dialog undoes on the project's stack, step by step.
    QTest::keyClick(dialog, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(table->item(dn150, 0)->text(), QStringLiteral("tubo DN 150"));
    document()->undoStack()->undo();
    EXPECT_FALSE(document()->HasCustomPrices());
    EXPECT_EQ(table->item(dn150, 2)->text(), QStringLiteral("104,81"));
    EXPECT_EQ(document()->undoStack()->index(), opened);
    document()->undoStack()->redo();
    EXPECT_EQ(table->item(dn150, 2)->text(), QStringLiteral("120,50"));
    // The default price typed back: the project is at the defaults again.
    TypePrice(table, dn150, 2, QStringLiteral("104,81"));
    EXPECT_FALSE(document()->HasCustomPrices());
    // One dialog, raised again by the menu.
    EXPECT_EQ(window_->ShowPriceDialog(), dialog);
}

TEST_F(BudgetWindowTest, ATableSavedAndLoadedBackGivesTheSamePricesAndABadFileListsItsRows) {
    OpenExample();
    PriceDialog* dialog = window_->ShowPriceDialog();
    QTableWidget* table = dialog->table();
    TypePrice(table, 0, 2, QStringLiteral("0,125"));
    table->setCurrentCell(1, 0);
    dialog->InsertItem();
    TypePrice(table, 2, 0, QStringLiteral("tubo DN 125"));
    TypePrice(table, 2, 1, QStringLiteral("m"));
    TypePrice(table, 2, 2, QStringLiteral("80,4"));
    const network_table::PriceTable edited = document()->Prices();
    ASSERT_EQ(edited.size(), network_table::DefaultPrices(',').size() + 1);
    const QString path = Path("precos.csv");
    ASSERT_TRUE(dialog->SaveCsv(path)) << dialog->Message().toStdString();

    dialog->RestoreDefaults();
    EXPECT_FALSE(document()->HasCustomPrices());
    ASSERT_TRUE(dialog->LoadCsv(path)) << dialog->Message().toStdString();
    const network_table::PriceTable loaded = document()->Prices();
    ASSERT_EQ(loaded.size(), edited.size());
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        EXPECT_EQ(loaded[i].item, edited[i].item);
        EXPECT_EQ(loaded[i].unit, edited[i].unit);
        EXPECT_EQ(loaded[i].price, edited[i].price) << loaded[i].item;
    }
    EXPECT_EQ(table->item(0, 2)->text(), QStringLiteral("0,125"));
    // Two inserted items get names of their own.
    dialog->InsertItem();
    dialog->InsertItem();
    ASSERT_EQ(document()->Prices().size(), edited.size() + 2);
    std::set<std::string> keys;
    for (const network_table::UnitPrice& price : document()->Prices()) keys.insert(network_table::PriceKey(price.item));
    EXPECT_EQ(keys.size(), edited.size() + 2);
    EXPECT_TRUE(dialog->Message().isEmpty());
    document()->undoStack()->undo();
    document()->undoStack()->undo();
    // The load is one step: undone, the defaults are back.
    document()->undoStack()->undo();
    EXPECT_FALSE(document()->HasCustomPrices());

    const QString bad = WriteFile(Path("ruim.csv"), "item;unidade;preco\ntubo DN 150;m;abc\ntubo DN 200;m;-3\n");
    EXPECT_FALSE(dialog->LoadCsv(bad));
    EXPECT_FALSE(document()->HasCustomPrices());
    ASSERT_EQ(dialog->fileErrors()->count(), 2);
    EXPECT_TRUE(dialog->fileErrors()->item(0)->text().contains(QStringLiteral("linha 2")));
    EXPECT_TRUE(dialog->fileErrors()->item(1)->text().contains(QStringLiteral("linha 3")));
    EXPECT_TRUE(dialog->Message().contains(QStringLiteral("ruim.csv")));
    EXPECT_FALSE(dialog->LoadCsv(Path("nao-existe.csv")));
    EXPECT_TRUE(dialog->Message().contains(QStringLiteral("nao-existe.csv")));
}

TEST_F(BudgetWindowTest, EachRunPricesTheQuantitiesAnEditGreysThemAndAMissingPriceIsNamed) {
    OpenExample();
    const QTableWidget* view = window_->budgetView();
    EXPECT_EQ(view->rowCount(), 0);
    QTest::keyClick(window_.get(), Qt::Key_F5);
    ASSERT_TRUE(document()->ResultsCurrent());
    EXPECT_EQ(BudgetLinesShown(view), network::kExampleBudget);
    EXPECT_FALSE(Greyed(view));

    // A price changed is an edit: the budget is out of date until F5.
    PriceDialog* dialog = window_->ShowPriceDialog();
    TypePrice(dialog->table(), RowOfItem(dialog->table(), QStringLiteral("tubo DN 150")), 2, QStringLiteral("100"));
    EXPECT_TRUE(Greyed(view));
    EXPECT_TRUE(view->item(0, 4)->toolTip().contains(QStringLiteral("desatualizado")));
    document()->undoStack()->undo();
    EXPECT_FALSE(Greyed(view));
    document()->undoStack()->redo();
    ASSERT_TRUE(window_->Design());
    EXPECT_FALSE(Greyed(view));
    EXPECT_EQ(view->item(0, 3)->text(), QStringLiteral("100,00"));
    EXPECT_EQ(view->item(0, 4)->text(), QStringLiteral("30500,00"));  // 305,00 m × 100,00

    // Without a price for DN 200, its row says so and the total waits.
    QTableWidget* prices = dialog->table();
    prices->setCurrentCell(RowOfItem(prices, QStringLiteral("tubo DN 200")), 0);
    dialog->RemoveSelectedItems();
    ASSERT_EQ(RowOfItem(prices, QStringLiteral("tubo DN 200")), -1);
    ASSERT_TRUE(window_->Design());
    ASSERT_EQ(view->item(1, 0)->text(), QStringLiteral("tubo DN 200"));
    EXPECT_EQ(view->item(1, 2)->text(), QStringLiteral("170,00"));
    EXPECT_EQ(view->item(1, 3)->text(), QStringLiteral("sem preço"));
    EXPECT_NE(view->item(1, 4)->text(), QStringLiteral("0,00"));
    const int last = view->rowCount() - 1;
    EXPECT_EQ(view->item(last, 4)->text(), QStringLiteral("incompleto"));
    EXPECT_TRUE(view->item(last, 4)->toolTip().contains(QStringLiteral("tubo DN 200")));
    EXPECT_TRUE(window_->statusBar()->currentMessage().contains(QStringLiteral("Orçamento incompleto")));
    // The other rows keep their totals.
    EXPECT_EQ(view->item(0, 4)->text(), QStringLiteral("30500,00"));
}

TEST_F(BudgetWindowTest, TheProjectFileKeepsCustomPricesOnlyAndAnOldProjectOpensWithTheDefaults) {
    OpenExample();
    const QString plain = Path("padrao.esgrede");
    ASSERT_TRUE(window_->SaveTo(plain));
    EXPECT_FALSE(ReadFile(plain).contains("\"precos\""));

    network_table::PriceTable prices = network_table::DefaultPrices(',');
    prices.front().price = 0.1 + 0.2;  // a double that shows its digits only when kept whole
    prices.push_back({"tubo DN 125", "m", 80.4});
    document()->EditPrices(prices, QStringLiteral("editar preço"));
    const QString custom = Path("precos.esgrede");
    ASSERT_TRUE(window_->SaveTo(custom));

    NetworkWindow reopened;
    reopened.showError = [this](const QString& text) { errors_ << text; };
    ASSERT_TRUE(reopened.OpenFile(custom)) << errors_.join('\n').toStdString();
    ASSERT_TRUE(reopened.document()->HasCustomPrices());
    const network_table::PriceTable read = reopened.document()->Prices();
    ASSERT_EQ(read.size(), prices.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].item, prices[i].item);
        EXPECT_EQ(read[i].unit, prices[i].unit);
        EXPECT_EQ(read[i].price, prices[i].price);
    }
    ASSERT_TRUE(reopened.SaveTo(Path("copia.esgrede")));
    EXPECT_EQ(ReadFile(custom), ReadFile(Path("copia.esgrede")));

    // The file without prices opens at the defaults, and so does Novo.
    ASSERT_TRUE(reopened.OpenFile(plain));
    EXPECT_FALSE(reopened.document()->HasCustomPrices());
    ASSERT_TRUE(reopened.Design());
    EXPECT_TRUE(reopened.document()->results()->budget.defaultPrices);

    // Prices that are not a list of items with a price >= 0 are refused.
    for (const char* list : {R"("precos": {})", R"("precos": [{"item": "reaterro", "unidade": "m³", "preco": -1}])",
                             R"("precos": [{"item": "reaterro", "preco": "28,31"}])", R"("precos": [{"preco": 1}])"}) {
        QByteArray bytes = ReadFile(plain);
        bytes.replace("\"formato\"", QByteArray(list) + ",\n    \"formato\"");
        const network_project::ProjectParse parse = network_project::ParseProject(bytes);
        EXPECT_FALSE(parse.project) << list;
        EXPECT_TRUE(parse.error.contains(QStringLiteral("precos"))) << parse.error.toStdString();
    }
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
}

// The cell at a reference ("E2") in a worksheet's XML, whole.
QString CellXml(const QString& sheet, const QString& reference) {
    const QRegularExpression cell(QStringLiteral("<c r=\"%1\"[^>]*(/>|>.*?</c>)").arg(reference));
    return cell.match(sheet).captured(0);
}

QString Part(const QString& xml, const char* tag) {
    return QRegularExpression(QStringLiteral("<%1>([^<]*)</%1>").arg(QLatin1String(tag))).match(xml).captured(1);
}

TEST_F(BudgetWindowTest, TheSpreadsheetsBudgetTotalsAreFormulasWithTheirValues) {
    OpenExample();
    ASSERT_TRUE(window_->Design());
    // Held: the price edit below replaces the model's results.
    const std::shared_ptr<const network_table::DesignResults> kept = document()->results();
    const network_table::DesignResults& results = *kept;
    const QString path = Path("rede.xlsx");
    ASSERT_TRUE(window_->ExportXlsx(path)) << errors_.join('\n').toStdString();
    auto entries = ZipEntries(ReadFile(path));
    const QString workbook = QString::fromUtf8(entries[QStringLiteral("xl/workbook.xml")]);
    EXPECT_TRUE(workbook.contains(QRegularExpression(QStringLiteral("name=\"Quantitativos\".*name=\"Orçamento\".*name=\"Parâmetros\""))));
    QString sheet = QString::fromUtf8(entries[QStringLiteral("xl/worksheets/sheet3.xml")]);
    const auto& rows = results.budget.rows;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const QString row = QString::number(r + 2);
        SCOPED_TRACE(rows[r].item);
        for (const char* column : {"C", "D"}) {
            EXPECT_FALSE(CellXml(sheet, column + row).contains(QStringLiteral("t=\""))) << column;  // numbers
        }
        EXPECT_EQ(Part(CellXml(sheet, QStringLiteral("C") + row), "v").toDouble(), rows[r].quantity);
        EXPECT_EQ(Part(CellXml(sheet, QStringLiteral("D") + row), "v").toDouble(), rows[r].unitPrice);
        const QString total = CellXml(sheet, QStringLiteral("E") + row);
        EXPECT_EQ(Part(total, "f"), QStringLiteral("ROUND(C%1*D%1,2)").arg(row));
        EXPECT_EQ(Part(total, "v").toDouble(), rows[r].total);
    }
    const QString last = QString::number(rows.size() + 2);
    const QString sum = CellXml(sheet, QStringLiteral("E") + last);
    EXPECT_EQ(Part(sum, "f"), QStringLiteral("SUM(E2:E%1)").arg(rows.size() + 1));
    EXPECT_EQ(Part(sum, "v").toDouble(), *results.budget.total);

    // A row without a price: the price cell says so, its total and the sum
    // wait for a price to be typed instead of adding a zero. (The export
    // designs again: the results above are gone.)
    const std::size_t count = rows.size();
    network_table::PriceTable prices = network_table::DefaultPrices(',');
    prices.erase(prices.begin() + 1);  // tubo DN 150
    document()->EditPrices(prices, QStringLiteral("remover"));
    ASSERT_TRUE(window_->ExportXlsx(path));
    entries = ZipEntries(ReadFile(path));
    sheet = QString::fromUtf8(entries[QStringLiteral("xl/worksheets/sheet3.xml")]);
    const QString strings = QString::fromUtf8(entries[QStringLiteral("xl/sharedStrings.xml")]);
    EXPECT_TRUE(CellXml(sheet, QStringLiteral("D2")).contains(QStringLiteral("t=\"s\"")));
    EXPECT_TRUE(strings.contains(QStringLiteral("<t>sem preço</t>")));
    EXPECT_EQ(Part(CellXml(sheet, QStringLiteral("E2")), "f"),
              QStringLiteral("IF(ISNUMBER(D2),ROUND(C2*D2,2),\"sem preço\")"));
    const QString incomplete = CellXml(sheet, QStringLiteral("E") + last);
    EXPECT_TRUE(Part(incomplete, "f").startsWith(QStringLiteral("IF(COUNT(D2:D%1)=ROWS(D2:D%1),SUM(E2:E%1)").arg(count + 1)));
    EXPECT_EQ(Part(incomplete, "v"), QStringLiteral("incompleto"));
    // A priced row keeps its plain formula.
    EXPECT_EQ(Part(CellXml(sheet, QStringLiteral("E3")), "f"), QStringLiteral("ROUND(C3*D3,2)"));
}

// After the quantities: every row with its price and total, and the total,
// as esgotos-calc rede --orcamento writes them; without a price, the item named.
TEST_F(BudgetWindowTest, TheReportsBudgetPageFollowsTheQuantities) {
    OpenExample();
    ASSERT_TRUE(window_->Design());
    const QString pdf = Path("rede.pdf");
    ASSERT_TRUE(window_->ExportReport(pdf));
    QStringList pages = PdfPages(pdf);
    ASSERT_GE(pages.size(), 5);
    ASSERT_TRUE(pages[3].contains(QStringLiteral("Quantitativos")));
    const QString& page = pages[4];
    EXPECT_TRUE(page.contains(QStringLiteral("Orçamento")));
    EXPECT_TRUE(page.contains(QStringLiteral("SINAPI")));
    for (const QString& line : QString::fromStdString(network::kExampleBudget).split(QLatin1Char('\n')).mid(1)) {
        if (line.isEmpty()) continue;
        const QStringList cells = line.split(QLatin1Char(';'));
        SCOPED_TRACE(line.toStdString());
        EXPECT_TRUE(page.contains(cells.back()));
        if (cells.front() != QStringLiteral("total")) {
            EXPECT_TRUE(page.contains(cells.front()));
            EXPECT_TRUE(page.contains(cells[3]));
        }
    }

    network_table::PriceTable prices = network_table::DefaultPrices(',');
    prices.erase(std::find_if(prices.begin(), prices.end(), [](const auto& p) { return p.item == "tubo DN 200"; }));
    document()->EditPrices(prices, QStringLiteral("remover"));
    ASSERT_TRUE(window_->ExportReport(pdf));
    pages = PdfPages(pdf);
    ASSERT_GE(pages.size(), 5);
    EXPECT_TRUE(pages[4].contains(QStringLiteral("sem preço")));
    EXPECT_TRUE(pages[4].contains(QStringLiteral("incompleto")));
    // The note wraps: its words read in order.
    EXPECT_TRUE(pages[4].simplified().contains(QStringLiteral("Sem preço (o total fica incompleto): tubo DN 200.")));
    EXPECT_TRUE(pages[4].contains(QStringLiteral("tabela do projeto")));
}

}  // namespace
}  // namespace esgotos::network_window::testing
