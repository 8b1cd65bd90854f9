#pragma once
// A line whose end stops just short of another line, or just past it: two
// ends that miss each other by more than the tolerance, or an end beside the
// middle of another line. The reading takes them as separate networks, so
// the engineer is told where they are.
#include <cstddef>
#include <vector>

#include "network_gis/segment_grid.h"

namespace esgotos::network_gis {

// A segment of the drawing and the feature it is drawn in.
struct FeatureSegment {
    std::size_t feature = 0;
    PlaneSegment segment;
    bool startsLine = false, endsLine = false;  // its ends are the line's ends
};

struct LineEnd {
    std::size_t feature = 0;
    std::size_t manhole = 0;
};

struct LooseEnd {
    std::size_t end = 0;    // index into the ends
    std::size_t other = 0;  // the feature it misses
    double gap = 0;         // m, from the end to the nearest place of the other feature
    bool toAnEnd = false;   // that place is an end of the other line (else its middle)
};

// The ends lying within [tolerance, reach) of a feature whose lines do not
// reach their manhole; one per pair of features, the smallest gap, in the
// order of the first feature's ends. `manholes` are the places of the
// manholes in the measuring plane.
std::vector<LooseEnd> FindLooseEnds(const std::vector<MapPoint>& manholes, const std::vector<FeatureSegment>& segments,
                                    const std::vector<LineEnd>& ends, double tolerance, double reach);

}  // namespace esgotos::network_gis
