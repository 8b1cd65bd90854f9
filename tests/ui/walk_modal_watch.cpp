/*
 * Filters the events of the whole application and turns the showing of a modal window into a
 * posted call of the action, without holding back any event.
 */
#include "walk_modal_watch.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace esgotos::testing {

ModalWatch::ModalWatch(Action action) : action_(std::move(action)) {
    qApp->installEventFilter(this);
}

ModalWatch::~ModalWatch() { qApp->removeEventFilter(this); }

bool ModalWatch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!window->isWindow() || window->windowModality() == Qt::NonModal) return false;
    // Posted: it runs once the display's own event loop has started.
    QTimer::singleShot(0, this, [this, modal = QPointer<QWidget>(window)] {
        // The window may have been closed or destroyed before the timer fires; the QPointer is
        // then null.
        if (modal != nullptr && modal->isVisible()) action_(modal);
    });
    return false;
}

}  // namespace esgotos::testing
