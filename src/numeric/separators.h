#pragma once
// The decimal and thousands separators, one pair for the whole program.
#include <string>
#include <string_view>

namespace esgotos {

struct Separators {
    char32_t decimal = U'.';
    char32_t thousands = U',';
};

// Brazilian Portuguese: decimal comma, thousands point.
inline constexpr Separators kBrazilianSeparators{U',', U'.'};

Separators CurrentSeparators();
void SetCurrentSeparators(Separators separators);

// Each locale setting is taken when it is exactly one character long (a
// UTF-8 string holding one code point); otherwise "." and "," apply.
Separators SeparatorsFromLocaleStrings(std::string_view decimalSymbol,
                                       std::string_view digitGroupingSymbol);

std::string EncodeUtf8(char32_t codePoint);
std::size_t CountCodePoints(std::string_view text);

}  // namespace esgotos
