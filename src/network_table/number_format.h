#pragma once
// Fixed-point numbers of the result table (see FormatFixed in result_table.h).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "network/millimetres.h"

namespace esgotos::network_table {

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
    if (!network::RoundedUnits(std::fabs(value), static_cast<double>(kUnit), units)) return nullptr;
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

}  // namespace esgotos::network_table
