/*
 * Turns a Float48 into display text in two stages: RoundForDisplay reduces it to a rounded digit
 * string with a decimal exponent, then NumberForm or ScientificForm lays those digits out. Both
 * forms take the digits as 0.d1d2... times a power of ten, with trailing zeros already gone, and
 * do no rounding of their own.
 */
#include "numeric/format.h"

#include <algorithm>

#include "numeric/decimal_digits.h"

namespace esgotos {
namespace {

constexpr int kMaxDigits = 18;

// A decimal number as a digit string without trailing zeros:
// |v| = 0.<digits> * 10^exponent; empty digits mean zero.
struct RoundedDigits {
    std::string digits;
    int exponent = 0;
    bool negative = false;
};

RoundedDigits RoundForDisplay(Float48 value, int precision, int decimals) {
    RoundedDigits r;
    const Extended v = value.Value();
    // Zero leaves here because EighteenDigits takes a logarithm.
    if (v == 0) return r;
    r.negative = v < 0;
    DecimalDigits d = EighteenDigits(r.negative ? -v : v);
    r.digits = std::move(d.digits);
    r.exponent = d.exponent;

    // Rounded on the 18-digit string, not on the binary value: digits that
    // read as a half go away from zero, whichever side of the half the binary
    // value lies.
    const int keep = std::min(precision, r.exponent + decimals);
    // Below 0 the value is under a tenth of the last decimal shown, so it cannot round up. At
    // exactly 0 it still can: 0.006 with 2 decimals has exponent -2 and becomes digit 1 with
    // exponent -1, that is 0.01.
    if (keep < 0) {
        r.digits.clear();
    } else if (keep < kMaxDigits) {
        const bool roundUp = r.digits[static_cast<std::size_t>(keep)] >= '5';
        r.digits.resize(static_cast<std::size_t>(keep));
        if (roundUp) {
            int i = keep - 1;
            while (i >= 0 && r.digits[static_cast<std::size_t>(i)] == '9') {
                r.digits[static_cast<std::size_t>(i)] = '0';
                --i;
            }
            if (i >= 0) {
                ++r.digits[static_cast<std::size_t>(i)];
            } else {
                r.digits = "1";
                ++r.exponent;
            }
        }
    }
    while (!r.digits.empty() && r.digits.back() == '0') r.digits.pop_back();
    // Resetting also drops the sign, so -0.001 with 2 decimals shows as 0.00, not -0.00.
    if (r.digits.empty()) r = RoundedDigits{};
    return r;
}

char DigitAt(const std::string& digits, int index) {
    return index >= 0 && index < static_cast<int>(digits.size())
               ? digits[static_cast<std::size_t>(index)]
               : '0';
}

std::string ScientificForm(const RoundedDigits& r, const std::string& decimal) {
    std::string out = r.negative ? "-" : "";
    out += r.digits[0];
    if (r.digits.size() > 1) out += decimal + r.digits.substr(1);
    out += "E" + std::to_string(r.exponent - 1);
    return out;
}

std::string NumberForm(const RoundedDigits& r, int decimals, const std::string& decimal,
                       const std::string& thousands) {
    std::string out = r.negative ? "-" : "";
    if (r.exponent <= 0) {
        out += '0';
    } else {
        for (int i = 0; i < r.exponent; ++i) {
            // A separator goes where the count of digits still to come is a multiple of 3: with
            // exponent 7, before indexes 1 and 4, as in 1,234,567.
            if (i > 0 && (r.exponent - i) % 3 == 0) out += thousands;
            out += DigitAt(r.digits, i);
        }
    }
    if (decimals > 0) {
        out += decimal;
        // 0.05 is digit 5 with exponent -1, so one zero precedes it.
        const int leadingZeros = r.exponent < 0 ? std::min(-r.exponent, decimals) : 0;
        out.append(static_cast<std::size_t>(leadingZeros), '0');
        const int first = std::max(r.exponent, 0);
        for (int i = 0; i < decimals - leadingZeros; ++i) out += DigitAt(r.digits, first + i);
    }
    return out;
}

}  // namespace

std::string FormatNumber(Float48 value, int precision, int decimals, Separators separators) {
    precision = std::clamp(precision, 2, kMaxDigits);
    decimals = std::clamp(decimals, 0, kMaxDigits);
    const RoundedDigits r = RoundForDisplay(value, precision, decimals);
    const std::string decimal = EncodeUtf8(separators.decimal);
    // Uses the exponent after rounding: 99.6 at precision 2 and 0 decimals carries to 100 and
    // prints as 1E2. Zero has exponent 0 and precision is at least 2, so ScientificForm always
    // gets a first digit.
    if (r.exponent > precision) return ScientificForm(r, decimal);
    return NumberForm(r, decimals, decimal, EncodeUtf8(separators.thousands));
}

std::string FormatNumber(Float48 value, int precision, int decimals) {
    return FormatNumber(value, precision, decimals, CurrentSeparators());
}

std::string FormatInteger(std::int32_t value) { return std::to_string(value); }

}  // namespace esgotos
