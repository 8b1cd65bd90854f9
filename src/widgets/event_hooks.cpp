#include "widgets/event_hooks.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include "widgets/handler.h"

namespace esgotos {
namespace {

class KeyPressHook : public QObject {
public:
    KeyPressHook(QWidget* control, KeyPressHandler handler)
        : QObject(control), handler_(std::move(handler)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || resending_) return false;
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        const QList<uint> typed = keyEvent->text().toUcs4();
        if (typed.size() != 1) return false;

        const char32_t original = typed.front();
        char32_t key = original;
        RunHandler([&] { handler_(key); });
        if (key == original) return false;
        if (key == 0) return true;

        // The control receives the replaced character as if it had been typed.
        QKeyEvent replaced(QEvent::KeyPress, QtKeyFor(key), keyEvent->modifiers(),
                           QString::fromUcs4(&key, 1), keyEvent->isAutoRepeat(),
                           keyEvent->count());
        resending_ = true;
        QCoreApplication::sendEvent(watched, &replaced);
        resending_ = false;
        keyEvent->setAccepted(replaced.isAccepted());
        return true;
    }

private:
    // Qt's key code for a printable character: its upper-case Latin-1 code.
    static int QtKeyFor(char32_t key) {
        if (key > 0xFF) return Qt::Key_unknown;
        return static_cast<int>(QChar::toUpper(key));
    }

    KeyPressHandler handler_;
    bool resending_ = false;
};

class MouseMoveHook : public QObject {
public:
    MouseMoveHook(QWidget* control, MouseMoveHandler handler)
        : QObject(control), control_(control), handler_(std::move(handler)) {
        control->setMouseTracking(true);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::MouseMove) return false;
        // A move over a child that ignores it is passed on to its parent; it
        // was not over the parent's own area.
        const QPoint position = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (control_->childAt(position) != nullptr) return false;
        // The hint only observes the move: the control still gets it, for a
        // drag selection in an edit box or a pressed button.
        RunHandler(handler_);
        return false;
    }

private:
    QWidget* control_;
    MouseMoveHandler handler_;
};

}  // namespace

void OnKeyPress(QWidget* control, KeyPressHandler handler) {
    control->installEventFilter(new KeyPressHook(control, std::move(handler)));
}

void OnMouseMove(QWidget* control, MouseMoveHandler handler) {
    control->installEventFilter(new MouseMoveHook(control, std::move(handler)));
}

void OnClick(QAbstractButton* button, std::function<void()> handler) {
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [handler = std::move(handler)] { RunHandler(handler); });
}

}  // namespace esgotos
