/*
 * Fills a read-only table of three columns with the quantity lines of a design. ResultsTable::Show
 * calls Fill when the results change; Fill hands the lines to SetRows, which makes the cells and
 * ends with RowsReplaced, so that Show can then grey them if needed.
 */
#include "network_window/views/quantities_view.h"

#include <QHeaderView>

#include "network/network.h"
#include "network_table/result_table.h"

namespace esgotos::network_window {

QuantitiesView::QuantitiesView(QWidget* parent)
    : ResultsTable(3, QStringLiteral("Quantitativo desatualizado: dimensione de novo (F5)."), parent) {
    setObjectName(QStringLiteral("quantitiesTable"));
    setHorizontalHeaderLabels({QStringLiteral("Item"), QStringLiteral("Unidade"), QStringLiteral("Quantidade")});
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // The amounts and units whole, however narrow the pane: the item takes
    // what is left and wraps onto a second line ("poço de visita acima de
    // 4,5 m") rather than cut a number.
    setWordWrap(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalHeader()->hide();
    // Lets a row grow to the height of its wrapped item text.
    verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
}

void QuantitiesView::Fill(const network_table::DesignResults* results) {
    if (results) {
        SetRows(results->quantities, results->decimalSeparator);
    } else {
        // RowsReplaced is not needed here, as there are no cells left to colour.
        setRowCount(0);
    }
}

void QuantitiesView::SetRows(const std::vector<network_table::QuantityLine>& rows, char decimalSeparator) {
    // Emptying the table first deletes the old cells, along with any grey and saved tips they
    // carried.
    setRowCount(0);
    setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < rowCount(); ++r) {
        const network_table::QuantityLine& row = rows[static_cast<std::size_t>(r)];
        const std::string amount = network_table::FormatFixed(row.amount, row.decimals, decimalSeparator);
        auto* amountItem = new QTableWidgetItem(QString::fromStdString(amount));
        amountItem->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The table owns the items from here on. Every column must get one, even for an empty
        // text: SetCurrent goes through all cells and uses item(r, c) without a null test.
        setItem(r, 0, new QTableWidgetItem(QString::fromStdString(row.item)));
        setItem(r, 1, new QTableWidgetItem(QString::fromStdString(row.unit)));
        setItem(r, 2, amountItem);
    }
    // Comes last because it goes over the cells just set.
    RowsReplaced();
}

}  // namespace esgotos::network_window
