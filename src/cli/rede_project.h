#pragma once
// Reads a network project file (.esgrede) for "esgotos-calc rede".
#include <string_view>

#include "cli/rede_command.h"

namespace esgotos {

RedeProjectReading ReadRedeProject(std::string_view bytes);

}  // namespace esgotos
