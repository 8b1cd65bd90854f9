#pragma once
// The random walk through the network window: one random event at a time
// on its real widgets (cells typed, blocks pasted, rows in and out, undo and
// redo to a random depth, parameters, F5, the project saved and opened
// again, tables and drawings imported, every export), and after each event
// the rules that always hold:
// - every step of the undo history gives back exactly the texts it had, and
//   nothing changes the texts without a step of its own;
// - any edit after a design leaves the results out of date, and results
//   shown as current are what a design of the texts on screen gives;
// - the parameter fields show the project's texts;
// - after F5, the results (or the errors) are those of esgotos-calc rede on
//   the same table and parameters;
// - a project saved and opened again has the same texts and, after F5, the
//   same results.
#include <QString>
#include <Qt>
#include <QStringList>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/walk_random.h"
#include "network_project/project.h"

namespace esgotos::network_window {
class NetworkWindow;
}

namespace esgotos::network_window::testing {

using esgotos::testing::WalkRandom;

class NetworkWalk {
public:
    // Walks `window`, whose errors are collected in `errors`, writing its
    // files in `folder`.
    NetworkWalk(std::uint32_t seed, NetworkWindow& window, QStringList& errors, QString folder);

    // One event and the checks after it; failures go to the test framework.
    void Step();
    // Undoes every step of the history, then redoes them all, checking each.
    void WalkTheHistory();

    // The last events, for a failure's report.
    std::string Where() const;
    // What the walk went through.
    std::string Summary() const;

private:
    enum class Kind { Other, Reset };

    // The events (network_walk_events.cpp); each returns what it was.
    std::string TypeIntoACell();
    std::string PasteABlock();
    std::string CopyCells();
    std::string InsertARow();
    std::string RemoveRows();
    std::string ClearCells();
    std::string UndoOrRedo();
    std::string EditAParameter();
    std::string Design();
    std::string SaveAndOpenAgain();
    std::string StartANewProject();
    std::string ImportATable();
    std::string ImportADrawing();
    std::string ExportResults();
    std::string ExportForDrawing();
    std::string MoveAround();
    std::string FinishEditing();
    std::string FixAnError();

    // Helpers of the events.
    void SelectRectangle();
    QString RandomCellText(int column, bool junkNowAndThen = true);
    int RandomInputColumn();
    QString RandomParameterText(const std::string& key, bool junkNowAndThen);
    // Opens the editor of the current cell with F2, types `text` and
    // presses Enter; false when the cell cannot be edited.
    bool TypeIntoCurrentCell(const QString& text);
    std::string RandomBlock();
    QString NewPath(const QString& suffix);
    bool EditorOpen() const;
    // A parameter field with the focus and a text not yet in the project.
    bool ParameterPending() const;
    // After a file written: the status bar says where it went.
    void ExpectTheStatusBarNames(const QString& path, const std::string& kind) const;
    // A key pressed where the keyboard is: the widget with the focus.
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // The checks (network_walk_checks.cpp).
    void CheckHistory(int indexBefore, int countBefore);
    void CheckResults();
    void CheckRowsShowTheirSegments();
    void CheckFields();
    void CheckAgainstCalc();
    void StartHistory();
    // Runs one event with the checks after it.
    void Run(std::string (NetworkWalk::*event)(), const char* name);

    network_project::Project Texts() const;

    const std::uint32_t seed_;
    WalkRandom random_;
    NetworkWindow& window_;
    QStringList& errors_;
    const QString folder_;
    const bool trace_;

    // The texts at each step of the undo history (by index).
    std::vector<std::optional<network_project::Project>> steps_;
    Kind kind_ = Kind::Other;
    bool designs_ = false;         // the event may run a design after its edit
    bool movesInHistory_ = false;  // the event is an undo or a redo
    QString nextSave_;      // what the save dialog answers
    QString nextFilter_;
    int files_ = 0;
    int events_ = 0;       // with the edits finished before an event
    int stepsTaken_ = 0;  // calls of Step()
    std::vector<std::string> log_;
    std::map<std::string, int> counts_;
};

}  // namespace esgotos::network_window::testing
