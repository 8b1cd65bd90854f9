#pragma once
// Reads a network project file (.esgrede) for "esgotos-calc rede".
#include <string_view>

#include "cli/rede_command.h"

namespace esgotos {

// Bytes that are not a project come back with isProject false.
RedeProjectReading ReadRedeProject(std::string_view path, std::string_view bytes);

}  // namespace esgotos
