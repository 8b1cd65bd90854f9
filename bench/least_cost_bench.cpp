// The least-cost design on generated networks: time, memory and the saving
// over the rule design, by size (300, 2 000, 10 000 segments) and terrain
// (flat, rolling, hilly), and how the time grows with the grid step.
//
//   build/bench/least_cost_bench [SIZES...]     default: 300 2000 10000
//
// Targets at the default step (0.01 m): 300 segments under 2 s, 2 000
// under 15 s, 10 000 under 90 s and 1 GB.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "network/network.h"
#include "network_table/budget.h"
#include "network_table/input_error.h"
#include "network_table/least_cost_run.h"
#include "network_table/prices.h"
#include "tree_network.h"

using namespace esgotos::network_table;

namespace esgotos::network {
namespace {

struct Terrain {
    const char* name;
    double fallLow, fallHigh;  // ground fall of a segment towards its outfall, m (negative: uphill)
};
constexpr Terrain kTerrains[] = {{"plano", 0.1, 0.6}, {"ondulado", -0.3, 1.2}, {"acidentado", -0.5, 3.0}};

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void Run(int count, const Terrain& terrain, double step) {
    // The shape of network_bench's networks with the terrain's falls, no
    // diameter fixed.
    const std::vector<SegmentInput> segments = TreeNetwork(
        count, {.seed = 7, .fallLow = terrain.fallLow, .fallHigh = terrain.fallHigh, .fixedDiameters = false});
    Parameters p;
    p.populacaoInicial = 20.0 * count;
    p.populacaoFinal = 1.5 * p.populacaoInicial;
    p.passoOtimizacao = step;
    const auto start = std::chrono::steady_clock::now();
    const network_table::LeastCostOutcome outcome = DesignLeastCost(p, segments, DefaultPrices(','));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!outcome.design) {
        std::printf("%-10s %6d %6.3f  erro: %s\n", terrain.name, count, step,
                    outcome.errors.empty() ? "" : ErrorText(outcome.errors[0]).c_str());
        return;
    }
    const double saving = outcome.rulesTotal > 0 ? 100 * (outcome.rulesTotal - outcome.total) / outcome.rulesTotal : 0;
    std::printf("%-10s %6d %6.3f %9.2f s %8.0f MB %14.2f %14.2f %6.2f %%  %s\n", terrain.name, count, step, seconds,
                PeakMegabytes(), outcome.rulesTotal, outcome.total, saving,
                !outcome.searchFound            ? "nenhum projeto na grade"
                : outcome.leastCostChosen       ? "menor custo"
                : outcome.rulesMeetConstraints ? "regras"
                                                : "regras (fora das restrições)");
    std::fflush(stdout);
}

}  // namespace
}  // namespace esgotos::network

int main(int argc, char** argv) {
    using namespace esgotos::network;
    std::vector<int> sizes;
    for (int k = 1; k < argc; ++k) sizes.push_back(std::atoi(argv[k]));
    if (sizes.empty()) sizes = {300, 2000, 10000};
    std::printf("%-10s %6s %6s %11s %11s %14s %14s %8s  %s\n", "relevo", "trechos", "passo", "tempo", "memória",
                "regras (R$)", "menor custo", "economia", "escolhido");
    std::printf("-- passo padrão, tamanho e relevo\n");
    for (const int count : sizes) {
        for (const Terrain& terrain : kTerrains) Run(count, terrain, 0.01);
    }
    std::printf("-- passo, 300 trechos em relevo ondulado\n");
    for (const double step : {0.05, 0.02, 0.01, 0.005}) Run(300, kTerrains[1], step);
    return 0;
}
