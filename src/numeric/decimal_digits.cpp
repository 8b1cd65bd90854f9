#include "numeric/decimal_digits.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "numeric/x87.h"

namespace esgotos {
namespace {

constexpr int kDigits = 18;
constexpr int kMaxPower = 64;  // Float48 magnitudes need at most about 10^57
constexpr Extended kLow = 1e17L;
constexpr Extended kHigh = 1e18L;

// Powers of ten rounded to extended; exact up to 10^27.
const std::array<Extended, kMaxPower + 1>& PowersOfTen() {
    static const auto table = [] {
        std::array<Extended, kMaxPower + 1> t{};
        for (int n = 0; n <= kMaxPower; ++n) {
            t[static_cast<std::size_t>(n)] = std::strtold(("1E" + std::to_string(n)).c_str(), nullptr);
        }
        return t;
    }();
    return table;
}

Extended ScaleByPowerOfTen(Extended x, int n) {
    const auto& powers = PowersOfTen();
    if (n >= 0) return x * powers[static_cast<std::size_t>(n)];
    return x / powers[static_cast<std::size_t>(-n)];
}

}  // namespace

DecimalDigits EighteenDigits(Extended magnitude) {
    int exponent = static_cast<int>(std::floor(std::log10(magnitude))) + 1;
    Extended scaled = 0;
    // The log10 estimate can miss by one near a power of ten, and rounding the
    // scaled value can carry it to 10^18 once more: two corrections at most,
    // four attempts leave a margin.
    for (int attempt = 0; attempt < 4; ++attempt) {
        scaled = x87::RoundToInteger(ScaleByPowerOfTen(magnitude, kDigits - exponent));
        if (scaled >= kHigh) {
            ++exponent;
        } else if (scaled < kLow) {
            --exponent;
        } else {
            break;
        }
    }
    DecimalDigits result;
    result.exponent = exponent;
    result.digits = std::to_string(static_cast<std::uint64_t>(scaled));
    return result;
}

}  // namespace esgotos
