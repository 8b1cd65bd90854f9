#include <gtest/gtest.h>

#include "numeric/separators.h"
#include "segment/velocity.h"

namespace esgotos {
namespace {

class Velocity : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = CurrentSeparators();
        SetCurrentSeparators(kBrazilianSeparators);
    }
    void TearDown() override { SetCurrentSeparators(saved_); }

    static std::string ErrorOf(const char* edit9, const char* edit10) {
        try {
            CalculateVelocity(edit9, edit10);
        } catch (const Exception& e) {
            return e.Message();
        }
        return "";
    }

private:
    Separators saved_;
};

TEST_F(Velocity, WorkedExamples) {
    EXPECT_EQ(CalculateVelocity("0,0025", "0,01"), "0,63");
    EXPECT_EQ(CalculateVelocity("0,05", "0,02"), "1,72");
    EXPECT_EQ(CalculateVelocity("1", "1"), "15,80");
}

TEST_F(Velocity, FailuresInOrder) {
    struct Case {
        const char* edit9;
        const char* edit10;
        const char* message;
    };
    const Case cases[] = {
        {"", "0,01", "'' is not a valid floating point value"},
        {"x", "y", "'x' is not a valid floating point value"},
        {"0,05", "0.02", "'0.02' is not a valid floating point value"},
        {"0", "0,01", "Floating point division by zero"},
        {"-0,05", "0,01", "Invalid floating point operation"},
        {"0,05", "0", "Floating point division by zero"},
        {"0,05", "-0,01", "Invalid floating point operation"},
        {"0", "-1", "Floating point division by zero"},   // the flow's power comes first
        {"-1", "0", "Invalid floating point operation"},
        {"1E39", "1", "Floating point overflow"},
        {"1", "1E39", "Floating point overflow"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ErrorOf(c.edit9, c.edit10), c.message) << c.edit9 << " / " << c.edit10;
    }
}

}  // namespace
}  // namespace esgotos
