#pragma once
// The order in which generated names are given: from each head (in the order
// the drawing first reaches it) down the flow, a junction's outgoing segment
// after every segment arriving there, as one would number the network by
// hand. The same drawing always gives the same order.
#include <cstddef>
#include <vector>

namespace esgotos::network_gis {

struct FlowOrder {
    std::vector<std::size_t> segments;  // segment indexes, heads down; then any left in a cycle
    std::vector<std::size_t> manholes;  // manholes in the order the segments first meet them
};

// from[s] and to[s]: the manholes (0 … manholeCount − 1) of segment s.
FlowOrder OrderFromHeads(const std::vector<std::size_t>& from, const std::vector<std::size_t>& to,
                         std::size_t manholeCount);

}  // namespace esgotos::network_gis
