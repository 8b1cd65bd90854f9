#pragma once
// The four windows: created once, in the order Form1, Form2, Form3, Form4,
// each completely before the next (its controls, then its creation handler),
// and destroyed last first. Form1, the first, is the main window.

namespace esgotos {

// Form1, unless it exists.
void CreateMainForm();
// Those of Form2, Form3 and Form4 not yet created, in this order; nothing
// while Form1 does not exist, since they come after it.
void CreateRemainingForms();
// All four: CreateMainForm, then CreateRemainingForms.
void CreateForms();

// Destroys those that exist, last first, and clears the global references.
void DestroyForms();

}  // namespace esgotos
