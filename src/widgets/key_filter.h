#pragma once

namespace esgotos {

// A typed "," or "." becomes the decimal separator; any other character
// passes unchanged.
char32_t DecimalKeyFilter(char32_t typed, char32_t decimalSeparator);

}  // namespace esgotos
