#pragma once
// The programs' modules (esgotos-calc's Qt and GIS ones, esgotos-rede's
// files module): shared objects opened on first use, so that a run needing
// none loads none of their libraries.
#include <string>

namespace esgotos {

// The module `fileName` beside the program, or in its installed folder
// (lib/esgotos), or in a folder named by AlsoLookForModulesIn. nullptr when
// it cannot be opened, with `error` set (Portuguese): "não foi possível
// carregar o módulo NOME (por quê)".
void* OpenProgramModule(const char* fileName, std::string& error);

// A further folder to look in, after the program's own: for the tests,
// whose programs are built apart from the modules.
void AlsoLookForModulesIn(const std::string& folder);

// esgotos-calc's way: the entry point `name` of the module, opened once; the
// program ends with a message when the module cannot be opened or lacks the
// entry point: it was not installed whole.
void* ProgramModuleEntryPoint(const char* fileName, const char* name);

template <class Function>
Function* ProgramModuleFunction(const char* fileName, const char* name) {
    return reinterpret_cast<Function*>(ProgramModuleEntryPoint(fileName, name));
}

}  // namespace esgotos
