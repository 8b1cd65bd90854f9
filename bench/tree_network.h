#pragma once
// The generated networks the network benchmarks design: basins of 2 000
// segments, each a tree of long branches climbing away from its outfall,
// as network_generate.py draws them, rows shuffled.
#include <cstdint>
#include <vector>

#include "network/network.h"

namespace esgotos::network {

struct TreeShape {
    std::uint64_t seed = 1;
    // The ground's fall along a segment towards its outfall, m, drawn evenly
    // between the two (negative: uphill).
    double fallLow = -0.3, fallHigh = 1.2;
    // Whether one segment in 500 or so has its diameter fixed at 200 mm.
    bool fixedDiameters = true;
};

// `count` segments of the shape; a few have point inflows. The same network
// on every run.
std::vector<SegmentInput> TreeNetwork(int count, const TreeShape& shape = {});

}  // namespace esgotos::network
