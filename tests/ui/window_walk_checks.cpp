// The checks after each event: what the event was certain to lead to, and
// the rules that always hold for the set of windows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>

#include <set>

#include "widgets/program_end.h"
#include "window_test.h"
#include "window_walk.h"
#include "windows/_Aviso.h"
#include "windows/_Diametros.h"
#include "windows/_Esgotos.h"
#include "windows/_Tirante.h"

namespace esgotos::testing {

// Works on differences between two snapshots, so totals from earlier steps and runs do not matter.
void WindowWalk::CheckAfterEvent(const Expectation& expected, const Counts& before) {
    const Counts after = CountsNow();
    const int ends = after.ends - before.ends;
    EXPECT_LE(ends, 1) << "the program was told to end more than once";
    if (ends > 0) {
        Log("    the program ends");
        // A random key can click "Encerrar" without the event having predicted it; the click
        // counter then justifies the end.
        EXPECT_TRUE(expected.endsProgram || after.encerrarClicks > before.encerrarClicks)
            << "the program ended, though not by \"Encerrar\" nor a close box";
        EXPECT_EQ(VisibleForms(), "none");
    }
    // The converse of the check above: a close request or an "Encerrar" click must end the program
    // exactly once.
    if (expected.endsProgram || after.encerrarClicks > before.encerrarClicks) {
        EXPECT_EQ(ends, 1) << "the program did not end";
    }
    // The request is cleared when fresh windows start, so after a step it can only be set if this
    // step ended the program.
    EXPECT_EQ(ProgramEndRequested(), ends > 0);
    if (!expected.visibleAfter.empty()) {
        EXPECT_EQ(VisibleForms(), expected.visibleAfter);
    }
    if (expected.notices >= 0) {
        EXPECT_EQ(after.notices - before.notices, expected.notices);
    }
    if (expected.showsNothing) {
        EXPECT_EQ(after.errors, before.errors) << "an error box";
        EXPECT_EQ(after.notices, before.notices) << "a notice";
        EXPECT_EQ(after.messages, before.messages) << "a message";
    }
    if (expected.check) expected.check();
    if (expected.calculation != nullptr) {
        // The entry starts at zero for both numbers when a calculation is first met. It counts as
        // having a result only if the whole event brought no new error box.
        auto& [runs, results] = calculations_[expected.calculation];
        ++runs;
        if (after.errors == before.errors) ++results;
    }
    CheckWindowRules();
}

void WindowWalk::CheckWindowRules() {
    // Adds three booleans, so exactly one of the three main windows must be visible. Form4 is left
    // out and checked separately below.
    const int shown = Form1->isVisible() + Form2->isVisible() + Form3->isVisible();
    if (ProgramEndRequested()) {
        EXPECT_EQ(VisibleForms(), "none");
    } else {
        EXPECT_EQ(shown, 1) << "visible: " << VisibleForms();
        // The window shown is the active one, with no modal display left over.
        EXPECT_EQ(QApplication::activeWindow(), VisibleForm())
            << "active: " << NameOf(QApplication::activeWindow());
    }
    EXPECT_FALSE(Form4->isVisible()) << "the notice outside its modal display";
    EXPECT_FALSE(Form4->IsShownModally());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    CheckDiameter();
    CheckEnabledOnceStaysEnabled();
}

void WindowWalk::CheckDiameter() {
    static const std::set<std::int32_t> kDiameters = {0,   100, 150, 200, 225, 250, 300,
                                                      350, 400, 450, 500, 600, 1000};
    // Membership only limits the value; the loop below ties it to the button that is really
    // selected.
    EXPECT_TRUE(kDiameters.count(DiametroEscolhido) == 1) << "DiametroEscolhido = " << DiametroEscolhido;
    // It mirrors the selected radio button of Form2 (0 while none is).
    int selected = 0;
    int selectedCount = 0;
    for (const auto& [radio, name] : RadioButtonsOf(Form2)) {
        if (!radio->isChecked()) continue;
        selected = DiameterOf(radio);
        ++selectedCount;
    }
    EXPECT_LE(selectedCount, 1);
    EXPECT_EQ(DiametroEscolhido, selected);
}

void WindowWalk::CheckEnabledOnceStaysEnabled() {
    // The flag from earlier events is tested first and updated at the end, so a box may become
    // enabled at any event but not go back. isEnabledTo leaves the enabled state of the form
    // itself out of the answer.
    if (edit11WasEnabled_) {
        EXPECT_TRUE(Form1->Edit11->isEnabledTo(Form1)) << "Form1.Edit11 disabled again";
    }
    if (edit5WasEnabled_) {
        EXPECT_TRUE(Form3->Edit5->isEnabledTo(Form3)) << "Form3.Edit5 disabled again";
    }
    // The "or" makes the flag a latch: once true, it stays true until ObserveFreshWindows resets
    // it.
    edit11WasEnabled_ = edit11WasEnabled_ || Form1->Edit11->isEnabledTo(Form1);
    edit5WasEnabled_ = edit5WasEnabled_ || Form3->Edit5->isEnabledTo(Form3);
}

}  // namespace esgotos::testing
