#pragma once
#include <string>

namespace esgotos {

// What "esgotos-calc --help" prints.
std::string HelpText();

}  // namespace esgotos
