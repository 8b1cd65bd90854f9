#include "network_table/number_text.h"

#include <charconv>
#include <cstdint>
#include <string>

namespace esgotos::network_table {
namespace {

class PlainNumber {
public:
    explicit PlainNumber(std::size_t capacity) {
        if (capacity > sizeof small_) {
            large_.resize(capacity);
            data_ = large_.data();
        }
    }
    PlainNumber(const PlainNumber&) = delete;
    PlainNumber& operator=(const PlainNumber&) = delete;
    void operator+=(char c) { data_[size_++] = c; }
    const char* data() const { return data_; }
    const char* end() const { return data_ + size_; }

private:
    char small_[48];
    std::string large_;
    char* data_ = small_;
    std::size_t size_ = 0;
};

// The number as from_chars reads it (sign dropped, separator as "."),
// on the stack for the usual lengths, and the decimal position of its
// first significant digit, for telling an overflow from an underflow
// when the conversion is out of range. Only for the numbers the exact
// quotient in ParseDecimal does not serve: most cells never come here.
[[gnu::noinline]] std::optional<double> ParseUnsignedByFromChars(std::string_view text, std::size_t numberStart, long long exponent) {
    PlainNumber plain(text.size());
    long long leadingPosition = 0;
    bool significant = false;
    bool afterSeparator = false;
    std::size_t k = numberStart;
    for (; k < text.size() && text[k] != 'e' && text[k] != 'E'; ++k) {
        const char c = text[k];
        if (c >= '0' && c <= '9') {
            if (c != '0') significant = true;
            if (significant && !afterSeparator) ++leadingPosition;
            if (!significant && afterSeparator) --leadingPosition;
            plain += c;
        } else {
            afterSeparator = true;
            plain += '.';
        }
    }
    for (; k < text.size(); ++k) plain += text[k] == 'E' ? 'e' : text[k];

    double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.end(), value);
    if (end != plain.end()) return std::nullopt;
    if (error == std::errc::result_out_of_range) {
        if (significant && leadingPosition + exponent > 0) return std::nullopt;  // overflow
        value = 0;
    } else if (error != std::errc()) {
        return std::nullopt;
    }
    return value;
}

// The powers of ten that are exact doubles.
constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                              1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

}  // namespace

std::optional<double> ParseDecimal(std::string_view text, bool commaDecimal) {
    text = TrimBlanks(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const std::size_t numberStart = i;
    bool separator = false;
    std::size_t digits = 0;
    // The digits as an integer, while they fit, for the exact quotient
    // below (a cell of every row of a large file comes through here: the
    // rest is worked out only when that does not serve).
    std::uint64_t mantissa = 0;
    long long fractionDigits = 0;
    bool allDigitsKept = true;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            ++digits;
            if (mantissa < 100000000000000000ULL) {
                mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
                fractionDigits += separator;
            } else {
                allDigitsKept = false;
            }
        } else if ((c == '.' || (c == ',' && commaDecimal)) && !separator) {
            separator = true;
        } else {
            break;
        }
    }
    if (digits == 0) return std::nullopt;
    long long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
        std::size_t exponentDigits = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++exponentDigits) {
            if (exponent < 1000000) exponent = exponent * 10 + (text[i] - '0');
        }
        if (exponentDigits == 0) return std::nullopt;
        if (negativeExponent) exponent = -exponent;
    }
    if (i != text.size()) return std::nullopt;

    // Digits below 2^53 and a power of ten up to 10^22 are both exact
    // doubles, so one product or quotient is the correctly rounded value,
    // the same that from_chars finds.
    const long long power = exponent - fractionDigits;
    if (allDigitsKept && mantissa <= (std::uint64_t{1} << 53) && power >= -22 && power <= 22) {
        const double m = static_cast<double>(mantissa);
        const double value = power < 0 ? m / kPowers[-power] : m * kPowers[power];
        return negative ? -value : value;
    }

    const std::optional<double> value = ParseUnsignedByFromChars(text, numberStart, exponent);
    if (!value) return std::nullopt;
    return negative ? -*value : *value;
}

}  // namespace esgotos::network_table
