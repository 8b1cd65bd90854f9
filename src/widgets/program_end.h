#pragma once
// Telling the program to end: the message loop stops, then the windows are
// destroyed and the program exits. Nothing is saved and nothing is asked.
#include <functional>

namespace esgotos {

void EndProgram();
bool ProgramEndRequested();

// What ending does; by default it stops the application's message loops.
// Tests replace it to observe the end without leaving their own loop.
using ProgramEndAction = std::function<void()>;
void SetProgramEndAction(ProgramEndAction action);
ProgramEndAction DefaultProgramEndAction();

// Back to "running": for a new set of windows in the same process.
void ClearProgramEndRequest();

}  // namespace esgotos
