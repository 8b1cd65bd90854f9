#pragma once
// The undoable edits of a project: cells, a parameter, rows in and out, the
// whole table replaced (an import).
#include <QUndoCommand>

#include <optional>
#include <string>
#include <vector>

#include "network_window/model/project_document.h"

namespace esgotos::network_window {

class SetCellsCommand : public QUndoCommand {
public:
    SetCellsCommand(ProjectDocument* document, std::vector<CellChange> changes, const QString& text,
                    QUndoCommand* parent = nullptr);
    void redo() override;
    void undo() override;

private:
    ProjectDocument* document_;
    std::vector<CellChange> changes_;
};

class SetParameterCommand : public QUndoCommand {
public:
    SetParameterCommand(ProjectDocument* document, std::string key, std::string before, std::string after);
    void redo() override;
    void undo() override;

private:
    ProjectDocument* document_;
    std::string key_, before_, after_;
};

// The unit prices replaced as a whole (a price typed, a table loaded, the
// defaults restored): the tables are short.
class SetPricesCommand : public QUndoCommand {
public:
    SetPricesCommand(ProjectDocument* document, std::optional<network_table::PriceTable> before,
                     std::optional<network_table::PriceTable> after, const QString& text);
    void redo() override;
    void undo() override;

private:
    ProjectDocument* document_;
    std::optional<network_table::PriceTable> before_, after_;
};

class InsertRowsCommand : public QUndoCommand {
public:
    InsertRowsCommand(ProjectDocument* document, int at, std::vector<std::vector<std::string>> rows,
                      const QString& text, QUndoCommand* parent = nullptr);
    void redo() override;
    void undo() override;

private:
    ProjectDocument* document_;
    int at_;
    std::vector<RowContent> rows_;
};

// Removes rows given in ascending order, as runs of adjacent rows.
class RemoveRowsCommand : public QUndoCommand {
public:
    RemoveRowsCommand(ProjectDocument* document, std::vector<int> rows);
    void redo() override;
    void undo() override;

private:
    struct Run {
        int at;
        std::vector<RowContent> rows;
    };
    ProjectDocument* document_;
    std::vector<Run> runs_;
};

// The whole table replaced. Each way, the rows put aside keep the design
// result they showed, so that undoing an import brings its results back.
class ReplaceRowsCommand : public QUndoCommand {
public:
    ReplaceRowsCommand(ProjectDocument* document, std::vector<std::vector<std::string>> rows, const QString& text);
    void redo() override;
    void undo() override;

private:
    ProjectDocument* document_;
    std::vector<RowContent> aside_;  // the rows not in the table now
};

}  // namespace esgotos::network_window
