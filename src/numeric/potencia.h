#pragma once
#include "numeric/float48.h"

namespace esgotos {

// x raised to y as exp(y * ln x), rounded once to a Float48.
// x = 0 fails with division by zero, x < 0 with invalid operation.
Float48 Potencia(Float48 x, Float48 y);

}  // namespace esgotos
