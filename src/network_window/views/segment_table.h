#pragma once
// The table of segments: Tab and Shift+Tab go from one cell that can be
// typed into to the next, as in a spreadsheet with locked cells, passing by
// the result columns and the inverts of a new segment.
#include <QTableView>

namespace esgotos::network_window {

class SegmentTable : public QTableView {
    Q_OBJECT
public:
    using QTableView::QTableView;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    // The next (or previous) editable cell after `from` in reading order,
    // round the table's end; `from` itself when no other cell is editable.
    QModelIndex NextEditable(const QModelIndex& from, bool forward) const;
};

}  // namespace esgotos::network_window
