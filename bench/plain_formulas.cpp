/*
 * Evaluates segment slopes, velocity and flow depth, and converts decimal text to numbers and
 * back. The functions keep no state and do not call one another: the formulas share Power, the two
 * text conversions the table of powers of ten. Inputs are used unchecked, so callers must pass
 * values the formulas can take.
 */
#include "plain_formulas.h"

#include <cmath>

namespace esgotos::plain {
namespace {

// x^y as the calculations define it, exp(y ln x). std::pow is not used: the
// C library's long double pow is several times slower than this formula.
long double Power(long double x, long double y) { return std::exp(y * std::log(x)); }

// Indexed directly by a count of decimals, which must therefore lie between 0 and 18.
constexpr long double kPowersOfTen[] = {1e0L, 1e1L, 1e2L, 1e3L, 1e4L, 1e5L, 1e6L, 1e7L, 1e8L, 1e9L,
                                        1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L};

}  // namespace

SegmentResult Segment(long double p, long double l, long double cm, long double cj,
                      long double lt) {
    SegmentResult r{};
    r.it = std::fabs(cm - cj) / l;
    r.q = p * 1.44L * 150 * (1.0L / 86400.0L);
    // Must precede the floor below, since txi uses the unraised flow: p = 40 gives q = 0.1 and txi
    // = 0.1 / lt, while the slope limits then use q = 1.5.
    r.txi = r.q / lt;
    if (r.q < 1.5L) r.q = 1.5L;
    r.imin = 0.0055L * Power(r.q, -0.47L);
    r.imax = 4.65L * Power(r.q, -0.67L);
    r.iu = r.it < r.imin ? r.imin : r.it >= r.imax ? r.imax : r.it;
    r.cfi = cm - 1;
    r.cfj = r.cfi - l * r.iu;
    r.rj = cj - r.cfj;
    return r;
}

long double Velocity(long double qv, long double iv) {
    return 15.8L * Power(qv, 0.25L) * Power(iv, 0.375L);
}

FlowDepthResult FlowDepth(long double n, long double q, long double i, long double limit) {
    const long double qm = q * 0.001L;
    const long double nq = n * qm;
    const long double rootI = std::sqrt(i);
    long double d = 0.1L;
    long double e = nq / (Power(d, 8.0L / 3.0L) * rootI);
    if (limit > 0) {
        // A larger d lowers e, so this stops at the first step of 0.05 from 0.1 that brings e
        // within the limit.
        while (e > limit) {
            d += 0.05L;
            e = nq / (Power(d, 8.0L / 3.0L) * rootI);
        }
    }
    const long double k = 8 * Power(Power(e, 3) * 0.25L, 0.2L);
    long double theta = 3;
    long double next;
    // Fixed-point iteration from 3: each result is fed back until two successive angles differ by
    // at most 0.01. The depth uses the later one.
    for (;;) {
        next = std::sin(theta) + k * Power(theta, 0.4L);
        if (std::fabs(theta - next) <= 0.01L) break;
        theta = next;
    }
    return {e, d, (1 - std::cos(next / 2)) * d * 0.5L};
}

long double ParseDecimal(std::string_view digits, char decimalSeparator) {
    long double value = 0;
    int decimals = 0;
    bool afterSeparator = false;
    for (char c : digits) {
        if (c == decimalSeparator) {
            afterSeparator = true;
            continue;
        }
        value = value * 10 + (c - '0');
        if (afterSeparator) ++decimals;
    }
    return value / kPowersOfTen[decimals];
}

std::size_t FormatFixed(long double value, int decimals, char decimalSeparator, char* out) {
    std::size_t length = 0;
    if (value < 0) {
        out[length++] = '-';
        value = -value;
    }
    // Digits come out lowest first and are reversed at the end: 2.5 with two decimals becomes 250,
    // is stored as "05,2" and written as "2,50".
    auto scaled = static_cast<unsigned long long>(std::round(value * kPowersOfTen[decimals]));
    char reversed[40];
    int count = 0;
    for (int i = 0; i < decimals; ++i, scaled /= 10) {
        reversed[count++] = static_cast<char>('0' + scaled % 10);
    }
    if (decimals > 0) reversed[count++] = decimalSeparator;
    // Runs at least once, so 0.05 keeps its leading zero.
    do {
        reversed[count++] = static_cast<char>('0' + scaled % 10);
        scaled /= 10;
    } while (scaled > 0);
    while (count > 0) out[length++] = reversed[--count];
    return length;
}

}  // namespace esgotos::plain
