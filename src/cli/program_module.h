#pragma once
// esgotos-calc's modules (the Qt one, the GIS one): shared objects opened on
// first use, so that a run needing neither loads neither library.

namespace esgotos {

// The module `fileName` beside the program, or in its installed folder
// (lib/esgotos). The program ends with a message when it cannot be opened
// or lacks the entry point: it was not installed whole.
void* ProgramModuleEntryPoint(const char* fileName, const char* name);

template <class Function>
Function* ProgramModuleFunction(const char* fileName, const char* name) {
    return reinterpret_cast<Function*>(ProgramModuleEntryPoint(fileName, name));
}

}  // namespace esgotos
