#pragma once
// The four operations the program performs on its windows.
#include "widgets/form.h"

namespace esgotos {

// Visible at its current position, in front, and active. The first time a
// window becomes active the focus goes to its first tab stop; afterwards it
// returns to the control that had it last.
void ShowWindow(Form* window);
// Invisible; nothing in it changes.
void HideWindow(Form* window);
// Ends a modal display with "cancel"; else ends the program for the main
// window; else hides the window.
void CloseWindow(Form* window);
// Shows the window and handles the events of the whole program until its
// modal result is not 0, with every other window taking no input meanwhile;
// then hides it and returns the result. A window that is visible, disabled
// or already modal is refused with "Cannot make a visible window modal".
int ShowModally(Form* window);

}  // namespace esgotos
