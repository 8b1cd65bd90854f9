#pragma once
// Key-press and mouse-move handlers attached to a control, run as event
// handlers (errors go to the error box).
#include <functional>

class QAbstractButton;
class QWidget;

namespace esgotos {

// Runs for each character typed into the control, before the control gets
// it; the handler may replace the character (0 swallows it). Text pasted
// into the control does not pass through it.
using KeyPressHandler = std::function<void(char32_t& key)>;
void OnKeyPress(QWidget* control, KeyPressHandler handler);

// Runs when the mouse moves over the control's own area, not over a child
// control inside it. Turns mouse tracking on, so no button need be held.
using MouseMoveHandler = std::function<void()>;
void OnMouseMove(QWidget* control, MouseMoveHandler handler);

// Runs on each click of the button (also Space, Enter or its accelerator).
void OnClick(QAbstractButton* button, std::function<void()> handler);

}  // namespace esgotos
