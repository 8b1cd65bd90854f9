/*
 * Keeps a table in step with a design's results and leaves the making of rows to the subclass.
 * Show calls Fill only when it is given a different results object, then SetCurrent greys the
 * cells or restores them. A Fill that makes new rows must end with RowsReplaced, or current_ would
 * still describe the old ones.
 */
#include "network_window/views/results_table.h"

#include <QBrush>
#include <QColor>

#include "network_window/drawing/palette_color.h"
#include "network_window/model/item_roles.h"

namespace esgotos::network_window {
namespace {

// The same grey as the out-of-date results in the segment table.
const QColor kOutOfDate = ToQColor(palette::kOutOfDate);

}  // namespace

ResultsTable::ResultsTable(int columns, QString outOfDateTip, QWidget* parent)
    : QTableWidget(0, columns, parent), outOfDateTip_(std::move(outOfDateTip)) {}

void ResultsTable::Show(const std::shared_ptr<const network_table::DesignResults>& results, bool current) {
    if (results.get() != shown_) {
        shown_ = results.get();
        Fill(shown_);
    }
    SetCurrent(current);
}

void ResultsTable::RowsReplaced() {
    // Forces the next call past its early return, so the new cells are really gone over.
    current_ = false;
    SetCurrent(true);
}

void ResultsTable::SetCurrent(bool current) {
    // Also protects the saved tips: greying twice would store the out-of-date note as the cell's
    // own tip.
    if (current == current_) return;
    current_ = current;
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = 0; c < columnCount(); ++c) {
            QTableWidgetItem* cell = item(r, c);
            cell->setForeground(current ? QBrush() : QBrush(kOutOfDate));
            if (!current) {
                cell->setData(kOwnToolTipRole, cell->toolTip());
                cell->setToolTip(outOfDateTip_);
            } else if (cell->data(kOwnToolTipRole).isValid()) {
                cell->setToolTip(cell->data(kOwnToolTipRole).toString());
            }
        }
    }
}

}  // namespace esgotos::network_window
