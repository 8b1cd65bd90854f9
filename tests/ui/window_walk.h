#pragma once
// The random walk through the windows: one random event at a time on the
// visible window (clicks, typed and pasted texts, keys, accelerators, mouse
// moves, close boxes), the notice and the message dialog handled inside
// their displays as they appear, and after each event the checks of the
// rules that always hold for the set of windows. An event that ends the
// program ends a run of the walk; the next step starts with fresh windows.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/walk_random.h"
#include "walk_controls.h"

class QAbstractButton;
class QMessageBox;
class QWidget;

namespace esgotos {
class Form;
}

namespace esgotos::testing {

class ModalWatch;

class WindowWalk {
public:
    // Takes over the application's error presenter while it lives. The error
    // boxes and the program's ends are counted where the window test keeps
    // them; the windows are the ones the test started.
    WindowWalk(std::uint32_t seed, std::vector<std::string>& errorBoxes, const int& programEnds);
    ~WindowWalk();

    // One event, on fresh windows if the program has ended. What fails is
    // reported through the test framework.
    void Step();

    // Where the walk is, and the events of its current run.
    std::string Where() const;
    // What it went through: runs, displays, calculations, kinds of error.
    std::string Summary() const;

private:
    // What an event leads to, as far as it is certain beforehand.
    struct Expectation {
        std::string visibleAfter;           // empty: any of the three windows
        bool endsProgram = false;           // one of the program's ways to end
        bool showsNothing = false;          // no error box, no notice, no message
        int notices = -1;                   // notice displays it causes; -1: any
        std::function<void()> check;        // what else must hold afterwards
        const char* calculation = nullptr;  // the calculation it runs, if any
    };
    struct Counts {
        int ends, encerrarClicks, notices, messages;
        std::size_t errors;
    };

    // The run: fresh windows, the log, the error presenter.
    void StartFreshWindows();
    void ObserveFreshWindows();
    void Log(const std::string& line);
    void PresentError(const std::string& text);
    Counts CountsNow() const;

    // The events on the visible window (window_walk_events.cpp).
    Expectation ClickAButton(Form* window);
    Expectation ClickARadioButton(Form* window);
    Expectation TypeAText(Form* window);
    Expectation TypeIntoEveryBox(Form* window);
    Expectation PasteAText(Form* window);
    Expectation PressAKey(Form* window);
    Expectation PressAnAccelerator(Form* window);
    Expectation MoveTheMouse(Form* window);
    Expectation ResizeTheWindow(Form* window);
    Expectation EndTheProgram(Form* window);
    static Expectation AfterClicking(const QAbstractButton* button);
    static Expectation Stays(const QWidget* window);

    // The modal displays, inside them (window_walk_modal.cpp).
    void HandleModal(QWidget* modal);
    void HandleNotice();
    void EventInsideTheNotice();
    void CloseTheNotice();
    static bool NoticeEnded();
    void HandleMessage(QMessageBox* box);
    void ClickOnABlockedWindow(QWidget* blocked, const std::vector<Named<QAbstractButton>>& buttons);

    // The checks (window_walk_checks.cpp).
    void CheckAfterEvent(const Expectation& expected, const Counts& before);
    void CheckWindowRules();
    void CheckDiameter();
    void CheckEnabledOnceStaysEnabled();

    const std::uint32_t seed_;
    WalkRandom random_;
    std::vector<std::string>& errorBoxes_;
    const int& programEnds_;
    const bool trace_;
    std::unique_ptr<ModalWatch> modalWatch_;

    int runs_ = 1;
    int eventInRun_ = 0;
    std::vector<std::string> log_;  // the events of this run
    bool edit11WasEnabled_ = false;
    bool edit5WasEnabled_ = false;

    int encerrarClicks_ = 0;
    int notices_ = 0;
    int messages_ = 0;
    std::map<std::string, int> errorKinds_;
    std::map<std::string, std::pair<int, int>> calculations_;  // runs, runs without an error
};

}  // namespace esgotos::testing
