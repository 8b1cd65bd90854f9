#include <gtest/gtest.h>

#include "numeric/app_title.h"
#include "numeric/key_filter.h"
#include "numeric/separators.h"
#include "numeric/x87.h"
#include "numeric/extended.h"

namespace esgotos {
namespace {

TEST(DecimalKeyFilter, CommaAndPointBecomeTheDecimalSeparator) {
    EXPECT_EQ(DecimalKeyFilter(U'.', U','), U',');
    EXPECT_EQ(DecimalKeyFilter(U',', U','), U',');
    EXPECT_EQ(DecimalKeyFilter(U',', U'.'), U'.');
    EXPECT_EQ(DecimalKeyFilter(U'.', U'\u066B'), U'\u066B');
    for (char32_t other : {U'a', U'5', U'E', U'-', U' ', U'\u00e7'}) {
        EXPECT_EQ(DecimalKeyFilter(other, U','), other);
    }
}

struct TitleCase {
    const char* path;
    const char* title;
};

TEST(ApplicationTitle, DerivedFromExecutableName) {
    for (const TitleCase& c : {TitleCase{"PROJ.V2.EXE", "Proj"}, TitleCase{"/usr/bin/esgotos", "esgotos"},
                               TitleCase{"/opt/x/ESGOTOS", "Esgotos"}, TitleCase{"esgotos.bin", "esgotos"},
                               TitleCase{"/a.b/Calc", "Calc"}, TitleCase{".hidden", ""}}) {
        EXPECT_EQ(ApplicationTitleFromPath(c.path), c.title) << c.path;
    }
}

struct SeparatorCase {
    const char* decimal;
    const char* grouping;
    Separators expected;
};

TEST(SeparatorsFromLocale, OneCharacterRuleWithDefaults) {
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
    EXPECT_EQ(x87::ControlWord() & 0x0F3F, 0x033F);
}

}  // namespace
}  // namespace esgotos
