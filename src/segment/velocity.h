#pragma once
// Velocity of the Macedo formula, V = 15.8 * Q^0.25 * I^0.375.
#include <string>
#include <string_view>

#include "numeric/exceptions.h"

namespace esgotos {

// From the texts of the flow (m3/s) and the slope (m/m) to the text of the
// velocity (m/s). Throws the error of the first failing step.
std::string CalculateVelocity(std::string_view flow, std::string_view slope);

}  // namespace esgotos
