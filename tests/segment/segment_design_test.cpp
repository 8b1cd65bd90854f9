/*
 * Checks the segment calculation from its five text inputs to the eleven texts it hands to a
 * callback, and how far it gets when it fails. SegmentDesign::Run gathers the callbacks and turns
 * a thrown Exception into a message, so success and failure are examined the same way. One table
 * suite compares complete runs, a second compares the message and the number of texts written
 * before it, and two single tests pin the flow's floor of 1.5. Numbers go in and come out with a
 * decimal comma.
 */
#include <gtest/gtest.h>

#include <vector>

#include "../common/case_name.h"
#include "common/brazilian_separators.h"
#include "common/worked_runs.h"
#include "segment/segment_design.h"

namespace esgotos {
namespace {

using Written = std::vector<std::pair<SegmentOutput, std::string>>;

class SegmentDesign : public BrazilianSeparatorsTest {
protected:
    // Runs the calculation; returns the writes and the error message ("" if none).
    static std::pair<Written, std::string> Run(const SegmentInputs& inputs) {
        // Declared outside the try, so that the outputs written before a failure are still
        // returned along with its message.
        Written written;
        std::string error;
        try {
            CalculateSegment(inputs, [&](SegmentOutput o, const std::string& t) {
                written.emplace_back(o, t);
            });
        } catch (const Exception& e) {
            error = e.Message();
        }
        return {written, error};
    }

    // Drops the output tags but keeps the order of writing, so a whole run can be compared with a
    // plain list of strings.
    static std::vector<std::string> Texts(const Written& written) {
        std::vector<std::string> texts;
        for (const auto& w : written) texts.push_back(w.second);
        return texts;
    }
};

struct RunCase {
    const char* name;
    SegmentInputs inputs;  // population, lengths, elevations, network length
    // In the order of SegmentOutput: a text's index here is the value of its enumerator.
    std::vector<std::string> outputs;
};

RunCase FromWorkedRun(const worked::SegmentRun& run) {
    return {run.name,
            {run.population, run.segmentLength, run.upstreamGroundElevation,
             run.downstreamGroundElevation, run.networkLength},
            {run.outputs.begin(), run.outputs.end()}};
}

// The leading :: is needed, since esgotos has a testing namespace of its own that would be found
// first.
class SegmentDesignRuns : public SegmentDesign, public ::testing::WithParamInterface<RunCase> {};

TEST_P(SegmentDesignRuns, WritesElevenOutputsInOrder) {
    const auto [written, error] = Run(GetParam().inputs);
    EXPECT_EQ(error, "");
    // Has to be an ASSERT: the loop below indexes written without a bounds check.
    ASSERT_EQ(written.size(), 11u);
    for (int i = 0; i < kSegmentOutputCount; ++i) {
        EXPECT_EQ(written[static_cast<std::size_t>(i)].first, static_cast<SegmentOutput>(i));
    }
    EXPECT_EQ(Texts(written), GetParam().outputs);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, SegmentDesignRuns,
    ::testing::ValuesIn([] {
        // ValuesIn copies the vector's elements, so a local one is enough.
        std::vector<RunCase> runs;
        for (const worked::SegmentRun& run : worked::kSegmentRuns) runs.push_back(FromWorkedRun(run));
        return runs;
    }()),
    esgotos::testing::CaseName());

// SteepTerrainUsesMaximum: the slope (100 - 96) / 1 = 4 exceeds 2,51671, so the maximum is used;
// 100 - 1 = 99, then 99 - 2,51671 * 1 = 96,48, and 96 - 96,48 = -0,48. Reversed elevations still
// give +0,01, as the difference counts without its sign. A population of -1000 gives -1000 / 400 =
// -2,5: the flow is raised to 1,5, yet output 9 keeps -2,5 / 1000 = -0,00250. A length of -100
// makes the slope negative, hence the minimum, and 99 + 0,358 = 99,36 lies above the start.
INSTANTIATE_TEST_SUITE_P(
    Branches, SegmentDesignRuns,
    ::testing::Values(
        RunCase{"SteepTerrainUsesMaximum", {"1000", "1", "100", "96", "1000"},
                {"4,00000", "2,500", "0,00358", "2,51671", "Imax = 2,51671", "99,00", "1 m",
                 "96,48", "-0,48", "0,00250", "Idêntica à de Cima"}},
        RunCase{"ReversedElevationsSameSlope", {"1000", "100", "99", "100", "1000"},
                {"0,01000", "2,500", "0,00358", "2,51671", "It = 0,01000", "98,00", "1 m",
                 "97,00", "3,00", "0,00250", "Idêntica à de Cima"}},
        RunCase{"NegativePopulationFlooredTxiUnfloored", {"-1000", "100", "100", "99", "1000"},
                {"0,01000", "1,500", "0,00455", "3,54382", "It = 0,01000", "99,00", "1 m",
                 "98,00", "1,00", "-0,00250", "Idêntica à de Cima"}},
        RunCase{"NegativeLengthUsesMinimum", {"1000", "-100", "100", "99", "1000"},
                {"-0,01000", "2,500", "0,00358", "2,51671", "Imin = 0,00358", "99,00", "1 m",
                 "99,36", "-0,36", "0,00250", "Idêntica à de Cima"}}),
    esgotos::testing::CaseName());

TEST_F(SegmentDesign, FlowOfExactlyOneAndHalfIsKept) {
    // 600 inhabitants give 1.5 L/s; 601 give just above it.
    const auto [written, error] = Run({"600", "100", "100", "99", "600"});
    EXPECT_EQ(error, "");
    ASSERT_EQ(written.size(), 11u);
    EXPECT_EQ(written[1].second, "1,500");
    // 1.5 / 600 = 0.0025.
    EXPECT_EQ(written[9].second, "0,00250");
    // 601 / 400 = 1.5025, written with three decimals: above the floor the flow follows the
    // population again.
    EXPECT_EQ(Run({"601", "100", "100", "99", "600"}).first[1].second, "1,503");
}

TEST_F(SegmentDesign, ZeroPopulationIsFlooredAndTxiIsZero) {
    const auto [written, error] = Run({"0", "100", "100", "99", "1000"});
    EXPECT_EQ(error, "");
    const auto texts = Texts(written);
    ASSERT_EQ(texts.size(), 11u);
    EXPECT_EQ(texts[1], "1,500");
    // 0 / 1000, not 1.5 / 1000 = 0.00150: this output uses the flow before the floor is applied.
    EXPECT_EQ(texts[9], "0,00000");
}

struct FailureCase {
    const char* name;
    SegmentInputs inputs;
    std::string message;
    // Number of callbacks made before the throw; 0 means that no output was written.
    std::size_t writtenBefore;
};

class SegmentDesignFailures : public SegmentDesign,
                              public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SegmentDesignFailures, StopsAtTheFailingStep) {
    const auto [written, error] = Run(GetParam().inputs);
    EXPECT_EQ(error, GetParam().message);
    EXPECT_EQ(written.size(), GetParam().writtenBefore);
}

// A bad entry in any of the five boxes stops the run before the first write, and so does a zero
// network length, although its quotient is only output 9. The last two rows fail later. With 200
// inhabitants the minimum slope is 0,00455, so 1,7E38 + 0,00455 * 1E38 = 1,70455E38 exceeds
// Float48 after seven outputs. In the last row that sum is only about 4,55E35 and is written as
// the eighth; subtracting it from -1,7E38 then overflows.
INSTANTIATE_TEST_SUITE_P(
    Table, SegmentDesignFailures,
    ::testing::Values(
        FailureCase{"EmptyPopulation", {"", "100", "100", "99", "1000"},
                    "'' is not a valid integer value", 0},
        FailureCase{"PopulationWithThousandsPoint", {"1.000", "100", "100", "99", "1000"},
                    "'1.000' is not a valid integer value", 0},
        FailureCase{"PopulationWithDecimalComma", {"10,5", "100", "100", "99", "1000"},
                    "'10,5' is not a valid integer value", 0},
        FailureCase{"FirstBadBoxWins", {"1000", "x", "y", "z", "w"},
                    "'x' is not a valid floating point value", 0},
        FailureCase{"BadUpstreamElevation", {"1000", "100", "abc", "z", "w"},
                    "'abc' is not a valid floating point value", 0},
        FailureCase{"BadDownstreamElevation", {"1000", "100", "100", "1.5", "w"},
                    "'1.5' is not a valid floating point value", 0},
        FailureCase{"BadTotalLength", {"1000", "100", "100", "99", ""},
                    "'' is not a valid floating point value", 0},
        FailureCase{"ZeroLength", {"1000", "0", "100", "99", "1000"},
                    "Floating point division by zero", 0},
        FailureCase{"ZeroLengthEqualElevations", {"1000", "0", "100", "100", "1000"},
                    "Invalid floating point operation", 0},
        FailureCase{"ZeroTotalLength", {"1000", "100", "100", "99", "0"},
                    "Floating point division by zero", 0},
        FailureCase{"ZeroPopulationAndTotalLength", {"0", "100", "100", "99", "0"},
                    "Invalid floating point operation", 0},
        FailureCase{"LengthTooSmallForFloat48IsZero", {"1000", "1E-50", "100", "99", "1000"},
                    "Floating point division by zero", 0},
        FailureCase{"EnteredValueBeyondFloat48", {"1000", "100", "1E39", "99", "1000"},
                    "Floating point overflow", 0},
        FailureCase{"SlopeBeyondFloat48", {"1000", "1E-38", "1E30", "0", "1000"},
                    "Floating point overflow", 0},
        FailureCase{"DownstreamInvertOverflowKeepsEarlierOutputs",
                    {"200", "-1E38", "1,7E38", "1,7E38", "1000"}, "Floating point overflow", 7},
        FailureCase{"CoverOverflowKeepsEarlierOutputs",
                    {"200", "-1E38", "0", "-1,7E38", "1000"}, "Floating point overflow", 8}),
    esgotos::testing::CaseName());

}  // namespace
}  // namespace esgotos
