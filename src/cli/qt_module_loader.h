#pragma once
// esgotos-calc's way to its Qt module (qt_module.h), loaded on first use.
#include <string_view>

#include "cli/rede_command.h"
#include "numeric/separators.h"

namespace esgotos {

// The separators of the environment's locale, as LC_ALL, then LC_NUMERIC,
// then LANG name it; a symbol that is not exactly one character gives "."
// or "," instead.
Separators SeparatorsFromEnvironment();

// A network project file read for "esgotos-calc rede"; bytes that are not a
// project come back with isProject false, without loading the module.
RedeProjectReading ReadRedeProject(std::string_view path, std::string_view bytes);

}  // namespace esgotos
