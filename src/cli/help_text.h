#pragma once
#include <string_view>

namespace esgotos {

// What "esgotos-calc --help" prints.
extern const std::string_view kHelpText;

}  // namespace esgotos
