/*
 * Checks the extended-precision arithmetic, the elementary functions and Potencia at the edges of
 * their range. A table of operations that must fault is run by one parameterised test comparing
 * messages, and a separate test checks the exception types. The remaining tests cover what must
 * not fault: underflow, huge sine and cosine arguments, and powers with exact results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "../common/case_name.h"
#include "numeric/extended.h"
#include "numeric/potencia.h"

namespace esgotos {
namespace {

struct FaultCase {
    const char* name;
    std::function<void()> operation;
    const char* message;
};

class ExtendedFaults : public ::testing::TestWithParam<FaultCase> {};

// Catching the base EMathError lets one body serve each kind of fault; the message tells the kinds
// apart. Any other exception type escapes the catch and googletest reports it as a failure.
TEST_P(ExtendedFaults, ThrowsWithExactMessage) {
    const FaultCase& c = GetParam();
    try {
        c.operation();
        FAIL() << "expected a fault";
    } catch (const EMathError& e) {
        EXPECT_EQ(e.Message(), c.message);
    }
}

constexpr const char* kOverflow = "Floating point overflow";
constexpr const char* kZeroDivide = "Floating point division by zero";
constexpr const char* kInvalid = "Invalid floating point operation";

Float48 F(Extended v) { return Float48::Store(v); }

// The overflow operands are themselves finite: 1.1e4932 lies just under the extended maximum of
// about 1.19e4932, so only the sum goes over. In the last row 10 and 39 both fit a Float48, but
// 1e39 exceeds its largest value, about 1.7e38. Zero to the power zero faults like any other power
// of zero here.
INSTANTIATE_TEST_SUITE_P(
    Table, ExtendedFaults,
    ::testing::Values(
        FaultCase{"DivisionByZero", [] { Div(1, 0); }, kZeroDivide},
        FaultCase{"NegativeDividedByZero", [] { Div(-3, 0); }, kZeroDivide},
        FaultCase{"ZeroDividedByZero", [] { Div(0, 0); }, kInvalid},
        FaultCase{"LnOfZero", [] { Ln(0); }, kZeroDivide},
        FaultCase{"LnOfNegative", [] { Ln(-1); }, kInvalid},
        FaultCase{"SqrtOfNegative", [] { Sqrt(-1e-30L); }, kInvalid},
        FaultCase{"ProductOverflow", [] { Mul(1e4000L, 1e4000L); }, kOverflow},
        FaultCase{"SumOverflow", [] { Add(1.1e4932L, 1.1e4932L); }, kOverflow},
        FaultCase{"DifferenceOverflow", [] { Sub(-1.1e4932L, 1.1e4932L); }, kOverflow},
        FaultCase{"QuotientOverflow", [] { Div(1e4000L, 1e-4000L); }, kOverflow},
        FaultCase{"ExpOverflow", [] { Exp(12000); }, kOverflow},
        FaultCase{"PotenciaOfZero", [] { Potencia(F(0), F(2)); }, kZeroDivide},
        FaultCase{"PotenciaOfZeroToZero", [] { Potencia(F(0), F(0)); }, kZeroDivide},
        FaultCase{"PotenciaOfNegative", [] { Potencia(F(-8), F(1.0L / 3)); }, kInvalid},
        FaultCase{"PotenciaBeyondFloat48", [] { Potencia(F(10), F(39)); }, kOverflow}),
    esgotos::testing::CaseName());

TEST(ExtendedFaults, KindsDeriveFromMathErrorAndException) {
    EXPECT_THROW(Div(1, 0), EZeroDivide);
    EXPECT_THROW(Div(0, 0), EInvalidOp);
    EXPECT_THROW(Mul(1e4000L, 1e4000L), EOverflow);
    EXPECT_THROW(Ln(0), Exception);
}

TEST(ExtendedArithmetic, UnderflowIsSilent) {
    // e^-12000 is about 1e-5212, far below the smallest subnormal of about 3.6e-4951, so the
    // result is zero.
    EXPECT_EQ(Exp(-12000), 0);
    EXPECT_GT(Mul(1e-4940L, 1), 0);  // subnormal, no fault
    EXPECT_EQ(Div(1e-4940L, 1e20L), 0);
}

TEST(ExtendedArithmetic, ElementaryFunctionsOnX87) {
    EXPECT_EQ(Exp(0), 1);
    EXPECT_EQ(Ln(1), 0);
    EXPECT_NEAR(static_cast<double>(Exp(1)), 2.718281828459045, 1e-15);
    EXPECT_NEAR(static_cast<double>(Ln(10)), 2.302585092994046, 1e-15);
    EXPECT_EQ(Sqrt(2.25L), 1.5L);
    EXPECT_NEAR(static_cast<double>(Sin(3)), std::sin(3.0), 1e-16);
    // Doubles just below 1 are about 1.1e-16 apart, so near cos 3 = -0.99 this tolerance admits no
    // other double.
    EXPECT_NEAR(static_cast<double>(Cos(3)), std::cos(3.0), 1e-16);
    // fsin/fcos refuse 2^63 and beyond: the result is 0.
    const Extended big = std::ldexp(1.0L, 63);
    EXPECT_EQ(Sin(big), 0);
    EXPECT_EQ(Cos(-big), 0);
    EXPECT_NE(Sin(big / 2), 0);
}

TEST(Potencia, EdgeValues) {
    // 1e-39 is under the smallest Float48, 2^-128 or about 2.9e-39, and is stored as zero without
    // a fault.
    EXPECT_EQ(Potencia(F(10), F(-39)).Value(), 0);
    EXPECT_EQ(Potencia(F(1), F(12345.678L)).Value(), 1);
    EXPECT_EQ(Potencia(F(7.25L), F(0)).Value(), 1);
    EXPECT_EQ(Potencia(F(4), F(0.5L)).Value(), 2);
    EXPECT_EQ(Potencia(F(2), F(10)).Value(), 1024);
}

}  // namespace
}  // namespace esgotos
