#pragma once
// The raw x87 instructions the calculations rely on. No fault checks here:
// callers go through extended.h, which checks every result.
// This is the only place in the program that contains inline assembly.

namespace esgotos::x87 {

static_assert(sizeof(long double) >= 10 && __LDBL_MANT_DIG__ == 64,
              "long double must be the x87 80-bit extended format");

// Control word: all faults masked (we test results instead of trapping),
// 64-bit significand, round to nearest with ties to even.
void ResetControlWord();
unsigned short ControlWord();

long double Ln(long double x);          // fldln2 ; fyl2x  (one rounding)
long double RoundToInteger(long double x);  // frndint, ties to even
long double TwoToXMinusOne(long double f);  // f2xm1, |f| <= 1
long double Scale(long double x, long double n);  // fscale
long double Sin(long double x);         // fsin
long double Cos(long double x);         // fcos
long double Sqrt(long double x);        // fsqrt

}  // namespace esgotos::x87
