/*
 * Checks the velocity calculation, which takes flow and slope as text and returns text, against
 * worked runs and against the message of each failing pair. ErrorOf turns a thrown Exception into
 * its message, so the failures fit in one table.
 */
#include <gtest/gtest.h>

#include "common/brazilian_separators.h"
#include "common/worked_runs.h"
#include "segment/velocity.h"

namespace esgotos {
namespace {

class Velocity : public BrazilianSeparatorsTest {
protected:
    static std::string ErrorOf(const char* flow, const char* slope) {
        try {
            CalculateVelocity(flow, slope);
        } catch (const Exception& e) {
            return e.Message();
        }
        // Reached only when nothing was thrown. No expected message is empty, so a failure that
        // does not happen shows as a mismatch.
        return "";
    }
};

TEST_F(Velocity, WorkedExamples) {
    for (const worked::VelocityRun& run : worked::kVelocityRuns) {
        EXPECT_EQ(CalculateVelocity(run.flow, run.slope), run.velocity) << run.name;
    }
}

TEST_F(Velocity, FailuresInOrder) {
    struct Case {
        const char* flow;
        const char* slope;
        const char* message;
    };
    // Pairs with two faults fix the order: \"x\" with \"y\" names the flow, and \"-1\" with \"0\"
    // reports the flow's invalid operation, not the slope's division by zero.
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
        EXPECT_EQ(ErrorOf(c.flow, c.slope), c.message) << c.flow << " / " << c.slope;
    }
}

}  // namespace
}  // namespace esgotos
