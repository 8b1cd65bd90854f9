// Exact 64-bit significands of the elementary functions. The results must be
// the x87 instructions' own, bit for bit: each case is an argument where the
// C library's function (or a plausible wrong path) gives another last bit.
// glibc's logl and sqrtl on x86-64 are themselves fyl2x and fsqrt, so those
// cases guard against a double-precision path or a two-rounding ln 2 × log2 x.
// Intel's and AMD's x87 differ in the last bit of a few results (each within
// its documented error, each nearer the true value in some cases): where
// they do, a case gives both, and a processor of another maker may give
// either.
#include <cpuid.h>
#include <gtest/gtest.h>

#include <cstring>

#include "../common/case_name.h"
#include "numeric/extended.h"
#include "numeric/float48.h"
#include "numeric/potencia.h"

namespace esgotos {
namespace {

struct ExactCase {
    const char* name;
    Extended (*function)(Extended);
    Extended argument;
    Extended expected;  // hex literal: every bit of the significand
    Extended onAmd = 0;  // where AMD's x87 gives another last bit
};

void PrintTo(const ExactCase& c, std::ostream* os) { *os << c.name; }

enum class X87Maker { Intel, Amd, Other };

X87Maker ThisProcessorsMaker() {
    unsigned int highest = 0, ebx = 0, ecx = 0, edx = 0;
    if (__get_cpuid(0, &highest, &ebx, &ecx, &edx) == 0) return X87Maker::Other;
    char vendor[13] = {};
    std::memcpy(vendor, &ebx, 4);
    std::memcpy(vendor + 4, &edx, 4);
    std::memcpy(vendor + 8, &ecx, 4);
    if (std::strcmp(vendor, "GenuineIntel") == 0) return X87Maker::Intel;
    // Hygon's processors are AMD's design.
    if (std::strcmp(vendor, "AuthenticAMD") == 0 || std::strcmp(vendor, "HygonGenuine") == 0) return X87Maker::Amd;
    return X87Maker::Other;
}

class X87Exact : public ::testing::TestWithParam<ExactCase> {
protected:
    void SetUp() override { SetUpFloatingPoint(); }
};

TEST_P(X87Exact, GivesEveryBit) {
    const ExactCase& c = GetParam();
    const Extended result = c.function(c.argument);
    const Extended onAmd = c.onAmd != 0 ? c.onAmd : c.expected;
    switch (ThisProcessorsMaker()) {
    case X87Maker::Intel:
        EXPECT_EQ(result, c.expected) << std::hexfloat << result;
        break;
    case X87Maker::Amd:
        EXPECT_EQ(result, onAmd) << std::hexfloat << result;
        break;
    case X87Maker::Other:
        EXPECT_TRUE(result == c.expected || result == onAmd) << std::hexfloat << result;
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, X87Exact,
    ::testing::Values(
        // ln 2 × log2 x rounded once: rounding log2 x first gives ...4bc,
        // as does AMD's fyl2x (the true value is ...4bb + 0.32 of the last
        // place).
        ExactCase{"LnOneRoundingNotTwo", Ln, 3.0L, 0x8.c9f53d5681854bbp-3L, 0x8.c9f53d5681854bcp-3L},
        ExactCase{"LnOneRoundingLargeArgument", Ln, 86400.0L, 0xb.5de2ddc4dee4bd8p+0L},
        // expl gives ...ccb; truncating n instead of rounding it gives ...ccc.
        ExactCase{"ExpRoundsNToNearest", Exp, 1.99L, 0xe.a18da42bce8dccdp-1L},
        ExactCase{"ExpFractionBelowHalf", Exp, 2.04L, 0xf.61978767010d8a3p-1L},
        ExactCase{"ExpF2xm1AndFscaleNotExpl", Exp, 10.0L, 0xa.c14ee7ca82afcfbp+11L},
        ExactCase{"ExpOfNegativeArgument", Exp, -10.0L, 0xb.e6bcdab23e4d4ep-18L},
        ExactCase{"ExpLargeScale", Exp, 100.0L, 0x9.a4a54d8b8dfa589p+141L},
        // sinl and cosl reduce the argument with more bits of pi than fsin/fcos.
        ExactCase{"SinFsinNotSinl", Sin, 10.0L, -0x8.b44f7af9a7a92cfp-4L},
        ExactCase{"SinFsinAfterReduction", Sin, 100.0L, -0x8.1a12dbc626dc036p-4L},
        // Intel's fcos is off by one here (true value ...ba7 + 0.51 of the
        // last place); AMD's gives the nearest, as cosl does.
        ExactCase{"CosFcosNotCosl", Cos, 0.25L, 0xf.80aa4fbef750ba7p-4L, 0xf.80aa4fbef750ba8p-4L},
        ExactCase{"CosFcosNegativeResult", Cos, 2.5L, -0xc.d17bf7c2c5be959p-4L},
        ExactCase{"CosFcosAfterReduction", Cos, 100.0L, 0xd.cc0edfb32fefb21p-4L},
        ExactCase{"SqrtExtendedNotDouble", Sqrt, 2.0L, 0xb.504f333f9de6484p-3L},
        ExactCase{"SqrtOfDecimalFraction", Sqrt, 0.47L, 0xa.f8137ce23b28e5dp-4L}),
    esgotos::testing::CaseName());

// The power reaches a stored value: the C library's expl, or a truncated n,
// changes its second byte (f5 instead of f4).
TEST(PotenciaExact, StoredBytesFollowTheX87Exp) {
    SetUpFloatingPoint();
    const Float48 power =
        Potencia(Float48::Store(8599.6231686621904L), Float48::Store(-0.67L));
    const Float48::Bytes expected{0x78, 0xf4, 0xb0, 0xf8, 0x7c, 0x17};
    EXPECT_EQ(power.RawBytes(), expected);
}

}  // namespace
}  // namespace esgotos
