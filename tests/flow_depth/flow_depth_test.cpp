#include <gtest/gtest.h>

#include <vector>

#include "flow_depth/flow_depth.h"
#include "numeric/float48.h"
#include "numeric/format.h"
#include "numeric/potencia.h"
#include "numeric/separators.h"

namespace esgotos {
namespace {

// What a run did, in order: "msg:<text>" for the message, "<Label>=<text>" for a write.
struct Trace {
    std::vector<std::string> events;
    std::string error;
};

class FlowDepth : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = CurrentSeparators();
        SetCurrentSeparators(kBrazilianSeparators);
    }
    void TearDown() override { SetCurrentSeparators(saved_); }

    static Trace Run(const FlowDepthInputs& inputs) {
        Trace trace;
        FlowDepthCallbacks callbacks;
        callbacks.showMessage = [&](const std::string& t) { trace.events.push_back("msg:" + t); };
        callbacks.write = [&](FlowDepthOutput o, const std::string& t) {
            trace.events.push_back(std::string(FlowDepthOutputName(o)) + "=" + t);
        };
        try {
            CalculateFlowDepth(inputs, callbacks);
        } catch (const Exception& e) {
            trace.error = e.Message();
        }
        return trace;
    }

private:
    Separators saved_;
};

const std::string kMsg = std::string("msg:") + kStartMessage;

struct RunCase {
    const char* name;
    FlowDepthInputs inputs;  // material, ratio, Edit3 (Q), Edit4 (d), Edit2 (I), Edit5
    std::vector<std::string> events;
};

class FlowDepthRuns : public FlowDepth, public ::testing::WithParamInterface<RunCase> {};

TEST_P(FlowDepthRuns, GivesTheTexts) {
    const Trace trace = Run(GetParam().inputs);
    EXPECT_EQ(trace.error, "");
    EXPECT_EQ(trace.events, GetParam().events);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, FlowDepthRuns,
    ::testing::Values(
        RunCase{"Run1PvcRatio75",
                {Material::PVC, DepthRatio::Rb75, "20", "150", "0,005", ""},
                {kMsg, "Label9=0,20676", "Label11=0,20", "Label7=0,1192"}},
        RunCase{"Run2OrdinaryConcreteRatio80",
                {Material::ConcrOrdinario, DepthRatio::Rb80, "50", "200", "0,002", ""},
                {kMsg, "Label9=0,25728", "Label11=0,35", "Label7=0,2424"}},
        RunCase{"Run3NoStepNeeded",
                {Material::TuboConcreto, DepthRatio::Rb90, "5", "100", "0,01", ""},
                {"Label9=0,30170", "Label11=0,10", "Label7=0,0792"}},
        RunCase{"Run4OtherLimit",
                {Material::PVC, DepthRatio::Outra, "10", "100", "0,005", "0,2"},
                {"Label9=0,10338", "Label11=0,20", "Label7=0,0795"}},
        RunCase{"Run5NoOptions",
                {Material::None, DepthRatio::None, "10", "100", "0,005", ""},
                {"Label9=0,78770", "Label11=0,10", "Label7=0,0515"}},
        RunCase{"DiameterJustAboveHundredShowsMessage",
                {Material::TuboConcreto, DepthRatio::Rb90, "5", "100,5", "0,01", ""},
                {kMsg, "Label9=0,30170", "Label11=0,10", "Label7=0,0792"}},
        RunCase{"SmallDiameterChangesNothing",
                {Material::TuboConcreto, DepthRatio::Rb90, "5", "50", "0,01", "abc"},
                {"Label9=0,30170", "Label11=0,10", "Label7=0,0792"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlowDepth, SmoothConcreteCastIronAndNoMaterialAgree) {
    std::vector<std::vector<std::string>> results;
    for (Material m : {Material::Concreliso, Material::FerroFundido, Material::None}) {
        results.push_back(Run({m, DepthRatio::Rb75, "30", "100", "0,004", ""}).events);
    }
    EXPECT_EQ(results[0], results[1]);
    EXPECT_EQ(results[0], results[2]);
    EXPECT_NE(results[0], Run({Material::PVC, DepthRatio::Rb75, "30", "100", "0,004", ""}).events);
}

TEST_F(FlowDepth, FlowFactorEqualToLimitEndsTheSearch) {
    // E of run 5 at 0.10 m, rebuilt from the stored quantities, typed in full
    // as the "outra" limit: equal stops the search, one unit less steps once.
    const Extended qm = Float48::Store(Mul(Float48::Store(10).Value(), 0.001L)).Value();
    const Extended dp = Potencia(Float48::Store(0.1L), Float48::Store(8.0L / 3.0L)).Value();
    const Float48 e = Float48::Store(
        Div(Mul(Float48::Store(0.012L).Value(), qm), Mul(dp, Sqrt(Float48::Store(0.005L).Value()))));
    Float48::Bytes below = e.RawBytes();
    --below[1];  // fraction ends in a nonzero byte here
    ASSERT_NE(e.RawBytes()[1], 0);
    const std::string atLimit = FormatNumber(e, 18, 18);
    const std::string belowLimit = FormatNumber(Float48::FromBytes(below), 18, 18);

    const Trace equal = Run({Material::None, DepthRatio::Outra, "10", "100", "0,005", atLimit});
    ASSERT_EQ(equal.error, "");
    EXPECT_EQ(equal.events[1], "Label11=0,10");
    const Trace less = Run({Material::None, DepthRatio::Outra, "10", "100", "0,005", belowLimit});
    ASSERT_EQ(less.error, "");
    EXPECT_EQ(less.events[1], "Label11=0,15");
}

struct FailureCase {
    const char* name;
    FlowDepthInputs inputs;
    std::vector<std::string> events;
    std::string error;
};

class FlowDepthFailures : public FlowDepth, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FlowDepthFailures, StopsAtTheFailingStep) {
    const Trace trace = Run(GetParam().inputs);
    EXPECT_EQ(trace.error, GetParam().error);
    EXPECT_EQ(trace.events, GetParam().events);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FlowDepthFailures,
    ::testing::Values(
        FailureCase{"EmptyFlowComesFirst", {Material::PVC, DepthRatio::Rb75, "", "", "", ""},
                    {}, "'' is not a valid floating point value"},
        FailureCase{"EmptyDiameter", {Material::PVC, DepthRatio::Rb75, "20", "", "x", ""},
                    {}, "'' is not a valid floating point value"},
        FailureCase{"BadSlopeAfterTheMessage",
                    {Material::PVC, DepthRatio::Rb75, "20", "150", "abc", ""},
                    {kMsg}, "'abc' is not a valid floating point value"},
        FailureCase{"ZeroFlowWritesFactorThenFails",
                    {Material::PVC, DepthRatio::Rb75, "0", "100", "0,005", ""},
                    {"Label9=0,00000"}, "Floating point division by zero"},
        FailureCase{"ZeroSlope", {Material::PVC, DepthRatio::Rb75, "20", "100", "0", ""},
                    {}, "Floating point division by zero"},
        FailureCase{"ZeroSlopeAndZeroFlow", {Material::PVC, DepthRatio::Rb75, "0", "100", "0", ""},
                    {}, "Invalid floating point operation"},
        FailureCase{"NegativeSlope", {Material::PVC, DepthRatio::Rb75, "20", "100", "-0,005", ""},
                    {}, "Invalid floating point operation"},
        FailureCase{"NegativeFlowWritesFactorThenFails",
                    {Material::PVC, DepthRatio::Rb75, "-20", "100", "0,005", ""},
                    {"Label9=-1,31284"}, "Invalid floating point operation"},
        FailureCase{"OtherLimitReadOnlyWithOutra",
                    {Material::PVC, DepthRatio::Outra, "20", "100", "0,005", "x"},
                    {}, "'x' is not a valid floating point value"},
        // A limit of 0 or below is refused only where the search would never
        // end; where E is already within it, the run goes on as any other.
        FailureCase{"OtherLimitZeroBelowFactorRefused",
                    {Material::PVC, DepthRatio::Outra, "20", "100", "0,005", "0"},
                    {}, "O limite de E digitado em \"outra\" deve ser maior que zero"},
        FailureCase{"OtherLimitNegativeBelowNegativeFactorRefused",
                    {Material::PVC, DepthRatio::Outra, "-20", "100", "0,005", "-2"},
                    {}, "O limite de E digitado em \"outra\" deve ser maior que zero"},
        FailureCase{"OtherLimitZeroWithZeroFlowWritesFactorThenFails",
                    {Material::PVC, DepthRatio::Outra, "0", "100", "0,005", "0"},
                    {"Label9=0,00000"}, "Floating point division by zero"},
        FailureCase{"OtherLimitNegativeAboveNegativeFactorWritesFactorThenFails",
                    {Material::PVC, DepthRatio::Outra, "-20", "100", "0,005", "-1"},
                    {"Label9=-1,31284"}, "Invalid floating point operation"},
        FailureCase{"TinyLimitHitsDiameterBound",
                    {Material::PVC, DepthRatio::Outra, "20", "100", "0,005", "1E-12"},
                    {}, "Nenhum diâmetro até 100 m atende ao limite de E escolhido"},
        FailureCase{"HugeFactorOverflowsAfterLabel9",
                    {Material::PVC, DepthRatio::None, "1E14", "100", "0,005", ""},
                    {"Label9=6,56419788E12"}, "Floating point overflow"},
        FailureCase{"LargeFactorAngleNeverSettles",
                    {Material::PVC, DepthRatio::None, "1E11", "100", "0,005", ""},
                    {"Label9=6,56419788E9"}, "O cálculo do ângulo não convergiu em 1000 iterações"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FlowDepthConstants, NearestFloat48Values) {
    EXPECT_EQ(static_cast<double>(Float48::Store(0.1L).Value()), 0.10000000000002274);
    EXPECT_EQ(static_cast<double>(Float48::Store(8.0L / 3.0L).Value()), 2.6666666666678793);
    EXPECT_EQ(static_cast<double>(Float48::Store(0.2L).Value()), 0.20000000000004547);
    EXPECT_EQ(static_cast<double>(Float48::Store(0.4L).Value()), 0.40000000000009095);
}

}  // namespace
}  // namespace esgotos
