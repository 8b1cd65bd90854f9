// Numbers of the result table and numbers read from cells.
#include <gtest/gtest.h>

#include <limits>

#include "../common/case_name.h"
#include "network/network.h"
#include "network_table/number_text.h"
#include "network_table/result_table.h"

using namespace esgotos::network_table;

namespace esgotos::network {
namespace {

// Checks both directions between numbers and cell text: FormatFixed writes a double with a given
// count of decimals and a given separator, and ParseDecimal reads text back or returns nullopt. A
// table of named cases drives each direction through one parameterised test, so covering a new
// input takes one more row with a name of its own.
struct FixedCase {
    const char* name;
    double value;
    int decimals;
    const char* text;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FixedCase; failures then show the case name rather than the raw bytes.
void PrintTo(const FixedCase& c, std::ostream* os) { *os << c.name; }

class FormatFixedCases : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FormatFixedCases, Writes) {
    EXPECT_EQ(FormatFixed(GetParam().value, GetParam().decimals, ','), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Rounding, FormatFixedCases,
    ::testing::Values(
        // Exact binary ties go away from zero, not to even.
        FixedCase{"TieUpFromEven", 0.125, 2, "0,13"}, FixedCase{"TieUpFromOdd", 0.375, 2, "0,38"},
        FixedCase{"TieToInteger", 2.5, 0, "3"}, FixedCase{"NegativeTie", -2.5, 0, "-3"},
        FixedCase{"TieCarries", 99.5, 0, "100"}, FixedCase{"TieFiveDecimals", 0.015625, 5, "0,01563"},
        FixedCase{"HalfIsOne", 0.5, 0, "1"}, FixedCase{"TieThreeDecimals", 0.0625, 3, "0,063"},
        // 9.995 is stored a little below: no tie, rounds down.
        FixedCase{"BelowHalf", 9.995, 2, "9,99"}, FixedCase{"AboveHalf", 1.005000001, 2, "1,01"},
        FixedCase{"NegativeZero", -0.0, 3, "0,000"}, FixedCase{"SmallNegativeIsZero", -0.004, 2, "0,00"},
        FixedCase{"SmallNegativeRoundsToOne", -0.005000001, 2, "-0,01"},
        FixedCase{"NoThousandsSeparator", 1234567.891, 3, "1234567,891"},
        FixedCase{"Subnormal", 5e-324, 3, "0,000"}, FixedCase{"Infinity", std::numeric_limits<double>::infinity(), 2, ""}),
    esgotos::testing::CaseName());

TEST(FormatFixed, UsesTheSeparatorAskedFor) {
    EXPECT_EQ(FormatFixed(-0.00429, 5, '.'), "-0.00429");
    // With no decimals the separator is left out too.
    EXPECT_EQ(FormatFixed(150, 0, '.'), "150");
}

struct NumberCase {
    const char* name;
    const char* text;
    bool commaDecimal;
    std::optional<double> value;
};
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }

class ParseDecimalCases : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ParseDecimalCases, Reads) {
    // Equality of optionals is exact here: nullopt matches only nullopt, and a value must be the
    // same double as the literal.
    EXPECT_EQ(ParseDecimal(GetParam().text, GetParam().commaDecimal), GetParam().value);
}

// A number too large for a double is refused, one too small is not: 1e309 gives nullopt, 1e-400
// gives 0.
INSTANTIATE_TEST_SUITE_P(
    Cells, ParseDecimalCases,
    ::testing::Values(
        NumberCase{"Comma", "104,200", true, 104.2}, NumberCase{"Point", "104.200", true, 104.2},
        NumberCase{"CommaRefusedWithCommaDelimiter", "104,2", false, std::nullopt},
        NumberCase{"Signs", "-0,5", true, -0.5}, NumberCase{"Plus", "+2", true, 2.0},
        NumberCase{"Exponent", "1,5e-3", true, 0.0015}, NumberCase{"ExponentUpper", "2E2", true, 200.0},
        NumberCase{"Blanks", "  7 ", true, 7.0}, NumberCase{"LeadingPoint", ".5", true, 0.5},
        NumberCase{"TrailingPoint", "5.", true, 5.0},
        NumberCase{"TwoSeparators", "1.000,5", true, std::nullopt},
        NumberCase{"ThousandsGroups", "1.000.000", true, std::nullopt},
        NumberCase{"Empty", "", true, std::nullopt}, NumberCase{"OnlySign", "-", true, std::nullopt},
        NumberCase{"OnlyPoint", ".", true, std::nullopt}, NumberCase{"Infinity", "inf", true, std::nullopt},
        NumberCase{"NaN", "nan", true, std::nullopt}, NumberCase{"Hex", "0x10", true, std::nullopt},
        NumberCase{"ExponentWithoutDigits", "1e", true, std::nullopt},
        NumberCase{"InnerBlank", "1 000", true, std::nullopt}, NumberCase{"Unit", "80 m", true, std::nullopt},
        NumberCase{"Overflow", "1e309", true, std::nullopt},
        NumberCase{"HugeExponent", "9e99999999999", true, std::nullopt},
        NumberCase{"UnderflowIsZero", "1e-400", true, 0.0},
        NumberCase{"ZeroWithHugeExponent", "0e999999", true, 0.0}),
    esgotos::testing::CaseName());

}  // namespace
}  // namespace esgotos::network
