#include "network_gis/loose_ends.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace esgotos::network_gis {
namespace {

struct Touching {
    std::vector<std::size_t> features;   // drawn through the manhole (a feature passing through joins it)
    std::vector<std::size_t> neighbours;  // manholes one segment away
};

std::vector<Touching> TouchingManholes(std::size_t manholes, const std::vector<FeatureSegment>& segments) {
    std::vector<Touching> touching(manholes);
    const auto add = [](std::vector<std::size_t>& list, std::size_t value) {
        if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
    };
    for (const FeatureSegment& s : segments) {
        add(touching[s.segment.from].features, s.feature);
        add(touching[s.segment.to].features, s.feature);
        add(touching[s.segment.from].neighbours, s.segment.to);
        add(touching[s.segment.to].neighbours, s.segment.from);
    }
    return touching;
}

bool Has(const std::vector<std::size_t>& list, std::size_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

std::vector<LooseEnd> FindLooseEnds(const std::vector<MapPoint>& manholes, const std::vector<FeatureSegment>& segments,
                                    const std::vector<LineEnd>& ends, double tolerance, double reach) {
    std::vector<PlaneSegment> planeSegments(segments.size());
    for (std::size_t s = 0; s < segments.size(); ++s) planeSegments[s] = segments[s].segment;
    const SegmentGrid grid(planeSegments, reach);
    const std::vector<Touching> touching = TouchingManholes(manholes.size(), segments);

    // Per pair of features (lower first), the loose end with the smallest gap.
    std::map<std::pair<std::size_t, std::size_t>, LooseEnd> byPair;
    std::vector<std::pair<std::size_t, std::size_t>> order;
    for (std::size_t e = 0; e < ends.size(); ++e) {
        const LineEnd& end = ends[e];
        const MapPoint p = manholes[end.manhole];
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        const Touching& joined = touching[end.manhole];
        grid.ForEachNear(p, [&](std::size_t s) {
            const FeatureSegment& g = segments[s];
            if (g.feature == end.feature || Has(joined.features, g.feature)) return;
            const double gap = std::sqrt(SquaredDistanceToSegment(p, g.segment.a, g.segment.b));
            if (gap < tolerance || gap >= reach) return;
            const double along = NearestAlong(p, g.segment.a, g.segment.b);
            // The nearest place a manhole one short segment away: joined through it.
            const bool throughNeighbour = (along == 0 && Has(joined.neighbours, g.segment.from)) ||
                                          (along == 1 && Has(joined.neighbours, g.segment.to));
            if (throughNeighbour) return;
            const LooseEnd found{e, g.feature, gap, (along == 0 && g.startsLine) || (along == 1 && g.endsLine)};
            const auto key = std::minmax(end.feature, g.feature);
            const auto [at, inserted] = byPair.emplace(key, found);
            if (inserted) {
                order.push_back(key);
            } else if (gap < at->second.gap) {
                at->second = found;
            }
        });
    }
    std::vector<LooseEnd> loose;
    for (const auto& key : order) loose.push_back(byPair.at(key));
    return loose;
}

}  // namespace esgotos::network_gis
