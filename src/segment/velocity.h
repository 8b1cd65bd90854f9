#pragma once
// Velocity of the Macedo formula, V = 15.8 * Q^0.25 * I^0.375.
#include <string>
#include <string_view>

#include "numeric/exceptions.h"

namespace esgotos {

// From the texts of Edit9 (flow, m3/s) and Edit10 (slope, m/m) to the text
// for Edit11 (m/s). Throws the error of the first failing step.
std::string CalculateVelocity(std::string_view edit9, std::string_view edit10);

}  // namespace esgotos
