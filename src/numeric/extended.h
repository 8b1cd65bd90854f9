#pragma once
// Checked 80-bit extended arithmetic. Every operation rounds to nearest (ties
// to even) and turns the x87 faults into exceptions: overflow, division by
// zero and invalid operation. Underflow and inexact results are silent.
#include "numeric/exceptions.h"

namespace esgotos {

using Extended = long double;

// Puts the floating-point unit in the state every calculation expects.
void SetUpFloatingPoint();

Extended Add(Extended x, Extended y);
Extended Sub(Extended x, Extended y);
Extended Mul(Extended x, Extended y);
Extended Div(Extended x, Extended y);
Extended Ln(Extended x);    // ln 2 * log2 x as one operation
Extended Exp(Extended z);   // 2^frac * 2^int, see Exp in extended.cpp
Extended Sqrt(Extended x);
Extended Sin(Extended x);   // 0 from magnitude 2^63 on
Extended Cos(Extended x);   // 0 from magnitude 2^63 on
Extended Abs(Extended x);

}  // namespace esgotos
