// The rules the network window keeps after every event of the walk.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QTableWidget>
#include <QUndoStack>

#include "network/network.h"
#include "network_project/project_design.h"
#include "network_table/csv.h"
#include "network_table/design_run.h"
#include "network_table/input_error.h"
#include "network_table/parameter_texts.h"
#include "network_table/result_table.h"
#include "network_walk.h"
#include "network_window/shell/network_window.h"
#include "network_window/views/message_notes.h"
#include "walk_files.h"
#include "walk_project_texts.h"

namespace esgotos::network_window::testing {
namespace {

std::string Shortened(const QString& line) {
    return (line.size() > 200 ? line.left(200) + QStringLiteral("…") : line).toStdString();
}

std::string Head(const std::string& text) { return text.size() > 1000 ? text.substr(0, 1000) + "…" : text; }

QStringList Lines(const std::string& text) { return QString::fromStdString(text).split(u'\n'); }

void ExpectSameLines(const QStringList& expected, const QStringList& actual, const char* what) {
    if (expected == actual) return;
    qsizetype i = 0;
    while (i < expected.size() && i < actual.size() && expected[i] == actual[i]) ++i;
    ADD_FAILURE() << what << ": " << expected.size() << " lines expected, " << actual.size()
                  << " found; the first difference, line " << i + 1 << ":\n  expected "
                  << (i < expected.size() ? Shortened(expected[i]) : "<none>") << "\n  found    "
                  << (i < actual.size() ? Shortened(actual[i]) : "<none>");
}

}  // namespace

void NetworkWalk::CheckHistory(int indexBefore, int countBefore) {
    QUndoStack* undo = window_.document()->undoStack();
    const int index = undo->index(), count = undo->count();
    const auto step = [&](int i) -> const std::optional<network_project::Project>& {
        return steps_[static_cast<std::size_t>(i)];
    };
    // Only undo and redo move along the history; any other event that
    // changes it adds a step (a redo to the last step looks the same).
    if (!movesInHistory_ && index == indexBefore + 1 && count == index) {
        // A new step: the steps that could be redone are gone.
        if (!designs_) {
            EXPECT_FALSE(window_.document()->ResultsCurrent()) << "an edit left the results current";
        }
        steps_.resize(static_cast<std::size_t>(index));
        steps_.push_back(Texts());
        return;
    }
    if (count != countBefore || index < 0 || index > count) {
        ADD_FAILURE() << "the history went from step " << indexBefore << " of " << countBefore << " to step "
                      << index << " of " << count << " in one event";
        steps_.assign(static_cast<std::size_t>(count) + 1, std::nullopt);
        steps_[static_cast<std::size_t>(index)] = Texts();
        return;
    }
    // The same step, or one reached by undo or redo: its texts exactly.
    if (step(index)) {
        ExpectSameTexts(*step(index), Texts(),
                        index == indexBefore ? "the texts changed with no step in the history"
                                             : "undo/redo to step " + std::to_string(index));
    }
    EXPECT_EQ(window_.isWindowModified(), !undo->isClean());
}

void NetworkWalk::CheckResults() {
    ProjectDocument* document = window_.document();
    const QString state = window_.stateLabel()->text();
    const QuantitiesView* quantities = window_.quantitiesView();
    const BudgetView* budget = window_.budgetView();
    if (!document->results()) {
        EXPECT_EQ(state, QStringLiteral("Rede não dimensionada"));
        EXPECT_EQ(quantities->rowCount(), 0);
        EXPECT_EQ(budget->rowCount(), 0);
        return;
    }
    if (!document->ResultsCurrent()) {
        EXPECT_EQ(state, QStringLiteral("Resultados desatualizados: dimensione de novo (F5)"));
        EXPECT_FALSE(quantities->IsCurrent()) << "the quantities of results out of date";
        EXPECT_FALSE(budget->IsCurrent()) << "the budget of results out of date";
        return;
    }
    EXPECT_EQ(state, QStringLiteral("Resultados atualizados"));
    EXPECT_TRUE(quantities->IsCurrent());
    EXPECT_TRUE(budget->IsCurrent());
    // Results shown as current are what the texts on screen give.
    const network_table::DesignRun fresh = network_project::RunDesign(document->project(), ',');
    if (!fresh.results) {
        ADD_FAILURE() << "results shown as current, but the texts have " << fresh.errors.size()
                      << " error(s), the first: " << (fresh.errors.empty() ? "" : network_table::ErrorText(fresh.errors.front()));
        return;
    }
    const network_table::DesignResults& shown = *document->results();
    EXPECT_EQ(shown.cells, fresh.results->cells) << "results shown as current differ from a design of the texts";
    EXPECT_EQ(shown.projectRow, fresh.results->projectRow);
    // The quantities pane lists the quantities of those results.
    const auto& rows = fresh.results->quantities;
    ASSERT_EQ(quantities->rowCount(), static_cast<int>(rows.size()));
    for (int r = 0; r < quantities->rowCount(); ++r) {
        const auto& row = rows[static_cast<std::size_t>(r)];
        EXPECT_EQ(quantities->item(r, 0)->text().toStdString(), row.item);
        EXPECT_EQ(quantities->item(r, 2)->text().toStdString(), network_table::FormatFixed(row.amount, row.decimals, ','))
            << row.item;
    }
    // The budget pane prices those rows, each with the engine's total, its
    // last row the budget's total ("incompleto" while a price is missing).
    const network_table::BudgetLines& priced = fresh.results->budget;
    ASSERT_EQ(budget->rowCount(), static_cast<int>(rows.size()) + 1);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const auto& row = priced.rows[static_cast<std::size_t>(r)];
        EXPECT_EQ(budget->item(r, 0)->text().toStdString(), row.item);
        const std::string total = priced.priced[static_cast<std::size_t>(r)] ? network_table::FormatFixed(row.total, 2, ',') : "—";
        EXPECT_EQ(budget->item(r, 4)->text().toStdString(), total) << row.item;
    }
    EXPECT_EQ(budget->item(budget->rowCount() - 1, 4)->text().toStdString(),
              priced.total ? network_table::FormatFixed(*priced.total, 2, ',') : "incompleto");
    // Each row is the segment it was designed from.
    for (int row = 0; row < document->RowCount(); ++row) {
        const auto found = std::find(shown.projectRow.begin(), shown.projectRow.end(), row);
        const int expected = found == shown.projectRow.end() ? -1 : static_cast<int>(found - shown.projectRow.begin());
        ASSERT_EQ(document->SegmentOfRow(row), expected) << "the segment shown in row " << row;
    }
}

void NetworkWalk::CheckRowsShowTheirSegments() {
    // Current or out of date, a row shows its own segment's results, or none.
    ProjectDocument* document = window_.document();
    const ProjectTableModel* model = window_.model();
    const auto& results = document->results();
    const auto& columns = network_table::ResultColumns();
    for (int row = 0; row < model->rowCount(); ++row) {
        const int segment = document->SegmentOfRow(row);
        if (segment >= 0) {
            ASSERT_TRUE(results != nullptr && segment < static_cast<int>(results->cells.size()))
                << "row " << row << " shows segment " << segment << " of a design that has no such segment";
            ASSERT_EQ(document->RowOfSegment(segment), row) << "segment " << segment;
        }
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const int column = model->TableColumnOfResult(static_cast<int>(c));
            if (column < 0) continue;
            const std::string expected = segment < 0 ? std::string() : results->cells[static_cast<std::size_t>(segment)][c];
            ASSERT_EQ(model->index(row, column).data().toString().toStdString(), expected)
                << "row " << row << ", result column " << columns[c].name;
        }
    }
}

void NetworkWalk::CheckFields() {
    for (const network_table::ParameterInfo& info : network_table::ParameterTable()) {
        const QLineEdit* field = window_.parameterPanel()->Field(info.key);
        // May be being typed: the window's focus widget, even while another
        // window (a progress dialog just closed) is still the active one.
        if (field->hasFocus() || field->window()->focusWidget() == field) continue;
        EXPECT_EQ(field->text(), window_.document()->Parameter(info.key)) << "the field of " << info.key;
    }
}

void NetworkWalk::CheckAgainstCalc() {
    const network_project::Project project = Texts();
    const CalcRun run = RunCalcRede(project, ',', folder_);
    ProjectDocument* document = window_.document();
    if (document->ResultsCurrent()) {
        ASSERT_EQ(run.exitStatus, 0) << Head(run.err);
        const network_table::DesignResults& shown = *document->results();
        ExpectSameLines(Lines(run.out), Lines(network_table::WriteResultCsv(shown.inputs, shown.design, ',')),
                        "esgotos-calc rede on the same table against the results shown");
        return;
    }
    EXPECT_EQ(document->results(), nullptr) << "F5 left results that are not current";
    QStringList listed;
    // An import's summary and warnings are listed too, but they are no input errors.
    for (int i = 0; i < window_.errorList()->count(); ++i) {
        if (!IsNote(window_.errorList()->item(i))) listed << window_.errorList()->item(i)->text();
    }
    QStringList said = QString::fromStdString(run.err).split(u'\n', Qt::SkipEmptyParts);
    const auto initial = project.parameters.find("populacao_inicial");
    if (initial == project.parameters.end() || initial->second.find_first_not_of(" \t") == std::string::npos) {
        // The program refuses to start without it; the window lists it.
        EXPECT_EQ(run.exitStatus, 2) << Head(run.err);
        EXPECT_TRUE(listed.filter(QRegularExpression(QStringLiteral("^parâmetro populacao_inicial,"))).size() == 1)
            << "the window's errors: " << Shortened(listed.join(u'|'));
        return;
    }
    const QStringList parameterErrors = listed.filter(QRegularExpression(QStringLiteral("^parâmetro ")));
    if (!parameterErrors.isEmpty()) {
        // The program stops at its options, naming them, with the same texts
        // and reasons: "parâmetro per_capita, REST" is "esgotos-calc: --per-capita REST."
        EXPECT_EQ(run.exitStatus, 2) << Head(run.err);
        // A list with no item is refused by the option reader itself.
        if (run.err.find(" recebeu uma lista vazia.") != std::string::npos) {
            EXPECT_FALSE(listed.filter(QStringLiteral(": a lista de")).filter(QStringLiteral(" está vazia")).isEmpty())
                << Head(run.err);
            return;
        }
        QString expected;
        for (const QString& line : parameterErrors) {
            const std::string key = line.section(u' ', 1, 1).chopped(1).toStdString();
            const auto& table = network_table::ParameterTable();
            const auto info = std::find_if(table.begin(), table.end(), [&](const auto& i) { return i.key == key; });
            ASSERT_NE(info, table.end()) << key;
            expected += QStringLiteral("esgotos-calc: %1 %2.\n").arg(QLatin1String(info->option), line.section(QStringLiteral(", "), 1));
        }
        const QString written = QString::fromStdString(run.err).left(expected.size());
        ExpectSameLines(expected.split(u'\n'), written.split(u'\n'), "the parameter errors against esgotos-calc rede's");
        return;
    }
    // The same errors, in the same words: what the program wrote before its
    // summary line (a message quoting a line break takes two lines there).
    EXPECT_EQ(run.exitStatus, 1) << Head(run.err);
    QString written = QString::fromStdString(run.err);
    written.chop(1);
    written.truncate(std::max<qsizetype>(0, written.lastIndexOf(u'\n')));
    ExpectSameLines(written.split(u'\n'), listed.join(u'\n').split(u'\n'),
                    "the errors listed against esgotos-calc rede's");
}

}  // namespace esgotos::network_window::testing
