// The main window: the segment design and the velocity estimate as typed
// and clicked, "Apagar", the Enter rule, the key filter, hints, tab order.
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <array>
#include <map>

#include "../common/case_name.h"
#include "common/worked_runs.h"
#include "numeric/separators.h"
#include "segment/segment_design.h"
#include "widgets/bit_btn.h"
#include "widgets/status_bar.h"
#include "window_test.h"
#include "windows/_Aviso.h"
#include "windows/_Esgotos.h"

namespace esgotos::testing {
namespace {

using Outputs = std::array<QString, kSegmentOutputCount>;

// The order must be that of SegmentOutput, because a test below casts the array index to that
// type. The four edit boxes come first, then the seven labels, eleven in total.
Outputs SegmentOutputsOnScreen() {
    return {Form1->Edit5->text(),   Form1->Edit6->text(),   Form1->Edit7->text(),
            Form1->Edit8->text(),   Form1->Label10->text(), Form1->Label12->text(),
            Form1->Label14->text(), Form1->Label16->text(), Form1->Label18->text(),
            Form1->Label23->text(), Form1->Label25->text()};
}

// What a user types: a decimal point, which the key filter turns into the comma.
QString WithDecimalPoint(const char* brazilianText) {
    // Gives the key filter work to do: "1,5" is typed as "1.5" and must come out as "1,5" again.
    // Use it only for boxes that have the filter, or the point stays in the text.
    return QString::fromUtf8(brazilianText).replace(QLatin1Char(','), QLatin1Char('.'));
}

// What was true at the moment the notice opened. Both members stay false if no modal window
// appears.
struct NoticeSeen {
    bool shown = false;          // modally, above the visible main window
    bool beforeResults = false;  // Edit5 still as it was before the click
};

// The two ways of closing the notice are plain functions so that they can be passed to Calculate
// and listed in kNoticeClosers.
void CloseNoticeWithOk() { Click(Form4->BitBtn1); }
void CloseNoticeWithCloseBox() { PressCloseBox(Form4); }

// Clicks "Calcular" and closes the notice once it shows.
NoticeSeen Calculate(void (*closeNotice)() = CloseNoticeWithOk) {
    NoticeSeen seen;
    // Taken before the click, since the handler needs the old text to tell whether the results
    // were already written when the notice opened.
    const QString edit5Before = Form1->Edit5->text();
    // Registered before the click because the modal notice keeps the click from returning until it
    // is closed. The old text and the closer are copied; seen is shared by reference and read
    // after the events are processed.
    WhenModalShown([&seen, edit5Before, closeNotice](QWidget* modal) {
        // Form1 has to be visible as well: the notice opens above the main window and does not
        // replace it.
        seen.shown = modal == Form4 && Form4->isVisible() && Form1->isVisible();
        seen.beforeResults = Form1->Edit5->text() == edit5Before;
        // The closers act on Form4, so they run only when Form4 is the modal window that was
        // found.
        if (seen.shown) closeNotice();
    });
    Click(Form1->bResultados);
    ProcessEvents();
    return seen;
}

// The three runs of the segment design.

using worked::SegmentRun;
const auto& kRuns = worked::kSegmentRuns;

struct NoticeCloser {
    const char* name;
    void (*close)();
};

// Both ways must lead to the same results: closing the notice by its box does not cancel the
// calculation.
const NoticeCloser kNoticeClosers[] = {{"Ok", CloseNoticeWithOk},
                                       {"CloseBoxOrAltF4", CloseNoticeWithCloseBox}};

void TypeInputs(const SegmentRun& run) {
    // The population is typed unchanged. Edit3 has no key filter and its text is converted as an
    // integer, so a point would stay in it and make the conversion fail.
    Type(Form1->Edit3, QString::fromUtf8(run.population));
    Type(Form1->Edit4, WithDecimalPoint(run.segmentLength));
    Type(Form1->Edit1, WithDecimalPoint(run.upstreamGroundElevation));
    Type(Form1->Edit2, WithDecimalPoint(run.downstreamGroundElevation));
    Type(Form1->Edit12, WithDecimalPoint(run.networkLength));
}

class SegmentDesignRun
    : public WindowTest,
      public ::testing::WithParamInterface<std::tuple<SegmentRun, NoticeCloser>> {};

// Runs through typing, notice and results in one go. The comparison of the whole array catches a
// result written to the wrong control as well as a wrong number.
TEST_P(SegmentDesignRun, ShowsTheNoticeThenTheElevenResults) {
    const auto& [run, closer] = GetParam();
    TypeInputs(run);
    // One box is enough to see that the typed points became commas; the filter is tested box by
    // box further down.
    EXPECT_EQ(Form1->Edit2->text(), QString::fromUtf8(run.downstreamGroundElevation));  // key filter

    const NoticeSeen notice = Calculate(closer.close);

    EXPECT_TRUE(notice.shown);
    EXPECT_TRUE(notice.beforeResults);
    Outputs expected;
    // The worked outputs stand in the same order as SegmentOutputsOnScreen, so the index links an
    // expected text to its control.
    for (int i = 0; i < kSegmentOutputCount; ++i) expected[i] = QString::fromUtf8(run.outputs[i]);
    EXPECT_EQ(SegmentOutputsOnScreen(), expected);
    EXPECT_TRUE(errorBoxes_.empty());
    // Checks that the notice was closed and that the main window is the one left open.
    EXPECT_EQ(VisibleForms(), "Form1");
}

// Pairs every run with both closers, so three runs give six tests. The parameter is a tuple, so
// the name is put together here from the two names; the parts joined by "_" keep the six names
// different.
INSTANTIATE_TEST_SUITE_P(
    Runs, SegmentDesignRun,
    ::testing::Combine(::testing::ValuesIn(kRuns), ::testing::ValuesIn(kNoticeClosers)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

using SegmentDesignFailure = WindowTest;

// Calls the calculation directly first to learn which outputs come before the overflow, then makes
// the window fail on the same inputs and compares. The expected texts need not be written out
// here.
TEST_F(SegmentDesignFailure, KeepsTheResultsWrittenBeforeTheFailingStep) {
    // The downstream invert elevation overflows, after Label14.
    const SegmentInputs inputs{"1000", "1E38", "-1,7E38", "1,7E38", "1000"};
    std::map<SegmentOutput, std::string> written;
    try {
        // The callback is called as each output is ready, so written still holds the finished ones
        // after the exception. The exception is dropped on purpose: its text is checked later in
        // the error box.
        CalculateSegment(inputs, [&](SegmentOutput o, const std::string& t) { written[o] = t; });
    } catch (const Exception&) {
    }
    // Seven outputs are Edit5 to Edit8, Label10, Label12 and Label14. The assertion guards the
    // test itself: if the inputs failed earlier or not at all, the comparison below would check
    // something else.
    ASSERT_EQ(written.size(), 7u);

    // The inputs already have the form that the calculation expects, so they are set directly
    // instead of typed. This also keeps them identical to those of the direct call above.
    Form1->Edit3->setText(QString::fromStdString(inputs.population));
    Form1->Edit4->setText(QString::fromStdString(inputs.segmentLength));
    Form1->Edit1->setText(QString::fromStdString(inputs.upstreamGroundElevation));
    Form1->Edit2->setText(QString::fromStdString(inputs.downstreamGroundElevation));
    Form1->Edit12->setText(QString::fromStdString(inputs.networkLength));
    EXPECT_TRUE(Calculate().shown);

    EXPECT_EQ(errorBoxes_, std::vector<std::string>{"Floating point overflow."});
    const Outputs onScreen = SegmentOutputsOnScreen();
    for (int i = 0; i < kSegmentOutputCount; ++i) {
        const auto output = static_cast<SegmentOutput>(i);
        const auto found = written.find(output);
        // An output that was not reached must still be empty, as it was in the new window; the
        // others must show the text of the direct call.
        EXPECT_EQ(onScreen[i].toStdString(), found == written.end() ? "" : found->second)
            << "output " << i;
    }
}

// The first calculation leaves results on screen. The second fails while converting the
// population, before anything is written, so the old results stay beside an input that no longer
// belongs to them.
TEST_F(SegmentDesignFailure, EmptyPopulationFailsAfterTheNoticeAndLeavesTheLastResults) {
    TypeInputs(kRuns[0]);
    Calculate();
    const Outputs firstResults = SegmentOutputsOnScreen();
    // Only the population is removed; the other four inputs stay valid, so the error can come from
    // no other box.
    Form1->Edit3->clear();

    EXPECT_TRUE(Calculate().shown);
    EXPECT_EQ(errorBoxes_, std::vector<std::string>{"'' is not a valid integer value."});
    EXPECT_EQ(SegmentOutputsOnScreen(), firstResults);
}

// The inputs are empty, so both clicks end in an error. The failed first click must neither
// suppress the notice on the second nor stop the button from working.
TEST_F(SegmentDesignFailure, NoticeShowsOnEveryClick) {
    EXPECT_TRUE(Calculate().shown);
    EXPECT_TRUE(Calculate().shown);
    EXPECT_EQ(errorBoxes_.size(), 2u);
}

// The velocity estimate.

struct VelocityRow {
    // Edit9 takes the flow, Edit10 the slope, and Edit11 shows the resulting velocity as text.
    const char* edit9;
    const char* edit10;
    const char* edit11;
};

class VelocityEstimate : public WindowTest, public ::testing::WithParamInterface<VelocityRow> {};

// Enter is pressed in Edit10 and not on the button, so this also covers the way through the
// default button bMacedo.
TEST_P(VelocityEstimate, EnterInAnEditBoxWritesTheVelocity) {
    Type(Form1->Edit9, WithDecimalPoint(GetParam().edit9));
    Type(Form1->Edit10, WithDecimalPoint(GetParam().edit10));
    PressKey(Form1->Edit10, Qt::Key_Return);
    EXPECT_EQ(Form1->Edit11->text().toStdString(), GetParam().edit11);
    // Edit11 is disabled in a new window, and the calculation enables it as it runs.
    EXPECT_TRUE(Form1->Edit11->isEnabled());
    EXPECT_TRUE(errorBoxes_.empty());
}

// These rows have no name, so the cases are numbered. The velocity is written with two decimals:
// "15,80" keeps its last zero.
INSTANTIATE_TEST_SUITE_P(Rows, VelocityEstimate,
                         ::testing::Values(VelocityRow{"0,0025", "0,01", "0,63"},
                                           VelocityRow{"0,05", "0,02", "1,72"},
                                           VelocityRow{"1", "1", "15,80"}));

struct VelocityFailure {
    const char* name;
    const char* edit9;
    const char* edit10;
    const char* errorBox;
};

class VelocityEstimateFailure : public WindowTest,
                                public ::testing::WithParamInterface<VelocityFailure> {};

// The box starts disabled with a known text. Afterwards it is enabled but the text is the same,
// which fixes the order in the click handler: enable first, then convert and calculate, and write
// the velocity last.
TEST_P(VelocityEstimateFailure, EnablesTheVelocityBoxAndKeepsItsText) {
    ASSERT_FALSE(Form1->Edit11->isEnabled());  // as created
    // setText also works on a disabled box, which would not accept typed keys.
    Form1->Edit11->setText(QStringLiteral("0,63"));
    Form1->Edit9->setText(QString::fromUtf8(GetParam().edit9));
    Form1->Edit10->setText(QString::fromUtf8(GetParam().edit10));
    Click(Form1->bMacedo);
    EXPECT_EQ(errorBoxes_, std::vector<std::string>{GetParam().errorBox});
    EXPECT_TRUE(Form1->Edit11->isEnabled());
    EXPECT_EQ(Form1->Edit11->text(), QStringLiteral("0,63"));
}

// With "x" and "y" both bad, the error names "x": the flow is converted before the slope. The last
// two rows convert well and fail in the calculation itself, with a different error for a zero
// slope and a negative flow.
INSTANTIATE_TEST_SUITE_P(
    Rows, VelocityEstimateFailure,
    ::testing::Values(
        VelocityFailure{"EmptyFlow", "", "0,01", "'' is not a valid floating point value."},
        VelocityFailure{"BothBadNamesTheFlow", "x", "y", "'x' is not a valid floating point value."},
        VelocityFailure{"ZeroSlope", "0,05", "0", "Floating point division by zero."},
        VelocityFailure{"NegativeFlow", "-1", "0,01", "Invalid floating point operation."}),
    esgotos::testing::CaseName());

// The Enter rule: the default button bMacedo, unless a push button has the focus.

enum class Effect { Velocity, Apagar, Notice, Nothing };

struct EnterRow {
    const char* name;
    // The control that gets the key press, looked up when the test runs.
    QWidget* (*focus)();
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    Effect effect;
};

class EnterKey : public WindowTest, public ::testing::WithParamInterface<EnterRow> {};

// Presses one key and works out from the state of the window which button ran. A new window has
// Edit11 disabled, and Edit1 is filled here, so both changes can be seen.
TEST_P(EnterKey, RunsTheDefaultButtonOrTheFocusedButton) {
    Form1->Edit1->setText(QStringLiteral("5"));  // "Apagar" would clear it
    bool noticeShown = false;
    // The notice has to be closed from inside the handler, or the key press that opened it would
    // not return.
    WhenModalShown([&](QWidget* modal) {
        noticeShown = modal == Form4;
        if (noticeShown) Click(Form4->BitBtn1);
    });
    PressKey(GetParam().focus(), GetParam().key, GetParam().modifiers);
    ProcessEvents();

    // The order of the questions matters little for a correct window, since each button leaves its
    // own trace. An enabled Edit11 is enough for the velocity: bMacedo enables it even when the
    // conversion fails, so no flow or slope has to be filled in.
    const Effect effect = noticeShown                         ? Effect::Notice
                          : Form1->Edit1->text().isEmpty()    ? Effect::Apagar
                          : Form1->Edit11->isEnabled()        ? Effect::Velocity
                                                              : Effect::Nothing;
    EXPECT_EQ(effect, GetParam().effect);
}

// Return and the keypad's Enter both count, and Shift or Ctrl with Return does nothing. With the
// focus on bApagar or bResultados that button runs instead of bMacedo, so the focused button goes
// before the default one.
INSTANTIATE_TEST_SUITE_P(
    Controls, EnterKey,
    ::testing::Values(
        EnterRow{"Edit1", []() -> QWidget* { return Form1->Edit1; }, Qt::Key_Return, Qt::NoModifier,
                 Effect::Velocity},
        EnterRow{"Edit3", []() -> QWidget* { return Form1->Edit3; }, Qt::Key_Return, Qt::NoModifier,
                 Effect::Velocity},
        EnterRow{"Edit5", []() -> QWidget* { return Form1->Edit5; }, Qt::Key_Return, Qt::NoModifier,
                 Effect::Velocity},
        EnterRow{"Edit1Keypad", []() -> QWidget* { return Form1->Edit1; }, Qt::Key_Enter,
                 Qt::KeypadModifier, Effect::Velocity},
        EnterRow{"Edit1Shift", []() -> QWidget* { return Form1->Edit1; }, Qt::Key_Return,
                 Qt::ShiftModifier, Effect::Nothing},
        EnterRow{"Edit1Ctrl", []() -> QWidget* { return Form1->Edit1; }, Qt::Key_Return,
                 Qt::ControlModifier, Effect::Nothing},
        EnterRow{"bApagar", []() -> QWidget* { return Form1->bApagar; }, Qt::Key_Return,
                 Qt::NoModifier, Effect::Apagar},
        EnterRow{"bResultados", []() -> QWidget* { return Form1->bResultados; }, Qt::Key_Return,
                 Qt::NoModifier, Effect::Notice},
        EnterRow{"bMacedo", []() -> QWidget* { return Form1->bMacedo; }, Qt::Key_Return,
                 Qt::NoModifier, Effect::Velocity},
        EnterRow{"Edit1Escape", []() -> QWidget* { return Form1->Edit1; }, Qt::Key_Escape,
                 Qt::NoModifier, Effect::Nothing}),
    esgotos::testing::CaseName());

// "Apagar".

using Apagar = WindowTest;

// Fills the inputs, the results, the velocity and the status bar before the click, so that what is
// empty afterwards was emptied by the button.
TEST_F(Apagar, EmptiesEverythingButThePopulation) {
    TypeInputs(kRuns[0]);
    Calculate();
    Form1->Edit9->setText(QStringLiteral("1"));
    Form1->Edit10->setText(QStringLiteral("1"));
    Click(Form1->bMacedo);
    MoveMouseOver(Form1->Label5);
    // Stops here if the velocity was not written, since an empty Edit11 would then say nothing
    // about "Apagar".
    ASSERT_EQ(Form1->Edit11->text(), QStringLiteral("15,80"));

    Click(Form1->bApagar);

    // Eleven boxes, with Edit3 left out because it keeps its text. The name is printed on failure,
    // as the loop would otherwise not tell which box was still filled.
    const std::pair<QLineEdit*, const char*> emptied[] = {
        {Form1->Edit1, "Edit1"}, {Form1->Edit2, "Edit2"},   {Form1->Edit4, "Edit4"},
        {Form1->Edit5, "Edit5"}, {Form1->Edit6, "Edit6"},   {Form1->Edit7, "Edit7"},
        {Form1->Edit8, "Edit8"}, {Form1->Edit9, "Edit9"},   {Form1->Edit10, "Edit10"},
        {Form1->Edit11, "Edit11"}, {Form1->Edit12, "Edit12"}};
    for (const auto& [edit, name] : emptied) EXPECT_EQ(edit->text(), QString()) << name;
    // Repeats Edit5 to Edit8 but adds the seven result labels, which are not in the list above.
    EXPECT_EQ(SegmentOutputsOnScreen(), Outputs{});
    EXPECT_EQ(Form1->Edit3->text(), QStringLiteral("1000"));
    // Clearing removes the text but does not return the box to its disabled state. The hint in the
    // status bar stays too.
    EXPECT_TRUE(Form1->Edit11->isEnabled());
    EXPECT_EQ(Form1->StatusBar1->currentMessage(), QStringLiteral("Comprimento do trecho entre 2 PVs"));
}

// The decimal key filter.

struct KeyFilterRow {
    const char* name;
    // The separators in force while the keys are typed. The filter follows these and is not fixed
    // to the comma.
    Separators separators;
    QLineEdit* (*edit)();
    const char* typed;
    const char* text;
};

class KeyFilter : public WindowTest, public ::testing::WithParamInterface<KeyFilterRow> {};

TEST_P(KeyFilter, TurnsTypedPointOrCommaIntoTheDecimalSeparator) {
    // Has to come before typing, because the filter changes each character as it arrives and does
    // not go back over text already in the box.
    SetCurrentSeparators(GetParam().separators);
    Type(GetParam().edit(), QString::fromUtf8(GetParam().typed));
    EXPECT_EQ(GetParam().edit()->text().toStdString(), GetParam().text);
}

// The decimal separator comes first, then the one for thousands: the reverse of the Brazilian
// pair.
constexpr Separators kPointSeparators{U'.', U','};

// The filter replaces characters and does not check numbers: "a.b,c" becomes "a,b,c", with two
// commas and the letters kept. With a decimal point set, "0,01" becomes "0.01". The last three
// boxes have no filter and keep "1.5" as typed.
INSTANTIATE_TEST_SUITE_P(
    Edits, KeyFilter,
    ::testing::Values(
        KeyFilterRow{"Edit1", kBrazilianSeparators, [] { return Form1->Edit1; }, "1.5", "1,5"},
        KeyFilterRow{"Edit2", kBrazilianSeparators, [] { return Form1->Edit2; }, "1.5", "1,5"},
        KeyFilterRow{"Edit4", kBrazilianSeparators, [] { return Form1->Edit4; }, "1.5", "1,5"},
        KeyFilterRow{"Edit12", kBrazilianSeparators, [] { return Form1->Edit12; }, "1.5", "1,5"},
        KeyFilterRow{"Edit9", kBrazilianSeparators, [] { return Form1->Edit9; }, ".5", ",5"},
        KeyFilterRow{"Edit10", kBrazilianSeparators, [] { return Form1->Edit10; }, "a.b,c", "a,b,c"},
        KeyFilterRow{"Edit10PointSystem", kPointSeparators, [] { return Form1->Edit10; }, "0,01",
                     "0.01"},
        KeyFilterRow{"Edit3HasNone", kBrazilianSeparators, [] { return Form1->Edit3; }, "1.5", "1.5"},
        KeyFilterRow{"Edit5HasNone", kBrazilianSeparators, [] { return Form1->Edit5; }, "1.5", "1.5"},
        KeyFilterRow{"Edit11HasNone", kBrazilianSeparators,
                     [] {
                         // Edit11 is disabled in a new window and would ignore the keys, so it has
                         // to be enabled before typing.
                         Form1->Edit11->setEnabled(true);
                         return Form1->Edit11;
                     },
                     "1.5", "1.5"}),
    esgotos::testing::CaseName());

using PastedText = WindowTest;

// The filter works on typed characters, so pasted text passes by it. The point then stays in
// Edit9, and the conversion started by Enter rejects the text.
TEST_F(PastedText, IsNotFilteredAndFailsToConvert) {
    QGuiApplication::clipboard()->setText(QStringLiteral("1.5"));
    PressKey(Form1->Edit9, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(Form1->Edit9->text(), QStringLiteral("1.5"));
    // A valid slope leaves the pasted flow as the one input that can fail.
    Form1->Edit10->setText(QStringLiteral("1"));
    PressKey(Form1->Edit9, Qt::Key_Return);
    EXPECT_EQ(errorBoxes_, std::vector<std::string>{"'1.5' is not a valid floating point value."});
}

// Status-bar hints.

struct HintRow {
    const char* name;
    // Puts a different text into the status bar first. The expected hint must replace it, and
    // where the expected hint is empty it must be cleared.
    QWidget* (*before)();  // a hint is shown over it first
    QWidget* (*over)();
    QPoint point;  // in `over`; the centre when null
    const char* hint;
};

class Hint : public WindowTest, public ::testing::WithParamInterface<HintRow> {};

// The two moves are needed in this order: the first sets the old hint, the second is the one
// tested.
TEST_P(Hint, ShowsInTheSimplePanel) {
    MoveMouseOver(GetParam().before());
    MoveMouseOver(GetParam().over(), GetParam().point);
    EXPECT_TRUE(Form1->StatusBar1->SimplePanel());
    EXPECT_EQ(Form1->StatusBar1->currentMessage().toStdString(), GetParam().hint);
}

// Named functions because both labels serve as a starting point as well as a target. The row for
// Label5 has to start from Label21, since starting from itself would show no change.
QWidget* Label5() { return Form1->Label5; }
QWidget* Label21() { return Form1->Label21; }

// The last two points lie beside the edit boxes, not on them: in GroupBox1 the boxes end at x =
// 227 and the point is at 237; in GroupBox3 they end at 202 and the point is at 215. There the
// group box itself gets the mouse, and the old hint is cleared.
INSTANTIATE_TEST_SUITE_P(
    Controls, Hint,
    ::testing::Values(
        HintRow{"Label5", Label21, Label5, {}, "Comprimento do trecho entre 2 PVs"},
        HintRow{"Label26", Label5, []() -> QWidget* { return Form1->Label26; }, {},
                "Comprimento Total da Rede"},
        HintRow{"Label19", Label5, []() -> QWidget* { return Form1->Label19; }, {},
                "Divida a vazão de Projeto por 1000"},
        HintRow{"Label21", Label5, Label21, {}, "Este campo é utilizado somente para resposta!"},
        HintRow{"GroupBox1FreeArea", Label5, []() -> QWidget* { return Form1->GroupBox1; },
                {237, 100}, ""},
        HintRow{"GroupBox3FreeArea", Label5, []() -> QWidget* { return Form1->GroupBox3; },
                {215, 60}, ""}),
    esgotos::testing::CaseName());

using Hints = WindowTest;

// SimplePanel is off until a first hint is shown; the hint tests above expect it on afterwards.
TEST_F(Hints, NoneAtStart) {
    EXPECT_FALSE(Form1->StatusBar1->SimplePanel());
    EXPECT_EQ(Form1->StatusBar1->currentMessage(), QString());
}

// The hint of Label5 is set once, and the moves that follow must neither clear nor replace it.
// This differs from the free areas of GroupBox1 and GroupBox3, which do clear it.
TEST_F(Hints, StayWhileTheMouseCrossesControlsWithoutHint) {
    MoveMouseOver(Form1->Label5);
    for (QWidget* control : std::initializer_list<QWidget*>{
             Form1->Label1, Form1->Edit1, Form1->bApagar, Form1->Label20, Form1->Edit11,
             Form1->Label11, Form1->Label3, Form1->GroupBox2, Form1->Button1}) {
        MoveMouseOver(control);
    }
    MoveMouseOver(Form1, {400, 395});  // the window's own area
    EXPECT_EQ(Form1->StatusBar1->currentMessage(), QStringLiteral("Comprimento do trecho entre 2 PVs"));
}

// Controls and their order.

using MainWindow = WindowTest;

// The Enter tests build on this state: they take an enabled Edit11 as the sign that the velocity
// button ran.
TEST_F(MainWindow, VelocityBoxIsDisabledAtCreation) { EXPECT_FALSE(Form1->Edit11->isEnabled()); }

// Walks through the window with the Tab key twice, with Edit11 disabled and then enabled, and
// compares the names of the controls that had the focus.
TEST_F(MainWindow, TabMovesThroughTheGroupsAndButtonsInTheirOrder) {
    // Gives readable names to the 18 controls expected in the round, and its size sets the number
    // of steps.
    const std::map<QWidget*, std::string> names = {
        {Form1->Edit1, "Edit1"},   {Form1->Edit2, "Edit2"},       {Form1->Edit3, "Edit3"},
        {Form1->Edit4, "Edit4"},   {Form1->bApagar, "bApagar"},   {Form1->Edit12, "Edit12"},
        {Form1->Edit5, "Edit5"},   {Form1->Edit6, "Edit6"},       {Form1->Edit7, "Edit7"},
        {Form1->Edit8, "Edit8"},   {Form1->bResultados, "bResultados"},
        {Form1->bDiametro, "bDiametro"}, {Form1->Button1, "Button1"}, {Form1->Button2, "Button2"},
        {Form1->Edit9, "Edit9"},   {Form1->Edit10, "Edit10"},     {Form1->Edit11, "Edit11"},
        {Form1->bMacedo, "bMacedo"}};
    auto tabRound = [&] {
        std::vector<std::string> order;
        // Sets the starting point, so that both rounds are independent of where the focus was
        // before.
        Form1->Edit1->setFocus(Qt::TabFocusReason);
        for (std::size_t i = 0; i < names.size(); ++i) {
            QWidget* focused = QApplication::focusWidget();
            // A control that is not in the map is recorded as "?", so an unexpected stop shows up
            // in the comparison at its place in the order.
            order.push_back(names.count(focused) != 0 ? names.at(focused) : "?");
            QTest::keyClick(focused, Qt::Key_Tab);
        }
        return order;
    };
    // A disabled box is skipped, so one round has 17 stops. The loop takes 18 steps, and the last
    // one is back at Edit1, which also shows that the order is closed.
    const std::vector<std::string> withoutEdit11 = {
        "Edit1",   "Edit2",   "Edit3",     "Edit4",   "bApagar", "Edit12",
        "Edit5",   "Edit6",   "Edit7",     "Edit8",   "bResultados",
        "bDiametro", "Button1", "Button2", "Edit9",   "Edit10",  "bMacedo", "Edit1"};
    EXPECT_EQ(tabRound(), withoutEdit11);

    Form1->Edit11->setEnabled(true);
    std::vector<std::string> withEdit11 = withoutEdit11;
    // Index 16 is bMacedo, so Edit11 goes in between Edit10 and bMacedo. That makes 19 entries;
    // dropping the final Edit1 brings the list back to the 18 steps that the loop records.
    withEdit11.insert(withEdit11.begin() + 16, "Edit11");
    withEdit11.pop_back();
    EXPECT_EQ(tabRound(), withEdit11);
}

TEST_F(MainWindow, BMacedoIsAnOkBitmapButton) {
    EXPECT_EQ(Form1->bMacedo->text(), QStringLiteral("OK"));
    EXPECT_EQ(Form1->bMacedo->ModalResult(), 1);
    // This is what the Enter rule rests on: Enter in an edit box runs the default button.
    EXPECT_EQ(Form1->DefaultButton(), Form1->bMacedo);
    EXPECT_FALSE(Form1->bMacedo->icon().isNull());
    EXPECT_EQ(Form1->bMacedo->iconSize(), QSize(18, 18));
    // Both states are drawn at the designed size of 18 by 18, so the same pixel can be compared in
    // the two pictures.
    const QImage enabled = Form1->bMacedo->icon().pixmap(18, 18, QIcon::Normal).toImage();
    const QImage disabled = Form1->bMacedo->icon().pixmap(18, 18, QIcon::Disabled).toImage();
    const QColor middle = enabled.pixelColor(7, 13);  // on the check mark's corner
    // A clear surplus of green over red is asked for, not an exact colour, so small differences in
    // drawing do not matter.
    EXPECT_GT(middle.green(), 2 * middle.red());
    // In the disabled picture the green surplus must be gone: equal red and green at the same
    // pixel show that it was greyed.
    EXPECT_EQ(disabled.pixelColor(7, 13).red(), disabled.pixelColor(7, 13).green());
}

}  // namespace
}  // namespace esgotos::testing
