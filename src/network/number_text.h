#pragma once
// Numbers as typed in a spreadsheet cell or an option.
#include <optional>
#include <string_view>

namespace esgotos::network {

// Blanks (space, tab) trimmed from both ends.
std::string_view TrimBlanks(std::string_view text);

// An optional sign, digits with at most one decimal separator ("." always,
// "," when commaDecimal) and an optional exponent. No thousands separators,
// no inf, nan or hexadecimal; a value beyond the range of double is refused,
// one below its smallest magnitude reads as zero. Surrounding blanks are
// allowed.
std::optional<double> ParseDecimal(std::string_view text, bool commaDecimal);

}  // namespace esgotos::network
