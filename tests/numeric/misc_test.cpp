/*
 * Checks two pieces of numeric set-up: choosing separators from locale strings and configuring the
 * x87 control word.
 */
#include <gtest/gtest.h>

#include "numeric/extended.h"
#include "numeric/separators.h"
#include "numeric/x87.h"

namespace esgotos {
namespace {

struct SeparatorCase {
    const char* decimal;
    const char* grouping;
    Separators expected;
};

TEST(SeparatorsFromLocale, OneCharacterRuleWithDefaults) {
    // A string counts only if it is exactly one character, not one byte: U+066B is accepted, ",,"
    // falls back to the default.
    const SeparatorCase cases[] = {
        {",", ".", {U',', U'.'}},
        {".", ",", {U'.', U','}},
        {"", "", {U'.', U','}},
        {",,", "..", {U'.', U','}},
        {",", "\u00a0", {U',', U'\u00a0'}},
        {"\u066B", "\u202F", {U'\u066B', U'\u202F'}},
        {"a\u00e7", "", {U'.', U','}},
    };
    for (const auto& c : cases) {
        const Separators s = SeparatorsFromLocaleStrings(c.decimal, c.grouping);
        EXPECT_EQ(s.decimal, c.expected.decimal) << c.decimal;
        EXPECT_EQ(s.thousands, c.expected.thousands) << c.grouping;
    }
}

TEST(FloatingPointSetUp, ExtendedPrecisionRoundToNearestFaultsMasked) {
    SetUpFloatingPoint();
    // The mask selects the exception, precision and rounding fields; 0x033F means six masked
    // exceptions, 64-bit precision and round to nearest.
    EXPECT_EQ(x87::ControlWord() & 0x0F3F, 0x033F);
}

}  // namespace
}  // namespace esgotos
