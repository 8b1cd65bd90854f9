// The events on the visible window, each with what it is certain to lead to.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <algorithm>

#include "common/walk_texts.h"
#include "walk_input.h"
#include "widgets/bit_btn.h"
#include "widgets/program_end.h"
#include "widgets/radio_button.h"
#include "window_test.h"
#include "window_walk.h"
#include "windows/_Diametros.h"
#include "windows/_Esgotos.h"
#include "windows/_Tirante.h"

namespace esgotos::testing {

// The expectation of an event without visible consequences: the same window stays, the program
// goes on, and no error box, notice or message appears.
WindowWalk::Expectation WindowWalk::Stays(const QWidget* window) { return {NameOf(window), false, true, 0, {}}; }

// The expectation is built before the click, because some entries of AfterClicking capture texts
// that the click may change.
WindowWalk::Expectation WindowWalk::ClickAButton(Form* window) {
    const auto [button, name] = random_.Pick(ButtonsOf(window));
    Expectation expected = AfterClicking(button);
    // A double click on a button that neither leaves the window nor opens a
    // modal one: two clicks. (The second click of a real double click comes
    // after the window system has activated the window again; a synthetic
    // one does not wait for that.)
    const bool modal = button == Form1->bResultados || button == Form3->bCalcular;
    // The window after the click must be the present one, or the second click would land on a
    // window that is gone.
    if (expected.visibleAfter == NameOf(window) && !modal && random_.OneIn(6)) {
        Log(NameOf(window) + ": double-click " + name);
        QTest::mouseDClick(button, Qt::LeftButton);
        ProcessEvents();
        return expected;
    }
    Log(NameOf(window) + ": click " + name);
    Click(button);
    return expected;
}

// The state table of the windows and what each button does.
WindowWalk::Expectation WindowWalk::AfterClicking(const QAbstractButton* button) {
    // Each entry gives the window visible afterwards, whether the program ends, whether nothing is
    // shown, the number of notices, a check run after the event, and the calculation to count.
    // Button2 has no entry, since EndTheProgram handles it.
    if (button == Form1->bDiametro) return {"Form2", false, true, 0, {}};
    if (button == Form1->Button1) return {"Form3", false, true, 0, {}};
    // Exactly one notice is expected, whether or not error boxes come with it; showsNothing is
    // false to allow them.
    if (button == Form1->bResultados) return {"Form1", false, false, 1, {}, "segment design"};
    if (button == Form1->bMacedo) {
        // Edit11 must be enabled even when the estimate ends in an error box.
        return {"Form1", false, false, 0, [] { EXPECT_TRUE(Form1->Edit11->isEnabled()); }, "velocity"};
    }
    if (button == Form1->bApagar) {
        return {"Form1", false, true, 0, [] {
                    for (const auto& [edit, name] : EditBoxesOf(Form1)) {
                        // Edit3 is exempt from the check; the other edit boxes must all be empty.
                        if (edit != Form1->Edit3) {
                            EXPECT_EQ(edit->text(), QString()) << name;
                        }
                    }
                }};
    }
    if (button == Form2->BitBtn1) return {"Form1", false, true, 0, {}};
    if (button == Form2->BitBtn2) {
        return {"Form3", false, true, 0, [] {
                    // Runs after the event: with 150 chosen, Edit4 must read "150", and with no
                    // diameter chosen "0".
                    EXPECT_EQ(Form3->Edit4->text(), QString::number(DiametroEscolhido));
                }};
    }
    if (button == Form3->bVoltar) return {"Form2", false, true, 0, {}};
    // No notice may appear, but error boxes and the message dialog may, so showsNothing stays
    // false.
    if (button == Form3->bCalcular) return {"Form3", false, false, 0, {}, "flow depth"};
    if (button == Form3->bApagar) {
        // Edit6 keeps its text.
        return {"Form3", false, true, 0, [tolerance = Form3->Edit6->text()] {
                    for (const QLineEdit* edit :
                         {Form3->Edit1, Form3->Edit2, Form3->Edit3, Form3->Edit4, Form3->Edit5}) {
                        EXPECT_EQ(edit->text(), QString()) << NameOf(edit);
                    }
                    // The tolerance text was captured by value when the expectation was built,
                    // before the click, so this compares old with new.
                    EXPECT_EQ(Form3->Edit6->text(), tolerance);
                }};
    }
    // Reached by a button that was added to a window but not to this table; the test fails here
    // rather than passing it unchecked.
    ADD_FAILURE() << "no expectation for " << NameOf(button);
    return {};
}

WindowWalk::Expectation WindowWalk::ClickARadioButton(Form* window) {
    const auto [radio, name] = random_.Pick(RadioButtonsOf(window));
    // Read before the click, since afterwards the button is selected in either case.
    const bool wasSelected = radio->isChecked();
    Log(NameOf(window) + ": click " + name + (wasSelected ? " (selected)" : ""));
    Expectation expected = Stays(window);
    // Choosing a pipe material fetches the main window's slope and flow.
    const bool material = window == Form3 && radio->parentWidget() == static_cast<QWidget*>(Form3->GroupBox1);
    if (material && !wasSelected) {
        // Copied now and captured by value, so the check compares with what the main window held
        // at the time of the click: Edit10 must arrive in Edit2, and Edit6 in Edit3.
        const QString slope = Form1->Edit10->text();
        const QString flow = Form1->Edit6->text();
        expected.check = [slope, flow] {
            EXPECT_EQ(Form3->Edit2->text(), slope);
            EXPECT_EQ(Form3->Edit3->text(), flow);
        };
    } else if (material) {
        // Clicking the material that is already selected must fetch nothing, so texts typed over
        // the fetched ones have to survive.
        const QString slope = Form3->Edit2->text();
        const QString flow = Form3->Edit3->text();
        expected.check = [slope, flow] {
            EXPECT_EQ(Form3->Edit2->text(), slope);
            EXPECT_EQ(Form3->Edit3->text(), flow);
        };
    } else if (radio == static_cast<QRadioButton*>(Form3->Rboutra)) {
        // Comes after the two material cases, so it applies to this button only as one outside
        // GroupBox1.
        expected.check = [] { EXPECT_TRUE(Form3->Edit5->isEnabled()); };
    } else if (window == Form2) {
        const int diameter = DiameterOf(radio);
        // The chosen diameter must follow the click at once; CheckDiameter later compares the same
        // variable with the selected button.
        expected.check = [diameter] { EXPECT_EQ(DiametroEscolhido, diameter); };
    }
    ClickOn(radio);
    // Holds for a second click too, because a selected radio button stays selected when clicked.
    EXPECT_TRUE(radio->isChecked()) << name;
    return expected;
}

WindowWalk::Expectation WindowWalk::TypeAText(Form* window) {
    std::string where = "at the focus";
    const std::vector<Named<QLineEdit>> edits = EditBoxesOf(window);
    if (!edits.empty()) {
        const auto [edit, name] = random_.Pick(edits);
        where = std::string("into ") + name + (edit->isEnabled() ? "" : " (disabled)");
        // A disabled box may be picked as well. It takes no focus from the click, so the text then
        // goes to whatever has the focus.
        ClickOn(edit);
        if (random_.OneIn(2)) {
            where += " over all its text";
            PressAtFocus(Qt::Key_A, Qt::ControlModifier);
        }
    }
    const QString text = RandomTypedText(random_);
    Log(NameOf(window) + ": type " + Printable(text) + " " + where);
    // A typed tab moves on, a space then clicks what has the focus: any
    // window may follow.
    TypeAtFocus(text, [] { return ProgramEndRequested(); });
    // The empty expectation: any window may be visible and any number of notices may have
    // appeared, so only the general rules are checked.
    return {};
}

// Numbers in every box the calculations read, so that they get past the
// conversions more often.
WindowWalk::Expectation WindowWalk::TypeIntoEveryBox(Form* window) {
    const std::vector<QLineEdit*> boxes =
        window == Form1 ? std::vector<QLineEdit*>{Form1->Edit1, Form1->Edit2, Form1->Edit3, Form1->Edit4,
                                                  Form1->Edit12, Form1->Edit9, Form1->Edit10}
                        : std::vector<QLineEdit*>{Form3->Edit2, Form3->Edit3, Form3->Edit4, Form3->Edit5};
    for (QLineEdit* box : boxes) {
        // Typing at a disabled box would reach another control, so such a box is left out.
        if (!box->isEnabled()) continue;
        QString number = RandomNumber(random_);
        // Edit3 gets a whole number from 0 to 99999 instead. The general number has been drawn by
        // then all the same, so every box uses up that part of the random sequence.
        if (box == Form1->Edit3) number = QString::number(random_.Below(100000));
        Log(NameOf(window) + ": type " + Printable(number) + " into " + NameOf(box) + " over all its text");
        ClickOn(box);
        // Selecting everything first makes the number replace the old text instead of being added
        // to it.
        PressAtFocus(Qt::Key_A, Qt::ControlModifier);
        // The predicate never asks to stop, as typing a number is not expected to end the program.
        TypeAtFocus(number, [] { return false; });
    }
    return Stays(window);
}

WindowWalk::Expectation WindowWalk::PasteAText(Form* window) {
    std::vector<Named<QLineEdit>> edits;
    // Only enabled boxes are candidates, and at least one must be left for Pick. Step gives this
    // event the weight 0 in a window without edit boxes.
    for (const Named<QLineEdit>& edit : EditBoxesOf(window)) {
        if (edit.control->isEnabled()) edits.push_back(edit);
    }
    const auto [edit, name] = random_.Pick(edits);
    const QString text = RandomPastedText(random_);
    switch (random_.Below(3)) {
        case 0:
            Log(NameOf(window) + ": set the text of " + name + " to " + Printable(text));
            edit->setText(text);
            break;
        case 1: {
            // The added 1 makes the end of the text a possible place: a text of 3 characters gives
            // positions 0 to 3.
            const int position = random_.Below(static_cast<int>(edit->text().size()) + 1);
            Log(NameOf(window) + ": insert " + Printable(text) + " into " + name + " at " +
                std::to_string(position));
            edit->setFocus(Qt::MouseFocusReason);
            edit->setCursorPosition(position);
            edit->insert(text);
            break;
        }
        default:
            Log(NameOf(window) + ": paste " + Printable(text) + " into " + name + " with Ctrl+V");
            // The clipboard is shared with the rest of the desktop session, so it is filled right
            // before the key that reads it.
            QGuiApplication::clipboard()->setText(text);
            ClickOn(edit);
            PressAtFocus(Qt::Key_V, Qt::ControlModifier);
            break;
    }
    // A paste passes no key filter and runs no handler.
    return Stays(window);
}

WindowWalk::Expectation WindowWalk::PressAKey(Form* window) {
    // Sometimes the focus is first moved to a control, as by the Tab key.
    if (random_.OneIn(2)) {
        std::vector<QWidget*> stops;
        for (QWidget* control : ControlsOf(window)) {
            // The focus policy is a set of bits. Qt::StrongFocus and Qt::WheelFocus contain the
            // tab bit too, so such controls count as tab stops, while click-only ones do not.
            if (control->isEnabled() && (control->focusPolicy() & Qt::TabFocus)) stops.push_back(control);
        }
        if (!stops.empty()) random_.Pick(stops)->setFocus(Qt::TabFocusReason);
    }
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* name;
    };
    static const std::vector<Key> keys = {
        {Qt::Key_Return, Qt::NoModifier, "Enter"},      {Qt::Key_Enter, Qt::KeypadModifier, "keypad Enter"},
        {Qt::Key_Escape, Qt::NoModifier, "Esc"},        {Qt::Key_Tab, Qt::NoModifier, "Tab"},
        {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"}, {Qt::Key_Space, Qt::NoModifier, "Space"},
        {Qt::Key_Up, Qt::NoModifier, "Up"},             {Qt::Key_Down, Qt::NoModifier, "Down"},
        {Qt::Key_Left, Qt::NoModifier, "Left"},         {Qt::Key_Right, Qt::NoModifier, "Right"},
        {Qt::Key_Backspace, Qt::NoModifier, "Backspace"}, {Qt::Key_Delete, Qt::NoModifier, "Delete"},
        {Qt::Key_Home, Qt::NoModifier, "Home"},         {Qt::Key_End, Qt::NoModifier, "End"},
        {Qt::Key_A, Qt::ControlModifier, "Ctrl+A"},     {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"},
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+Z"},
        {Qt::Key_X, Qt::ControlModifier, "Ctrl+X"},     {Qt::Key_C, Qt::ControlModifier, "Ctrl+C"},
    };
    const Key& key = random_.Pick(keys);
    // Read after the focus may have moved and before the key is pressed, since the key itself can
    // move it again.
    QWidget* focused = QApplication::focusWidget();
    Log(NameOf(window) + ": press " + key.name + " on " + NameOf(focused));

    Expectation expected = Stays(window);
    const bool enter = key.key == Qt::Key_Return || key.key == Qt::Key_Enter;
    const bool inEditBox = qobject_cast<QLineEdit*>(focused) != nullptr;
    // The order of the cases matters. Space gets the loose expectation even in an edit box, where
    // it only types. Enter is loose only outside edit boxes; inside one it runs the velocity
    // estimate on Form1 and must change nothing visible on Form3. All other keys keep the strict
    // expectation.
    if (key.key == Qt::Key_Space || (enter && !inEditBox)) {
        expected = {};  // clicks the focused button, wherever it leads
    } else if (enter && window == Form1) {
        // The default button: the velocity estimate.
        expected = AfterClicking(Form1->bMacedo);
    }
    PressAtFocus(key.key, key.modifiers);
    return expected;
}

WindowWalk::Expectation WindowWalk::PressAnAccelerator(Form* window) {
    // V, C and A stand twice among eight entries, so six draws in eight hit a button of Form3 and
    // two test letters that must do nothing.
    static const std::vector<Qt::Key> flowDepthLetters = {Qt::Key_V, Qt::Key_C, Qt::Key_A, Qt::Key_V,
                                                          Qt::Key_C, Qt::Key_A, Qt::Key_E, Qt::Key_O};
    static const std::vector<Qt::Key> otherLetters = {Qt::Key_V, Qt::Key_C, Qt::Key_A, Qt::Key_E,
                                                      Qt::Key_D, Qt::Key_O, Qt::Key_T, Qt::Key_R};
    const Qt::Key letter = random_.Pick(window == Form3 ? flowDepthLetters : otherLetters);
    // Qt's key codes for letters equal the upper-case ASCII codes, so the cast gives the letter
    // itself and the array reads, for example, "Alt+V".
    const char name[] = {'A', 'l', 't', '+', static_cast<char>(letter), '\0'};
    Log(NameOf(window) + ": press " + name + " on " + NameOf(QApplication::focusWidget()));
    Expectation expected = Stays(window);
    // The expectation is fetched before the key is pressed, as the entry for bApagar has to
    // capture the text of Edit6 first.
    if (window == Form3 && letter == Qt::Key_V) expected = AfterClicking(Form3->bVoltar);
    if (window == Form3 && letter == Qt::Key_C) expected = AfterClicking(Form3->bCalcular);
    if (window == Form3 && letter == Qt::Key_A) expected = AfterClicking(Form3->bApagar);
    PressAtFocus(letter, Qt::AltModifier);
    return expected;
}

// Only the main and the flow-depth window have a resizable border. Larger
// only: the controls keep their places, and the walk clicks them all.
WindowWalk::Expectation WindowWalk::ResizeTheWindow(Form* window) {
    // Form2 does not get here, because Step gives this event the weight 0 for it; the second size
    // is therefore that of Form3.
    const QSize designed = window == Form1 ? QSize(562, 504) : QSize(578, 382);
    // For Form1 this gives widths from 562 to 1161 and heights from 504 to 903.
    const QSize size = designed + QSize(random_.Below(600), random_.Below(400));
    Log(NameOf(window) + ": resize to " + std::to_string(size.width()) + " x " +
        std::to_string(size.height()));
    window->resize(size);
    return Stays(window);
}

WindowWalk::Expectation WindowWalk::MoveTheMouse(Form* window) {
    std::vector<QWidget*> targets = ControlsOf(window);
    targets.push_back(window);
    QWidget* target = random_.Pick(targets);
    // The lower limit of 1 keeps the range of the draw from being empty when a control has no
    // width or height.
    const QPoint point(random_.Below(std::max(1, target->width())), random_.Below(std::max(1, target->height())));
    Log(NameOf(window) + ": move the mouse over " + NameOf(target));
    // A null QPoint is the same as (0, 0), and MoveMouseOver takes it to mean the centre, so the
    // corner is replaced by the point next to it.
    MoveMouseOver(target, point.isNull() ? QPoint(1, 1) : point);
    return Stays(window);
}

WindowWalk::Expectation WindowWalk::EndTheProgram(Form* window) {
    // Button2 exists on Form1 only; from the other windows the close box is the way to end.
    if (window == Form1 && random_.OneIn(2)) {
        Log("Form1: click Button2 (Encerrar)");
        Click(Form1->Button2);
    } else {
        Log(NameOf(window) + ": close box");
        PressCloseBox(window);
    }
    // "none" is what VisibleForms returns when no window is left. showsNothing also demands that
    // the program ends without an error box, notice or message.
    return {"none", true, true, 0, {}};
}

}  // namespace esgotos::testing
