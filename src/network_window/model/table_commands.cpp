/*
 * Carries out the undoable edits by handing stored values back to the document. The constructors
 * change nothing in it; the first change comes with redo(), which QUndoStack::push() calls. Cells,
 * parameters and prices keep both sides of the edit and reapply one of them. The row commands keep
 * the rows themselves, swapping contents with the document, so redo() and undo() have to
 * alternate. The document pointer is borrowed and must outlive the commands.
 */
#include "network_window/model/table_commands.h"

namespace esgotos::network_window {

SetCellsCommand::SetCellsCommand(ProjectDocument* document, std::vector<CellChange> changes, const QString& text,
                                 QUndoCommand* parent)
    : QUndoCommand(text, parent), document_(document), changes_(std::move(changes)) {}
void SetCellsCommand::redo() { document_->ApplyCells(changes_, true); }
void SetCellsCommand::undo() { document_->ApplyCells(changes_, false); }

SetParameterCommand::SetParameterCommand(ProjectDocument* document, std::string key, std::string before,
                                         std::string after)
    : QUndoCommand(QStringLiteral("parâmetro")), document_(document), key_(std::move(key)),
      before_(std::move(before)), after_(std::move(after)) {}
void SetParameterCommand::redo() { document_->ApplyParameter(key_, after_); }
void SetParameterCommand::undo() { document_->ApplyParameter(key_, before_); }

SetPricesCommand::SetPricesCommand(ProjectDocument* document, std::optional<network_table::PriceTable> before,
                                   std::optional<network_table::PriceTable> after, const QString& text)
    : QUndoCommand(text), document_(document), before_(std::move(before)), after_(std::move(after)) {}
void SetPricesCommand::redo() { document_->ApplyPrices(after_); }
void SetPricesCommand::undo() { document_->ApplyPrices(before_); }

InsertRowsCommand::InsertRowsCommand(ProjectDocument* document, int at, std::vector<std::vector<std::string>> rows,
                                     const QString& text, QUndoCommand* parent)
    : QUndoCommand(text, parent), document_(document), at_(at) {
    rows_.reserve(rows.size());
    for (auto& cells : rows) rows_.push_back({std::move(cells), -1});
}
void InsertRowsCommand::redo() { document_->InsertRowContents(at_, rows_); }
// Keeps what the document hands back, so a later redo reinserts those contents and not the ones
// built in the constructor.
void InsertRowsCommand::undo() { rows_ = document_->TakeRows(at_, static_cast<int>(rows_.size())); }

RemoveRowsCommand::RemoveRowsCommand(ProjectDocument* document, std::vector<int> rows)
    : QUndoCommand(QStringLiteral("remover trechos")), document_(document) {
    // Rows 2, 3, 4, 7 become a run of three at 2 and a run of one at 7. The empty rows inside a
    // run serve as a count until redo() fills them.
    for (const int row : rows) {
        if (!runs_.empty() && runs_.back().at + static_cast<int>(runs_.back().rows.size()) == row) {
            runs_.back().rows.emplace_back();
        } else {
            runs_.push_back({row, std::vector<RowContent>(1)});
        }
    }
}
void RemoveRowsCommand::redo() {
    // From the bottom up, so that the earlier runs keep their positions.
    for (auto run = runs_.rbegin(); run != runs_.rend(); ++run) {
        run->rows = document_->TakeRows(run->at, static_cast<int>(run->rows.size()));
    }
}
void RemoveRowsCommand::undo() {
    // Top down, the reverse of redo(): once the three rows are back at 2, position 7 means the
    // same row again.
    for (const Run& run : runs_) document_->InsertRowContents(run.at, run.rows);
}

ReplaceRowsCommand::ReplaceRowsCommand(ProjectDocument* document, std::vector<std::vector<std::string>> rows,
                                       const QString& text)
    : QUndoCommand(text), document_(document) {
    aside_.reserve(rows.size());
    for (auto& cells : rows) aside_.push_back({std::move(cells), -1});
}
// The exchange is its own inverse, hence the same body both ways: the rows put aside go in and the
// ones shown come out.
void ReplaceRowsCommand::redo() { aside_ = document_->ExchangeAllRows(std::move(aside_)); }
void ReplaceRowsCommand::undo() { aside_ = document_->ExchangeAllRows(std::move(aside_)); }

}  // namespace esgotos::network_window
