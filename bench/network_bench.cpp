// The network design on generated networks: reading the file, designing,
// writing the result table, each from 1 000 to 100 000 segments (the cost
// must grow linearly), a single chain of 100 000 segments, the one pass of
// esgotos-calc rede (DesignNetworkFile) with and without the quantities,
// the quantities of a design and one solve of the partly full section. The
// whole command, process included, is timed by network_command.sh.
#include <benchmark/benchmark.h>

#include "network/hydraulics.h"
#include "network/network.h"
#include "network_table/csv.h"
#include "network_table/network_design.h"
#include "network_table/quantity_texts.h"
#include "network_table/result_table.h"
#include "tree_network.h"

using namespace esgotos::network_table;

namespace esgotos::network {
namespace {

// One chain from PV0 down to the outfall, listed from the outfall up.
std::vector<SegmentInput> ChainNetwork(int count) {
    std::vector<SegmentInput> segments;
    segments.reserve(count);
    for (int i = count; i-- > 0;) {
        SegmentInput s;
        s.row = count - i + 1;
        s.trecho = "T" + std::to_string(i);
        s.pvMontante = "PV" + std::to_string(i);
        s.pvJusante = "PV" + std::to_string(i + 1);
        s.comprimento = 50;
        s.cotaMontante = 200 + 0.35 * (count - i);
        s.cotaJusante = 200 + 0.35 * (count - i - 1);
        segments.push_back(std::move(s));
    }
    return segments;
}

Parameters PopulationFor(int segments) {
    Parameters p;
    p.populacaoInicial = p.populacaoFinal = 5.0 * segments;
    return p;
}

// The segment file a spreadsheet would save for a network.
std::string SegmentFile(const std::vector<SegmentInput>& segments) {
    std::string file = "trecho;pv_montante;pv_jusante;comprimento;cota_montante;cota_jusante\n";
    for (const SegmentInput& s : segments) {
        file += s.trecho + ';' + s.pvMontante + ';' + s.pvJusante + ';' + FormatFixed(s.comprimento, 2, ',') + ';' +
                FormatFixed(s.cotaMontante, 3, ',') + ';' + FormatFixed(s.cotaJusante, 3, ',') + '\n';
    }
    return file;
}

void DesignTree(benchmark::State& state) {
    const auto segments = TreeNetwork(static_cast<int>(state.range(0)));
    const Parameters p = PopulationFor(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(DesignNetwork(p, segments));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(DesignTree)->Name("Design/tree")->RangeMultiplier(10)->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void DesignChain(benchmark::State& state) {
    const auto segments = ChainNetwork(static_cast<int>(state.range(0)));
    const Parameters p = PopulationFor(static_cast<int>(state.range(0)) / 25);
    for (auto _ : state) benchmark::DoNotOptimize(DesignNetwork(p, segments));
}
BENCHMARK(DesignChain)->Name("Design/chain")->Arg(100000)->Unit(benchmark::kMillisecond);

void ReadFile(benchmark::State& state) {
    const std::string file = SegmentFile(TreeNetwork(static_cast<int>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(ReadNetworkCsv(file));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(ReadFile)->Name("File/read")->RangeMultiplier(10)->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void WriteFile(benchmark::State& state) {
    const auto segments = TreeNetwork(static_cast<int>(state.range(0)));
    const NetworkDesign design = *DesignNetwork(PopulationFor(static_cast<int>(state.range(0))), segments).design;
    for (auto _ : state) benchmark::DoNotOptimize(WriteResultCsv(segments, design, ','));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(WriteFile)->Name("File/write")->RangeMultiplier(10)->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// The whole work of the command on 100 000 segments, without the process.
void ReadDesignWrite(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::string file = SegmentFile(TreeNetwork(count));
    const Parameters p = PopulationFor(count);
    for (auto _ : state) {
        const NetworkFileReading reading = ReadNetworkCsv(file);
        const DesignOutcome outcome = DesignNetwork(p, reading.segments);
        benchmark::DoNotOptimize(WriteResultCsv(reading.segments, *outcome.design, ','));
    }
}
BENCHMARK(ReadDesignWrite)->Name("File/read+design+write")->Arg(100000)->Unit(benchmark::kMillisecond);

// The same work in the one pass the command runs, with the quantities too
// where asked for (esgotos-calc rede --quantitativos).
void DesignFile(benchmark::State& state, bool quantities) {
    const int count = static_cast<int>(state.range(0));
    const std::string file = SegmentFile(TreeNetwork(count));
    const Parameters p = PopulationFor(count);
    for (auto _ : state) {
        std::size_t written = 0;
        const NetworkFileDesign design =
            DesignNetworkFile(p, file, ',', [&](std::string_view piece) { written += piece.size(); }, quantities);
        benchmark::DoNotOptimize(written);
        benchmark::DoNotOptimize(design.quantities.size());
    }
}
BENCHMARK_CAPTURE(DesignFile, table, false)->Name("File/one pass")->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DesignFile, quantities, true)
    ->Name("File/one pass+quantities")->Arg(100000)->Unit(benchmark::kMillisecond);

// The quantities of a designed network as the window asks for them.
void Quantities(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const auto segments = TreeNetwork(count);
    const Parameters p = PopulationFor(count);
    const NetworkDesign design = *DesignNetwork(p, segments).design;
    for (auto _ : state) benchmark::DoNotOptimize(ComputeQuantities(p, segments, design));
}
BENCHMARK(Quantities)->Name("Quantities")->Arg(100000)->Unit(benchmark::kMillisecond);

void SolveAngle(benchmark::State& state) {
    const Pipe pipe{0.2, 0.013, 0.004};
    std::vector<double> flows;
    for (int i = 1; i <= 64; ++i) flows.push_back(FlowAtAngle(pipe, 5.2 * i / 64));
    std::size_t k = 0;
    for (auto _ : state) benchmark::DoNotOptimize(AngleForFlow(pipe, flows[k++ & 63]));
}
BENCHMARK(SolveAngle)->Name("Section/AngleForFlow");

}  // namespace
}  // namespace esgotos::network

BENCHMARK_MAIN();
