#include "cli/program_module.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <system_error>

#include <dlfcn.h>

namespace esgotos {
namespace {

// The modules' folder relative to the program's once installed.
#ifndef ESGOTOS_CALC_MODULE_DIR_FROM_PROGRAM
#define ESGOTOS_CALC_MODULE_DIR_FROM_PROGRAM "../lib/esgotos"
#endif

// Only beside the program or in its installed folder: never through the
// library search path, which the environment could point elsewhere.
void* OpenModule(const char* fileName) {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    std::string failures;
    if (!error) {
        const std::filesystem::path folder = program.parent_path();
        for (const std::filesystem::path& candidate :
             {folder / fileName, folder / ESGOTOS_CALC_MODULE_DIR_FROM_PROGRAM / fileName}) {
            if (!std::filesystem::exists(candidate, error)) continue;
            if (void* const handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL)) return handle;
            failures += std::string(" (") + dlerror() + ")";
        }
    }
    std::cerr << "esgotos-calc: não foi possível carregar o módulo " << fileName << failures
              << "; reinstale o programa.\n";
    std::exit(1);
}

}  // namespace

void* ProgramModuleEntryPoint(const char* fileName, const char* name) {
    static std::map<std::string, void*> opened;
    void*& module = opened[fileName];
    if (module == nullptr) module = OpenModule(fileName);
    void* const symbol = dlsym(module, name);
    if (symbol == nullptr) {
        std::cerr << "esgotos-calc: o módulo " << fileName << " não tem " << name << "; reinstale o programa.\n";
        std::exit(1);
    }
    return symbol;
}

}  // namespace esgotos
