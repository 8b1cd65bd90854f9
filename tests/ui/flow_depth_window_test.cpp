// The flow-depth window: the calculation as typed and clicked, the values
// fetched from the main window, "outra" and "&Apagar".
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

#include <array>

#include "../common/case_name.h"
#include "common/worked_runs.h"
#include "widgets/bit_btn.h"
#include "widgets/dialogs.h"
#include "widgets/radio_button.h"
#include "widgets/status_bar.h"
#include "window_test.h"
#include "windows/_Diametros.h"
#include "windows/_Esgotos.h"
#include "windows/_Tirante.h"

namespace esgotos::testing {
namespace {

using Results = std::array<QString, 3>;  // Label9 (E), Label11 (D), Label7 (h)

// The order is E, D, h, not the order of the label numbers. QString treats a null and an empty
// text as equal, so comparing with Results{} means "nothing is on screen yet".
Results ResultsOnScreen() { return {Form3->Label9->text(), Form3->Label11->text(), Form3->Label7->text()}; }

// Takes the expected texts in the same order as ResultsOnScreen. The three arguments have one
// type, so a swapped pair would compile and show up only as a failing comparison.
Results ResultsOf(const char* e, const char* d, const char* h) {
    return {QString::fromUtf8(e), QString::fromUtf8(d), QString::fromUtf8(h)};
}

// What one click on bCalcular led to. The defaults describe a click without a message: shown is
// false and the texts are empty.
struct MessageSeen {
    bool shown = false;
    QString text;
    Results resultsMeanwhile;  // on screen while the message is open
};

// Clicks "&Calcular" and closes the message about the diameter if it shows.
MessageSeen Calculate() {
    MessageSeen seen;
    // The handler has to be registered before the click, because the message is modal and opens
    // while the click is still being handled. It writes into the local seen by reference.
    WhenModalShown([&seen](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        // A modal window that is not a message box leaves seen at its defaults, so the caller
        // reads it as "no message".
        if (box == nullptr) return;
        // Read before the click below closes the box: this is the moment that shows whether
        // results were written before or after the message.
        seen = {true, box->text(), ResultsOnScreen()};
        Click(box->buttons().front());
    });
    Click(Form3->bCalcular);
    ProcessEvents();
    return seen;
}

void OpenFlowDepthWindow() { Click(Form1->Button1); }

// The five runs of the calculation, typed with a decimal point that the key
// filter turns into the comma.
using RunRow = worked::FlowDepthRun;
const auto& kRuns = worked::kFlowDepthRuns;

QString WithDecimalPoint(const char* brazilianText) {
    // The worked runs hold texts such as "0,005". Typed as "0.005" they reach the box as "0,005"
    // only if the key filter works, so the expected results depend on the filter too.
    return QString::fromUtf8(brazilianText).replace(QLatin1Char(','), QLatin1Char('.'));
}

// Selecting a material fetches Form1's texts: the boxes are typed afterwards.
void EnterRun(const RunRow& run) {
    // ButtonOf can return null, and then no button is clicked and the current selection stays.
    if (RadioButton* material = Form3->ButtonOf(run.material)) Click(material);
    if (RadioButton* ratio = Form3->ButtonOf(run.ratio)) Click(ratio);
    // Removes what the material click fetched into Edit2 and Edit3, and any older diameter in
    // Edit4. Edit5 is left out, so a limit typed earlier survives; the "outra" test relies on
    // that.
    for (QLineEdit* edit : {Form3->Edit2, Form3->Edit3, Form3->Edit4}) edit->clear();
    // Has to follow the click on the ratio: Edit5 is disabled until "outra" has been selected
    // once.
    Type(Form3->Edit5, WithDecimalPoint(run.typedLimit));
    Type(Form3->Edit3, WithDecimalPoint(run.flow));
    Type(Form3->Edit4, WithDecimalPoint(run.givenDiameter));
    Type(Form3->Edit2, WithDecimalPoint(run.slope));
}

class FlowDepthRun : public WindowTest, public ::testing::WithParamInterface<RunRow> {};

TEST_P(FlowDepthRun, ShowsTheMessageAboveOneHundredMillimetresThenTheResults) {
    const RunRow& run = GetParam();
    OpenFlowDepthWindow();
    EnterRun(run);

    const MessageSeen message = Calculate();

    // Whether the message is due comes from the run's own data. Its text and the results behind it
    // are checked only when it did open.
    EXPECT_EQ(message.shown, run.startMessage);
    if (message.shown) {
        EXPECT_EQ(message.text, QStringLiteral("Vou começar o cálculo com diâmetro = 100 mm"));
        // The window is new and its results are empty, so empty labels here prove that the message
        // comes before the first result is written.
        EXPECT_EQ(message.resultsMeanwhile, Results{});
    }
    EXPECT_EQ(ResultsOnScreen(), ResultsOf(run.flowFactor, run.diameter, run.flowDepth));
    EXPECT_TRUE(errorBoxes_.empty());
    EXPECT_EQ(VisibleForms(), "Form3");
}

INSTANTIATE_TEST_SUITE_P(Runs, FlowDepthRun, ::testing::ValuesIn(kRuns),
                         esgotos::testing::CaseName());

// Failures after run 1: what was written before the failing step stays.
struct Failure {
    const char* name;
    const char* q;
    const char* d;
    const char* i;
    bool message;
    // The one error text expected from the second calculation. Run 1 must pass without an error,
    // or the list would hold more than this text.
    const char* errorBox;
    const char* e;  // Label11 and Label7 keep run 1's texts
};

class FlowDepthFailure : public WindowTest, public ::testing::WithParamInterface<Failure> {};

// Run 1 fills the three labels first, so a label that the failing calculation did not reach can be
// told from one that it rewrote. The bad inputs go in with setText, which sends no keys and so
// passes by the key filter.
TEST_P(FlowDepthFailure, KeepsWhatWasWrittenBeforeTheFailingStep) {
    const Failure& failure = GetParam();
    OpenFlowDepthWindow();
    EnterRun(kRuns[0]);
    Calculate();
    Form3->Edit3->setText(QString::fromUtf8(failure.q));
    Form3->Edit4->setText(QString::fromUtf8(failure.d));
    Form3->Edit2->setText(QString::fromUtf8(failure.i));

    EXPECT_EQ(Calculate().shown, failure.message);

    EXPECT_EQ(errorBoxes_, std::vector<std::string>{failure.errorBox});
    EXPECT_EQ(ResultsOnScreen(), ResultsOf(failure.e, kRuns[0].diameter, kRuns[0].flowDepth));
}

// The rows fix the order of the steps. A diameter of 150 is above 100, so the message shows before
// the slope "x" is converted; an empty diameter fails before the message. A slope of 0 fails
// before E is written, so run 1's "0,20676" stays, while a flow of 0 gets as far as writing
// "0,00000".
INSTANTIATE_TEST_SUITE_P(
    Steps, FlowDepthFailure,
    ::testing::Values(
        // E = 0 is written, then its power fails.
        Failure{"ZeroFlow", "0", "150", "0,005", true, "Floating point division by zero.", "0,00000"},
        Failure{"ZeroSlope", "20", "100", "0", false, "Floating point division by zero.", "0,20676"},
        Failure{"SlopeNotANumberAfterTheMessage", "20", "150", "x", true,
                "'x' is not a valid floating point value.", "0,20676"},
        Failure{"EmptyDiameter", "20", "", "0,005", false, "'' is not a valid floating point value.",
                "0,20676"}),
    esgotos::testing::CaseName());

using FlowDepthAtOnce = WindowTest;

// With nothing typed the first conversion fails, so neither the message nor a result is reached.
TEST_F(FlowDepthAtOnce, CalculatingAtOnceFailsOnTheEmptyFlowWithoutMessage) {
    OpenFlowDepthWindow();
    EXPECT_FALSE(Calculate().shown);
    EXPECT_EQ(errorBoxes_, std::vector<std::string>{"'' is not a valid floating point value."});
    EXPECT_EQ(ResultsOnScreen(), Results{});
}

// Fetching the design values from the main window.

struct Source {
    const char* name;
    const char* edit10;  // Form1's slope
    const char* edit6;   // Form1's design flow
};

class FetchDesignValues : public WindowTest, public ::testing::WithParamInterface<Source> {
protected:
    // Uses setText so that texts the key filter would change, such as "1.5 L", arrive in Form1
    // exactly as given.
    static void SetSource(const char* edit10, const char* edit6) {
        Form1->Edit10->setText(QString::fromUtf8(edit10));
        Form1->Edit6->setText(QString::fromUtf8(edit6));
    }
    // Slope first, then flow, matching the argument order of SetSource and Texts.
    static std::pair<QString, QString> Fetched() { return {Form3->Edit2->text(), Form3->Edit3->text()}; }
    static std::pair<QString, QString> Texts(const char* edit10, const char* edit6) {
        return {QString::fromUtf8(edit10), QString::fromUtf8(edit6)};
    }
};

TEST_P(FetchDesignValues, OnlyWhenAMaterialBecomesSelected) {
    const Source& source = GetParam();
    OpenFlowDepthWindow();
    // The marker text makes the fetch visible. Without it the "Empty" row would pass even if
    // nothing was copied, since an untouched box could be empty as well.
    Form3->Edit2->setText(QStringLiteral("antes"));
    Form3->Edit3->setText(QStringLiteral("antes"));
    SetSource(source.edit10, source.edit6);

    Click(Form3->RbPVC);
    // Texts are copied without conversion: "abc" arrives as "abc" and raises no error here.
    EXPECT_EQ(Fetched(), Texts(source.edit10, source.edit6));

    // New source values differ from the row's, so a second fetch would show at once in the
    // comparison below.
    SetSource("0,03", "7,5");
    Click(Form3->RbPVC);  // already selected
    EXPECT_EQ(Fetched(), Texts(source.edit10, source.edit6));

    Click(Form3->RbTuboConcreto);
    EXPECT_EQ(Fetched(), Texts("0,03", "7,5"));
    EXPECT_EQ(Form1->Edit10->text(), QStringLiteral("0,03"));  // nothing goes back
}

INSTANTIATE_TEST_SUITE_P(Texts, FetchDesignValues,
                         ::testing::Values(Source{"Numbers", "0,02", "2,500"},
                                           Source{"Empty", "", ""},
                                           Source{"NotNumbers", "abc", "1.5 L"}),
                         esgotos::testing::CaseName());

// "outra".

using OutraOption = WindowTest;

TEST_F(OutraOption, EnablesEdit5ForGoodAndIsIgnoredOnceAnotherRatioIsChosen) {
    OpenFlowDepthWindow();
    ASSERT_FALSE(Form3->Edit5->isEnabled());
    Click(Form3->Rboutra);
    ASSERT_TRUE(Form3->Edit5->isEnabled());
    Type(Form3->Edit5, QStringLiteral("0.2"));

    // EnterRun selects the ratio of run 3 but leaves Edit5 alone, so the old limit is still on
    // screen while the calculation must ignore it.
    EnterRun(kRuns[2]);  // "0.90": with the limit 0.2 the search would go on past 100 mm
    Calculate();

    EXPECT_TRUE(Form3->Edit5->isEnabled());
    EXPECT_EQ(Form3->Edit5->text(), QStringLiteral("0,2"));
    EXPECT_EQ(ResultsOnScreen(), ResultsOf(kRuns[2].flowFactor, kRuns[2].diameter, kRuns[2].flowDepth));
    EXPECT_TRUE(errorBoxes_.empty());
}

// "&Apagar".

using Apagar = WindowTest;

TEST_F(Apagar, EmptiesTheBoxesAndResultsThenCalculatingFailsOnTheEmptyFlow) {
    OpenFlowDepthWindow();
    EnterRun(kRuns[3]);  // with "outra"
    Calculate();
    // Puts a hint into the status bar, so that the test can later tell that "&Apagar" leaves it
    // there.
    MoveMouseOver(Form3->Label2);
    // Stops the test unless there are results to clear; otherwise the empty labels below would
    // prove nothing.
    ASSERT_EQ(ResultsOnScreen(), ResultsOf(kRuns[3].flowFactor, kRuns[3].diameter, kRuns[3].flowDepth));

    Click(Form3->bApagar);

    const QStringList edit1To5 = {Form3->Edit1->text(), Form3->Edit2->text(), Form3->Edit3->text(),
                                  Form3->Edit4->text(), Form3->Edit5->text()};
    EXPECT_EQ(edit1To5, QStringList(5, QString()));
    EXPECT_EQ(ResultsOnScreen(), Results{});
    // Edit6, both selections and the enabled state of Edit5 are outside what the button resets.
    EXPECT_EQ(Form3->Edit6->text(), QStringLiteral("0,01"));
    EXPECT_TRUE(Form3->RbPVC->isChecked());
    EXPECT_TRUE(Form3->Rboutra->isChecked());
    EXPECT_TRUE(Form3->Edit5->isEnabled());
    EXPECT_EQ(Form3->StatusBar1->currentMessage(), QStringLiteral("Valor Sugerido = 3"));

    EXPECT_FALSE(Calculate().shown);
    EXPECT_EQ(errorBoxes_, std::vector<std::string>{"'' is not a valid floating point value."});
}

// Hiding keeps everything.

using FlowDepthWindow = WindowTest;

// Leaves through bVoltar and comes back through Form2's BitBtn2. The flow "10" is still there
// because no material is selected again on the way; the diameter is the one input checked here
// that the way back replaces.
TEST_F(FlowDepthWindow, KeepsTextsSelectionsAndResultsThroughVoltarAndAvancar) {
    OpenFlowDepthWindow();
    EnterRun(kRuns[3]);
    Calculate();
    Click(Form3->bVoltar);
    Click(Form2->BitBtn2);

    EXPECT_TRUE(Form3->RbPVC->isChecked());
    EXPECT_TRUE(Form3->Rboutra->isChecked());
    EXPECT_EQ(Form3->Edit5->text(), QStringLiteral("0,2"));
    EXPECT_EQ(Form3->Edit3->text(), QStringLiteral("10"));
    EXPECT_EQ(Form3->Edit4->text(), QStringLiteral("0"));  // written by "Avançar"
    EXPECT_EQ(ResultsOnScreen(), ResultsOf(kRuns[3].flowFactor, kRuns[3].diameter, kRuns[3].flowDepth));
}

}  // namespace
}  // namespace esgotos::testing
