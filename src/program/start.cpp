#include "program/start.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include "numeric/extended.h"
#include "program/system_separators.h"
#include "widgets/window_operations.h"
#include "windows/_Esgotos.h"

namespace esgotos {
namespace {

// Watches the main window for its first paint, then has the other windows
// created once the event loop is back: after the painted window has been
// sent to the screen.
class AfterFirstPaint : public QObject {
public:
    explicit AfterFirstPaint(QWidget* window) : QObject(window) { window->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(QCoreApplication::instance(), &CreateRemainingForms,
                                      Qt::QueuedConnection);
            deleteLater();
        }
        return false;
    }
};

}  // namespace

void SetUpNumbers() {
    SetUpFloatingPoint();
    ReadSeparatorsFromSystem();
}

void StartWindows() {
    CreateMainForm();
    new AfterFirstPaint(Form1);
    ShowWindow(Form1);
}

}  // namespace esgotos
