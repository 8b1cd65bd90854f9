#include "network_window/model/table_commands.h"

namespace esgotos::network_window {

SetCellsCommand::SetCellsCommand(ProjectModel* model, std::vector<CellChange> changes, const QString& text,
                                 QUndoCommand* parent)
    : QUndoCommand(text, parent), model_(model), changes_(std::move(changes)) {}
void SetCellsCommand::redo() { model_->ApplyCells(changes_, true); }
void SetCellsCommand::undo() { model_->ApplyCells(changes_, false); }

SetParameterCommand::SetParameterCommand(ProjectModel* model, std::string key, std::string before,
                                         std::string after)
    : QUndoCommand(QStringLiteral("parâmetro")), model_(model), key_(std::move(key)),
      before_(std::move(before)), after_(std::move(after)) {}
void SetParameterCommand::redo() { model_->ApplyParameter(key_, after_); }
void SetParameterCommand::undo() { model_->ApplyParameter(key_, before_); }

SetPricesCommand::SetPricesCommand(ProjectModel* model, std::optional<network_table::PriceTable> before,
                                   std::optional<network_table::PriceTable> after, const QString& text)
    : QUndoCommand(text), model_(model), before_(std::move(before)), after_(std::move(after)) {}
void SetPricesCommand::redo() { model_->ApplyPrices(after_); }
void SetPricesCommand::undo() { model_->ApplyPrices(before_); }

InsertRowsCommand::InsertRowsCommand(ProjectModel* model, int at, std::vector<std::vector<std::string>> rows,
                                     const QString& text, QUndoCommand* parent)
    : QUndoCommand(text, parent), model_(model), at_(at) {
    rows_.reserve(rows.size());
    for (auto& cells : rows) rows_.push_back({std::move(cells), -1});
}
void InsertRowsCommand::redo() { model_->InsertRowContents(at_, rows_); }
void InsertRowsCommand::undo() { rows_ = model_->TakeRows(at_, static_cast<int>(rows_.size())); }

RemoveRowsCommand::RemoveRowsCommand(ProjectModel* model, std::vector<int> rows)
    : QUndoCommand(QStringLiteral("remover trechos")), model_(model) {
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
        run->rows = model_->TakeRows(run->at, static_cast<int>(run->rows.size()));
    }
}
void RemoveRowsCommand::undo() {
    for (const Run& run : runs_) model_->InsertRowContents(run.at, run.rows);
}

ReplaceRowsCommand::ReplaceRowsCommand(ProjectModel* model, std::vector<std::vector<std::string>> rows,
                                       const QString& text)
    : QUndoCommand(text), model_(model) {
    aside_.reserve(rows.size());
    for (auto& cells : rows) aside_.push_back({std::move(cells), -1});
}
void ReplaceRowsCommand::redo() { aside_ = model_->ExchangeAllRows(std::move(aside_)); }
void ReplaceRowsCommand::undo() { aside_ = model_->ExchangeAllRows(std::move(aside_)); }

}  // namespace esgotos::network_window
