/*
 * Keeps a request flag and a replaceable action that carries the end out; the flag stays set until
 * cleared.
 */
#include "widgets/program_end.h"

#include <QCoreApplication>

namespace esgotos {
namespace {

bool gEndRequested = false;

ProgramEndAction& EndAction() {
    static ProgramEndAction action = DefaultProgramEndAction();
    return action;
}

}  // namespace

void EndProgram() {
    // Set first, so code run by the action already sees the request.
    gEndRequested = true;
    EndAction()();
}

bool ProgramEndRequested() { return gEndRequested; }

void SetProgramEndAction(ProgramEndAction action) { EndAction() = std::move(action); }

ProgramEndAction DefaultProgramEndAction() {
    // exit() stops every running loop, a modal display's included.
    return [] { QCoreApplication::exit(0); };
}

void ClearProgramEndRequest() { gEndRequested = false; }

}  // namespace esgotos
