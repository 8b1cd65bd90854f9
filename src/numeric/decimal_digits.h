#pragma once
// The first 18 significant decimal digits of a nonzero value, as obtained in
// extended precision: |v| scaled by a power of ten to 18 digits and rounded
// to an integer, ties to even.
#include <string>

#include "numeric/extended.h"

namespace esgotos {

struct DecimalDigits {
    std::string digits;  // exactly 18 characters, first one not '0'
    int exponent = 0;    // |v| = 0.d1d2... * 10^exponent
};

DecimalDigits EighteenDigits(Extended magnitude);

}  // namespace esgotos
