/*
 * Reports manholes lying on a segment that does not end at them, by testing each manhole exactly
 * against the candidates the segment grid offers.
 */
#include "network_gis/mid_line_vertices.h"

#include <cmath>
#include <optional>

namespace esgotos::network_gis {

std::vector<VertexOnSegment> FindVerticesOnSegments(const std::vector<MapPoint>& manholes,
                                                    const std::vector<PlaneSegment>& segments, double tolerance) {
    std::vector<VertexOnSegment> found;
    if (segments.empty()) return found;
    const SegmentGrid grid(segments, tolerance);
    const double squared = tolerance * tolerance;
    for (std::size_t m = 0; m < manholes.size(); ++m) {
        const MapPoint p = manholes[m];
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        std::optional<std::size_t> first;
        grid.ForEachNear(p, [&](std::size_t s) {
            const PlaneSegment& g = segments[s];
            // The grid offers segments in no set order, so the lowest index is kept to make the
            // result repeatable. Segments ending at this manhole are at distance zero and must be
            // left out.
            if ((!first || s < *first) && g.from != m && g.to != m && SquaredDistanceToSegment(p, g.a, g.b) < squared) {
                first = s;
            }
        });
        if (first) found.push_back({m, *first});
    }
    return found;
}

}  // namespace esgotos::network_gis
