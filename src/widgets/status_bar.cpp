/*
 * Keeps a bar of fixed height at its window's bottom edge by watching the window's resize events,
 * and shows the simple text while the simple panel is on.
 */
#include "widgets/status_bar.h"

#include <QEvent>

namespace esgotos {

StatusBar::StatusBar(QWidget* window, int height) : QStatusBar(window), height_(height) {
    window->installEventFilter(this);
    // The filter sees only later resizes, so the first placement is made here.
    FollowWindowSize();
}

void StatusBar::SetSimplePanel(bool on) {
    simplePanel_ = on;
    Refresh();
}

void StatusBar::SetSimpleText(const QString& text) {
    simpleText_ = text;
    Refresh();
}

void StatusBar::Refresh() {
    // Without panels, only the simple panel has anything to show.
    if (simplePanel_ && !simpleText_.isEmpty()) {
        showMessage(simpleText_);
    } else {
        clearMessage();
    }
}

bool StatusBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) FollowWindowSize();
    return QStatusBar::eventFilter(watched, event);
}

void StatusBar::FollowWindowSize() {
    const QWidget* window = parentWidget();
    // In a window 300 high, a bar of 20 has its top at 300 - 20 = 280.
    setGeometry(0, window->height() - height_, window->width(), height_);
}

void StatusBar::ShowHint(const QString& text) {
    SetSimplePanel(true);
    SetSimpleText(text);
}

}  // namespace esgotos
