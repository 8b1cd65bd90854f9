/*
 * Checks the flow depth calculation through its callbacks: what it shows and writes, in which
 * order, and with which error it stops. Run records each callback as a short text in a Trace and
 * turns a thrown Exception into the trace's error, so a test compares plain lists and strings. One
 * parametrised suite covers runs that finish, partly from the shared worked runs, and another
 * covers runs that fail midway. The remaining tests look at materials, at the exact point where
 * the diameter search ends, and at the rounding of stored constants.
 */
#include <gtest/gtest.h>

#include <vector>

#include "../common/case_name.h"
#include "common/brazilian_separators.h"
#include "common/worked_runs.h"
#include "flow_depth/flow_depth.h"
#include "numeric/float48.h"
#include "numeric/format.h"
#include "numeric/potencia.h"

namespace esgotos {
namespace {

// What a run did, in order: "msg:<text>" for the message, "E=", "D=" or "h="
// and the text for a write of the flow factor, the diameter or the depth.
struct Trace {
    std::vector<std::string> events;
    // Stays empty when the run finishes, so the tests compare it with "" to show that nothing was
    // thrown.
    std::string error;
};

const char* Symbol(FlowDepthOutput output) {
    switch (output) {
        case FlowDepthOutput::FlowFactor: return "E";
        case FlowDepthOutput::Diameter: return "D";
        case FlowDepthOutput::FlowDepth: return "h";
    }
    // Reached for a value that no case handles; the event then starts with "?=" and matches no
    // expected list.
    return "?";
}

class FlowDepth : public BrazilianSeparatorsTest {
protected:
    static Trace Run(const FlowDepthInputs& inputs) {
        Trace trace;
        FlowDepthCallbacks callbacks;
        callbacks.showMessage = [&](const std::string& t) { trace.events.push_back("msg:" + t); };
        callbacks.write = [&](FlowDepthOutput o, const std::string& t) {
            trace.events.push_back(std::string(Symbol(o)) + "=" + t);
        };
        // Events recorded before the throw stay in the trace, which is how the failure cases see
        // how far a run got. Only Exception is caught; anything else reaches GoogleTest and fails
        // the test.
        try {
            CalculateFlowDepth(inputs, callbacks);
        } catch (const Exception& e) {
            trace.error = e.Message();
        }
        return trace;
    }
};

const std::string kMsg = std::string("msg:") + kStartMessage;

struct RunCase {
    const char* name;
    FlowDepthInputs inputs;  // material, ratio, Q, d, I, typed limit
    std::vector<std::string> events;
};

// Lists the events in the order the calculation must produce them: the message if there is one,
// then factor, diameter and depth. The lists are compared whole, so a missing, extra or misplaced
// event fails.
RunCase FromWorkedRun(const worked::FlowDepthRun& run) {
    RunCase c{run.name,
              {run.material, run.ratio, run.flow, run.givenDiameter, run.slope, run.typedLimit},
              {}};
    if (run.startMessage) c.events.push_back(kMsg);
    for (const auto& [symbol, text] : {std::pair{"E=", run.flowFactor}, std::pair{"D=", run.diameter},
                                       std::pair{"h=", run.flowDepth}}) {
        c.events.push_back(std::string(symbol) + text);
    }
    return c;
}

class FlowDepthRuns : public FlowDepth, public ::testing::WithParamInterface<RunCase> {};

TEST_P(FlowDepthRuns, GivesTheTexts) {
    const Trace trace = Run(GetParam().inputs);
    EXPECT_EQ(trace.error, "");
    EXPECT_EQ(trace.events, GetParam().events);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, FlowDepthRuns,
    ::testing::ValuesIn([] {
        std::vector<RunCase> runs;
        for (const worked::FlowDepthRun& run : worked::kFlowDepthRuns) runs.push_back(FromWorkedRun(run));
        return runs;
    }()),
    esgotos::testing::CaseName());

// Both rows end with the texts of worked run 3, whose given diameter is 100: the value typed
// decides whether the message appears, not the result. 100,5 brings the message and 50 does not.
// The limit "abc" causes no error because it is read only with DepthRatio::Other.
INSTANTIATE_TEST_SUITE_P(
    GivenDiameter, FlowDepthRuns,
    ::testing::Values(
        RunCase{"DiameterJustAboveHundredShowsMessage",
                {Material::ConcretePipe, DepthRatio::Ratio90, "5", "100,5", "0,01", ""},
                {kMsg, "E=0,30170", "D=0,10", "h=0,0792"}},
        RunCase{"SmallDiameterChangesNothing",
                {Material::ConcretePipe, DepthRatio::Ratio90, "5", "50", "0,01", "abc"},
                {"E=0,30170", "D=0,10", "h=0,0792"}}),
    esgotos::testing::CaseName());

TEST_F(FlowDepth, SmoothConcreteCastIronAndNoMaterialAgree) {
    std::vector<std::vector<std::string>> results;
    for (Material m : {Material::SmoothConcrete, Material::CastIron, Material::None}) {
        results.push_back(Run({m, DepthRatio::Ratio75, "30", "100", "0,004", ""}).events);
    }
    EXPECT_EQ(results[0], results[1]);
    EXPECT_EQ(results[0], results[2]);
    // Without this the comparisons above would also pass if the material were ignored altogether.
    EXPECT_NE(results[0], Run({Material::PVC, DepthRatio::Ratio75, "30", "100", "0,004", ""}).events);
}

TEST_F(FlowDepth, FlowFactorEqualToLimitEndsTheSearch) {
    // E of run 5 at 0.10 m, rebuilt from the stored quantities, typed in full
    // as the "outra" limit: equal stops the search, one unit less steps once.
    const Extended qm = Float48::Store(Mul(Float48::Store(10).Value(), 0.001L)).Value();
    // The comparison with the limit is exact, so each rounding to a stored value has to be
    // repeated here: 0.1 enters the power as 0.10000000000002274. The factor comes to 0.012 x 0.01
    // / (0.0021544 x 0.0707107), about 0.7877.
    const Extended dp = Potencia(Float48::Store(0.1L), Float48::Store(8.0L / 3.0L)).Value();
    const Float48 e = Float48::Store(
        Div(Mul(Float48::Store(0.012L).Value(), qm), Mul(dp, Sqrt(Float48::Store(0.005L).Value()))));
    Float48::Bytes below = e.RawBytes();
    --below[1];  // fraction ends in a nonzero byte here
    // A zero byte would wrap to 255 without borrowing from the next one, and the limit would go up
    // instead of down. The check reads e because only the copy was decremented.
    ASSERT_NE(e.RawBytes()[1], 0);
    // The text must carry enough digits to read back as the very same 40-bit value; 14 significant
    // digits are enough for that. A limit rounded below the factor would cost a step and spoil the
    // equal case.
    const std::string atLimit = FormatNumber(e, 18, 18);
    const std::string belowLimit = FormatNumber(Float48::FromBytes(below), 18, 18);

    const Trace equal = Run({Material::None, DepthRatio::Other, "10", "100", "0,005", atLimit});
    // Has to be an ASSERT: a run that failed may have fewer events, and the index below would then
    // be out of range. A diameter of 100 brings no message, so event 0 is the factor and event 1
    // the diameter.
    ASSERT_EQ(equal.error, "");
    EXPECT_EQ(equal.events[1], "D=0,10");
    const Trace less = Run({Material::None, DepthRatio::Other, "10", "100", "0,005", belowLimit});
    ASSERT_EQ(less.error, "");
    // The factor falls with the power 8/3 of the diameter, so at 0.15 it is about 0.267, far below
    // the limit, and one step is enough.
    EXPECT_EQ(less.events[1], "D=0,15");
}

struct FailureCase {
    const char* name;
    FlowDepthInputs inputs;
    // What was shown or written before the failure; an empty list means the run stopped before its
    // first output.
    std::vector<std::string> events;
    std::string error;
};

class FlowDepthFailures : public FlowDepth, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FlowDepthFailures, StopsAtTheFailingStep) {
    const Trace trace = Run(GetParam().inputs);
    EXPECT_EQ(trace.error, GetParam().error);
    EXPECT_EQ(trace.events, GetParam().events);
}

// Flow is read first, then the diameter with its message, then the slope, so the events show which
// input stopped the run. Zero slope divides by zero, but with zero flow as well it is 0/0, an
// invalid operation. A flow of -20 gives the factor -1,31284: a limit of -2 lies below it and
// would need a search, while -1 lies above it and lets the run go on. For the limit 1E-12, going
// from 0.1 m to 100 m divides the factor 1,31284 by 10^8, which is still too large.
INSTANTIATE_TEST_SUITE_P(
    Table, FlowDepthFailures,
    ::testing::Values(
        FailureCase{"EmptyFlowComesFirst", {Material::PVC, DepthRatio::Ratio75, "", "", "", ""},
                    {}, "'' is not a valid floating point value"},
        FailureCase{"EmptyDiameter", {Material::PVC, DepthRatio::Ratio75, "20", "", "x", ""},
                    {}, "'' is not a valid floating point value"},
        FailureCase{"BadSlopeAfterTheMessage",
                    {Material::PVC, DepthRatio::Ratio75, "20", "150", "abc", ""},
                    {kMsg}, "'abc' is not a valid floating point value"},
        FailureCase{"ZeroFlowWritesFactorThenFails",
                    {Material::PVC, DepthRatio::Ratio75, "0", "100", "0,005", ""},
                    {"E=0,00000"}, "Floating point division by zero"},
        FailureCase{"ZeroSlope", {Material::PVC, DepthRatio::Ratio75, "20", "100", "0", ""},
                    {}, "Floating point division by zero"},
        FailureCase{"ZeroSlopeAndZeroFlow", {Material::PVC, DepthRatio::Ratio75, "0", "100", "0", ""},
                    {}, "Invalid floating point operation"},
        FailureCase{"NegativeSlope", {Material::PVC, DepthRatio::Ratio75, "20", "100", "-0,005", ""},
                    {}, "Invalid floating point operation"},
        FailureCase{"NegativeFlowWritesFactorThenFails",
                    {Material::PVC, DepthRatio::Ratio75, "-20", "100", "0,005", ""},
                    {"E=-1,31284"}, "Invalid floating point operation"},
        FailureCase{"OtherLimitReadOnlyWithOutra",
                    {Material::PVC, DepthRatio::Other, "20", "100", "0,005", "x"},
                    {}, "'x' is not a valid floating point value"},
        // A limit of 0 or below is refused only where the search would never
        // end; where E is already within it, the run goes on as any other.
        FailureCase{"OtherLimitZeroBelowFactorRefused",
                    {Material::PVC, DepthRatio::Other, "20", "100", "0,005", "0"},
                    {}, "O limite de E digitado em \"outra\" deve ser maior que zero"},
        FailureCase{"OtherLimitNegativeBelowNegativeFactorRefused",
                    {Material::PVC, DepthRatio::Other, "-20", "100", "0,005", "-2"},
                    {}, "O limite de E digitado em \"outra\" deve ser maior que zero"},
        FailureCase{"OtherLimitZeroWithZeroFlowWritesFactorThenFails",
                    {Material::PVC, DepthRatio::Other, "0", "100", "0,005", "0"},
                    {"E=0,00000"}, "Floating point division by zero"},
        FailureCase{"OtherLimitNegativeAboveNegativeFactorWritesFactorThenFails",
                    {Material::PVC, DepthRatio::Other, "-20", "100", "0,005", "-1"},
                    {"E=-1,31284"}, "Invalid floating point operation"},
        FailureCase{"TinyLimitHitsDiameterBound",
                    {Material::PVC, DepthRatio::Other, "20", "100", "0,005", "1E-12"},
                    {}, "Nenhum diâmetro até 100 m atende ao limite de E escolhido"},
        FailureCase{"HugeFactorOverflowsAfterLabel9",
                    {Material::PVC, DepthRatio::None, "1E14", "100", "0,005", ""},
                    {"E=6,56419788E12"}, "Floating point overflow"},
        FailureCase{"LargeFactorAngleNeverSettles",
                    {Material::PVC, DepthRatio::None, "1E11", "100", "0,005", ""},
                    {"E=6,56419788E9"}, "O cálculo do ângulo não convergiu em 1000 iterações"}),
    esgotos::testing::CaseName());

// The 40 significant bits of a stored value fit in the 53 of a double, so the casts lose nothing
// and exact comparison is right. Doubling changes only the exponent, so the excess over the
// decimal value doubles too: about 2.27E-14 for 0.1, 4.55E-14 for 0.2 and 9.09E-14 for 0.4.
TEST(FlowDepthConstants, NearestFloat48Values) {
    EXPECT_EQ(static_cast<double>(Float48::Store(0.1L).Value()), 0.10000000000002274);
    EXPECT_EQ(static_cast<double>(Float48::Store(8.0L / 3.0L).Value()), 2.6666666666678793);
    EXPECT_EQ(static_cast<double>(Float48::Store(0.2L).Value()), 0.20000000000004547);
    EXPECT_EQ(static_cast<double>(Float48::Store(0.4L).Value()), 0.40000000000009095);
}

}  // namespace
}  // namespace esgotos
