// The table edits of the network window: rows in and out, cells copied,
// pasted and cleared, each one a step of the undo history.
#include <QApplication>
#include <QClipboard>
#include <QStatusBar>

#include <algorithm>
#include <set>

#include "network/network.h"
#include "network_table/cell_block.h"
#include "network_table/checked_input.h"
#include "network_table/segments_reading.h"
#include "network_window/model/window_texts.h"
#include "network_window/shell/network_window.h"

namespace esgotos::network_window {

// Turns the table's current cell and selection into calls on the document, which holds the rows;
// the table widget itself is not written to. Inserting, removing, pasting and clearing go to the
// document, while copying reads the displayed text and writes it to the clipboard as a cell block.
// Pasting reads such a block back and first settles whether it carries its own header row.
void NetworkWindow::InsertSegment() {
    const int current = table_->currentIndex().row();
    // With no current cell the row is -1 and the new row goes at the end; with row 2 current it
    // goes in at 3, just below.
    const int at = current < 0 ? model_->rowCount() : current + 1;
    document_->InsertRows(at, {std::vector<std::string>(static_cast<std::size_t>(InputColumnCount()))},
                       QStringLiteral("inserir trecho"));
    table_->setCurrentIndex(model_->index(at, 0));
}

void NetworkWindow::RemoveSegments() {
    // A row with several selected cells must be removed once, so the set drops the repeats and
    // hands the rows over in ascending order.
    std::set<int> rows;
    for (const QModelIndex& index : table_->selectionModel()->selectedIndexes()) rows.insert(index.row());
    if (rows.empty() && table_->currentIndex().isValid()) rows.insert(table_->currentIndex().row());
    document_->RemoveRows({rows.begin(), rows.end()});
}

void NetworkWindow::CopyCells() {
    const QModelIndexList selected = table_->selectionModel()->selectedIndexes();
    if (selected.isEmpty()) return;
    int top = selected.front().row(), bottom = top, left = selected.front().column(), right = left;
    for (const QModelIndex& index : selected) {
        top = std::min(top, index.row());
        bottom = std::max(bottom, index.row());
        left = std::min(left, index.column());
        right = std::max(right, index.column());
    }
    // The block is the rectangle around the selection: cells (2,1) and (4,3) give 3 by 3, and the
    // unselected cells in between stay empty, so the copied ones keep their relative places.
    network_table::CellBlock block(static_cast<std::size_t>(bottom - top + 1), std::vector<std::string>(static_cast<std::size_t>(right - left + 1)));
    for (const QModelIndex& index : selected) {
        block[static_cast<std::size_t>(index.row() - top)][static_cast<std::size_t>(index.column() - left)] =
            index.data().toString().toStdString();
    }
    QApplication::clipboard()->setText(QString::fromStdString(network_table::WriteCellBlock(block)));
}

void NetworkWindow::PasteCells() {
    network_table::CellBlock block = network_table::ReadCellBlock(QApplication::clipboard()->text().toStdString());
    if (block.empty()) return;
    int row = table_->currentIndex().isValid() ? table_->currentIndex().row() : model_->rowCount();
    int column = table_->currentIndex().isValid() ? table_->currentIndex().column() : 0;
    // The current cell may be any corner of a selection, so the paste starts at the smallest row
    // and column found.
    for (const QModelIndex& index : table_->selectionModel()->selectedIndexes()) {
        row = std::min(row, index.row());
        column = std::min(column, index.column());
    }
    // A block that starts with a header row goes into the columns it names.
    bool namesAColumn = false, onlyNamesOrBlanks = true;
    for (const std::string& cell : block.front()) {
        const int column = network_table::SegmentColumnOfHeader(cell);
        namesAColumn = namesAColumn || column >= 0;
        onlyNamesOrBlanks = onlyNamesOrBlanks && (column >= 0 || FromUtf8(cell).trimmed().isEmpty());
    }
    // A row of blanks alone is data, and so is one where a single filled cell names no column.
    const bool header = namesAColumn && onlyNamesOrBlanks;
    if (header) {
        network_table::Table pasted{block.front(), {block.begin() + 1, block.end()}};
        block = network_table::SegmentRowsOfTable(pasted);
        // The rows are now laid out by the names in the header, so the selected column no longer
        // counts, not even in the test below.
        column = 0;
    }
    if (!model_->IsInputColumn(column)) {
        statusBar()->showMessage(QStringLiteral("Os resultados não podem ser editados: cole nas colunas de dados."), 5000);
        return;
    }
    document_->PasteBlock(row, column, block);
}

void NetworkWindow::ClearCells() {
    std::vector<CellChange> changes;
    for (const QModelIndex& index : table_->selectionModel()->selectedIndexes()) {
        // The project's rows hold input columns, so a result column must be skipped before its
        // index is used to read the old text.
        if (!model_->IsInputColumn(index.column())) continue;
        changes.push_back({index.row(), index.column(),
                           document_->project().rows[static_cast<std::size_t>(index.row())][static_cast<std::size_t>(index.column())],
                           std::string()});
    }
    document_->EditCells(std::move(changes), QStringLiteral("apagar células"));
}

}  // namespace esgotos::network_window
