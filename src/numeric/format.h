#pragma once
// Numbers to display texts.
#include <cstdint>
#include <string>

#include "numeric/float48.h"
#include "numeric/separators.h"

namespace esgotos {

// The number format with precision P (taken within 2..18) and D decimals
// (taken within 0..18): rounded to P significant digits and to D decimals,
// whichever keeps fewer, halfway cases away from zero; thousands grouping;
// scientific form when more than P digits stand before the decimal point.
std::string FormatNumber(Float48 value, int precision, int decimals, Separators separators);
std::string FormatNumber(Float48 value, int precision, int decimals);  // current separators

// Plain decimal text, "-" for negatives, no grouping.
std::string FormatInteger(std::int32_t value);

}  // namespace esgotos
