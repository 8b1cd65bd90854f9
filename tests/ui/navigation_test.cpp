// Moving between the windows, the end of the program and the modal display.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "../common/case_name.h"
#include "numeric/exceptions.h"
#include "widgets/bit_btn.h"
#include "widgets/program_end.h"
#include "widgets/window_operations.h"
#include "window_test.h"
#include "windows/_Aviso.h"
#include "windows/_Diametros.h"
#include "windows/_Esgotos.h"
#include "windows/_Tirante.h"

namespace esgotos::testing {
namespace {

// Checks which window is visible and active after each button or close box, when the program ends,
// and how a modal window is shown and ended. The transitions are a table: a case first reaches a
// state by clicking through the windows, then fires one event, and the test compares the visible
// windows and the count in programEnds_ with the row. Most tests only count the end of the
// program; ProgramEnd installs the default action and runs a real message loop. The modal tests
// act on Form4 from a WhenModalShown callback, since ShowModally does not return before the
// display is over.
struct Transition {
    const char* name;
    void (*reach)();  // from the start, to the state before the event
    void (*event)();
    const char* visibleAfter;
    bool programEnds;
};

// Does nothing, because these cases begin where the fixture leaves the windows; the test calls
// reach() for every row, so there must be a function to call.
void AtStart() {}
void InDiameterWindow() { Click(Form1->bDiametro); }
void InFlowDepthWindow() { Click(Form1->Button1); }
// The second route to Form3. Its Voltar row expects Form2, just as the row for the direct route
// from Form1 does: the way back does not depend on the way in.
void InFlowDepthWindowThroughDiameters() {
    Click(Form1->bDiametro);
    Click(Form2->BitBtn2);
}

// Spells the names as VisibleForms does, so the active window can be compared with the visible one
// as text. No active window and a foreign one get different names, which makes a failure readable.
std::string NameOf(const QWidget* window) {
    if (window == Form1) return "Form1";
    if (window == Form2) return "Form2";
    if (window == Form3) return "Form3";
    if (window == Form4) return "Form4";
    return window == nullptr ? "none" : "another window";
}

class Navigation : public WindowTest, public ::testing::WithParamInterface<Transition> {};

TEST_P(Navigation, LeadsToTheNextState) {
    GetParam().reach();
    GetParam().event();
    EXPECT_EQ(VisibleForms(), GetParam().visibleAfter);
    // A count and not a flag, so an event that ended the program twice would fail too.
    EXPECT_EQ(programEnds_, GetParam().programEnds ? 1 : 0);
    EXPECT_TRUE(errorBoxes_.empty());
    // The window shown is also the active one.
    if (!GetParam().programEnds) {
        // VisibleForms joins several names, as in "Form1+Form4", so equality also means that just
        // one window is visible.
        EXPECT_EQ(VisibleForms(), NameOf(QApplication::activeWindow()));
    }
}

INSTANTIATE_TEST_SUITE_P(
    StateTable, Navigation,
    ::testing::Values(
        Transition{"Main_EscolherDiametro", AtStart, [] { Click(Form1->bDiametro); }, "Form2", false},
        Transition{"Main_CalcularTirante", AtStart, [] { Click(Form1->Button1); }, "Form3", false},
        Transition{"Main_Encerrar", AtStart, [] { Click(Form1->Button2); }, "none", true},
        Transition{"Main_CloseBoxOrAltF4", AtStart, [] { PressCloseBox(Form1); }, "none", true},
        Transition{"Diameters_Voltar", InDiameterWindow, [] { Click(Form2->BitBtn1); }, "Form1",
                   false},
        Transition{"Diameters_Avancar", InDiameterWindow, [] { Click(Form2->BitBtn2); }, "Form3",
                   false},
        // No window would be left to bring back: the program ends.
        Transition{"Diameters_CloseBoxOrAltF4", InDiameterWindow, [] { PressCloseBox(Form2); },
                   "none", true},
        Transition{"FlowDepth_Voltar", InFlowDepthWindow, [] { Click(Form3->bVoltar); }, "Form2",
                   false},
        Transition{"FlowDepthThroughDiameters_Voltar", InFlowDepthWindowThroughDiameters,
                   [] { Click(Form3->bVoltar); }, "Form2", false},
        Transition{"FlowDepth_CloseBoxOrAltF4", InFlowDepthWindow, [] { PressCloseBox(Form3); },
                   "none", true}),
    esgotos::testing::CaseName());

class AdvanceToFlowDepth : public WindowTest,
                           public ::testing::WithParamInterface<std::pair<int, const char*>> {};

TEST_P(AdvanceToFlowDepth, WritesTheChosenDiameterAsAPlainInteger) {
    // Set directly, without choosing anything in Form2; the click on BitBtn2 then writes it into
    // Edit4. The cases show that 0 gives "0" and not an empty box, and that 1000 gets no thousands
    // separator.
    DiametroEscolhido = GetParam().first;
    InDiameterWindow();
    Click(Form2->BitBtn2);
    EXPECT_EQ(Form3->Edit4->text().toStdString(), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Diameters, AdvanceToFlowDepth,
                         ::testing::Values(std::pair{0, "0"}, std::pair{225, "225"},
                                           std::pair{1000, "1000"}));

using Windows = WindowTest;

TEST_F(Windows, KeepTheirTextsWhileHidden) {
    Type(Form1->Edit1, QStringLiteral("123"));
    Type(Form3->Edit4, QStringLiteral("300"));
    // A full round trip, Form1 to Form3 to Form2 to Form1, so both windows with typed text have
    // been hidden before their texts are read.
    InFlowDepthWindow();
    Click(Form3->bVoltar);
    Click(Form2->BitBtn1);
    EXPECT_EQ(Form1->Edit1->text(), QStringLiteral("123"));
    // Form3 is opened from Form1 here and not with BitBtn2 of Form2, which writes the chosen
    // diameter into Edit4 and so would replace the typed text.
    Click(Form1->Button1);
    EXPECT_EQ(Form3->Edit4->text(), QStringLiteral("300"));
}

TEST_F(Windows, ClosingTheMainWindowAsksNothing) {
    Click(Form1->Button2);
    EXPECT_EQ(programEnds_, 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

struct Ending {
    const char* name;
    void (*event)();
};

class ProgramEnd : public WindowTest, public ::testing::WithParamInterface<Ending> {};

// With the program's own end: the message loop stops.
TEST_P(ProgramEnd, StopsTheMessageLoop) {
    // Replaces the counting of ends by the real one, without which exec() below would not be
    // stopped by the event.
    SetProgramEndAction(DefaultProgramEndAction());
    QTimer loopWentOn;  // fires only if the loop goes on after the event
    loopWentOn.setSingleShot(true);
    QObject::connect(&loopWentOn, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    // Queued so that the event happens inside exec(); a request to quit made before the loop runs
    // has no effect on it.
    QTimer::singleShot(0, qApp, [&loopWentOn] {
        GetParam().event();
        // Started after the event, so it can fire only in a loop that is still running. In that
        // case exec() returns 1 instead of 0, and the test fails instead of hanging.
        loopWentOn.start(0);
    });
    EXPECT_EQ(QCoreApplication::exec(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Events, ProgramEnd,
    ::testing::Values(Ending{"Encerrar", [] { Click(Form1->Button2); }},
                      Ending{"MainWindowCloseBox", [] { PressCloseBox(Form1); }},
                      Ending{"DiameterWindowCloseBox",
                             [] {
                                 // The close box of Form2 counts only once Form2 is the visible
                                 // window, so both clicks belong to this one event.
                                 Click(Form1->bDiametro);
                                 PressCloseBox(Form2);
                             }}),
    esgotos::testing::CaseName());

// Modal display.

using ShowModallyTest = WindowTest;

TEST_F(ShowModallyTest, RefusesAVisibleWindow) {
    ShowWindow(Form4);
    try {
        ShowModally(Form4);
        // FAIL() returns from the test without throwing, so the catch below does not swallow it.
        FAIL() << "no error";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), "Cannot make a visible window modal");
    }
}

TEST_F(ShowModallyTest, RefusesADisabledWindow) {
    Form4->setEnabled(false);
    EXPECT_THROW(ShowModally(Form4), Exception);
    EXPECT_FALSE(Form4->isVisible());
}

TEST_F(ShowModallyTest, RefusesTheWindowItIsShowing) {
    bool refused = false;
    WhenModalShown([&](QWidget*) {
        try {
            ShowModally(Form4);
        } catch (const Exception&) {
            refused = true;
        }
        // Outside the try, so the outer display ends whether or not the inner call was refused.
        // That it still returns kModalOk shows that the refusal left it undisturbed.
        Form4->SetModalResult(kModalOk);
    });
    EXPECT_EQ(ShowModally(Form4), kModalOk);
    EXPECT_TRUE(refused);
}

TEST_F(ShowModallyTest, ARefusalInAHandlerGoesToTheErrorBoxAndStopsTheHandler) {
    ShowWindow(Form4);  // never the case in the program itself
    ProcessEvents();
    // A number that converts, so this text gives the handler no reason of its own to fail.
    Form1->Edit3->setText(QStringLiteral("1000"));
    Click(Form1->bResultados);
    EXPECT_EQ(errorBoxes_, std::vector<std::string>{"Cannot make a visible window modal."});
    EXPECT_EQ(Form1->Edit5->text(), QString());
}

struct ModalEnd {
    const char* name;
    void (*end)();
    int result;
};

class ModalResult : public WindowTest, public ::testing::WithParamInterface<ModalEnd> {};

TEST_P(ModalResult, IsReturnedAndTheWindowHidden) {
    bool displayed = false;
    WhenModalShown([&](QWidget* modal) {
        // Must be read before end() runs, as the checks after ShowModally expect both visibility
        // and the modal state to be gone.
        displayed = modal == Form4 && Form4->isVisible() && Form4->IsShownModally();
        GetParam().end();
    });
    EXPECT_EQ(ShowModally(Form4), GetParam().result);
    EXPECT_TRUE(displayed);
    EXPECT_FALSE(Form4->isVisible());
    EXPECT_FALSE(Form4->IsShownModally());
    ProcessEvents();
    EXPECT_EQ(QApplication::activeWindow(), Form1);
}

// Activation moves back only from the modal window itself: once another
// window has taken it (here none of the program's), it stays there.
TEST_F(ShowModallyTest, LeavesActivationAloneWhenTheModalWindowNoLongerHasIt) {
    WhenModalShown([](QWidget*) {
        QApplication::setActiveWindow(nullptr);
        // Lets the loss of activation be delivered while Form4 is still modal, before the result
        // ends the display.
        ProcessEvents();
        Form4->SetModalResult(kModalOk);
    });
    EXPECT_EQ(ShowModally(Form4), kModalOk);
    ProcessEvents();
    EXPECT_EQ(QApplication::activeWindow(), nullptr);
}

// An end that closes the window returns kModalCancel, even after OK has set 1, because closing
// overwrites the result with 2. Setting the result alone keeps kModalOk.
INSTANTIATE_TEST_SUITE_P(
    Ends, ModalResult,
    ::testing::Values(
        // OK first gives the window its modal result 1, then its handler closes it: 2.
        ModalEnd{"OkButton", [] { Click(Form4->BitBtn1); }, kModalCancel},
        ModalEnd{"CloseBoxOrAltF4", [] { PressCloseBox(Form4); }, kModalCancel},
        ModalEnd{"ProgramsOwnClose", [] { CloseWindow(Form4); }, kModalCancel},
        ModalEnd{"ResultSetToOk", [] { Form4->SetModalResult(kModalOk); }, kModalOk}),
    esgotos::testing::CaseName());

}  // namespace
}  // namespace esgotos::testing
