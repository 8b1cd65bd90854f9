#pragma once
// Lengths judged to the millimetre, and the exact rounding they and the
// budget's cents rest on.
#include <cmath>
#include <cstdint>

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

}  // namespace esgotos::network
