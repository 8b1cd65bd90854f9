// The notice and the message dialog, handled inside their modal displays:
// a few events in them, events on the window they block, then one of the
// ways to close them.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include "common/walk_texts.h"
#include "walk_input.h"
#include "widgets/bit_btn.h"
#include "widgets/status_bar.h"
#include "window_test.h"
#include "window_walk.h"
#include "windows/_Aviso.h"
#include "windows/_Diametros.h"
#include "windows/_Esgotos.h"
#include "windows/_Tirante.h"

namespace esgotos::testing {
namespace {

using namespace Qt::StringLiterals;

// Compared with the whole text of the dialog, so any change of wording, accents or spacing in the
// program must be made here as well.
const QString kStartMessage = u"Vou começar o cálculo com diâmetro = 100 mm"_s;

// Everything the windows show that an event could change.
std::vector<QString> WhatTheWindowsShow() {
    // A flat list in a fixed order: for each form its edit texts, labels, radio states and status
    // bars. Two such lists can be compared element by element as long as no control is added or
    // removed in between.
    std::vector<QString> shown;
    for (QWidget* form : std::initializer_list<QWidget*>{Form1, Form2, Form3}) {
        for (const QLineEdit* edit : form->findChildren<QLineEdit*>()) {
            // The suffix makes a box that was only enabled or disabled count as a change too.
            shown.push_back(edit->text() + (edit->isEnabled() ? u""_s : u" (disabled)"_s));
        }
        for (const QLabel* label : form->findChildren<QLabel*>()) shown.push_back(label->text());
        for (const QRadioButton* radio : form->findChildren<QRadioButton*>()) {
            shown.push_back(radio->isChecked() ? u"(x)"_s : u"( )"_s);
        }
        for (const StatusBar* bar : form->findChildren<StatusBar*>()) shown.push_back(bar->SimpleText());
    }
    return shown;
}

}  // namespace

// The modal result stays at kModalNone for as long as nothing has closed the notice.
bool WindowWalk::NoticeEnded() { return Form4->ModalResult() != kModalNone; }

// Called while the modal display is running, inside the event that opened it. Each branch has to
// bring the display to an end, or that event would not return and the walk would hang.
void WindowWalk::HandleModal(QWidget* modal) {
    if (modal == Form4) {
        HandleNotice();
    } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        HandleMessage(box);
    } else {
        ADD_FAILURE() << "an unexpected modal window: " << NameOf(modal) << " "
                      << modal->windowTitle().toStdString();
        // Closed even though the test has failed, so that the step can finish and report it.
        modal->close();
    }
}

void WindowWalk::HandleNotice() {
    ++notices_;
    Log("    the notice is shown");
    // Without this, the check of the active window below could run before the activation has
    // arrived.
    ProcessEvents();  // the window system makes it the active window
    EXPECT_EQ(QApplication::activeWindow(), Form4);
    EXPECT_EQ(VisibleForms(), "Form1+Form4");
    EXPECT_TRUE(Form4->IsShownModally());
    EXPECT_EQ(QApplication::activeModalWidget(), Form4);
    const int events = random_.Below(4);
    // Runs 0 to 3 events, and stops early once one of them, such as Enter on "OK", has ended the
    // notice.
    for (int i = 0; i < events && !NoticeEnded(); ++i) EventInsideTheNotice();
    if (!NoticeEnded()) CloseTheNotice();
    // Asked again because the attempt to close may have failed; the first question only decided
    // whether to try.
    if (!NoticeEnded()) {
        ADD_FAILURE() << "the notice is still shown";
        Form4->SetModalResult(kModalCancel);  // so the walk can stop
    }
    // "OK" gives 1, then its handler closes the window: 2, as the close box.
    EXPECT_EQ(Form4->ModalResult(), kModalCancel);
}

void WindowWalk::EventInsideTheNotice() {
    switch (random_.Weighted({4, 2, 2, 2, 1, 3})) {
        case 0: {
            const QString text = RandomTypedText(random_);
            Log("    Form4: type " + Printable(text) + " into Memo1");
            ClickOn(Form4->Memo1);
            // The predicate tells when a typed key has ended the notice, after which the rest of
            // the text has no place to go.
            TypeAtFocus(text, [this] { return NoticeEnded(); });
            break;
        }
        case 1: {
            const QString text = RandomPastedText(random_);
            Log("    Form4: paste " + Printable(text) + " into Memo1");
            // Inserted directly into the memo, past the clipboard and the keyboard.
            Form4->Memo1->insertPlainText(text);
            break;
        }
        case 2: {
            const bool back = random_.OneIn(2);
            Log(std::string("    Form4: press ") + (back ? "Shift+Tab" : "Tab") + " on " +
                NameOf(QApplication::focusWidget()));
            PressAtFocus(back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
            break;
        }
        case 3: {
            // In the memo it breaks the line; on "OK" it clicks it.
            const bool onOk = QApplication::focusWidget() == Form4->BitBtn1;
            Log("    Form4: press Enter on " + NameOf(QApplication::focusWidget()));
            PressAtFocus(Qt::Key_Return);
            // onOk was read before the key press, because the focus may be elsewhere once the
            // notice has closed.
            EXPECT_EQ(NoticeEnded(), onOk);
            break;
        }
        case 4:
            Log("    Form4: press Esc on " + NameOf(QApplication::focusWidget()));
            PressAtFocus(Qt::Key_Escape);
            EXPECT_FALSE(NoticeEnded()) << "no cancel button: Esc does not close the notice";
            break;
        default: {
            std::vector<Named<QAbstractButton>> buttons = ButtonsOf(Form1);
            // Added by hand to the buttons of Form1: a click on "Encerrar" must have no effect
            // either while the notice blocks the window.
            buttons.push_back({Form1->Button2, "Button2"});
            ClickOnABlockedWindow(Form1, buttons);
            EXPECT_FALSE(NoticeEnded());
            break;
        }
    }
}

void WindowWalk::CloseTheNotice() {
    // Three ways go through "OK" and one through the close box; HandleNotice expects the same
    // final result from all of them.
    switch (random_.Below(4)) {
        case 0:
            Log("    Form4: click BitBtn1 (OK)");
            Click(Form4->BitBtn1);
            break;
        case 1:
            Log("    Form4: press Enter on BitBtn1 (OK)");
            PressKey(Form4->BitBtn1, Qt::Key_Return);
            break;
        case 2:
            Log("    Form4: press Space on BitBtn1 (OK)");
            PressKey(Form4->BitBtn1, Qt::Key_Space);
            break;
        default:
            Log("    Form4: close box");
            PressCloseBox(Form4);
            break;
    }
}

void WindowWalk::HandleMessage(QMessageBox* box) {
    ++messages_;
    Log("    the message dialog is shown: " + Printable(box->text()));
    ProcessEvents();
    EXPECT_EQ(QApplication::activeWindow(), box);
    EXPECT_EQ(box->text(), kStartMessage);
    // The message dialog is not one of Form1 to Form4, so only the window below it is listed.
    EXPECT_EQ(VisibleForms(), "Form3");
    EXPECT_EQ(QApplication::activeModalWidget(), box);
    if (random_.OneIn(2)) {
        std::vector<Named<QAbstractButton>> controls = ButtonsOf(Form3);
        // The radio buttons join the list because choosing one would change texts of Form3, which
        // the comparison of the window contents would reveal.
        for (const auto& [radio, name] : RadioButtonsOf(Form3)) controls.push_back({radio, name});
        ClickOnABlockedWindow(Form3, controls);
        // The blocked click must not have closed the dialog; the code below still needs it open.
        EXPECT_TRUE(box->isVisible());
    }
    // The first button of the dialog is taken as its "OK".
    QAbstractButton* ok = box->buttons().front();
    switch (random_.Below(5)) {
        case 0:
            Log("    message: click OK");
            Click(ok);
            break;
        case 1:
            Log("    message: press Enter");
            // Sent to the dialog itself and not to its button, so this also tests that the dialog
            // passes Enter on.
            QTest::keyClick(box, Qt::Key_Return);
            break;
        case 2:
            Log("    message: press Esc");
            QTest::keyClick(box, Qt::Key_Escape);
            break;
        case 3:
            Log("    message: press Space on OK");
            PressKey(ok, Qt::Key_Space);
            break;
        default:
            Log("    message: close box");
            PressCloseBox(box);
            break;
    }
    ProcessEvents();
    if (box->isVisible()) {
        ADD_FAILURE() << "the message dialog is still shown";
        // Ends the display by force after the failure, since the calculation that opened it waits
        // for it to return.
        box->done(0);
    }
}

// A window below a modal one takes no input: a click on it changes nothing.
void WindowWalk::ClickOnABlockedWindow(QWidget* blocked, const std::vector<Named<QAbstractButton>>& buttons) {
    const auto [button, name] = random_.Pick(buttons);
    Log("    " + NameOf(blocked) + " (below the modal window): click " + name);
    // All three snapshots are taken before the click, so that everything found different
    // afterwards is due to it.
    const std::vector<QString> shownBefore = WhatTheWindowsShow();
    const Counts before = CountsNow();
    const std::string visibleBefore = VisibleForms();
    Click(button);
    EXPECT_EQ(VisibleForms(), visibleBefore);
    EXPECT_TRUE(WhatTheWindowsShow() == shownBefore) << "a click on a window below a modal one changed it";
    // The errors and program ends are compared through the counters, as neither would show in the
    // texts of the windows.
    EXPECT_EQ(CountsNow().errors, before.errors);
    EXPECT_EQ(CountsNow().ends, before.ends);
}

}  // namespace esgotos::testing
