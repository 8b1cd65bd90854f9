/*
 * Checks how numbers become text: rounding, grouping, padding and the switch to scientific
 * notation. Table rows pass through Float48::Store before FormatNumber, so the expected text
 * reflects the stored value and not the decimal literal. Further tests vary the separators,
 * including the process-wide current ones, and cover plain integers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "../common/case_name.h"
#include "numeric/format.h"

namespace esgotos {
namespace {

struct FormatCase {
    const char* name;
    Extended value;  // stored into the nearest Float48 first
    // Significant digits to keep, limited to the range 2 to 18.
    int precision;
    int decimals;
    const char* text;
};

class FormatNumberBrazilian : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumberBrazilian, WritesText) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatNumber(Float48::Store(c.value), c.precision, c.decimals, kBrazilianSeparators),
              c.text);
}

const Extended kLargest = std::ldexp(1.0L, 127) - std::ldexp(1.0L, 87);

// Digits are first cut to the precision, then padded with zeros to the decimals: 12345678.9 at
// precision 8 becomes 12345679 and gains ",000". When the rounded integer part has more digits
// than the precision, scientific form is used, ignoring the decimals and dropping trailing zeros;
// 99999999.996 rounds up to nine integer digits and so gives "1E8". A result that rounds to zero
// loses its minus sign.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatNumberBrazilian,
    ::testing::Values(
        FormatCase{"GroupedTwoDecimals", 1234.5678L, 8, 2, "1.234,57"},
        FormatCase{"LeadingZeroDecimals", 0.0123L, 8, 5, "0,01230"},
        FormatCase{"PrecisionCutsBeforeDecimals", 12345678.9L, 8, 3, "12.345.679,000"},
        FormatCase{"PrecisionPadsDecimals", 1234567.891L, 8, 5, "1.234.567,90000"},
        FormatCase{"ScientificBeyondPrecision", 123456789, 8, 2, "1,2345679E8"},
        FormatCase{"NineDigitsFitPrecisionNine", 123456789, 9, 2, "123.456.789,00"},
        FormatCase{"NegativeScientific", -123456789, 8, 2, "-1,2345679E8"},
        FormatCase{"CarryIntoScientific", 99999999.996L, 8, 2, "1E8"},
        FormatCase{"ExactHalfGoesAway", 0.125L, 8, 2, "0,13"},
        FormatCase{"StoredJustBelowHalf", 1.005L, 8, 2, "1,00"},
        FormatCase{"Zero", 0, 9, 5, "0,00000"},
        FormatCase{"CarryOutOfFirstDigitWithNoDigitsKept", -0.006L, 8, 2, "-0,01"},
        FormatCase{"NegativeRoundedToZeroHasNoSign", -0.004L, 8, 2, "0,00"},
        FormatCase{"CountBelowZeroGivesZero", 0.000004L, 9, 5, "0,00000"},
        FormatCase{"LargestFloat48", kLargest, 9, 2, "1,70141183E38"},
        FormatCase{"SmallestFloat48", std::ldexp(1.0L, -128), 9, 5, "0,00000"},
        FormatCase{"NoDecimals", 1234567.5L, 9, 0, "1.234.568"},
        FormatCase{"ThreeDigitGroupExact", 123456, 8, 2, "123.456,00"},
        FormatCase{"ScientificExponentTwoDigits", 1.5e20L, 9, 2, "1,5E20"},
        FormatCase{"PrecisionBelowTwoTakenAsTwo", 123, 1, 0, "1,2E2"},
        FormatCase{"PrecisionAboveEighteenTakenAsEighteen", 0.1L, 25, 20,
                   "0,100000000000022737"},
        FormatCase{"IntegerAtPrecisionBoundary", 99999999, 8, 2, "99.999.999,00"}),
    esgotos::testing::CaseName());

TEST(FormatNumber, SwappedSeparators) {
    EXPECT_EQ(FormatNumber(Float48::Store(1234.5678L), 8, 2, Separators{U'.', U','}), "1,234.57");
}

TEST(FormatNumber, MultiByteSeparators) {
    // U+202F takes three bytes in UTF-8, so the separator must be inserted as a whole character.
    EXPECT_EQ(FormatNumber(Float48::Store(1234567.25L), 9, 2, Separators{U',', U'\u202F'}),
              "1\u202F234\u202F567,25");
}

TEST(FormatNumber, UsesCurrentSeparators) {
    // The current separators are shared state; they are put back so that later tests see what they
    // had before. EXPECT_EQ, unlike ASSERT_EQ, continues to the restore after a mismatch.
    const Separators saved = CurrentSeparators();
    SetCurrentSeparators(kBrazilianSeparators);
    EXPECT_EQ(FormatNumber(Float48::Store(2.5L), 8, 3), "2,500");
    SetCurrentSeparators(saved);
}

TEST(FormatInteger, PlainDigits) {
    EXPECT_EQ(FormatInteger(1000), "1000");
    EXPECT_EQ(FormatInteger(0), "0");
    EXPECT_EQ(FormatInteger(-2147483647), "-2147483647");
}

}  // namespace
}  // namespace esgotos
