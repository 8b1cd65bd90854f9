#pragma once
// Program start: the numbers first, then the four windows.
#include "windows/form_creation.h"

namespace esgotos {

// Before the application object: the floating-point unit and the separators
// of the system locale.
void SetUpNumbers();

// The program as it first appears: Form1 is created and shown, and Form2,
// Form3 and Form4 are created, in this order, as soon as Form1 has painted
// (a navigation that needs them before that creates them first). The user
// sees the main window without waiting for the three hidden ones.
void StartWindows();

}  // namespace esgotos
