/*
 * Pins down the six-byte Float48 format: its byte layout, its rounding from extended precision,
 * its range limits and its exact conversion back. Values enter through Store and are inspected
 * through RawBytes or Value; FromBytes builds a pattern directly for the zero-exponent case. The
 * boundary tests depend on a 40-bit significand, made of an implied leading one and 39 fraction
 * bits.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "../common/case_name.h"
#include "numeric/float48.h"

namespace esgotos {
namespace {

using Bytes = Float48::Bytes;

struct LayoutCase {
    const char* name;
    Extended value;
    Bytes bytes;
};

class Float48Layout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Float48Layout, StoresExactBytes) {
    const LayoutCase& c = GetParam();
    EXPECT_EQ(Float48::Store(c.value).RawBytes(), c.bytes);
}

// Byte 0 is the exponent biased by 129, so 0x81 means 2^0. Bytes 1 to 5 hold the fraction, lowest
// byte first, with the sign in the top bit of byte 5. For 0.1 = 1.6 × 2^-4 the exponent is 125 =
// 0x7D and the fraction 0.6 × 2^39 rounds to 0x4CCCCCCCCD.
INSTANTIATE_TEST_SUITE_P(
    Values, Float48Layout,
    ::testing::Values(
        LayoutCase{"Zero", 0.0L, {0, 0, 0, 0, 0, 0}},
        LayoutCase{"One", 1.0L, {0x81, 0, 0, 0, 0, 0}},
        LayoutCase{"MinusOne", -1.0L, {0x81, 0, 0, 0, 0, 0x80}},
        LayoutCase{"OneTenth", 0.1L, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}},
        LayoutCase{"OneAndHalf", 1.5L, {0x81, 0, 0, 0, 0, 0x40}},
        LayoutCase{"Largest", std::ldexp(1.0L, 127) - std::ldexp(1.0L, 87),
                   {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
        LayoutCase{"Smallest", std::ldexp(1.0L, -128), {0x01, 0, 0, 0, 0, 0}},
        LayoutCase{"NegativeZeroDropsSign", -0.0L, {0, 0, 0, 0, 0, 0}}),
    esgotos::testing::CaseName());

struct RoundingCase {
    const char* name;
    Extended input;
    Extended stored;
};

class Float48Rounding : public ::testing::TestWithParam<RoundingCase> {};

TEST_P(Float48Rounding, RoundsAtFortyFirstBit) {
    const RoundingCase& c = GetParam();
    EXPECT_EQ(Float48::Store(c.input).Value(), c.stored);
}

const Extended kUlp = std::ldexp(1.0L, -39);   // one unit in the last kept place at 1
const Extended kHalf = std::ldexp(1.0L, -40);  // half of it
const Extended kTiny = std::ldexp(1.0L, -63);  // last bit of the extended significand
const Extended kMin = std::ldexp(1.0L, -128);

// The first row separates this rule from ties-to-even, which would give 1. Rounding comes before
// the underflow check: just under kMin the spacing is relatively 2^-40, so kMin × (1 - 2^-41) is a
// tie that carries up to kMin, while kMin × (1 - 2^-40) needs no rounding and becomes zero.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, Float48Rounding,
    ::testing::Values(
        RoundingCase{"HalfwayGoesAwayFromZero", 1 + kHalf, 1 + kUlp},
        RoundingCase{"NegativeHalfwayGoesAwayFromZero", -(1 + kHalf), -(1 + kUlp)},
        RoundingCase{"OddHalfwayAlsoAway", 1 + kUlp + kHalf, 1 + 2 * kUlp},
        RoundingCase{"JustBelowHalfwayGoesDown", 1 + kHalf - kTiny, 1},
        RoundingCase{"CarryRaisesExponent", 2 - kHalf, 2},
        RoundingCase{"CarryIntoSmallest", kMin * (1 - kHalf / 2), kMin},
        RoundingCase{"BelowSmallestIsZero", kMin * (1 - kHalf), 0},
        RoundingCase{"NegativeBelowSmallestIsZero", -kMin * (1 - kHalf), 0},
        RoundingCase{"ExtendedSubnormalIsZero", std::ldexp(1.0L, -16400), 0}),
    esgotos::testing::CaseName());

TEST(Float48Overflow, LargestIsKeptMidpointToTwoTo127Fails) {
    const Extended largest = std::ldexp(1.0L, 127) - std::ldexp(1.0L, 87);
    EXPECT_EQ(Float48::Store(largest).Value(), largest);
    EXPECT_EQ(Float48::Store(-largest).Value(), -largest);

    // The known value 42 shows that Store throws before the assignment takes place.
    Float48 destination = Float48::Store(42);
    try {
        destination = Float48::Store(std::ldexp(1.0L, 127) - std::ldexp(1.0L, 86));
        FAIL() << "store of the midpoint to 2^127 must overflow";
    } catch (const EOverflow& e) {
        EXPECT_EQ(e.Message(), "Floating point overflow");
    }
    EXPECT_EQ(destination.Value(), 42);  // destination unchanged
    EXPECT_THROW(Float48::Store(-std::ldexp(1.0L, 127)), EOverflow);
}

TEST(Float48ReadBack, IsExact) {
    // Re-storing a read-back value must reproduce the bytes, since 40 significant bits fit in the
    // 64 of an Extended.
    for (Extended v : {1234567.5L, -0.375L, 3.0L, 1 + kUlp, 1e-30L, 1.7e38L}) {
        const Float48 f = Float48::Store(v);
        EXPECT_EQ(Float48::Store(f.Value()).RawBytes(), f.RawBytes()) << static_cast<double>(v);
    }
    EXPECT_EQ(Float48::Store(1234567.5L).Value(), 1234567.5L);
    // 0.1 as stored: 0x4CCCCCCCCD / 2^39 + 1, times 2^-4.
    EXPECT_EQ(Float48::Store(0.1L).Value(),
              std::ldexp(static_cast<Extended>(0xCCCCCCCCCDull), -43));
}

TEST(Float48ReadBack, ZeroExponentReadsAsZeroWhateverTheFraction) {
    const Float48 f = Float48::FromBytes({0, 0xFF, 0x12, 0x34, 0x56, 0xFF});
    EXPECT_EQ(f.Value(), 0);
    // Negative zero compares equal to 0, so the sign needs its own check; the last byte, 0xFF, has
    // the sign bit set.
    EXPECT_FALSE(std::signbit(f.Value()));
}

}  // namespace
}  // namespace esgotos
