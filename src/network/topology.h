#pragma once
// How the segments connect: at most one segment leaves a manhole, so each
// segment has at most one next segment, and the network is a forest draining
// to its outfalls.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "network/network.h"

namespace esgotos::network {

// Manholes by number, and each segment's next one (the first segment, in
// input order, that leaves its downstream manhole).
struct Links {
    std::vector<std::uint32_t> upstream, downstream;  // manhole numbers per segment
    std::size_t manholes = 0;
    std::vector<std::optional<std::size_t>> next;
};
Links LinkSegments(const std::vector<SegmentInput>& segments);

std::vector<InputError> CheckTopology(const std::vector<SegmentInput>& segments, const Links& links);

struct Topology {
    std::vector<std::vector<std::size_t>> arriving;  // segments whose next is this one
    std::vector<std::size_t> order;                   // every segment after its arriving ones
    std::size_t outfalls = 0;                         // manholes no segment leaves
};
// For segments that passed CheckTopology. Linear, no recursion.
Topology BuildTopology(const Links& links);

}  // namespace esgotos::network
