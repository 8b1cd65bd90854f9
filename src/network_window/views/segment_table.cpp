/*
 * Makes Tab and Shift+Tab, which Qt reports as MoveNext and MovePrevious, walk over visible
 * editable cells; other moves, or a table without a model or current cell, fall to QTableView.
 */
#include "network_window/views/segment_table.h"

namespace esgotos::network_window {

QModelIndex SegmentTable::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    if ((action == MoveNext || action == MovePrevious) && model() != nullptr && currentIndex().isValid()) {
        return NextEditable(currentIndex(), action == MoveNext);
    }
    return QTableView::moveCursor(action, modifiers);
}

QModelIndex SegmentTable::NextEditable(const QModelIndex& from, bool forward) const {
    const int rows = model()->rowCount(rootIndex());
    const int columns = model()->columnCount(rootIndex());
    const long long cells = static_cast<long long>(rows) * columns;
    if (cells == 0) return from;
    long long at = static_cast<long long>(from.row()) * columns + from.column();
    // Tries each other cell once and then gives up, so a table with nothing else editable cannot
    // loop forever.
    for (long long tried = 1; tried < cells; ++tried) {
        // Adding cells keeps the remainder from going negative: with 12 cells, one step back from
        // 0 gives 11.
        at = ((forward ? at + 1 : at - 1) % cells + cells) % cells;
        const int row = static_cast<int>(at / columns);
        const int column = static_cast<int>(at % columns);
        if (isRowHidden(row) || isColumnHidden(column)) continue;
        const QModelIndex index = model()->index(row, column, rootIndex());
        if (model()->flags(index) & Qt::ItemIsEditable) return index;
    }
    return from;
}

}  // namespace esgotos::network_window
