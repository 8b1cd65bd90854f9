#pragma once
// Fixed-point numbers of the result table (see FormatFixed in network.h).
#include <cstddef>
#include <cstdint>
#include <string>

namespace esgotos::network {

// Room WriteFixedFast may use at its destination.
inline constexpr std::size_t kFixedMaxChars = 24;

// FormatFixed written at `at` for the usual magnitudes (|value|·10^decimals
// below 2^52, decimals at most 10), returning the end; nullptr for the
// others, which AppendFixed handles. It writes at most kFixedMaxChars.
char* WriteFixedFast(char* at, double value, int decimals, char decimalSeparator);

// FormatFixed appended to `out`, without a string of its own.
void AppendFixed(std::string& out, double value, int decimals, char decimalSeparator);

// Whether a positive value, rounded half away from zero to `decimals`, is at
// least `units` units of the last place (0.4995 m to the millimetre is 500).
bool RoundsToAtLeast(double value, int decimals, std::uint64_t units);

}  // namespace esgotos::network
