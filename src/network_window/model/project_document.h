#pragma once
// The open project behind the window: parameter texts and segment cells,
// each cell checked as it is typed, the plan and the unit prices, and the
// results of the last design beside the rows they came from. Every change
// goes through the undo stack; signals tell the table model and the panes
// what changed.
#include <QObject>
#include <QString>
#include <QUndoStack>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "network_project/project.h"
#include "network_table/design_run.h"
#include "network_table/segments_reading.h"

namespace esgotos::network_window {

// The cells of a row: one per input column, in network_table::SegmentColumns() order.
int InputColumnCount();
// The input column of an engine column name, -1 for any other name.
int InputColumnOf(const std::string& name);

struct CellChange {
    int row = 0;
    int column = 0;  // input column
    std::string before;
    std::string after;
};

// A row taken out of the table, with the design result it showed: segment
// `segment` of the results set numbered `design` (the document counts every
// results set, so that a row put back knows whether the result it showed is
// still the one on display).
struct RowContent {
    std::vector<std::string> cells;
    int segment = -1;
    int design = 0;
};

class ProjectDocument : public QObject {
    Q_OBJECT
public:
    explicit ProjectDocument(QObject* parent = nullptr);
    ~ProjectDocument() override;

    // ---- Project -----------------------------------------------------
    const network_project::Project& project() const { return project_; }
    int RowCount() const { return static_cast<int>(project_.rows.size()); }
    QString Parameter(const std::string& key) const;
    // Why a cell's text (row, input column) is not valid; empty when it is.
    QString CellProblem(int row, int column) const;
    QString ParameterProblem(const std::string& key) const;
    // Whether the row's "existente" cell says the segment is already built:
    // its row reads grey and in italics, and only then are its inverts typed.
    bool RowIsExisting(int row) const;
    const network_gis::NetworkPlan& plan() const { return project_.plan; }
    // The unit prices the budget uses: the project's, else the defaults
    // (their names with the system's decimal separator).
    network_table::PriceTable Prices() const;
    bool HasCustomPrices() const { return project_.prices.has_value(); }

    // ---- Edits (undoable) -------------------------------------------
    QUndoStack* undoStack() { return &undo_; }
    void EditCells(std::vector<CellChange> changes, const QString& what);
    void EditParameter(const std::string& key, const QString& text);
    void InsertRows(int at, std::vector<std::vector<std::string>> rows, const QString& what);
    void RemoveRows(std::vector<int> rows);
    // Pastes a block of texts with its top left at (row, input column); rows
    // are added at the end as needed, columns beyond the inputs are dropped.
    void PasteBlock(int row, int column, const std::vector<std::vector<std::string>>& block);
    void ReplaceRows(std::vector<std::vector<std::string>> rows, const QString& what);
    // The rows and the plan of a drawing, in one undoable step.
    void ReplaceRowsAndPlan(std::vector<std::vector<std::string>> rows, network_gis::NetworkPlan plan,
                            const QString& what);
    // A new price table (nullopt: back to the defaults), one undoable step.
    void EditPrices(std::optional<network_table::PriceTable> prices, const QString& what);

    // Replaces the whole project, clearing the history (Novo, Abrir).
    void ResetProject(network_project::Project project);

    // ---- Results -----------------------------------------------------
    void SetResults(std::shared_ptr<const network_table::DesignResults> results);
    const std::shared_ptr<const network_table::DesignResults>& results() const { return results_; }
    bool ResultsCurrent() const;
    // The segment (index into results()->inputs) shown in a row, -1 if none.
    int SegmentOfRow(int row) const;
    int RowOfSegment(int segment) const;

    // ---- Used by the undo commands ----------------------------------
    void ApplyCells(const std::vector<CellChange>& changes, bool after);
    void ApplyParameter(const std::string& key, const std::string& text);
    void InsertRowContents(int at, const std::vector<RowContent>& rows);
    std::vector<RowContent> TakeRows(int at, int count);
    // Puts `rows` in the table and returns the rows it held.
    std::vector<RowContent> ExchangeAllRows(std::vector<RowContent> rows);
    // Puts `plan` in the project and returns the plan it had.
    network_gis::NetworkPlan ExchangePlan(network_gis::NetworkPlan plan);
    void ApplyPrices(const std::optional<network_table::PriceTable>& prices);

signals:
    void ParameterChanged(const QString& key);
    // The results shown, or whether they are current, changed.
    void ResultsStateChanged();
    void PlanChanged();
    void PricesChanged();

    // What a table over the rows must hear, each "about to" before the rows
    // change and its pair after.
    void RowsAboutToBeInserted(int first, int last);
    void RowsInserted();
    void RowsAboutToBeRemoved(int first, int last);
    void RowsRemoved();
    void AllRowsAboutToBeReplaced();
    void AllRowsReplaced();
    // Input cells of rows first..last changed (the whole row: its
    // "existente" cell greys it and opens its inverts).
    void CellsChanged(int first, int last);
    // Another results set: every result cell may read differently.
    void ResultsReplaced();
    // An edit, undo or redo: the results shown may have become out of date,
    // or current again; only their look changes.
    void ResultsCurrencyChanged();

private:
    void Push(QUndoCommand* command);
    void CheckRows(int first, int count);
    void CheckParameters();

    network_project::Project project_;
    // Per row, the problems of its cells: (input column, message).
    std::vector<std::vector<std::pair<int, QString>>> problems_;
    std::map<std::string, QString> parameterProblems_;
    std::shared_ptr<const network_table::DesignResults> results_;
    std::vector<int> segmentOfRow_;
    mutable std::vector<int> rowOfSegment_;
    mutable bool rowOfSegmentStale_ = true;
    QUndoStack undo_;
    // Undo index of the design shown, -1 when none is current.
    int designedAt_ = -1;
    // Counts the results sets: see RowContent.
    int designNumber_ = 1;
};

}  // namespace esgotos::network_window
