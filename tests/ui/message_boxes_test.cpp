// The error box and the message dialog.
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "../common/case_name.h"
#include "numeric/exceptions.h"
#include "program/application.h"
#include "widgets/bit_btn.h"
#include "widgets/dialogs.h"
#include "widgets/error_dispatch.h"
#include "window_test.h"
#include "windows/_Aviso.h"
#include "windows/_Esgotos.h"
#include "windows/_Tirante.h"

namespace esgotos::testing {
namespace {

// Checks what the user sees when a handler fails and when a message dialog is put up, using real
// QMessageBox objects. A test first hands WhenModalShown a callback and then starts the action.
// The action returns only once the box is closed, so the callback must both record the box and
// close it. The records are locals of the test, compared after the action has returned. The real
// error box needs the default presenter installed first; without that step an error's text is read
// from errorBoxes_.
struct BoxSeen {
    bool shown = false;
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    bool okIsDefaultAndEscape = false;
    QPoint centreOffset;  // from the centre of the screen
};

// For a widget that is not a message box the result keeps its initial values with shown false, so
// callers test shown before they cast or click.
BoxSeen Inspect(QWidget* modal) {
    BoxSeen seen;
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (box == nullptr) return seen;
    seen.shown = true;
    seen.caption = box->windowTitle();
    seen.text = box->text();
    seen.icon = box->icon();
    for (QAbstractButton* button : box->buttons()) seen.buttons << button->text();
    // The size is tested first, so front() is not reached on an empty button list, and a second
    // button makes the result false.
    seen.okIsDefaultAndEscape = box->buttons().size() == 1 &&
                                box->defaultButton() == box->buttons().front() &&
                                box->escapeButton() == box->buttons().front();
    seen.centreOffset = box->frameGeometry().center() - box->screen()->availableGeometry().center();
    return seen;
}

using ErrorBox = WindowTest;

TEST_F(ErrorBox, ARealBoxShowsTheMessageUnderTheApplicationTitleAndTheProgramGoesOn) {
    // Has to come before the click: Inspect finds something only if the error is shown in a real
    // QMessageBox.
    SetErrorPresenter(DefaultErrorPresenter());
    BoxSeen seen;
    WhenModalShown([&](QWidget* modal) {
        seen = Inspect(modal);
        if (seen.shown) Click(static_cast<QMessageBox*>(modal)->buttons().front());
    });
    Click(Form1->bMacedo);  // Edit9 is empty
    ProcessEvents();

    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.caption, Application::Title());
    EXPECT_EQ(seen.text, QStringLiteral("'' is not a valid floating point value."));
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_EQ(seen.buttons, QStringList{QStringLiteral("OK")});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(QApplication::activeWindow(), Form1);
    EXPECT_TRUE(Form1->Edit11->isEnabled());  // the handler's first step stays done
}

TEST_F(ErrorBox, TextKeepsWhatLooksLikeMarkup) {
    SetErrorPresenter(DefaultErrorPresenter());
    QString shown;
    // Starts as a wrong value, so the PlainText check below cannot pass unless the callback has
    // read a box.
    Qt::TextFormat format = Qt::RichText;
    WhenModalShown([&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            shown = box->text();
            format = box->textFormat();
            box->buttons().front()->click();
        }
    });
    Form1->Edit9->setText(QStringLiteral("<b>1</b>"));
    Click(Form1->bMacedo);
    EXPECT_EQ(shown, QStringLiteral("'<b>1</b>' is not a valid floating point value."));
    // text() returns the same string whatever the format, so this check is the one that tells that
    // the angle brackets are displayed as typed instead of turning the 1 bold.
    EXPECT_EQ(format, Qt::PlainText);
}

// A handler that shows a modal display and then fails: the error box belongs
// to the window the handler ran in, and gives it back the focus.

struct FailureAfterDisplay {
    const char* name;
    void (*prepare)();      // texts that fail after the display
    // The window and the control are given as functions so that Form1 and Form3 are read while the
    // case runs, not when the list of cases is built.
    QWidget* (*window)();   // where the handler runs
    QWidget* (*focus)();    // the control that has the focus
    void (*run)();          // the key press that runs the handler
};

class ErrorBoxAfterDisplay : public WindowTest,
                             public ::testing::WithParamInterface<FailureAfterDisplay> {};

TEST_P(ErrorBoxAfterDisplay, BelongsToTheHandlersWindowAndGivesItBackTheFocus) {
    SetErrorPresenter(DefaultErrorPresenter());
    GetParam().prepare();
    // Fetched after prepare(), which in the Form3 case is the step that brings up the window
    // holding the control.
    QWidget* focus = GetParam().focus();
    focus->setFocus(Qt::OtherFocusReason);
    ProcessEvents();

    bool displayShown = false;
    QWidget* boxParent = nullptr;
    bool boxShown = false;
    WhenModalShown([&](QWidget* display) {
        // The display differs by case: the notice window Form4 or a message dialog. Each is closed
        // through its own button, after which the handler goes on to the text that fails.
        displayShown = display == Form4 || qobject_cast<QMessageBox*>(display) != nullptr;
        if (display == Form4) {
            Click(Form4->BitBtn1);
        } else if (auto* dialog = qobject_cast<QMessageBox*>(display)) {
            Click(dialog->buttons().front());
        }
        // Armed from inside the first callback, so it meets the next modal window, the error box,
        // and not the display. Armed any later, the box would come up with nothing to close it.
        WhenModalShown([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            // The icon tells the error box from a message dialog, which has none.
            boxShown = box != nullptr && box->icon() == QMessageBox::Critical;
            if (box == nullptr) return;
            boxParent = box->parentWidget();
            Click(box->buttons().front());
        });
    });
    GetParam().run();
    ProcessEvents();

    EXPECT_TRUE(displayShown);
    ASSERT_TRUE(boxShown);
    EXPECT_EQ(boxParent, GetParam().window());
    EXPECT_EQ(QApplication::activeWindow(), GetParam().window());
    EXPECT_EQ(QApplication::focusWidget(), focus);
}

INSTANTIATE_TEST_SUITE_P(
    Displays, ErrorBoxAfterDisplay,
    ::testing::Values(
        FailureAfterDisplay{
            "SegmentDesignAfterTheNotice", [] { Form1->Edit3->setText(QStringLiteral("abc")); },
            []() -> QWidget* { return Form1; }, []() -> QWidget* { return Form1->bResultados; },
            [] { QTest::keyClick(Form1->bResultados, Qt::Key_Return); }},
        FailureAfterDisplay{
            "FlowDepthAfterTheStartMessage",
            [] {
                // Form3 must be on display before the test gives Edit2 the focus and sends it
                // Alt+C. Edit3 and Edit4 get numbers, which leaves "abc" in Edit2 as the text that
                // fails.
                Click(Form1->Button1);  // "Calcular Tirante"
                Form3->Edit3->setText(QStringLiteral("20"));
                Form3->Edit4->setText(QStringLiteral("150"));
                Form3->Edit2->setText(QStringLiteral("abc"));
            },
            []() -> QWidget* { return Form3; }, []() -> QWidget* { return Form3->Edit2; },
            [] { QTest::keyClick(Form3->Edit2, Qt::Key_C, Qt::AltModifier); }}),
    esgotos::testing::CaseName());

// An event handler written outside the program's handler wrapper.
class ThrowingObject : public QObject {
protected:
    // Only QEvent::User throws; other events keep the normal QObject handling.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::User) throw EConvertError("'x' is not a valid integer value");
        return QObject::event(event);
    }
};

TEST_F(ErrorBox, AnErrorEscapingAnyEventHandlerReachesTheTopLevelDispatch) {
    ThrowingObject object;
    QEvent event(QEvent::User);
    // sendEvent delivers before it returns and leaves the event with the caller, so a local event
    // will do and the error is already recorded on the next line.
    QCoreApplication::sendEvent(&object, &event);
    // The text was thrown without a final full stop and is shown with one.
    EXPECT_EQ(errorBoxes_, std::vector<std::string>{"'x' is not a valid integer value."});
}

struct DialogCloser {
    const char* name;
    void (*close)(QMessageBox* box);
};

class MessageDialog : public WindowTest, public ::testing::WithParamInterface<DialogCloser> {};

TEST_P(MessageDialog, ShowsTheTextWithoutIconAndReturnsOnceClosed) {
    BoxSeen seen;
    WhenModalShown([&](QWidget* modal) {
        seen = Inspect(modal);
        if (seen.shown) GetParam().close(static_cast<QMessageBox*>(modal));
    });
    ShowMessageDialog(std::string("Vou começar o cálculo com diâmetro = 100 mm"));

    // Stops here if no box was seen: NoIcon is also the initial value in BoxSeen, so the icon
    // check would pass without a box.
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.caption, Application::Title());
    EXPECT_EQ(seen.text, QStringLiteral("Vou começar o cálculo com diâmetro = 100 mm"));
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen.buttons, QStringList{QStringLiteral("OK")});
    EXPECT_TRUE(seen.okIsDefaultAndEscape);
    // Centres of integer rectangles are rounded, so a small offset is allowed: (1, -1) adds up to
    // 2 and passes, (2, 1) adds up to 3 and fails.
    EXPECT_LE(seen.centreOffset.manhattanLength(), 2);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Closers, MessageDialog,
    ::testing::Values(
        DialogCloser{"Ok", [](QMessageBox* box) { Click(box->buttons().front()); }},
        DialogCloser{"Enter", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); }},
        DialogCloser{"Esc", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }},
        DialogCloser{"CloseBox", [](QMessageBox* box) { PressCloseBox(box); }}),
    esgotos::testing::CaseName());

}  // namespace
}  // namespace esgotos::testing
