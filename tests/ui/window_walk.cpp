/*
 * Drives a seeded random walk over the program's windows. The constructor routes error boxes and
 * modal displays to the walk. After that, each step draws one event by weight, performs it and
 * hands the expectation that event returned, with counters taken beforehand, to the checks. Error,
 * notice and message counts grow over the whole walk and are compared as differences, while the
 * log and the enabled flags start anew with each run. The windows must already exist when a walk
 * is constructed, because it connects to a button of Form1 at once.
 */
#include "window_walk.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QPushButton>

#include <cstdlib>
#include <iostream>
#include <sstream>

#include "common/walk_texts.h"
#include "numeric/exceptions.h"
#include "numeric/separators.h"
#include "program/application.h"
#include "program/start.h"
#include "walk_error_texts.h"
#include "walk_modal_watch.h"
#include "widgets/error_dispatch.h"
#include "widgets/program_end.h"
#include "window_test.h"
#include "windows/_Diametros.h"
#include "windows/_Esgotos.h"
#include "windows/_Tirante.h"

namespace esgotos::testing {

// The trace is on as soon as the environment variable exists, whatever its value, since only the
// pointer is compared with null.
WindowWalk::WindowWalk(std::uint32_t seed, std::vector<std::string>& errorBoxes, const int& programEnds)
    : seed_(seed),
      random_(seed),
      errorBoxes_(errorBoxes),
      programEnds_(programEnds),
      trace_(std::getenv("ESGOTOS_WALK_TRACE") != nullptr) {
    SetErrorPresenter(
        [this](const Exception& error, QWidget*) { PresentError(ErrorBoxText(error)); });
    modalWatch_ = std::make_unique<ModalWatch>([this](QWidget* modal) { HandleModal(modal); });
    ObserveFreshWindows();
}

// Defined here, where ModalWatch is a complete type: the header only declares it, and the
// unique_ptr member needs the full type to delete it.
WindowWalk::~WindowWalk() = default;

// Each error box is checked as it appears, against the texts that the
// failed handler read.
void WindowWalk::PresentError(const std::string& text) {
    // The vector belongs to the window test; its size is the error count that CountsNow reports.
    errorBoxes_.push_back(text);
    Log("    error box: " + Printable(QString::fromStdString(text)));
    ++errorKinds_[ErrorKind(text)];
    CheckErrorBoxText(text);
}

void WindowWalk::Log(const std::string& line) {
    log_.push_back(line);
    // std::endl flushes, so the trace is complete up to the last event even if the process dies in
    // the next one.
    if (trace_) std::cerr << line << std::endl;
}

WindowWalk::Counts WindowWalk::CountsNow() const {
    // The order must match the fields of Counts: four of them are plain ints, so a swap would
    // still compile.
    return {programEnds_, encerrarClicks_, notices_, messages_, errorBoxes_.size()};
}

void WindowWalk::ObserveFreshWindows() {
    log_.clear();
    eventInRun_ = 0;
    // These flags describe one set of windows; kept across a restart, they would make
    // CheckEnabledOnceStaysEnabled fail on boxes of the new set.
    edit11WasEnabled_ = false;
    edit5WasEnabled_ = false;
    // Every way to click "Encerrar": mouse, Space, Enter after a tab.
    QObject::connect(Form1->Button2, &QAbstractButton::clicked, Form1->Button2, [this] {
        // The button is also the context object of the connection, so Qt drops it with the old
        // window and each fresh set needs its own.
        ++encerrarClicks_;
        Log("    Encerrar clicked");
    });
    Log("fresh windows (seed " + std::to_string(seed_) + ", run " + std::to_string(runs_) + ")");
}

void WindowWalk::StartFreshWindows() {
    // Events still queued for the old windows are delivered while those windows exist.
    ProcessEvents();
    DestroyForms();
    ClearProgramEndRequest();
    // This variable outlives the windows, and CheckDiameter expects 0 while no radio button of
    // Form2 is selected.
    DiametroEscolhido = 0;
    // A system set to the decimal point now and then (the first run has the comma).
    const bool point = random_.OneIn(3);
    SetCurrentSeparators(point ? Separators{U'.', U','} : kBrazilianSeparators);
    StartWindows();
    WaitForTheOtherWindows();
    // Counted before ObserveFreshWindows, which writes the run number into the log.
    ++runs_;
    ObserveFreshWindows();
    // Logged last because ObserveFreshWindows empties the log.
    if (point) Log("separators: decimal point, thousands comma");
}

void WindowWalk::Step() {
    // An ended program is replaced only at the next step, so the checks of the step that ended it
    // still see the ended state.
    if (ProgramEndRequested()) StartFreshWindows();
    Form* window = VisibleForm();
    ASSERT_NE(window, nullptr) << "no window to walk on: " << VisibleForms();
    ++eventInRun_;
    // Taken after a possible restart, so that the differences cover this event alone.
    const Counts before = CountsNow();

    const bool edits = !EditBoxesOf(window).empty();
    const bool radios = !RadioButtonsOf(window).empty();
    Expectation expected;
    // The position of a weight is its case number, so both lists must change together. For Form3,
    // with edit boxes and radio buttons, the weights are 20, 15, 25, 15, 14, 10, 4, 2, 6 and 1, in
    // all 112. A weight of 0 keeps out events that would have nothing to pick from.
    switch (random_.Weighted({20, radios ? 15 : 0, edits ? 25 : 4, edits ? 15 : 0, 14,
                              window == Form3 ? 10 : 3, 4, 2, edits ? 6 : 0, window != Form2 ? 1 : 0})) {
        case 0: expected = ClickAButton(window); break;
        case 1: expected = ClickARadioButton(window); break;
        case 2: expected = TypeAText(window); break;
        case 3: expected = PasteAText(window); break;
        case 4: expected = PressAKey(window); break;
        case 5: expected = PressAnAccelerator(window); break;
        case 6: expected = MoveTheMouse(window); break;
        case 7: expected = EndTheProgram(window); break;
        case 8: expected = TypeIntoEveryBox(window); break;
        default: expected = ResizeTheWindow(window); break;
    }
    ProcessEvents();
    CheckAfterEvent(expected, before);
}

std::string WindowWalk::Where() const {
    std::ostringstream where;
    where << "Seed " << seed_ << ", event " << eventInRun_ << " of run " << runs_
          << " (each run on fresh windows). This run:\n";
    constexpr std::size_t kShown = 120;
    const std::size_t first = log_.size() > kShown ? log_.size() - kShown : 0;
    if (first > 0) where << "  (" << first << " earlier lines)\n";
    for (std::size_t i = first; i < log_.size(); ++i) where << "  " << log_[i] << "\n";
    return where.str();
}

std::string WindowWalk::Summary() const {
    std::ostringstream summary;
    summary << "seed " << seed_ << ": " << runs_ << " runs, " << notices_ << " notices, " << messages_
            << " messages, " << errorBoxes_.size() << " error boxes";
    for (const auto& [name, counts] : calculations_) {
        summary << "\n  " << name << ": " << counts.first << " runs, " << counts.second << " without an error";
    }
    for (const auto& [kind, count] : errorKinds_) summary << "\n  " << count << " x " << kind;
    return summary.str();
}

}  // namespace esgotos::testing
