#pragma once
#include "numeric/separators.h"

namespace esgotos {

// The separators of the environment's locale, as LC_ALL, then LC_NUMERIC,
// then LANG name it; a symbol that is not exactly one character gives "."
// or "," instead.
Separators SeparatorsFromEnvironment();

}  // namespace esgotos
