#pragma once
// Straight segments of the measuring plane in a grid of cells about as large
// as a typical segment, so that the segments near a point are found among
// the few listed in its cell rather than among all of them.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "network_gis/network_plan.h"

namespace esgotos::network_gis {

struct PlaneSegment {
    std::size_t from = 0, to = 0;  // manholes
    MapPoint a, b;                 // in the measuring plane
};

double SquaredDistanceToSegment(MapPoint p, MapPoint a, MapPoint b);

// Where on a→b the point nearest p lies: 0 at a, 1 at b.
double NearestAlong(MapPoint p, MapPoint a, MapPoint b);

class SegmentGrid {
public:
    // Each segment is listed in every cell its box, widened by `reach`,
    // covers; the rare segment whose box covers very many cells is kept
    // apart and offered for every point instead.
    SegmentGrid(const std::vector<PlaneSegment>& segments, double reach);

    // Calls visit(s) for every segment s that may lie within `reach` of p
    // (every one that does, and some more), each once, in no set order.
    template <class Visit>
    void ForEachNear(MapPoint p, Visit&& visit) const {
        if (const auto cell = cells_.find(Key(p)); cell != cells_.end()) {
            for (const std::size_t s : cell->second) visit(s);
        }
        for (const std::size_t s : large_) visit(s);
    }

private:
    std::int64_t Index(double v) const;
    std::uint64_t Key(MapPoint p) const;

    double cell_ = 1;
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> cells_;
    std::vector<std::size_t> large_;
};

}  // namespace esgotos::network_gis
