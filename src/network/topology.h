#pragma once
// How the segments connect: at most one segment leaves a manhole, so each
// segment has at most one next segment, and the network is a forest draining
// to its outfalls.
#include <cstddef>
#include <optional>
#include <vector>

#include "network/network.h"

namespace esgotos::network {

struct Topology {
    std::vector<std::optional<std::size_t>> next;       // the segment leaving pv_jusante
    std::vector<std::vector<std::size_t>> arriving;     // segments whose next is this one
    std::vector<std::size_t> order;                      // every segment after its arriving ones
    std::size_t outfalls = 0;                            // manholes no segment leaves
};

// Links and a design order of segments that passed CheckTopology. Linear in
// the number of segments, no recursion.
Topology BuildTopology(const std::vector<SegmentInput>& segments);

}  // namespace esgotos::network
