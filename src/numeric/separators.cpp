/*
 * Keeps the program-wide separator pair and converts between UTF-8 and code points. Locale strings
 * pass through SingleCodePoint into a Separators value; EncodeUtf8 later turns each code point
 * back into bytes for parsing and formatting.
 */
#include "numeric/separators.h"

namespace esgotos {
namespace {

// Conversions called without separators read this each time, so a change applies from the next one
// on.
Separators gSeparators;

bool IsContinuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }

// The single code point of a one-character UTF-8 string, or 0.
char32_t SingleCodePoint(std::string_view text) {
    if (text.empty() || CountCodePoints(text) != 1) return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return text.size() == 1 ? lead : 0;
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    // A continuation byte in first place has length 0 and fails here, as does a sequence cut
    // short.
    if (length != text.size()) return 0;
    // Keeps the payload bits of the lead byte: 5, 4 or 3 for lengths 2, 3 and 4. The bytes C2 A0
    // give 2, then 2 * 64 + 32 = 160, U+00A0.
    char32_t cp = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        cp = (cp << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    }
    return cp;
}

}  // namespace

Separators CurrentSeparators() { return gSeparators; }
void SetCurrentSeparators(Separators separators) { gSeparators = separators; }

Separators SeparatorsFromLocaleStrings(std::string_view decimalSymbol,
                                       std::string_view digitGroupingSymbol) {
    Separators result;
    // 0 means no usable character and leaves the default in place.
    if (char32_t c = SingleCodePoint(decimalSymbol)) result.decimal = c;
    if (char32_t c = SingleCodePoint(digitGroupingSymbol)) result.thousands = c;
    return result;
}

std::string EncodeUtf8(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

std::size_t CountCodePoints(std::string_view text) {
    std::size_t count = 0;
    for (char c : text) {
        // Well-formed UTF-8 has exactly one byte per character that is not a continuation byte.
        if (!IsContinuationByte(static_cast<unsigned char>(c))) ++count;
    }
    return count;
}

}  // namespace esgotos
