/*
 * Checks the conversion of text to numbers, floating point and integer, and the errors for text
 * that is refused. Accepted and refused texts sit in separate tables, each run by its own
 * parameterised test; both refusal tables share InvalidCase. ParseNumber takes separators
 * explicitly or falls back to the current ones, and yields an Extended, so Float48 limits apply
 * only when the caller stores the result. The message tests cover the length limit of the error
 * text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "../common/case_name.h"
#include "numeric/float48.h"
#include "numeric/parse.h"

namespace esgotos {
namespace {

struct NumberCase {
    const char* name;
    const char* text;
    Extended value;
};

class ParseNumberValid : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ParseNumberValid, Converts) {
    const NumberCase& c = GetParam();
    // The comparison is exact to the last bit of the Extended, so a digit-by-digit conversion that
    // rounds more than once could fail here.
    EXPECT_EQ(ParseNumber(c.text, kBrazilianSeparators), c.value) << '"' << c.text << '"';
}

// A lone separator counts as zero, and an exponent mark without digits is ignored. Exponent digits
// are taken while the value so far is below 500: 4932 is read whole because 493 is under the
// limit, and so is 4999 because 499 is. Leading zeros leave the value at 0, so they do not use up
// the allowance.
INSTANTIATE_TEST_SUITE_P(
    BrazilianSeparators, ParseNumberValid,
    ::testing::Values(
        NumberCase{"CommaAlone", ",", 0},
        NumberCase{"MinusCommaAlone", "-,", 0},
        NumberCase{"CommaBetweenBlanks", "  ,  ", 0},
        NumberCase{"ExponentWithoutDigits", "5E", 5},
        NumberCase{"ExponentSignWithoutDigits", "5e-", 5},
        NumberCase{"BlanksAround", " 12,5 ", 12.5L},
        NumberCase{"PlusSign", "+3", 3},
        NumberCase{"Negative", "-0,25", -0.25L},
        NumberCase{"TrailingSeparator", "7,", 7},
        NumberCase{"LowerCaseExponent", "1e2", 100},
        NumberCase{"DecimalsAndExponent", "1,5E+3", 1500},
        NumberCase{"NegativeExponent", "25E-1", 2.5L},
        NumberCase{"LeadingZeros", "000,0025", 0.0025L},
        NumberCase{"ManyDigitsRoundOnce", "0,1000000000000000000000000000001", 0.1L},
        NumberCase{"ExponentLeadingZerosKeepReading", "1E0000000002", 100},
        NumberCase{"LargestExtendedRangeAccepted", "1E4932", 1e4932L},
        NumberCase{"UnderflowIsSilent", "1E-4999", 0}),
    esgotos::testing::CaseName());

struct InvalidCase {
    const char* name;
    const char* text;
};

class ParseNumberInvalid : public ::testing::TestWithParam<InvalidCase> {};

// The message must quote the text as given, blanks and tabs included, so a parser that trims its
// input has to keep the original for the error.
TEST_P(ParseNumberInvalid, FailsQuotingTheWholeText) {
    const InvalidCase& c = GetParam();
    try {
        ParseNumber(c.text, kBrazilianSeparators);
        FAIL() << "accepted \"" << c.text << '"';
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), std::string("'") + c.text + "' is not a valid floating point value");
    }
}

// For 1E5000 the exponent reading stops at 500, and the remaining 0 makes the text invalid as
// trailing matter. 1E4933 is read in full but exceeds the extended maximum, and reports the same
// message, not an overflow. Only spaces count as blanks; a tab is refused on either side. The
// grouping separator is refused too, so formatted output with thousands cannot be parsed back.
INSTANTIATE_TEST_SUITE_P(
    BrazilianSeparators, ParseNumberInvalid,
    ::testing::Values(
        InvalidCase{"Empty", ""},
        InvalidCase{"BlanksOnly", "   "},
        InvalidCase{"MinusAlone", "-"},
        InvalidCase{"ExponentWithoutMantissa", "E5"},
        InvalidCase{"TrailingWord", "1,5 x"},
        InvalidCase{"ThousandsSeparator", "1.234,5"},
        InvalidCase{"BlankAfterSign", "- 1"},
        InvalidCase{"PointAsDecimal", "1.5"},
        InvalidCase{"LeadingTab", "\t1"},
        InvalidCase{"TrailingTab", "1\t"},
        InvalidCase{"ExponentReadingStopsAt500", "1E5000"},
        InvalidCase{"BeyondExtendedRange", "1E4933"},
        InvalidCase{"NegativeExponentReadingStopsAt500", "1E-5000"},
        InvalidCase{"TwoSigns", "+-1"},
        InvalidCase{"Letters", "abc"},
        InvalidCase{"CurrencySign", "R$ 5"},
        InvalidCase{"TwoSeparators", "1,2,3"}),
    esgotos::testing::CaseName());

TEST(ParseNumber, StoresOutsideFloat48RangeAsTheCallerDoes) {
    // 1E39 fits an Extended but not a Float48, whose maximum is about 1.7e38; 1E-50 goes the other
    // way and is stored as zero.
    const Extended big = ParseNumber("1E39", kBrazilianSeparators);
    EXPECT_THROW(Float48::Store(big), EOverflow);
    EXPECT_EQ(Float48::Store(ParseNumber("1E-50", kBrazilianSeparators)).Value(), 0);
}

TEST(ParseNumber, PointSeparatorsRefuseTheComma) {
    const Separators point{U'.', U','};
    EXPECT_EQ(ParseNumber("0.5", point), 0.5L);
    EXPECT_THROW(ParseNumber("0,01", point), EConvertError);
}

TEST(ParseNumber, MultiByteDecimalSeparator) {
    const Separators arabic{U'\u066B', U'\u066C'};
    EXPECT_EQ(ParseNumber("2\u066B5", arabic), 2.5L);
    // The comma is not kept as a fallback when another decimal separator is set.
    EXPECT_THROW(ParseNumber("2,5", arabic), EConvertError);
}

// The one-argument form looks up the current separators at each call, so the change between the
// two checks takes effect at once. The saved pair is restored because the setting outlives the
// test.
TEST(ParseNumber, UsesCurrentSeparators) {
    const Separators saved = CurrentSeparators();
    SetCurrentSeparators(kBrazilianSeparators);
    EXPECT_EQ(ParseNumber("0,5"), 0.5L);
    SetCurrentSeparators({U'.', U','});
    EXPECT_EQ(ParseNumber("0.5"), 0.5L);
    SetCurrentSeparators(saved);
}

TEST(ConversionMessage, LongerThan4096CharactersIsRefusedByTheFormatter) {
    // The fixed part, quotes included, is 38 characters, so 4058 of x make a message of exactly
    // 4096, the longest allowed, and one more goes over. The error is still an EConvertError, but
    // with the formatter's text in place of the quoted input.
    const std::size_t fixed = std::strlen("'' is not a valid floating point value");
    const std::string fits(4096 - fixed, 'x');
    const std::string tooLong(4097 - fixed, 'x');
    try {
        ParseNumber(fits, kBrazilianSeparators);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message().size(), 4096u);
    }
    try {
        ParseNumber(tooLong, kBrazilianSeparators);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Format result longer than 4096 characters");
    }
    try {
        // The integer parser builds its message under the same limit.
        ParseInteger(std::string(5000, '9'));
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Format result longer than 4096 characters");
    }
}

TEST(ConversionMessage, CountsCharactersNotBytes) {
    // 3000 two-byte characters: 6000 bytes but a message of about 3040 characters.
    std::string text;
    // Each character here is two bytes in UTF-8; a limit counted in bytes would replace the
    // expected message with the formatter's.
    for (int i = 0; i < 3000; ++i) text += "\u00e7";
    try {
        ParseNumber(text, kBrazilianSeparators);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'" + text + "' is not a valid floating point value");
    }
}

struct IntegerCase {
    const char* name;
    const char* text;
    std::int32_t value;
};

class ParseIntegerValid : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(ParseIntegerValid, Converts) {
    EXPECT_EQ(ParseInteger(GetParam().text), GetParam().value);
}

// Hexadecimal text is read as a 32-bit pattern, so $FFFFFFFF gives -1, whereas decimal text is
// limited by magnitude. Zeros in front do not count towards the eight hexadecimal digits allowed.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseIntegerValid,
    ::testing::Values(
        IntegerCase{"LeadingBlanks", "  42", 42},
        IntegerCase{"PlusSign", "+7", 7},
        IntegerCase{"Hex", "$1F", 31},
        IntegerCase{"HexLowerCase", "$ff", 255},
        IntegerCase{"HexAllOnesIsMinusOne", "$FFFFFFFF", -1},
        IntegerCase{"HexLeadingZerosNotSignificant", "$0000000001F", 31},
        IntegerCase{"Largest", "2147483647", 2147483647},
        IntegerCase{"MostNegativeAccepted", "-2147483647", -2147483647},
        IntegerCase{"LeadingZeros", "0000000000001000", 1000},
        IntegerCase{"MinusZero", "-0", 0}),
    esgotos::testing::CaseName());

class ParseIntegerInvalid : public ::testing::TestWithParam<InvalidCase> {};

TEST_P(ParseIntegerInvalid, FailsQuotingTheWholeText) {
    const InvalidCase& c = GetParam();
    try {
        ParseInteger(c.text);
        FAIL() << "accepted \"" << c.text << '"';
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), std::string("'") + c.text + "' is not a valid integer value");
    }
}

// Blanks are accepted before the number but not after it. The magnitude must not exceed 2147483647
// whatever the sign, so -2147483648 is refused although an int32 can hold it. A sign cannot be
// combined with the hexadecimal mark.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseIntegerInvalid,
    ::testing::Values(
        InvalidCase{"Empty", ""},
        InvalidCase{"Blanks", "  "},
        InvalidCase{"TrailingBlank", "42 "},
        InvalidCase{"SignBeforeHex", "-$1F"},
        InvalidCase{"DollarAlone", "$"},
        InvalidCase{"NineHexDigits", "$100000000"},
        InvalidCase{"ThousandsPoint", "1.000"},
        InvalidCase{"DecimalComma", "4,5"},
        InvalidCase{"TooLarge", "2147483648"},
        InvalidCase{"MinInt32Refused", "-2147483648"},
        InvalidCase{"SignAlone", "+"},
        InvalidCase{"LeadingTab", "\t5"},
        InvalidCase{"Exponent", "1E3"}),
    esgotos::testing::CaseName());

}  // namespace
}  // namespace esgotos
