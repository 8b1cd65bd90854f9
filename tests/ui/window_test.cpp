/*
 * Starts the real windows for each test and drives them with simulated input. SetUp diverts error
 * messages and the end of the program into the fixture's own records before the windows start, and
 * TearDown puts the defaults back once they are gone. Most input helpers process events before
 * they return, so a test can check the result at once.
 */
#include "window_test.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QtTest/qtestspontaneevent.h>

#include "numeric/separators.h"
#include "program/application.h"
#include "program/start.h"
#include "widgets/error_dispatch.h"
#include "widgets/program_end.h"
#include "windows/_Aviso.h"
#include "windows/_Diametros.h"
#include "windows/_Esgotos.h"
#include "windows/_Tirante.h"

namespace esgotos::testing {

void WindowTest::SetUp() {
    SetCurrentSeparators(kBrazilianSeparators);
    SetErrorPresenter(
        [this](const Exception& error, QWidget*) { errorBoxes_.push_back(ErrorBoxText(error)); });
    ClearProgramEndRequest();
    SetProgramEndAction([this] { ++programEnds_; });
    // A global that outlives the windows; a choice made in one test would otherwise carry over to
    // the next.
    DiametroEscolhido = 0;
    StartWindows();
    WaitForTheOtherWindows();
}

void WindowTest::TearDown() {
    // Events still waiting are handled while the windows and the recorders exist. The recorders
    // hold a pointer to this fixture, so they must be replaced before it is destroyed.
    ProcessEvents();
    DestroyForms();
    SetProgramEndAction(DefaultProgramEndAction());
    ClearProgramEndRequest();
    SetErrorPresenter(DefaultErrorPresenter());
}

void ProcessEvents() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void WaitForTheOtherWindows() {
    const auto created = [] { return Form2 != nullptr && Form3 != nullptr && Form4 != nullptr; };
    QElapsedTimer clock;
    clock.start();
    while (!created() && clock.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // The assertion leaves only this function: the caller goes on, possibly with null windows.
    ASSERT_TRUE(created()) << "the windows after the main one were not created";
    ProcessEvents();
}

void Click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
    ProcessEvents();
}

// The keys go straight to the control whether or not it has the focus, and posted events are left
// waiting.
void Type(QWidget* control, const QString& text) { QTest::keyClicks(control, text); }

void PressKey(QWidget* control, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    control->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(control, key, modifiers);
    ProcessEvents();
}

void PressCloseBox(QWidget* window) {
    // Spontaneous: it comes from outside the program, which tells it apart
    // from the program's own close.
    QCloseEvent event;
    QSpontaneKeyEvent::setSpontaneous(&event);
    // Sent to the native window, whose handle is null until that window has been created.
    QApplication::instance()->notify(window->windowHandle(), &event);
    ProcessEvents();
}

void MoveMouseOver(QWidget* control, QPoint point) {
    // A null point is (0, 0), so it stands for the centre and the top left corner cannot be asked
    // for.
    QTest::mouseMove(control, point.isNull() ? control->rect().center() : point);
    ProcessEvents();
}

namespace {

// Notes whether a modal display has ended (its window hidden).
class DisplayEndWatch : public QObject {
public:
    // As a child of the window, the watch is destroyed with it.
    explicit DisplayEndWatch(QWidget* modal) : QObject(modal) { modal->installEventFilter(this); }
    bool Ended() const { return ended_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide) ended_ = true;
        return false;
    }

private:
    bool ended_ = false;
};

}  // namespace

// Call this before the step that opens the display: that step does not return until the display
// ends, and the timer fires in the display's own event loop. The action gets null if no modal
// window is up by then.
void WhenModalShown(std::function<void(QWidget* modal)> action) {
    QTimer::singleShot(0, qApp, [action = std::move(action)] {
        ProcessEvents();
        QWidget* modal = QApplication::activeModalWidget();
        const QPointer<DisplayEndWatch> watch = modal ? new DisplayEndWatch(modal) : nullptr;
        action(modal);
        // The action was to end the display; one that goes on would leave
        // the test waiting in it.
        QTimer::singleShot(0, qApp, [watch] {
            // Null if there was no modal window, or if it was destroyed and took the watch along;
            // either way nothing is left to end.
            if (watch == nullptr) return;
            if (!watch->Ended()) {
                ADD_FAILURE() << "the modal display did not end";
                // Closing it lets the test go on to report the failure.
                static_cast<QWidget*>(watch->parent())->close();
            }
            delete watch;
        });
    });
}

// Names follow the order of the table, as in "Form1+Form4". All four windows must exist.
std::string VisibleForms() {
    std::string visible;
    const std::pair<QWidget*, const char*> forms[] = {
        {Form1, "Form1"}, {Form2, "Form2"}, {Form3, "Form3"}, {Form4, "Form4"}};
    for (const auto& [form, name] : forms) {
        if (!form->isVisible()) continue;
        if (!visible.empty()) visible += "+";
        visible += name;
    }
    return visible.empty() ? "none" : visible;
}

}  // namespace esgotos::testing
