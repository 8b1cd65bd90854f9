#pragma once
// Keys as a keyboard sends them: through the window system to the window
// that has the keyboard focus, and there to its focused control. A typed
// tab moves the focus on and the following keys go to the next control; a
// window below a modal one gets no key at all.
#include <QString>
#include <Qt>

#include <functional>

namespace esgotos::testing {

// Types the text one character at a time (a character outside the basic
// plane in one key, as an input method delivers it). Stops early when no
// window has the focus or `stop` says so after a key.
void TypeAtFocus(const QString& text, const std::function<bool()>& stop);

// Presses the key, with its usual text, in the window that has the focus.
void PressAtFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

}  // namespace esgotos::testing
