#pragma once
// Edit-box text to numbers. Both conversions throw EConvertError with the
// whole text quoted in the message.
#include <cstdint>
#include <string_view>

#include "numeric/extended.h"
#include "numeric/separators.h"

namespace esgotos {

// [blanks] [+|-] digits [sep digits] [(E|e) [+|-] digits] [blanks]
// Blanks are spaces only. The value is rounded to extended precision; a value
// beyond the extended range is refused, an underflow gives a subnormal or 0.
Extended ParseNumber(std::string_view text, Separators separators);
Extended ParseNumber(std::string_view text);  // current separators

// [blanks] ([+|-] decimal digits | $ hex digits), nothing after.
// Decimal within +-2147483647; hex is a 32-bit pattern of at most 8
// significant digits.
std::int32_t ParseInteger(std::string_view text);

}  // namespace esgotos
