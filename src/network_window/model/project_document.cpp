/*
 * Edits come in through methods that prepare them and push a command; the command calls back into
 * the Apply, Insert, Take and Exchange methods, which change the data, check it again and emit
 * signals. The project's rows, problems_ and segmentOfRow_ are parallel vectors, one entry per
 * row, and have to grow, shrink and be replaced together. Results stay on display after an edit:
 * the undo index noted at design time tells whether they are current, and the design number tells
 * whether a row coming back from the history may show its result again.
 */
#include "network_window/model/project_document.h"

#include <QStringList>

#include <algorithm>

#include "network/network.h"
#include "network_table/input_error.h"
#include "network_table/parameter_texts.h"
#include "network_table/segments_reading.h"
#include "network_window/model/plan_command.h"
#include "network_window/model/table_commands.h"
#include "network_window/model/window_texts.h"

namespace esgotos::network_window {
namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

// Whether the cell marks a segment as built, as the reader takes it.
bool SaysExisting(const std::string& cell) { return network_table::ExistingWord(cell).value_or(false); }

}  // namespace

int InputColumnCount() { return static_cast<int>(network_table::SegmentColumns().size()); }

// A linear search by exact name; the position found is also the cell's index within a row, since
// rows follow the same column order.
int InputColumnOf(const std::string& name) {
    const auto& columns = network_table::SegmentColumns();
    const auto found = std::find(columns.begin(), columns.end(), name);
    return found == columns.end() ? -1 : static_cast<int>(found - columns.begin());
}

ProjectDocument::ProjectDocument(QObject* parent) : QObject(parent) {
    // Every move of the undo index, by edit, undo or redo, can make the results stale or current
    // again, so this one connection serves them all. The table is told only when there are results
    // and rows to repaint.
    connect(&undo_, &QUndoStack::indexChanged, this, [this] {
        if (results_ && RowCount() > 0) emit ResultsCurrencyChanged();
        emit ResultsStateChanged();
    });
    CheckParameters();
}

// The stack empties itself when destroyed; nobody listens by then.
ProjectDocument::~ProjectDocument() { undo_.blockSignals(true); }

bool ProjectDocument::RowIsExisting(int row) const {
    static const auto column = static_cast<std::size_t>(InputColumnOf("existente"));
    return row >= 0 && row < RowCount() && SaysExisting(project_.rows[static_cast<std::size_t>(row)][column]);
}

QString ProjectDocument::Parameter(const std::string& key) const {
    const auto found = project_.parameters.find(key);
    return found == project_.parameters.end() ? QString() : Text(found->second);
}

QString ProjectDocument::CellProblem(int row, int column) const {
    QStringList messages;
    // A cell may hold several problems, which are joined one per line. The row must exist: unlike
    // RowIsExisting, this does no range check.
    for (const auto& [problemColumn, message] : problems_[static_cast<std::size_t>(row)]) {
        if (problemColumn == column) messages << message;
    }
    return messages.join(QLatin1Char('\n'));
}

QString ProjectDocument::ParameterProblem(const std::string& key) const {
    const auto found = parameterProblems_.find(key);
    return found == parameterProblems_.end() ? QString() : found->second;
}

// ---- Edits ---------------------------------------------------------------

void ProjectDocument::Push(QUndoCommand* command) {
    // A new edit below the designed state discards that state for good.
    if (designedAt_ > undo_.index()) designedAt_ = -1;
    // Pushing runs the command's redo() at once and drops the undone commands above the index. Say
    // the design was at index 5 and the user undid to 3: without the reset above, two new edits
    // would reach 5 again and pass for the designed state.
    undo_.push(command);
}

void ProjectDocument::EditCells(std::vector<CellChange> changes, const QString& what) {
    // Changes that alter nothing are dropped first, so retyping the same text adds no undo step
    // and does not make the results out of date.
    changes.erase(std::remove_if(changes.begin(), changes.end(),
                                 [](const CellChange& change) { return change.before == change.after; }),
                  changes.end());
    if (changes.empty()) return;
    Push(new SetCellsCommand(this, std::move(changes), what));
}

void ProjectDocument::EditParameter(const std::string& key, const QString& text) {
    const std::string after = text.toStdString();
    const std::string before = Parameter(key).toStdString();
    if (after == before) return;
    Push(new SetParameterCommand(this, key, before, after));
}

void ProjectDocument::InsertRows(int at, std::vector<std::vector<std::string>> rows, const QString& what) {
    if (rows.empty()) return;
    // Short rows are padded with blank cells and long ones cut, because the rest of the class
    // indexes a row by input column without checking its length.
    for (auto& row : rows) row.resize(static_cast<std::size_t>(InputColumnCount()));
    Push(new InsertRowsCommand(this, at, std::move(rows), what));
}

void ProjectDocument::RemoveRows(std::vector<int> rows) {
    // Sorting comes first because unique() only drops neighbouring duplicates. With 5 rows, {7, 2,
    // 2, -1} becomes {-1, 2, 2, 7}, then {-1, 2, 7}, and finally {2}.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.erase(std::remove_if(rows.begin(), rows.end(), [&](int row) { return row < 0 || row >= RowCount(); }),
               rows.end());
    if (rows.empty()) return;
    Push(new RemoveRowsCommand(this, std::move(rows)));
}

void ProjectDocument::PasteBlock(int row, int column, const std::vector<std::vector<std::string>>& block) {
    if (block.empty() || column < 0 || column >= InputColumnCount()) return;
    auto* paste = new QUndoCommand(QStringLiteral("colar"));
    // How many rows the block reaches past the end. With 10 rows, 4 lines pasted at row 8 give 8 +
    // 4 - 10 = 2: the first two lines change rows 8 and 9, the others fill added[0] and added[1].
    const int missing = row + static_cast<int>(block.size()) - RowCount();
    std::vector<std::vector<std::string>> added;
    if (missing > 0) {
        added.assign(static_cast<std::size_t>(missing),
                     std::vector<std::string>(static_cast<std::size_t>(InputColumnCount())));
    }
    std::vector<CellChange> changes;
    for (std::size_t r = 0; r < block.size(); ++r) {
        const int target = row + static_cast<int>(r);
        for (std::size_t c = 0; c < block[r].size(); ++c) {
            const int targetColumn = column + static_cast<int>(c);
            if (targetColumn >= InputColumnCount()) break;
            if (target < RowCount()) {
                // The present text is kept as the undo value. Nothing has been applied yet, so
                // RowCount() and the cells stay as they were throughout the loop.
                changes.push_back({target, targetColumn,
                                   project_.rows[static_cast<std::size_t>(target)][static_cast<std::size_t>(targetColumn)],
                                   block[r][c]});
            } else {
                added[static_cast<std::size_t>(target - RowCount())][static_cast<std::size_t>(targetColumn)] = block[r][c];
            }
        }
    }
    changes.erase(std::remove_if(changes.begin(), changes.end(),
                                 [](const CellChange& change) { return change.before == change.after; }),
                  changes.end());
    if (changes.empty() && added.empty()) {
        delete paste;
        return;
    }
    // Both become children of the paste command, which owns them and runs them in this order on
    // redo and in reverse on undo. The insertion point taken here remains right because changing
    // cells does not move the end of the table.
    if (!changes.empty()) new SetCellsCommand(this, std::move(changes), QStringLiteral("colar"), paste);
    if (!added.empty()) new InsertRowsCommand(this, RowCount(), std::move(added), QStringLiteral("colar"), paste);
    Push(paste);
}

void ProjectDocument::ReplaceRows(std::vector<std::vector<std::string>> rows, const QString& what) {
    for (auto& row : rows) row.resize(static_cast<std::size_t>(InputColumnCount()));
    Push(new ReplaceRowsCommand(this, std::move(rows), what));
}

void ProjectDocument::ReplaceRowsAndPlan(std::vector<std::vector<std::string>> rows, network_gis::NetworkPlan plan,
                                      const QString& what) {
    for (auto& row : rows) row.resize(static_cast<std::size_t>(InputColumnCount()));
    // The macro makes the two commands a single step of the undo index. Each still runs as it is
    // pushed, so the rows are replaced before the plan, and undo restores the plan first.
    undo_.beginMacro(what);
    Push(new ReplaceRowsCommand(this, std::move(rows), what));
    Push(new SetPlanCommand(this, std::move(plan), what));
    undo_.endMacro();
}

network_gis::NetworkPlan ProjectDocument::ExchangePlan(network_gis::NetworkPlan plan) {
    // After the swap the parameter holds the old plan, which is returned for the command to keep.
    // The signal comes after the swap so that listeners read the new plan.
    std::swap(plan, project_.plan);
    emit PlanChanged();
    return plan;
}

network_table::PriceTable ProjectDocument::Prices() const {
    if (project_.prices) return *project_.prices;
    return network_table::DefaultPrices(LocaleDecimalSeparator());
}

void ProjectDocument::EditPrices(std::optional<network_table::PriceTable> prices, const QString& what) {
    const auto same = [](const network_table::PriceTable& a, const network_table::PriceTable& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
            return x.item == y.item && x.unit == y.unit && x.price == y.price;
        });
    };
    // A table that is the defaults again is no table of the project's own.
    if (prices && same(*prices, network_table::DefaultPrices(LocaleDecimalSeparator()))) {
        prices.reset();
    }
    // Nothing is pushed when both sides use the defaults or both hold equal tables. Typing the
    // default prices into a project without its own table ends here too, as the table was just
    // reset to none.
    if (prices.has_value() == project_.prices.has_value() && (!prices || same(*prices, *project_.prices))) return;
    Push(new SetPricesCommand(this, project_.prices, std::move(prices), what));
}

void ProjectDocument::ApplyPrices(const std::optional<network_table::PriceTable>& prices) {
    project_.prices = prices;
    emit PricesChanged();
}

void ProjectDocument::ResetProject(network_project::Project project) {
    // The history goes first: its commands refer to rows and texts of the project being replaced
    // and could not be undone on the new one.
    undo_.clear();
    emit AllRowsAboutToBeReplaced();
    project_ = std::move(project);
    for (auto& row : project_.rows) row.resize(static_cast<std::size_t>(InputColumnCount()));
    // The parallel vectors get their new size before CheckRows, which indexes problems_ by row.
    // All state is in place before AllRowsReplaced, because a view reads the table again on that
    // signal.
    problems_.assign(project_.rows.size(), {});
    results_.reset();
    ++designNumber_;
    segmentOfRow_.assign(project_.rows.size(), -1);
    rowOfSegmentStale_ = true;
    designedAt_ = -1;
    CheckRows(0, RowCount());
    CheckParameters();
    emit AllRowsReplaced();
    for (const auto& info : network_table::ParameterTable()) emit ParameterChanged(QLatin1String(info.key));
    emit ResultsStateChanged();
    emit PlanChanged();
    emit PricesChanged();
}

// ---- Applied by the commands ---------------------------------------------

void ProjectDocument::ApplyCells(const std::vector<CellChange>& changes, bool after) {
    // Starts as an empty range, so a list without changes leaves last below first and returns
    // early. Changes in rows 2 and 9 give one range of 8 rows, checked and announced whole,
    // untouched rows included.
    int first = RowCount(), last = -1;
    for (const CellChange& change : changes) {
        project_.rows[static_cast<std::size_t>(change.row)][static_cast<std::size_t>(change.column)] =
            after ? change.after : change.before;
        first = std::min(first, change.row);
        last = std::max(last, change.row);
    }
    if (last < first) return;
    CheckRows(first, last - first + 1);
    // The whole row: its "existente" cell greys it and opens its inverts.
    emit CellsChanged(first, last);
}

void ProjectDocument::ApplyParameter(const std::string& key, const std::string& text) {
    // A blank parameter is stored as no entry at all, which Parameter() reads back as an empty
    // text; undoing the first entry of a value therefore leaves no trace in the map.
    if (text.empty()) {
        project_.parameters.erase(key);
    } else {
        project_.parameters[key] = text;
    }
    CheckParameters();
    emit ParameterChanged(Text(key));
}

void ProjectDocument::InsertRowContents(int at, const std::vector<RowContent>& rows) {
    if (rows.empty()) return;
    const int count = static_cast<int>(rows.size());
    emit RowsAboutToBeInserted(at, at + count - 1);
    std::vector<std::vector<std::string>> cells;
    std::vector<int> segments;
    cells.reserve(rows.size());
    for (const RowContent& row : rows) {
        cells.push_back(row.cells);
        // A row keeps its link to a segment only if it was taken out under the results set now
        // shown. One removed under design 3 and put back after design 4 gets -1, since segment
        // numbers of another set would point at the wrong result.
        segments.push_back(row.design == designNumber_ ? row.segment : -1);
    }
    project_.rows.insert(project_.rows.begin() + at, cells.begin(), cells.end());
    problems_.insert(problems_.begin() + at, rows.size(), {});
    segmentOfRow_.insert(segmentOfRow_.begin() + at, segments.begin(), segments.end());
    rowOfSegmentStale_ = true;
    // Checked once the three vectors have grown, and before the signal, so that the new rows are
    // first drawn with their problems marked.
    CheckRows(at, count);
    emit RowsInserted();
}

std::vector<RowContent> ProjectDocument::TakeRows(int at, int count) {
    std::vector<RowContent> taken;
    if (count <= 0) return taken;
    // Must precede the moves below, which empty the cells while the rows still count as part of
    // the table.
    emit RowsAboutToBeRemoved(at, at + count - 1);
    taken.reserve(static_cast<std::size_t>(count));
    for (int r = at; r < at + count; ++r) {
        // The segment is noted with the design number before the erasures, so InsertRowContents
        // can later restore the link along with the cells.
        taken.push_back({std::move(project_.rows[static_cast<std::size_t>(r)]), segmentOfRow_[static_cast<std::size_t>(r)],
                         designNumber_});
    }
    project_.rows.erase(project_.rows.begin() + at, project_.rows.begin() + at + count);
    problems_.erase(problems_.begin() + at, problems_.begin() + at + count);
    segmentOfRow_.erase(segmentOfRow_.begin() + at, segmentOfRow_.begin() + at + count);
    rowOfSegmentStale_ = true;
    emit RowsRemoved();
    return taken;
}

std::vector<RowContent> ProjectDocument::ExchangeAllRows(std::vector<RowContent> rows) {
    emit AllRowsAboutToBeReplaced();
    std::vector<RowContent> previous;
    previous.reserve(project_.rows.size());
    for (std::size_t r = 0; r < project_.rows.size(); ++r) {
        // The old rows leave with their segments and design number. Passing the returned list to
        // this method again puts them back, with their results if no other design has come
        // between.
        previous.push_back({std::move(project_.rows[r]), segmentOfRow_[r], designNumber_});
    }
    project_.rows.clear();
    project_.rows.reserve(rows.size());
    segmentOfRow_.clear();
    segmentOfRow_.reserve(rows.size());
    for (RowContent& row : rows) {
        project_.rows.push_back(std::move(row.cells));
        segmentOfRow_.push_back(row.design == designNumber_ ? row.segment : -1);
    }
    problems_.assign(project_.rows.size(), {});
    rowOfSegmentStale_ = true;
    CheckRows(0, RowCount());
    emit AllRowsReplaced();
    return previous;
}

// ---- Checks ---------------------------------------------------------------

void ProjectDocument::CheckRows(int first, int count) {
    if (count <= 0) return;
    network_table::Table table;
    table.header = network_table::SegmentColumns();
    // Only the changed rows are copied and read, so the cost of checking an edit follows its size
    // and not that of the project.
    table.records.assign(project_.rows.begin() + first, project_.rows.begin() + first + count);
    const network_table::SegmentsReading reading = network_table::ReadSegments(table, true);
    for (int r = first; r < first + count; ++r) problems_[static_cast<std::size_t>(r)].clear();
    for (const network_table::InputError& error : reading.errors) {
        // The reader numbers records as a spreadsheet does, with the header on row 1 and the first
        // record on row 2. For a slice starting at row 4, an error on row 3 belongs to row 4 + 3 -
        // 2 = 5. Errors without a known cell in the slice are skipped.
        const int row = first + error.row - 2;
        const int column = InputColumnOf(error.column);
        if (row < first || row >= first + count || column < 0) continue;
        problems_[static_cast<std::size_t>(row)].emplace_back(column, Text(error.message));
    }
}

void ProjectDocument::CheckParameters() {
    parameterProblems_.clear();
    const network_table::ParametersReading reading = network_table::ReadParameters(network_project::ParameterTexts(project_));
    for (const network_table::InputError& error : reading.errors) {
        // A blank required parameter is reported when the network is designed,
        // not marked on a project just begun.
        if (error.text.empty()) continue;
        // Creates an empty message at the first error of a parameter; later ones are added on new
        // lines.
        QString& message = parameterProblems_[error.column];
        if (!message.isEmpty()) message += QLatin1Char('\n');
        message += Text(error.message);
    }
}

// ---- Results ---------------------------------------------------------------

void ProjectDocument::SetResults(std::shared_ptr<const network_table::DesignResults> results) {
    results_ = std::move(results);
    // A new number for each set, even an empty one, cuts the links held by rows waiting in the
    // undo history.
    ++designNumber_;
    segmentOfRow_.assign(project_.rows.size(), -1);
    if (results_) {
        for (std::size_t s = 0; s < results_->projectRow.size(); ++s) {
            // projectRow gives the table row each segment came from. It is inverted here into
            // segmentOfRow_; rows that gave no segment keep -1, and row numbers outside the table
            // are passed over.
            const int row = results_->projectRow[s];
            if (row >= 0 && row < RowCount()) segmentOfRow_[static_cast<std::size_t>(row)] = static_cast<int>(s);
        }
    }
    rowOfSegmentStale_ = true;
    // Ties the results to the present undo index, so they must belong to the project as it stands
    // now.
    designedAt_ = results_ ? undo_.index() : -1;
    emit ResultsReplaced();
    emit ResultsStateChanged();
}

// With a design made at index 5, an edit moves to 6 and the results are out of date; undoing it
// returns to 5 and they are current again.
bool ProjectDocument::ResultsCurrent() const { return results_ && designedAt_ >= 0 && undo_.index() == designedAt_; }

int ProjectDocument::SegmentOfRow(int row) const {
    if (!results_ || row < 0 || row >= static_cast<int>(segmentOfRow_.size())) return -1;
    return segmentOfRow_[static_cast<std::size_t>(row)];
}

int ProjectDocument::RowOfSegment(int segment) const {
    if (!results_ || segment < 0) return -1;
    // The inverse map is rebuilt only when asked for after the rows or results changed, so a
    // series of edits costs nothing here. For two segments, segmentOfRow_ {1, -1, 0} gives {2, 0};
    // a segment whose row was removed keeps -1.
    if (rowOfSegmentStale_) {
        rowOfSegment_.assign(results_->inputs.size(), -1);
        for (std::size_t r = 0; r < segmentOfRow_.size(); ++r) {
            if (segmentOfRow_[r] >= 0) rowOfSegment_[static_cast<std::size_t>(segmentOfRow_[r])] = static_cast<int>(r);
        }
        rowOfSegmentStale_ = false;
    }
    return segment < static_cast<int>(rowOfSegment_.size()) ? rowOfSegment_[static_cast<std::size_t>(segment)] : -1;
}

}  // namespace esgotos::network_window
