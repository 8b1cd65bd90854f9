#pragma once
// The usual drawing fault: a line ending on the middle of another, a
// junction drawn without a manhole there. Found through a grid of the
// segments, so each manhole is tested against the few segments near it.
#include <cstddef>
#include <vector>

#include "network_gis/segment_grid.h"

namespace esgotos::network_gis {

struct VertexOnSegment {
    std::size_t manhole = 0;
    std::size_t segment = 0;
};

// Each manhole closer than the tolerance to a segment it is not an end of
// (its first such segment, by index), in manhole order.
std::vector<VertexOnSegment> FindVerticesOnSegments(const std::vector<MapPoint>& manholes,
                                                    const std::vector<PlaneSegment>& segments, double tolerance);

}  // namespace esgotos::network_gis
