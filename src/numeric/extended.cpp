#include "numeric/extended.h"

#include <cmath>

#include "numeric/x87.h"

namespace esgotos {
namespace {

// Operands are always finite (conversions refuse infinities and every
// overflow throws), so an infinite result means the operation overflowed.
Extended CheckedResult(Extended r) {
    if (std::isinf(r)) throw EOverflow();
    if (std::isnan(r)) throw EInvalidOp();
    return r;
}

constexpr Extended kTwoTo63 = 9223372036854775808.0L;
constexpr Extended kLog2E = 1.44269504088896340735992468100189214L;

}  // namespace

void SetUpFloatingPoint() { x87::ResetControlWord(); }

Extended Add(Extended x, Extended y) { return CheckedResult(x + y); }
Extended Sub(Extended x, Extended y) { return CheckedResult(x - y); }
Extended Mul(Extended x, Extended y) { return CheckedResult(x * y); }

Extended Div(Extended x, Extended y) {
    if (y == 0) {
        if (x == 0) throw EInvalidOp();
        throw EZeroDivide();
    }
    return CheckedResult(x / y);
}

Extended Ln(Extended x) {
    if (x == 0) throw EZeroDivide();
    if (x < 0) throw EInvalidOp();
    return CheckedResult(x87::Ln(x));
}

// exp z = 2^f * 2^n with t = z * log2 e, n = t rounded to nearest (ties to
// even) and f = t - n in [-1/2, 1/2]; 2^f is (2^f - 1) + 1.
Extended Exp(Extended z) {
    const Extended t = Mul(z, kLog2E);
    const Extended n = x87::RoundToInteger(t);
    const Extended f = t - n;
    const Extended twoToF = x87::TwoToXMinusOne(f) + 1.0L;
    return CheckedResult(x87::Scale(twoToF, n));
}

Extended Sqrt(Extended x) {
    if (x < 0) throw EInvalidOp();
    return x87::Sqrt(x);
}

// fsin and fcos reduce only operands below 2^63 and leave a larger one
// unreduced (not a sine at all); the program's result there is 0.
Extended Sin(Extended x) {
    if (Abs(x) >= kTwoTo63) return 0;
    return x87::Sin(x);
}

Extended Cos(Extended x) {
    if (Abs(x) >= kTwoTo63) return 0;
    return x87::Cos(x);
}

Extended Abs(Extended x) { return x < 0 ? -x : x; }

}  // namespace esgotos
