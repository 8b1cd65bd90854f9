#pragma once
// Keys and clicks as the window system delivers them. A key goes to the
// window that has the keyboard focus and there to its focused control: a
// typed tab moves the focus on and the following keys go to the next
// control. A window below a modal one gets no key and no click at all.
#include <QString>
#include <Qt>

#include <functional>

class QWidget;

namespace esgotos::testing {

// A left click in the middle of the control: a button is clicked, an edit
// box takes the focus, a control of a window below a modal one gets nothing.
void ClickOn(QWidget* control);

// Types the text one character at a time (a character outside the basic
// plane in one key, as an input method delivers it). Stops early when no
// window has the focus or `stop` says so after a key.
void TypeAtFocus(const QString& text, const std::function<bool()>& stop);

// Presses the key, with its usual text, in the window that has the focus.
void PressAtFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

}  // namespace esgotos::testing
