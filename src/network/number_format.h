#pragma once
// Fixed-point numbers of the result table (see FormatFixed in network.h).
#include <cstdint>
#include <string>

namespace esgotos::network {

// FormatFixed appended to `out`, without a string of its own.
void AppendFixed(std::string& out, double value, int decimals, char decimalSeparator);

// Whether a positive value, rounded half away from zero to `decimals`, is at
// least `units` units of the last place (0.4995 m to the millimetre is 500).
bool RoundsToAtLeast(double value, int decimals, std::uint64_t units);

}  // namespace esgotos::network
