/*
 * Grows each basin outwards from manhole 0, its outfall, joining every new manhole to an earlier
 * one, so no cycle can form. One seeded generator supplies every draw and the final shuffle, so
 * adding, removing or reordering a draw changes everything generated after it.
 */
#include "tree_network.h"

#include <algorithm>
#include <random>
#include <string>

namespace esgotos::network {

std::vector<SegmentInput> TreeNetwork(int count, const TreeShape& shape) {
    std::mt19937_64 random(shape.seed);
    std::uniform_real_distribution<double> unit(0, 1);
    std::exponential_distribution<double> back(0.2);
    std::vector<SegmentInput> segments;
    segments.reserve(static_cast<std::size_t>(count));
    const int basins = std::max(1, count / 2000);
    int row = 2;
    for (int b = 0; b < basins; ++b) {
        // The remainder goes one each to the first basins: 4501 segments make two basins of 2251
        // and 2250.
        const int size = count / basins + (b < count % basins ? 1 : 0);
        const std::string prefix = "B" + std::to_string(b) + "-";
        std::vector<double> elevation{100 + 5 * unit(random)};
        for (int i = 1; i <= size; ++i) {
            // The draw averages 5 and is truncated; below 1 it picks the manhole just before,
            // which makes long branches. The clamp keeps early ones at the outfall.
            const int parent = std::max(0, i - 1 - static_cast<int>(back(random)));
            elevation.push_back(elevation[parent] + shape.fallLow + (shape.fallHigh - shape.fallLow) * unit(random));
            SegmentInput s;
            s.row = row++;
            s.trecho = prefix + "T" + std::to_string(i);
            s.pvMontante = prefix + "PV" + std::to_string(i);
            s.pvJusante = prefix + "PV" + std::to_string(parent);
            s.comprimento = 30 + 70 * unit(random);
            s.cotaMontante = elevation[i];
            s.cotaJusante = elevation[parent];
            if (unit(random) < 0.01) {
                s.vazaoConcentradaInicial = 0.5 + 2.5 * unit(random);
                s.vazaoConcentradaFinal = 1.3 * s.vazaoConcentradaInicial;
            }
            if (shape.fixedDiameters && unit(random) < 0.002) s.diametro = 200;
            segments.push_back(std::move(s));
        }
    }
    std::shuffle(segments.begin(), segments.end(), random);
    return segments;
}

}  // namespace esgotos::network
