#include "network_window/views/quantities_view.h"

#include <QBrush>
#include <QColor>
#include <QHeaderView>

#include "network/network.h"
#include "network_table/result_table.h"

namespace esgotos::network_window {
namespace {

// The same grey as the out-of-date results in the segment table.
const QColor kOutOfDate(150, 150, 150);

}  // namespace

QuantitiesView::QuantitiesView(QWidget* parent) : QTableWidget(0, 3, parent) {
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
    verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
}

void QuantitiesView::Show(const std::shared_ptr<const network_table::DesignResults>& results, bool current) {
    if (results.get() != shown_) {
        shown_ = results.get();
        if (results) {
            SetRows(results->quantities, results->decimalSeparator);
        } else {
            setRowCount(0);
        }
    }
    SetCurrent(current);
}

void QuantitiesView::SetRows(const std::vector<network_table::QuantityLine>& rows, char decimalSeparator) {
    setRowCount(0);
    setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < rowCount(); ++r) {
        const network_table::QuantityLine& row = rows[static_cast<std::size_t>(r)];
        const std::string amount = network_table::FormatFixed(row.amount, row.decimals, decimalSeparator);
        auto* amountItem = new QTableWidgetItem(QString::fromStdString(amount));
        amountItem->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setItem(r, 0, new QTableWidgetItem(QString::fromStdString(row.item)));
        setItem(r, 1, new QTableWidgetItem(QString::fromStdString(row.unit)));
        setItem(r, 2, amountItem);
    }
    current_ = false;
    SetCurrent(true);
}

void QuantitiesView::SetCurrent(bool current) {
    if (current == current_) return;
    current_ = current;
    const QString tip = current ? QString() : QStringLiteral("Quantitativo desatualizado: dimensione de novo (F5).");
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = 0; c < columnCount(); ++c) {
            QTableWidgetItem* cell = item(r, c);
            cell->setForeground(current ? QBrush() : QBrush(kOutOfDate));
            cell->setToolTip(tip);
        }
    }
}

}  // namespace esgotos::network_window
