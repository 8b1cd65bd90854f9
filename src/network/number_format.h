#pragma once
// Fixed-point numbers of the result table (see FormatFixed in network.h).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace esgotos::network {

// |value|·scale rounded half away from zero, in integer units of 1/scale,
// for scale = 10^d (d ≤ 10) and the usual magnitudes. The product
// p = m·scale is rounded, but fma gives its error e exactly, and
// m·scale − floor(p) − 1/2 = (p − floor(p) − 1/2) + e, whose first term is
// exact: the sign of that sum decides, ties included. False, with `units`
// untouched, for other magnitudes (|value|·scale from 2^52 on, tiny ones,
// infinities and NaN).
inline bool RoundedUnits(double magnitude, double scale, std::uint64_t& units) {
    const double p = magnitude * scale;
    if (!(p < 0x1p52)) return false;
    if (magnitude != 0 && magnitude < 0x1p-900) return false;  // fma's error would underflow
    const double e = std::fma(magnitude, scale, -p);
    const std::uint64_t whole = static_cast<std::uint64_t>(p);  // floor, 0 ≤ p < 2^52
    const double above = (p - static_cast<double>(whole) - 0.5) + e;
    units = whole + (above >= 0 ? 1 : 0);
    return true;
}

// A length in whole millimetres, rounded half away from zero from the
// double's exact value: how depths, covers and drops are judged.
inline std::int64_t Millimetres(double metres) {
    std::uint64_t units = 0;
    if (RoundedUnits(std::fabs(metres), 1000.0, units)) {
        return std::signbit(metres) ? -static_cast<std::int64_t>(units) : static_cast<std::int64_t>(units);
    }
    if (!(std::fabs(metres) < 9e15)) return metres > 0 ? INT64_MAX / 2 : metres < 0 ? INT64_MIN / 2 : 0;
    return static_cast<std::int64_t>(std::llround(metres * 1000.0));
}

namespace fixed_detail {

inline constexpr char kDigitPairs[] =
    "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546474849"
    "5051525354555657585960616263646566676869707172737475767778798081828384858687888990919293949596979899";

constexpr std::uint64_t UnitsPerOne(int decimals) {
    std::uint64_t p = 1;
    for (int i = 0; i < decimals; ++i) p *= 10;
    return p;
}

// The decimal digits of n (below 10^16) at `at`, two at a time from the
// end once the length is known; returns the end.
inline char* WriteWhole(char* at, std::uint64_t n) {
    int digits = 1;
    for (std::uint64_t power = 10; digits < 16 && n >= power; power *= 10) ++digits;
    char* const end = at + digits;
    char* p = end;
    while (n >= 100) {
        p -= 2;
        std::memcpy(p, kDigitPairs + 2 * (n % 100), 2);
        n /= 100;
    }
    if (n >= 10) {
        std::memcpy(p - 2, kDigitPairs + 2 * n, 2);
    } else {
        p[-1] = static_cast<char>('0' + n);
    }
    return end;
}

}  // namespace fixed_detail

// Room WriteFixed and WriteFixedFast may use at their destination.
inline constexpr std::size_t kFixedMaxChars = 24;

// FormatFixed written at `at` with the decimals known when compiling (the
// columns of the result table), for the usual magnitudes; returns the end,
// or nullptr for the others, which AppendFixed handles.
template <int Decimals>
char* WriteFixed(char* at, double value, char decimalSeparator) {
    static_assert(Decimals >= 0 && Decimals <= 10);
    constexpr std::uint64_t kUnit = fixed_detail::UnitsPerOne(Decimals);
    std::uint64_t units = 0;
    if (!RoundedUnits(std::fabs(value), static_cast<double>(kUnit), units)) return nullptr;
    if (std::signbit(value) && units != 0) *at++ = '-';
    at = fixed_detail::WriteWhole(at, units / kUnit);
    if constexpr (Decimals > 0) {
        *at++ = decimalSeparator;
        std::uint64_t fraction = units % kUnit;
        char* p = at + Decimals;
        for (int d = Decimals; d >= 2; d -= 2) {
            p -= 2;
            std::memcpy(p, fixed_detail::kDigitPairs + 2 * (fraction % 100), 2);
            fraction /= 100;
        }
        if constexpr (Decimals % 2 == 1) p[-1] = static_cast<char>('0' + fraction);
        at += Decimals;
    }
    return at;
}

// WriteFixed with the decimals chosen at run time (0 to 10).
char* WriteFixedFast(char* at, double value, int decimals, char decimalSeparator);

// FormatFixed appended to `out`, without a string of its own.
void AppendFixed(std::string& out, double value, int decimals, char decimalSeparator);

}  // namespace esgotos::network
