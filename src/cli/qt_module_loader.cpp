#include "cli/qt_module_loader.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include <dlfcn.h>

#include "cli/qt_module.h"
#include "network_project/project_kind.h"

namespace esgotos {
namespace {

// The module's folder relative to the program's once installed.
#ifndef ESGOTOS_CALC_MODULE_DIR_FROM_PROGRAM
#define ESGOTOS_CALC_MODULE_DIR_FROM_PROGRAM "../lib/esgotos"
#endif

// Only beside the program or in its installed folder: never through the
// library search path, which the environment could point elsewhere.
void* OpenModule() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    std::string failures;
    if (!error) {
        const std::filesystem::path folder = program.parent_path();
        for (const std::filesystem::path& candidate :
             {folder / qt_module::kFileName, folder / ESGOTOS_CALC_MODULE_DIR_FROM_PROGRAM / qt_module::kFileName}) {
            if (!std::filesystem::exists(candidate, error)) continue;
            if (void* const handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL)) return handle;
            failures += std::string(" (") + dlerror() + ")";
        }
    }
    std::cerr << "esgotos-calc: não foi possível carregar o módulo " << qt_module::kFileName << failures
              << "; reinstale o programa.\n";
    std::exit(1);
}

template <class Function>
Function* EntryPoint(const char* name) {
    static void* const module = OpenModule();
    void* const symbol = dlsym(module, name);
    if (symbol == nullptr) {
        std::cerr << "esgotos-calc: o módulo " << qt_module::kFileName << " não tem " << name
                  << "; reinstale o programa.\n";
        std::exit(1);
    }
    return reinterpret_cast<Function*>(symbol);
}

}  // namespace

Separators SeparatorsFromEnvironment() {
    qt_module::LocaleSymbols symbols;
    EntryPoint<qt_module::LocaleSymbolsFunction>(qt_module::kLocaleSymbolsName)(&symbols);
    return SeparatorsFromLocaleStrings(symbols.decimal, symbols.grouping);
}

RedeProjectReading ReadRedeProject(std::string_view path, std::string_view bytes) {
    if (!network_project::LooksLikeProject(path, bytes)) return {};
    RedeProjectReading reading;
    EntryPoint<qt_module::ReadProjectFunction>(qt_module::kReadProjectName)(bytes, &reading);
    return reading;
}

}  // namespace esgotos
