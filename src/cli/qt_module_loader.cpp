/*
 * Passes requests to the Qt module, which fills a local object given by pointer. Turning the
 * locale's symbols into separators stays on this side.
 */
#include "cli/qt_module_loader.h"

#include "cli/program_module.h"
#include "cli/qt_module.h"
#include "network_project/project_kind.h"

namespace esgotos {
namespace {

template <class Function>
Function* EntryPoint(const char* name) {
    return ProgramModuleFunction<Function>(qt_module::kFileName, name);
}

}  // namespace

Separators SeparatorsFromEnvironment() {
    qt_module::LocaleSymbols symbols;
    EntryPoint<qt_module::LocaleSymbolsFunction>(qt_module::kLocaleSymbolsName)(&symbols);
    return SeparatorsFromLocaleStrings(symbols.decimal, symbols.grouping);
}

RedeProjectReading ReadRedeProject(std::string_view path, std::string_view bytes) {
    // The module relies on this check: it marks whatever bytes it gets as a project, even when
    // they fail to parse.
    if (!network_project::LooksLikeProject(path, bytes)) return {};
    RedeProjectReading reading;
    EntryPoint<qt_module::ReadProjectFunction>(qt_module::kReadProjectName)(bytes, &reading);
    return reading;
}

}  // namespace esgotos
