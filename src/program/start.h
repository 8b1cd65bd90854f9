#pragma once
// Program start: the numbers first, then the four windows.

namespace esgotos {

// Before the application object: the floating-point unit and the separators
// of the system locale.
void SetUpNumbers();

// Creates Form1, Form2, Form3 and Form4, in this order, each completely
// before the next; Form1, the first, is the main window. None is shown.
void CreateForms();
// CreateForms, then shows the main window: the program as it first appears.
void StartWindows();

// Destroys them, last first, and clears the global references.
void DestroyForms();

}  // namespace esgotos
