// Each calculation on one of its worked runs, beside its plain formula.
#include <benchmark/benchmark.h>

#include "flow_depth/flow_depth.h"
#include "numeric/separators.h"
#include "opaque.h"
#include "plain_formulas.h"
#include "segment/segment_design.h"
#include "segment/velocity.h"

namespace esgotos::bench {
namespace {

// Times three calculations twice each: once through the function that takes its inputs as text,
// and once through a plain formula fed with long double numbers. Both halves of a pair carry the
// same name before the slash, then "exact" or "plain". The text versions depend on the current
// separators, so each sets them before its loop. Results count as used through summed text lengths
// or DoNotOptimize, which keeps the compiler from dropping the work.
void SegmentExact(benchmark::State& state) {
    SetCurrentSeparators(kBrazilianSeparators);
    const SegmentInputs inputs{"1000", "100", "100", "99", "1000"};
    std::size_t written = 0;
    const SegmentSink sink = [&](SegmentOutput, const std::string& text) { written += text.size(); };
    for (auto _ : state) CalculateSegment(inputs, sink);
    benchmark::DoNotOptimize(written);
}
BENCHMARK(SegmentExact)->Name("CalculateSegment/exact");

void SegmentPlain(benchmark::State& state) {
    for (auto _ : state) {
        // The same run as the text version, already as numbers, so this side spends no time
        // reading or writing text.
        benchmark::DoNotOptimize(plain::Segment(Opaque(1000.0L), Opaque(100.0L), Opaque(100.0L),
                                                Opaque(99.0L), Opaque(1000.0L)));
    }
}
BENCHMARK(SegmentPlain)->Name("CalculateSegment/plain");

void VelocityExact(benchmark::State& state) {
    // Set here too, because "0,05" needs the decimal comma and a filtered run may skip the other
    // benchmarks.
    SetCurrentSeparators(kBrazilianSeparators);
    for (auto _ : state) benchmark::DoNotOptimize(CalculateVelocity("0,05", "0,02"));
}
BENCHMARK(VelocityExact)->Name("CalculateVelocity/exact");

void VelocityPlain(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(plain::Velocity(Opaque(0.05L), Opaque(0.02L)));
}
BENCHMARK(VelocityPlain)->Name("CalculateVelocity/plain");

// Ordinary concrete, H/D 0.80, 50 L/s at 0.002: five diameter steps.
void FlowDepthExact(benchmark::State& state) {
    SetCurrentSeparators(kBrazilianSeparators);
    const FlowDepthInputs inputs{Material::OrdinaryConcrete, DepthRatio::Ratio80, "50", "200", "0,002", ""};
    std::size_t written = 0;
    // Messages and results both add to one count, so text from either callback is consumed.
    FlowDepthCallbacks callbacks;
    callbacks.showMessage = [&](const std::string& text) { written += text.size(); };
    callbacks.write = [&](FlowDepthOutput, const std::string& text) { written += text.size(); };
    for (auto _ : state) CalculateFlowDepth(inputs, callbacks);
    benchmark::DoNotOptimize(written);
}
BENCHMARK(FlowDepthExact)->Name("CalculateFlowDepth/exact");

void FlowDepthPlain(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            plain::FlowDepth(Opaque(0.014L), Opaque(50.0L), Opaque(0.002L), Opaque(0.3045L)));
    }
}
BENCHMARK(FlowDepthPlain)->Name("CalculateFlowDepth/plain");

}  // namespace
}  // namespace esgotos::bench
