#pragma once
// How the segments connect: at most one segment leaves a manhole, so each
// segment has at most one next segment, and the network is a forest draining
// to its outfalls.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "network/network.h"

namespace esgotos::network {

inline constexpr std::uint32_t kNoSegment = UINT32_MAX;

// Manholes by number, and each segment's next one (the first segment, in
// input order, that leaves its downstream manhole; kNoSegment at an outfall).
struct Links {
    std::vector<std::uint32_t> upstream, downstream;  // manhole numbers per segment
    std::size_t manholes = 0;
    std::vector<std::uint32_t> next;
};
Links LinkSegments(const std::vector<SegmentInput>& segments);

// Every fault of how the segments connect (network.h: TopologyFault), by
// segment in input order and, for one segment, in the order of the kinds;
// the segments on cycles last.
std::vector<TopologyFault> FindTopologyFaults(const std::vector<SegmentInput>& segments, const Links& links);

struct Topology {
    // The segments arriving at segment i's upstream manhole, in input order:
    // arriving[arrivingStart[i] .. arrivingStart[i + 1]). Flat arrays, so
    // that a network of 100 000 segments needs no list per segment.
    std::vector<std::uint32_t> arrivingStart;
    std::vector<std::uint32_t> arriving;
    std::vector<std::uint32_t> order;     // every segment after its arriving ones
    std::vector<std::uint32_t> position;  // of each segment in `order`
    std::size_t outfalls = 0;          // manholes no segment leaves
};
// For segments without topology faults. Linear, no recursion.
Topology BuildTopology(const Links& links);

}  // namespace esgotos::network
