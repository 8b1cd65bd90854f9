// The flow-depth window's keyboard and mouse: tab order, key filter, Enter,
// accelerators, status-bar hints and the button pictures.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <map>

#include "../common/case_name.h"
#include "numeric/separators.h"
#include "program/start.h"
#include "widgets/bit_btn.h"
#include "widgets/radio_button.h"
#include "widgets/status_bar.h"
#include "window_test.h"
#include "windows/_Diametros.h"
#include "windows/_Esgotos.h"
#include "windows/_Tirante.h"

namespace esgotos::testing {
namespace {

// Opens the flow-depth window from the main one, as a user would, so each test starts with Form3
// on display and in its initial state.
class FlowDepthKeyboard : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Click(Form1->Button1);  // "Calcular Tirante"
    }
};

// The controls met by pressing Tab, from Edit1 round to Edit1 again.
std::vector<std::string> TabRound() {
    // Built anew on each call, because the control pointers change when the forms are created
    // again. A control missing from the map appears as \"?\", so an unexpected tab stop shows up
    // as a readable mismatch.
    const std::map<QWidget*, std::string> names = {
        {Form3->RbConcrOrdinario, "RbConcrOrdinario"}, {Form3->RbPVC, "RbPVC"},
        {Form3->Edit1, "Edit1"},     {Form3->Edit6, "Edit6"},         {Form3->Edit2, "Edit2"},
        {Form3->Edit3, "Edit3"},     {Form3->Edit4, "Edit4"},         {Form3->bVoltar, "bVoltar"},
        {Form3->bCalcular, "bCalcular"}, {Form3->Rb90, "Rb90"},       {Form3->Rboutra, "Rboutra"},
        {Form3->Edit5, "Edit5"},     {Form3->bApagar, "bApagar"}};
    std::vector<std::string> order;
    Form3->Edit1->setFocus(Qt::TabFocusReason);
    do {
        QWidget* focused = QApplication::focusWidget();
        order.push_back(names.count(focused) != 0 ? names.at(focused) : "?");
        QTest::keyClick(focused, Qt::Key_Tab);
    } while (QApplication::focusWidget() != Form3->Edit1 && order.size() < 20);
    return order;
}

TEST_F(FlowDepthKeyboard, FirstDisplayPutsTheFocusInEdit1) {
    EXPECT_EQ(QApplication::focusWidget(), Form3->Edit1);
}

// At first no radio button is selected and Edit5 is disabled, so neither takes part in the round.
// Material and H/D are separate groups: RbPVC replaces RbConcrOrdinario, but Rboutra is added
// beside it.
TEST_F(FlowDepthKeyboard, TabVisitsTheSelectedRadioButtonsOnlyAndEdit5OnceEnabled) {
    EXPECT_EQ(TabRound(), (std::vector<std::string>{"Edit1", "Edit6", "Edit2", "Edit3", "Edit4",
                                                    "bVoltar", "bCalcular", "bApagar"}));
    Click(Form3->RbConcrOrdinario);
    Click(Form3->RbPVC);
    Click(Form3->Rboutra);
    EXPECT_EQ(TabRound(),
              (std::vector<std::string>{"Edit1", "Edit6", "Edit2", "Edit3", "Edit4", "bVoltar",
                                        "bCalcular", "Rboutra", "Edit5", "bApagar", "RbPVC"}));
    // Leaving Rboutra does not disable Edit5 again: it keeps its place in the round after Rb90 has
    // been chosen.
    Click(Form3->Rb90);
    EXPECT_EQ(TabRound(),
              (std::vector<std::string>{"Edit1", "Edit6", "Edit2", "Edit3", "Edit4", "bVoltar",
                                        "bCalcular", "Rb90", "Edit5", "bApagar", "RbPVC"}));
}

TEST_F(FlowDepthKeyboard, ArrowKeysSelectTheNextMaterialAndFetch) {
    Click(Form3->RbPVC);
    // Set after the click on RbPVC, so the value can reach Edit2 only through the selection made
    // with the arrow key.
    Form1->Edit10->setText(QStringLiteral("0,02"));
    QTest::keyClick(Form3->RbPVC, Qt::Key_Down);
    EXPECT_TRUE(Form3->RbTuboConcreto->isChecked());
    EXPECT_EQ(Form3->Edit2->text(), QStringLiteral("0,02"));
}

// The decimal key filter.

struct KeyFilterRow {
    const char* name;
    QLineEdit* (*edit)();
    const char* text;  // after typing "1.5"
};

class FlowDepthKeyFilter : public FlowDepthKeyboard, public ::testing::WithParamInterface<KeyFilterRow> {};

TEST_P(FlowDepthKeyFilter, TurnsATypedPointIntoTheDecimalSeparator) {
    // Edit5 is disabled until Rboutra is chosen; it is enabled here directly so that it can be
    // typed into like the others.
    Form3->Edit5->setEnabled(true);
    QLineEdit* edit = GetParam().edit();
    // Edit6 and Edit1 start with a text of their own, which would otherwise mix with the typed
    // one.
    edit->clear();
    Type(edit, QStringLiteral("1.5"));
    EXPECT_EQ(edit->text().toStdString(), GetParam().text);
}

// Edit1 is the exception: it has no filter, so its point stays a point.
INSTANTIATE_TEST_SUITE_P(
    Edits, FlowDepthKeyFilter,
    ::testing::Values(KeyFilterRow{"Edit6", [] { return Form3->Edit6; }, "1,5"},
                      KeyFilterRow{"Edit2", [] { return Form3->Edit2; }, "1,5"},
                      KeyFilterRow{"Edit3", [] { return Form3->Edit3; }, "1,5"},
                      KeyFilterRow{"Edit4", [] { return Form3->Edit4; }, "1,5"},
                      KeyFilterRow{"Edit5", [] { return Form3->Edit5; }, "1,5"},
                      KeyFilterRow{"Edit1HasNone", [] { return Form3->Edit1; }, "1.5"}),
    esgotos::testing::CaseName());

TEST_F(FlowDepthKeyboard, Edit6ShowsTheDesignedTextWhateverTheSeparators) {
    SetCurrentSeparators({U'.', U','});
    // The forms are created again because it is their creation that has to run under the changed
    // separators. Edit6 still shows a comma, so its text is fixed and not formatted from a number.
    DestroyForms();
    CreateForms();
    EXPECT_EQ(Form3->Edit6->text(), QStringLiteral("0,01"));
}

// Enter and the accelerators.

enum class Effect { Nothing, Calculation, Apagar, Voltar };

// Works out what a key did from its traces. This relies on the window's initial state, in which
// Edit1 holds \"3\" and Edit3 is empty: \"Voltar\" hides the form, \"Apagar\" empties Edit1, and a
// calculation fails on Edit3 and so brings up an error box.
Effect EffectSeen(const std::vector<std::string>& errorBoxes) {
    if (!Form3->isVisible()) return Effect::Voltar;
    if (Form3->Edit1->text().isEmpty()) return Effect::Apagar;
    if (!errorBoxes.empty()) return Effect::Calculation;  // Edit3 is empty
    return Effect::Nothing;
}

struct KeyRow {
    const char* name;
    QWidget* (*focus)();
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    Effect effect;
};

class FlowDepthKey : public FlowDepthKeyboard, public ::testing::WithParamInterface<KeyRow> {};

// Presses the key with the focus on the row's control, then checks both the effect and that the
// focus has not moved. An accelerator thus runs its button without taking the focus: after Alt+C
// it is still in Edit2.
TEST_P(FlowDepthKey, RunsWhatItShould) {
    PressKey(GetParam().focus(), GetParam().key, GetParam().modifiers);
    EXPECT_EQ(EffectSeen(errorBoxes_), GetParam().effect);
    // After \"Voltar\" the window is hidden, so there is no focus in it to compare.
    if (Form3->isVisible()) {
        EXPECT_EQ(QApplication::focusWidget(), GetParam().focus());
    }
}

// A named function for the rows that share this control; its QWidget* return type matches the
// field.
QWidget* Edit2() { return Form3->Edit2; }

// Enter in an edit box presses no button, whereas on bCalcular itself it does. The Alt rows follow
// the marked letters of the captions \"&Calcular\", \"&Apagar\" and \"&Voltar\"; the last row
// shows that the letter without Alt is ordinary input.
INSTANTIATE_TEST_SUITE_P(
    Keys, FlowDepthKey,
    ::testing::Values(
        KeyRow{"EnterInEdit1", []() -> QWidget* { return Form3->Edit1; }, Qt::Key_Return, {}, Effect::Nothing},
        KeyRow{"EnterInEdit2", Edit2, Qt::Key_Return, {}, Effect::Nothing},
        KeyRow{"KeypadEnterInEdit3", []() -> QWidget* { return Form3->Edit3; }, Qt::Key_Enter,
               Qt::KeypadModifier, Effect::Nothing},
        KeyRow{"EscapeInEdit2", Edit2, Qt::Key_Escape, {}, Effect::Nothing},
        KeyRow{"EnterOnBCalcular", []() -> QWidget* { return Form3->bCalcular; }, Qt::Key_Return, {},
               Effect::Calculation},
        KeyRow{"AltC", Edit2, Qt::Key_C, Qt::AltModifier, Effect::Calculation},
        KeyRow{"AltA", Edit2, Qt::Key_A, Qt::AltModifier, Effect::Apagar},
        KeyRow{"AltV", Edit2, Qt::Key_V, Qt::AltModifier, Effect::Voltar},
        KeyRow{"PlainCTypesIntoTheBox", Edit2, Qt::Key_C, {}, Effect::Nothing}),
    esgotos::testing::CaseName());

// Status-bar hints.

struct HintRow {
    const char* name;
    QWidget* (*over)();
    // A null QPoint is (0, 0), so a row cannot aim at the top left corner itself.
    QPoint point;      // in `over`; the centre when null
    // An empty string differs from nullptr: it expects the simple panel to be switched on and to
    // show nothing.
    const char* hint;  // nullptr: the hint shown before stays
};

class FlowDepthHint : public FlowDepthKeyboard, public ::testing::WithParamInterface<HintRow> {};

TEST_P(FlowDepthHint, ShowsOnItsControlOnly) {
    const QString before = QStringLiteral("hint before");
    // Plants a known text and then switches the panel off. A handler that runs therefore gives
    // itself away by the panel, even where its hint is empty, and a control without one leaves
    // both text and panel as they were.
    Form3->StatusBar1->SetSimplePanel(true);
    Form3->StatusBar1->SetSimpleText(before);
    Form3->StatusBar1->SetSimplePanel(false);
    MoveMouseOver(GetParam().over(), GetParam().point);
    if (GetParam().hint == nullptr) {
        EXPECT_FALSE(Form3->StatusBar1->SimplePanel());
        EXPECT_EQ(Form3->StatusBar1->SimpleText(), before);
    } else {
        EXPECT_TRUE(Form3->StatusBar1->SimplePanel());
        EXPECT_EQ(Form3->StatusBar1->currentMessage().toStdString(), GetParam().hint);
    }
}

// Names a row after its control on Form3 and supplies the lambda that looks it up, for rows aimed
// at the control's centre.
#define OVER(name) #name, []() -> QWidget* { return Form3->name; }

// Shared by Label1 and Edit6, and by the drag test below.
constexpr const char* kStandardValue = "Este valor é Padrão!, não pode ser mudado.";

// The free-area points have to miss every child control. On the form, y = 205 lies between the
// upper group boxes, which end at 200, and GroupBox4, which begins at 210; in GroupBox5, (120, 60)
// lies right of the radio buttons. Rb90 and Label10 show that a group box's own hint is not set
// while the mouse is over a child that has none.
INSTANTIATE_TEST_SUITE_P(
    Controls, FlowDepthHint,
    ::testing::Values(
        HintRow{"FormFreeArea", []() -> QWidget* { return Form3; }, {300, 205}, ""},
        HintRow{"GroupBox1FreeArea", []() -> QWidget* { return Form3->GroupBox1; }, {190, 185}, ""},
        HintRow{OVER(RbConcrOrdinario), {}, "N = 0.014"},
        HintRow{OVER(RbConcreliso), {}, "N = 0.012"},
        HintRow{OVER(RbPVC), {}, "N = 0.010"},
        HintRow{OVER(RbTuboConcreto), {}, "N = 0.013"},
        HintRow{OVER(RbFerroFundido), {}, "N = 0.012"},
        HintRow{"GroupBox2FreeArea", []() -> QWidget* { return Form3->GroupBox2; }, {90, 75}, ""},
        HintRow{OVER(Label1), {}, kStandardValue},
        HintRow{OVER(Edit6), {}, kStandardValue},
        HintRow{OVER(Label2), {}, "Valor Sugerido = 3"},
        HintRow{"GroupBox4FreeArea", []() -> QWidget* { return Form3->GroupBox4; }, {400, 80},
                "Este campo não deve ser preenchido por você!"},
        HintRow{"GroupBox5FreeArea", []() -> QWidget* { return Form3->GroupBox5; }, {120, 60}, ""},
        HintRow{OVER(Rboutra), {}, "Não se atreva a usar H/D menor que 0.5"},
        // No hint of their own: the one before stays.
        HintRow{OVER(Rb90), {}, nullptr}, HintRow{OVER(Rb80), {}, nullptr},
        HintRow{OVER(Rb75), {}, nullptr}, HintRow{OVER(Edit1), {}, nullptr},
        HintRow{OVER(Edit2), {}, nullptr}, HintRow{OVER(Edit3), {}, nullptr},
        HintRow{OVER(Edit4), {}, nullptr}, HintRow{OVER(Edit5), {}, nullptr},
        HintRow{OVER(Label3), {}, nullptr}, HintRow{OVER(Label10), {}, nullptr},
        HintRow{"GroupBox3FreeArea", []() -> QWidget* { return Form3->GroupBox3; }, {180, 100}, nullptr},
        HintRow{OVER(bVoltar), {}, nullptr}, HintRow{OVER(bCalcular), {}, nullptr},
        HintRow{OVER(bApagar), {}, nullptr}),
    esgotos::testing::CaseName());

#undef OVER

// A hint observes the mouse; the control under it still gets every move.

TEST_F(FlowDepthKeyboard, DragAcrossEdit6SelectsItsTextAndShowsTheHint) {
    QLineEdit* edit = Form3->Edit6;
    // The drag runs along the middle of the box from 2 pixels inside one end to 2 inside the
    // other, so it passes over the whole text.
    const int middle = edit->height() / 2;
    QTest::mousePress(edit, Qt::LeftButton, Qt::NoModifier, {2, middle});
    QTest::mouseMove(edit, {edit->width() / 2, middle});
    QTest::mouseMove(edit, {edit->width() - 2, middle});
    QTest::mouseRelease(edit, Qt::LeftButton, Qt::NoModifier, {edit->width() - 2, middle});
    ProcessEvents();
    // Both results count: the selection shows that the edit box received the moves, and the
    // message that the hint saw them too.
    EXPECT_EQ(edit->selectedText(), QStringLiteral("0,01"));
    EXPECT_EQ(Form3->StatusBar1->currentMessage().toStdString(), kStandardValue);
}

struct PressAndDragRow {
    const char* name;
    RadioButton* (*button)();
};

class PressAndDragOff : public FlowDepthKeyboard,
                        public ::testing::WithParamInterface<PressAndDragRow> {};

// Pressed, the button looks down; dragged off it, up again; released off it,
// not selected. A hinted button behaves as one without a hint.
TEST_P(PressAndDragOff, RaisesTheButtonAndSelectsNothing) {
    RadioButton* button = GetParam().button();
    // The later events go to the parent, so the point is in the parent's coordinates, as
    // geometry() is.
    QWidget* group = button->parentWidget();
    // Just below and right of the button, clear of its neighbours: RbPVC at (6, 93), 55 by 17,
    // ends at (60, 109), which gives (64, 113), while the next button begins at y = 125.
    const QPoint off = button->geometry().bottomRight() + QPoint(4, 4);
    QTest::mousePress(button, Qt::LeftButton);
    EXPECT_TRUE(button->isDown());
    QTest::mouseMove(group, off);
    EXPECT_FALSE(button->isDown());
    QTest::mouseRelease(group, Qt::LeftButton, Qt::NoModifier, off);
    ProcessEvents();
    EXPECT_FALSE(button->isChecked());
}

// Two buttons with a hint and one without go through the same steps, so a hint handler that
// swallowed mouse events would fail here.
INSTANTIATE_TEST_SUITE_P(
    Buttons, PressAndDragOff,
    ::testing::Values(PressAndDragRow{"HintedRbPVC", [] { return Form3->RbPVC; }},
                      PressAndDragRow{"HintedRboutra", [] { return Form3->Rboutra; }},
                      PressAndDragRow{"UnhintedRb90", [] { return Form3->Rb90; }}),
    esgotos::testing::CaseName());

// The click that opened the window must not leave a hint behind.
TEST_F(FlowDepthKeyboard, StatusBarShowsNothingAtStart) {
    EXPECT_FALSE(Form3->StatusBar1->SimplePanel());
    EXPECT_EQ(Form3->StatusBar1->currentMessage(), QString());
}

// The button pictures.

struct PictureRow {
    const char* name;
    BitBtn* (*button)();
    // Chosen on a coloured part of the picture, so that the enabled variant can be told from a
    // greyed one.
    QPoint pixel;   // a pixel of the picture
    QColor colour;  // its colour in the enabled picture
};

// Needs no window on display: the pictures are read from the buttons of Form2 and Form3 directly.
class ButtonPicture : public WindowTest, public ::testing::WithParamInterface<PictureRow> {};

TEST_P(ButtonPicture, IsSixteenPixelsWithAGreyedDisabledVariant) {
    const BitBtn* button = GetParam().button();
    // The pixel loops below assume this size.
    ASSERT_EQ(button->iconSize(), QSize(16, 16));
    const QImage enabled = button->icon().pixmap(16, 16, QIcon::Normal).toImage();
    const QImage disabled = button->icon().pixmap(16, 16, QIcon::Disabled).toImage();
    const QPoint p = GetParam().pixel;
    EXPECT_EQ(enabled.pixelColor(p), GetParam().colour);
    EXPECT_NE(disabled, enabled);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const QColor c = disabled.pixelColor(x, y);
            // Grey means equal red, green and blue. A fully transparent pixel passes whatever its
            // colour, since it is not seen.
            EXPECT_TRUE(c.alpha() == 0 || (c.red() == c.green() && c.green() == c.blue()))
                << "coloured pixel at " << x << "," << y;
        }
    }
}

// The two arrows mirror each other in the 16-pixel picture: column 5 of \"Voltar\" becomes 15 - 5
// = 10 in \"Avancar\".
INSTANTIATE_TEST_SUITE_P(
    Buttons, ButtonPicture,
    ::testing::Values(PictureRow{"bVoltar", [] { return Form3->bVoltar; }, {5, 7}, QColor(255, 0, 0)},
                      PictureRow{"bCalcular", [] { return Form3->bCalcular; }, {6, 3}, QColor(160, 224, 160)},
                      PictureRow{"bApagar", [] { return Form3->bApagar; }, {4, 11}, QColor(255, 224, 96)},
                      PictureRow{"Voltar", [] { return Form2->BitBtn1; }, {5, 7}, QColor(255, 0, 0)},
                      PictureRow{"Avancar", [] { return Form2->BitBtn2; }, {10, 7}, QColor(255, 0, 0)}),
    esgotos::testing::CaseName());

}  // namespace
}  // namespace esgotos::testing
