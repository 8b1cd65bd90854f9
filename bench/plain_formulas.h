#pragma once
// The formulas of the calculations in plain long double: no Float48 stores,
// no fault checks, no texts. Measured beside the real calculations, they
// show what exactness costs; they are not used by the program.
#include <cstddef>
#include <string_view>

namespace esgotos::plain {

struct SegmentResult {
    long double it, q, txi, imin, imax, iu, cfi, cfj, rj;
};
SegmentResult Segment(long double p, long double l, long double cm, long double cj,
                      long double lt);

long double Velocity(long double qv, long double iv);

struct FlowDepthResult {
    long double e, d, h;
};
// `limit` of 0 or below means no H/D option: no diameter search.
FlowDepthResult FlowDepth(long double n, long double q, long double i, long double limit);

// All digits as one integer, scaled by a power of ten; no blanks, signs,
// exponent or error handling.
long double ParseDecimal(std::string_view digits, char decimalSeparator);

// Rounded to `decimals` places and written without grouping; returns the
// length written into `out` (room for 40 characters).
std::size_t FormatFixed(long double value, int decimals, char decimalSeparator, char* out);

}  // namespace esgotos::plain
