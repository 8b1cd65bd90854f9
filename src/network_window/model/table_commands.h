#pragma once
// The undoable edits of a project: cells, a parameter, rows in and out, the
// whole table replaced (an import).
#include <QUndoCommand>

#include <optional>
#include <string>
#include <vector>

#include "network_window/model/project_model.h"

namespace esgotos::network_window {

class SetCellsCommand : public QUndoCommand {
public:
    SetCellsCommand(ProjectModel* model, std::vector<CellChange> changes, const QString& text,
                    QUndoCommand* parent = nullptr);
    void redo() override;
    void undo() override;

private:
    ProjectModel* model_;
    std::vector<CellChange> changes_;
};

class SetParameterCommand : public QUndoCommand {
public:
    SetParameterCommand(ProjectModel* model, std::string key, std::string before, std::string after);
    void redo() override;
    void undo() override;

private:
    ProjectModel* model_;
    std::string key_, before_, after_;
};

// The unit prices replaced as a whole (a price typed, a table loaded, the
// defaults restored): the tables are short.
class SetPricesCommand : public QUndoCommand {
public:
    SetPricesCommand(ProjectModel* model, std::optional<network_table::PriceTable> before,
                     std::optional<network_table::PriceTable> after, const QString& text);
    void redo() override;
    void undo() override;

private:
    ProjectModel* model_;
    std::optional<network_table::PriceTable> before_, after_;
};

class InsertRowsCommand : public QUndoCommand {
public:
    InsertRowsCommand(ProjectModel* model, int at, std::vector<std::vector<std::string>> rows,
                      const QString& text, QUndoCommand* parent = nullptr);
    void redo() override;
    void undo() override;

private:
    ProjectModel* model_;
    int at_;
    std::vector<RowContent> rows_;
};

// Removes rows given in ascending order, as runs of adjacent rows.
class RemoveRowsCommand : public QUndoCommand {
public:
    RemoveRowsCommand(ProjectModel* model, std::vector<int> rows);
    void redo() override;
    void undo() override;

private:
    struct Run {
        int at;
        std::vector<RowContent> rows;
    };
    ProjectModel* model_;
    std::vector<Run> runs_;
};

// The whole table replaced. Each way, the rows put aside keep the design
// result they showed, so that undoing an import brings its results back.
class ReplaceRowsCommand : public QUndoCommand {
public:
    ReplaceRowsCommand(ProjectModel* model, std::vector<std::vector<std::string>> rows, const QString& text);
    void redo() override;
    void undo() override;

private:
    ProjectModel* model_;
    std::vector<RowContent> aside_;  // the rows not in the table now
};

}  // namespace esgotos::network_window
