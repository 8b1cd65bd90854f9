/*
 * Moves the keyboard focus by two separate routes. The window's F6 shortcuts run Cycle, which asks
 * CurrentPane where the focus is and steps round the pane list to an entry that can take it. The
 * shortcuts added by AddTabExit run Leave, which ignores the pane list and walks Qt's focus chain
 * from the widget to the first one outside it.
 */
#include "network_window/views/pane_focus.h"

#include <QApplication>
#include <QShortcut>

namespace esgotos::network_window {
namespace {

bool TakesTabFocus(const QWidget* widget) {
    return (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() && widget->isVisible();
}

}  // namespace

PaneFocus::PaneFocus(QWidget* window, std::vector<Pane> panes)
    : QObject(window), panes_(std::move(panes)) {
    auto* next = new QShortcut(QKeySequence(Qt::Key_F6), window);
    auto* previous = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6), window);
    connect(next, &QShortcut::activated, this, [this] { Cycle(true); });
    connect(previous, &QShortcut::activated, this, [this] { Cycle(false); });
}

void PaneFocus::AddTabExit(QWidget* widget) {
    const auto add = [&](QKeyCombination key, bool forward) {
        auto* shortcut = new QShortcut(QKeySequence(key), widget);
        // The keys act only while the focus is in `widget` or a child of it; with the default
        // window-wide context, two widgets given the same keys would make them ambiguous and
        // neither would fire.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [widget, forward] { Leave(widget, forward); });
    };
    add(Qt::CTRL | Qt::Key_Tab, true);
    // Shift+Tab reaches the program as Backtab.
    add(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, false);
    add(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, false);
}

int PaneFocus::CurrentPane() const {
    const QWidget* focus = QApplication::focusWidget();
    for (std::size_t p = 0; p < panes_.size(); ++p) {
        if (focus && (focus == panes_[p].area || panes_[p].area->isAncestorOf(focus))) return static_cast<int>(p);
    }
    return -1;
}

void PaneFocus::Cycle(bool forward) {
    const int count = static_cast<int>(panes_.size());
    const int current = CurrentPane();
    // With the focus in no pane, the start is chosen so that one step forward gives pane 0 (-1 +
    // 1) and one step back from 0 gives the last.
    int pane = current < 0 ? (forward ? -1 : 0) : current;
    // A pane with nothing to focus (hidden, disabled) is passed by.
    for (int tried = 0; tried < count; ++tried) {
        // The added count keeps the remainder from being negative: with 3 panes, back from 0 is
        // (-1 % 3 + 3) % 3 = 2.
        pane = ((forward ? pane + 1 : pane - 1) % count + count) % count;
        QWidget* entry = panes_[static_cast<std::size_t>(pane)].entry;
        if (entry->isVisible() && entry->isEnabled()) {
            // As by a shortcut: a text field entered so has its text selected.
            entry->setFocus(Qt::ShortcutFocusReason);
            return;
        }
    }
}

void PaneFocus::Leave(QWidget* widget, bool forward) {
    QWidget* candidate = widget;
    // The focus chain is a ring through the whole window.
    for (;;) {
        candidate = forward ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
        // Once round the ring without a taker: the focus stays where it is.
        if (candidate == widget) return;
        if (widget->isAncestorOf(candidate) || !TakesTabFocus(candidate)) continue;
        if (candidate->window() != widget->window()) continue;
        candidate->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return;
    }
}

}  // namespace esgotos::network_window
