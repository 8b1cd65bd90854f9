// Walks along the line of windows, main window, diameter window, flow-depth
// window, through every transition of the windows' states, each walk ending
// the program in one of its ways.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "../common/case_name.h"
#include "widgets/bit_btn.h"
#include "window_test.h"
#include "windows/_Aviso.h"
#include "windows/_Diametros.h"
#include "windows/_Esgotos.h"
#include "windows/_Tirante.h"

namespace esgotos::testing {
namespace {

// Runs whole sequences of window changes in one program run, where the table in the navigation
// test starts afresh for each transition. A step is an action plus the windows expected to be
// visible after it, and a walk is a list of such steps. Each step acts on the window its
// predecessor left visible, so the order within a walk matters: it starts from Form1, and a step
// that ends the program can only come last.
struct Step {
    const char* event;
    void (*act)();
    const char* visibleAfter;  // "none": the program has ended
};

struct Walk {
    const char* name;
    std::vector<Step> steps;
};

// "Calcular" shows the notice above the main window; it is closed as given.
void CalcularClosingTheNotice(void (*close)()) {
    // Stays empty if no modal window appears, so the comparison at the end catches that case as
    // well. It is filled before close(), while the notice is still above Form1.
    std::string visibleDuring;
    WhenModalShown([&](QWidget* modal) {
        visibleDuring = VisibleForms();
        if (modal == Form4) close();
    });
    Click(Form1->bResultados);
    ProcessEvents();
    EXPECT_EQ(visibleDuring, "Form1+Form4");
}

const Step kEscolherDiametro{"Escolher Diâmetro", [] { Click(Form1->bDiametro); }, "Form2"};
const Step kCalcularTirante{"Calcular Tirante", [] { Click(Form1->Button1); }, "Form3"};
// The way of closing is fixed inside the lambda because act takes no arguments; neither lambda
// captures anything, which lets both become plain function pointers.
const Step kCalcularWithOk{"Calcular, notice OK",
                           [] { CalcularClosingTheNotice([] { Click(Form4->BitBtn1); }); }, "Form1"};
const Step kCalcularWithCloseBox{"Calcular, notice close box",
                                 [] { CalcularClosingTheNotice([] { PressCloseBox(Form4); }); },
                                 "Form1"};
const Step kVoltarToMain{"Voltar", [] { Click(Form2->BitBtn1); }, "Form1"};
const Step kAvancar{"Avançar", [] { Click(Form2->BitBtn2); }, "Form3"};
const Step kVoltarToDiameters{"&Voltar", [] { Click(Form3->bVoltar); }, "Form2"};
// Sent to a text field, not to the button, to show that the shortcut works while the user is
// typing.
const Step kAltV{"Alt+V", [] { PressKey(Form3->Edit3, Qt::Key_V, Qt::AltModifier); }, "Form2"};
const Step kEncerrar{"Encerrar", [] { Click(Form1->Button2); }, "none"};
const Step kMainCloseBox{"Form1 close box", [] { PressCloseBox(Form1); }, "none"};
// No window would be left to bring the program back: it ends.
const Step kDiametersCloseBox{"Form2 close box", [] { PressCloseBox(Form2); }, "none"};
const Step kFlowDepthCloseBox{"Form3 close box", [] { PressCloseBox(Form3); }, "none"};

// Form4 is left out, since the notice is closed again before a step is checked. The element type
// is written out because the three pointers have different types, from which no list type could be
// deduced.
QWidget* TheVisibleForm() {
    for (Form* form : std::initializer_list<Form*>{Form1, Form2, Form3}) {
        if (form->isVisible()) return form;
    }
    return nullptr;
}

class NavigationWalk : public WindowTest, public ::testing::WithParamInterface<Walk> {};

TEST_P(NavigationWalk, ShowsOneWindowAfterEachStepAndEndsTheProgramLast) {
    for (const Step& step : GetParam().steps) {
        SCOPED_TRACE(step.event);
        step.act();
        EXPECT_EQ(VisibleForms(), step.visibleAfter);
        // Turned into a string first; comparing the two char pointers would compare addresses.
        const bool ended = std::string(step.visibleAfter) == "none";
        // The count runs on through the walk: 0 up to the last step, then 1. A further step after
        // the end would expect 0 and fail.
        EXPECT_EQ(programEnds_, ended ? 1 : 0);
        if (!ended) {
            EXPECT_EQ(QApplication::activeWindow(), TheVisibleForm());
        }
    }
}

// The long walk passes through Form2, Form1, Form1, Form1, Form3, Form2, Form3, Form2, Form1 and
// ends from there; the short ones end the program with the close box of each window in turn.
INSTANTIATE_TEST_SUITE_P(
    StateTable, NavigationWalk,
    ::testing::Values(
        Walk{"AlongTheLineAndBack",
             {kEscolherDiametro, kVoltarToMain, kCalcularWithOk, kCalcularWithCloseBox,
              kCalcularTirante, kAltV, kAvancar, kVoltarToDiameters, kVoltarToMain, kEncerrar}},
        Walk{"ClosingTheDiameterWindow", {kCalcularTirante, kVoltarToDiameters, kDiametersCloseBox}},
        Walk{"ClosingTheFlowDepthWindow", {kEscolherDiametro, kAvancar, kFlowDepthCloseBox}},
        Walk{"ClosingTheMainWindow", {kEscolherDiametro, kVoltarToMain, kMainCloseBox}}),
    esgotos::testing::CaseName());

}  // namespace
}  // namespace esgotos::testing
