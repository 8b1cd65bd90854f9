#pragma once
// Numbers as typed in a spreadsheet cell or an option.
#include <optional>
#include <string_view>

namespace esgotos::network_table {

// Blanks (space, tab) trimmed from both ends. Inline: every cell of a file
// comes through here, most with nothing to trim.
inline std::string_view TrimBlanks(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// An optional sign, digits with at most one decimal separator ("." always,
// "," when commaDecimal) and an optional exponent. No thousands separators,
// no inf, nan or hexadecimal; a value beyond the range of double is refused,
// one below its smallest magnitude reads as zero. Surrounding blanks are
// allowed.
std::optional<double> ParseDecimal(std::string_view text, bool commaDecimal);

}  // namespace esgotos::network_table
