/*
 * Checks that a typed point or comma comes back as the separator given second, while other
 * characters pass through unchanged.
 */
#include <gtest/gtest.h>

#include "widgets/key_filter.h"

namespace esgotos {
namespace {

TEST(DecimalKeyFilter, CommaAndPointBecomeTheDecimalSeparator) {
    EXPECT_EQ(DecimalKeyFilter(U'.', U','), U',');
    EXPECT_EQ(DecimalKeyFilter(U',', U','), U',');
    EXPECT_EQ(DecimalKeyFilter(U',', U'.'), U'.');
    // U+066B is the Arabic decimal separator, so the replacement may lie outside ASCII.
    EXPECT_EQ(DecimalKeyFilter(U'.', U'\u066B'), U'\u066B');
    for (char32_t other : {U'a', U'5', U'E', U'-', U' ', U'\u00e7'}) {
        EXPECT_EQ(DecimalKeyFilter(other, U','), other);
    }
}

}  // namespace
}  // namespace esgotos
