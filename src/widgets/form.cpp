#include "widgets/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPushButton>

#include "widgets/fonts.h"
#include "widgets/handler.h"
#include "widgets/program_end.h"

namespace esgotos {
namespace {

Form* gMainWindow = nullptr;
int gFormsCreated = 0;

bool IsPlainEnter(const QKeyEvent& event) {
    const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    return enter && (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

}  // namespace

Form::Form() : QWidget(nullptr, Qt::Window), creationNumber_(++gFormsCreated) {
    if (gMainWindow == nullptr) gMainWindow = this;
    setFont(WindowFont());
}

Form::~Form() {
    if (gMainWindow == this) gMainWindow = nullptr;
}

bool Form::IsMainWindow() const { return gMainWindow == this; }

void Form::SetModalResult(int result) {
    modalResult_ = result;
    if (result != kModalNone && modalLoop_ != nullptr) modalLoop_->exit();
}

void Form::SetDesignedBounds(int left, int top, int clientWidth, int clientHeight) {
    resize(clientWidth, clientHeight);
    move(left, top);
}

bool Form::AnotherWindowIsVisible() const {
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget* window : windows) {
        if (window != this && window->isVisible()) return true;
    }
    return false;
}

void Form::closeEvent(QCloseEvent* event) {
    RunHandler([&] {
        if (IsShownModally()) {
            // The modal display hides the window when it ends.
            event->ignore();
            SetModalResult(kModalCancel);
            return;
        }
        event->accept();  // Qt hides the window once accepted
        if (IsMainWindow()) {
            EndProgram();
            return;
        }
        // A Linux desktop shows no taskbar entry for a program whose windows
        // are all hidden: a close box that leaves nothing visible ends the
        // program, as closing it from the taskbar would. Only the close box
        // (a close from outside the program) counts; the navigation's own
        // close of Form2 is followed by showing the main window.
        if (event->spontaneous() && !AnotherWindowIsVisible()) EndProgram();
    });
}

void Form::keyPressEvent(QKeyEvent* event) {
    // Reached only by keys the focused control left alone.
    if (IsPlainEnter(*event)) {
        auto* focusedButton = qobject_cast<QPushButton*>(focusWidget());
        QPushButton* target = focusedButton != nullptr ? focusedButton : defaultButton_;
        if (target != nullptr && target->isEnabled() && target->isVisible()) {
            target->click();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

}  // namespace esgotos
