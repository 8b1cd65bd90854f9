#include "widgets/window_operations.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>

#include "numeric/exceptions.h"
#include "widgets/program_end.h"

namespace esgotos {

void ShowWindow(Form* window) {
    window->show();
    window->raise();
    window->activateWindow();
}

void HideWindow(Form* window) { window->hide(); }

void CloseWindow(Form* window) { window->close(); }

int ShowModally(Form* window) {
    if (window->isVisible() || !window->isEnabled() || window->IsShownModally()) {
        throw Exception("Cannot make a visible window modal");
    }
    QEventLoop loop;
    window->modalLoop_ = &loop;
    const QPointer<QWidget> previouslyActive = QApplication::activeWindow();
    // Application modality keeps mouse and keyboard away from every other window.
    window->setWindowModality(Qt::ApplicationModal);
    window->modalResult_ = kModalNone;
    ShowWindow(window);

    if (window->modalResult_ == kModalNone && !ProgramEndRequested()) loop.exec(QEventLoop::DialogExec);
    // The loop stops early only when the program has been told to end.
    if (window->modalResult_ == kModalNone) window->modalResult_ = kModalCancel;

    // Activation moves on only from the modal window itself: a window the
    // user made active meanwhile keeps it.
    const bool stillActive = QApplication::activeWindow() == window;
    HideWindow(window);
    window->setWindowModality(Qt::NonModal);
    window->modalLoop_ = nullptr;
    if (stillActive && previouslyActive != nullptr && previouslyActive->isVisible()) {
        previouslyActive->activateWindow();
    }
    return window->modalResult_;
}

}  // namespace esgotos
