#pragma once
// What esgotos-calc needs of QtCore — the locale's separators, with Qt's own
// locale data, and the reading of project files — is built as a module the
// program loads on first use (qt_module_loader.h): a run that needs neither
// starts without loading Qt and the dozen libraries under it, which would
// otherwise be much of a short run's time.
#include <string>
#include <string_view>

#include "cli/rede_command.h"

namespace esgotos::qt_module {

// The module's file, beside the program in the build tree and in
// lib/esgotos once installed.
inline constexpr const char* kFileName = "esgotos-calc-qt.so";

// The decimal and digit-grouping symbols of the environment's locale.
struct LocaleSymbols {
    std::string decimal;
    std::string grouping;
};

// The module's entry points, looked up by these names.
using LocaleSymbolsFunction = void(LocaleSymbols* out);
using ReadProjectFunction = void(std::string_view bytes, RedeProjectReading* out);
inline constexpr const char* kLocaleSymbolsName = "esgotos_calc_locale_symbols";
inline constexpr const char* kReadProjectName = "esgotos_calc_read_project";

}  // namespace esgotos::qt_module
