/*
 * Shows a design's budget as a read-only table: a row for each budget line, then a row with the
 * total. Fill is the way in from a design's results: it has SetRows rebuild the rows, which in
 * turn calls SetTotalRow, or empties the table when there are no results. The same calls keep
 * totalLine_, the total as one line of text, in step with the rows.
 */
#include "network_window/views/budget_view.h"

#include <QColor>
#include <QFont>
#include <QHeaderView>
#include <QStringList>

#include "network/network.h"
#include "network_table/budget.h"
#include "network_table/result_table.h"
#include "network_window/drawing/palette_color.h"
#include "network_window/model/item_roles.h"

namespace esgotos::network_window {
namespace {

const QColor kMissing = ToQColor(palette::kFlaggedCell);  // as a flagged result cell

QString Text(const std::string& text) { return QString::fromStdString(text); }

// Reais and centavos.
QString Money(double value, char decimalSeparator) {
    return Text(network_table::FormatFixed(value, 2, decimalSeparator));
}

// The caller passes the new cell to setItem, and the table owns it from then on.
QTableWidgetItem* Cell(const QString& text, bool number) {
    auto* cell = new QTableWidgetItem(text);
    if (number) cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return cell;
}

}  // namespace

QString MissingPriceText() { return QStringLiteral("sem preço"); }

BudgetView::BudgetView(QWidget* parent)
    : ResultsTable(5, QStringLiteral("Orçamento desatualizado: dimensione de novo (F5)."), parent) {
    setObjectName(QStringLiteral("budgetTable"));
    setHorizontalHeaderLabels({QStringLiteral("Item"), QStringLiteral("Unidade"), QStringLiteral("Quantidade"),
                               QStringLiteral("Preço unitário"), QStringLiteral("Total")});
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setWordWrap(false);
    verticalHeader()->hide();
    // Rows of one fixed height, the font's height plus 6 pixels, are not measured by their
    // contents.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // The numbers whole, always; in a narrow pane the item's name gives way
    // (its tip shows it whole).
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < 5; ++c) horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
}

void BudgetView::Fill(const network_table::DesignResults* results) {
    if (results) {
        // SetRows comes first because it writes totalLine_ afresh; the criterion is then appended
        // once, however often Fill runs.
        SetRows(results->budget, results->decimalSeparator);
        // Which design was chosen and both totals, by "menor custo".
        if (!results->criterion.empty()) totalLine_ += QStringLiteral(" — ") + Text(results->criterion);
    } else {
        setRowCount(0);
        totalLine_.clear();
    }
}

void BudgetView::SetRows(const network_table::BudgetLines& budget, char decimalSeparator) {
    // Going through zero deletes the old cells with their colours and tips. The extra row is for
    // the total: 12 budget lines give 13 rows, the total at index 12.
    setRowCount(0);
    setRowCount(static_cast<int>(budget.rows.size()) + 1);
    for (int r = 0; r < static_cast<int>(budget.rows.size()); ++r) {
        const network_table::BudgetRow& row = budget.rows[static_cast<std::size_t>(r)];
        // priced runs parallel to rows, so both must have the same length.
        const bool priced = budget.priced[static_cast<std::size_t>(r)];
        setItem(r, 0, Cell(Text(row.item), false));
        item(r, 0)->setToolTip(Text(row.item));
        setItem(r, 1, Cell(Text(row.unit), false));
        // Each line brings its own number of decimals for the quantity, while money has two.
        setItem(r, 2, Cell(Text(network_table::FormatFixed(row.quantity, row.decimals, decimalSeparator)), true));
        setItem(r, 3, Cell(priced ? Text(network_table::PriceText(row.unitPrice, decimalSeparator)) : MissingPriceText(), true));
        // A dash, not a zero, so that a line without a price is not read as costing nothing.
        setItem(r, 4, Cell(priced ? Money(row.total, decimalSeparator) : QStringLiteral("—"), true));
        if (!priced) {
            for (const int c : {0, 3}) item(r, c)->setBackground(kMissing);
        }
    }
    SetTotalRow(budget, decimalSeparator);
    RowsReplaced();
}

// The total in bold; without one (a price missing), the items it lacks in
// the tips of the row.
void BudgetView::SetTotalRow(const network_table::BudgetLines& budget, char decimalSeparator) {
    // The row SetRows kept free at the end; with no budget lines it is row 0.
    const int last = rowCount() - 1;
    QFont bold = font();
    bold.setBold(true);
    setItem(last, 0, Cell(QStringLiteral("Total"), false));
    // The middle cells are empty but must exist: item() returns null for a cell never set, and the
    // loops below use its result unchecked.
    for (int c = 1; c < 4; ++c) setItem(last, c, Cell({}, false));
    setItem(last, 4, Cell(budget.total ? Money(*budget.total, decimalSeparator) : QStringLiteral("incompleto"), true));
    // Assigned, not appended, so nothing of the previous budget remains. With two names in missing
    // it reads "Total incompleto: 2 item(ns) sem preço".
    totalLine_ = budget.total ? QStringLiteral("Total: R$ %1").arg(Money(*budget.total, decimalSeparator))
                              : QStringLiteral("Total incompleto: %1 item(ns) sem preço").arg(budget.missing.size());
    for (int c = 0; c < 5; ++c) item(last, c)->setFont(bold);
    if (!budget.total) {
        QStringList missing;
        for (const std::string& name : budget.missing) missing << Text(name);
        const QString tip = QStringLiteral("Sem preço: %1. Inclua-os em Rede › Preços unitários… e dimensione de novo (F5).")
                                .arg(missing.join(QStringLiteral("; ")));
        item(last, 4)->setBackground(kMissing);
        for (int c = 0; c < 5; ++c) item(last, c)->setToolTip(tip);
    }
}

}  // namespace esgotos::network_window
