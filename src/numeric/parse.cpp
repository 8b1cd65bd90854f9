/*
 * Reads edit-box text with one index that moves forward over each optional part, and refuses the
 * text if anything is left over. ParseNumber gathers digits and a power of ten, then lets strtold
 * round once; ParseInteger builds its value digit by digit against a limit. Neither accepts a
 * thousands separator, so 1,234.5 fails where the decimal separator is a point.
 */
#include "numeric/parse.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace esgotos {
namespace {

constexpr std::size_t kMaxMessageLength = 4096;
constexpr int kExponentReadLimit = 500;

[[noreturn]] void ThrowConversionError(std::string_view text, std::string_view what) {
    std::string message = "'";
    message += text;
    message += "' is not a valid ";
    message += what;
    // The limit is in code points, so a character of several UTF-8 bytes in the quoted text counts
    // once.
    if (CountCodePoints(message) > kMaxMessageLength) {
        throw EConvertError("Format result longer than 4096 characters");
    }
    throw EConvertError(message);
}

[[noreturn]] void InvalidNumber(std::string_view text) {
    ThrowConversionError(text, "floating point value");
}

[[noreturn]] void InvalidInteger(std::string_view text) {
    ThrowConversionError(text, "integer value");
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigitValue(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::size_t SkipBlanks(std::string_view text, std::size_t i) {
    while (i < text.size() && text[i] == ' ') ++i;
    return i;
}

}  // namespace

Extended ParseNumber(std::string_view text, Separators separators) {
    const std::string decimal = EncodeUtf8(separators.decimal);
    std::size_t i = SkipBlanks(text, 0);

    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    std::string digits;  // every mantissa digit, leading zeros dropped
    long long decimalsRead = 0;
    bool readSomething = false;
    while (i < text.size() && IsDigit(text[i])) {
        if (!digits.empty() || text[i] != '0') digits += text[i];
        readSomething = true;
        ++i;
    }
    // Compared as a whole UTF-8 string, since the separator may take several bytes. It counts as
    // something read, so a separator alone parses as 0.
    if (text.substr(i).starts_with(decimal)) {
        i += decimal.size();
        readSomething = true;
        while (i < text.size() && IsDigit(text[i])) {
            if (!digits.empty() || text[i] != '0') digits += text[i];
            // 0.05 leaves digits 5 and a count of 2, so strtold is given 5E-2.
            ++decimalsRead;
            ++i;
        }
    }
    if (!readSomething) InvalidNumber(text);

    long long exponent = 0;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        // Reading stops as soon as the exponent reaches 500.
        while (i < text.size() && IsDigit(text[i]) && exponent < kExponentReadLimit) {
            // Stays at most 4999, since another digit is taken only below 500. In 1E5000 the last
            // 0 is left unread and the end check refuses it.
            exponent = exponent * 10 + (text[i] - '0');
            ++i;
        }
        if (negativeExponent) exponent = -exponent;
    }

    i = SkipBlanks(text, i);
    if (i != text.size()) InvalidNumber(text);

    Extended value = 0;
    if (!digits.empty()) {
        // Leading zeros dropped after the separator still count as decimals,
        // so the scale is exponent - decimalsRead whatever the digits are.
        const std::string exact = digits + "E" + std::to_string(exponent - decimalsRead);
        // The rebuilt text has no decimal point, so the C locale cannot change how strtold reads
        // it.
        value = std::strtold(exact.c_str(), nullptr);
        if (std::isinf(value)) InvalidNumber(text);
    }
    return negative ? -value : value;
}

Extended ParseNumber(std::string_view text) { return ParseNumber(text, CurrentSeparators()); }

std::int32_t ParseInteger(std::string_view text) {
    std::size_t i = SkipBlanks(text, 0);
    if (i < text.size() && text[i] == '$') {
        ++i;
        if (i == text.size()) InvalidInteger(text);
        std::uint64_t value = 0;
        for (; i < text.size(); ++i) {
            const int digit = HexDigitValue(text[i]);
            if (digit < 0) InvalidInteger(text);
            value = value * 16 + static_cast<unsigned>(digit);
            // Tested at each digit, so value stays below 2^36 and cannot wrap however long the
            // text is; leading zeros cost nothing.
            if (value > 0xFFFFFFFFu) InvalidInteger(text);
        }
        // The bits are kept as they are: $FFFFFFFF gives -1.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    }

    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size()) InvalidInteger(text);
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (!IsDigit(text[i])) InvalidInteger(text);
        value = value * 10 + (text[i] - '0');
        // Tested before the sign is applied, so -2147483648 is refused.
        if (value > 2147483647) InvalidInteger(text);
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

}  // namespace esgotos
