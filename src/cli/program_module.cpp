/*
 * Finds shared objects in a short list of folders, opens them and looks up their functions by
 * name. OpenProgramModule only reports a failure, for callers that can go on without the module;
 * ProgramModuleEntryPoint builds on it, keeps the handle and ends the process when anything is
 * lacking. A folder added later counts only for modules not yet opened.
 */
#include "cli/program_module.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <mutex>
#include <system_error>
#include <vector>

#include <dlfcn.h>

namespace esgotos {
namespace {

// The modules' folder relative to the program's once installed.
#ifndef ESGOTOS_CALC_MODULE_DIR_FROM_PROGRAM
#define ESGOTOS_CALC_MODULE_DIR_FROM_PROGRAM "../lib/esgotos"
#endif

std::mutex gFoldersMutex;
std::vector<std::filesystem::path> gFurtherFolders;

std::vector<std::filesystem::path> ModuleFolders() {
    std::vector<std::filesystem::path> folders;
    std::error_code error;
    // Names the running executable itself, so neither the working directory nor argv[0] matters.
    // If it cannot be read, only the further folders are searched.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        folders.push_back(program.parent_path());
        folders.push_back(program.parent_path() / ESGOTOS_CALC_MODULE_DIR_FROM_PROGRAM);
    }
    const std::lock_guard lock(gFoldersMutex);
    folders.insert(folders.end(), gFurtherFolders.begin(), gFurtherFolders.end());
    return folders;
}

}  // namespace

// Only in the program's folders: never through the library search path,
// which the environment could point elsewhere.
void* OpenProgramModule(const char* fileName, std::string& error) {
    std::string failures;
    for (const std::filesystem::path& folder : ModuleFolders()) {
        const std::filesystem::path candidate = folder / fileName;
        std::error_code missing;
        if (!std::filesystem::exists(candidate, missing)) continue;
        // RTLD_NOW resolves the symbols at once, so an unmet dependency fails here and not in the
        // middle of a run.
        if (void* const handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL)) return handle;
        // A file that fails to load does not end the search; its reason is kept for the message in
        // case no folder serves.
        failures += std::string(" (") + dlerror() + ")";
    }
    error = std::string("não foi possível carregar o módulo ") + fileName + failures;
    return nullptr;
}

void AlsoLookForModulesIn(const std::string& folder) {
    const std::lock_guard lock(gFoldersMutex);
    gFurtherFolders.emplace_back(folder);
}

void* ProgramModuleEntryPoint(const char* fileName, const char* name) {
    static std::map<std::string, void*> opened;
    // A reference into the map, so assigning the handle below also stores it for the next call.
    void*& module = opened[fileName];
    if (module == nullptr) {
        std::string error;
        module = OpenProgramModule(fileName, error);
        if (module == nullptr) {
            std::cerr << "esgotos-calc: " << error << "; reinstale o programa.\n";
            std::exit(1);
        }
    }
    void* const symbol = dlsym(module, name);
    if (symbol == nullptr) {
        std::cerr << "esgotos-calc: o módulo " << fileName << " não tem " << name << "; reinstale o programa.\n";
        std::exit(1);
    }
    return symbol;
}

}  // namespace esgotos
