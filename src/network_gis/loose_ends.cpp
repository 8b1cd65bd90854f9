/*
 * Finds line ends that nearly touch another feature. Each end's manhole is looked up in a grid of
 * all segments, the features already joined at that manhole are skipped, and the exact gap decides
 * the rest. Hits are then reduced to one per pair of features and returned in the order the pairs
 * were first met.
 */
#include "network_gis/loose_ends.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace esgotos::network_gis {
namespace {

// The features each manhole is drawn in (a feature passing through it joins it).
std::vector<std::vector<std::size_t>> FeaturesOfManholes(std::size_t manholes,
                                                         const std::vector<FeatureSegment>& segments) {
    std::vector<std::vector<std::size_t>> features(manholes);
    const auto add = [&](std::size_t manhole, std::size_t feature) {
        auto& list = features[manhole];
        // A feature with two segments at a manhole would otherwise be listed twice.
        if (std::find(list.begin(), list.end(), feature) == list.end()) list.push_back(feature);
    };
    for (const FeatureSegment& s : segments) {
        add(s.segment.from, s.feature);
        add(s.segment.to, s.feature);
    }
    return features;
}

}  // namespace

std::vector<LooseEnd> FindLooseEnds(const std::vector<MapPoint>& manholes, const std::vector<FeatureSegment>& segments,
                                    const std::vector<LineEnd>& ends, double tolerance, double reach) {
    std::vector<PlaneSegment> planeSegments(segments.size());
    for (std::size_t s = 0; s < segments.size(); ++s) planeSegments[s] = segments[s].segment;
    const SegmentGrid grid(planeSegments, reach);
    const std::vector<std::vector<std::size_t>> featuresOf = FeaturesOfManholes(manholes.size(), segments);

    // Per pair of features (lower first), the loose end with the smallest gap.
    std::map<std::pair<std::size_t, std::size_t>, LooseEnd> byPair;
    // The map sorts by feature number, so the order of discovery is kept apart.
    std::vector<std::pair<std::size_t, std::size_t>> order;
    for (std::size_t e = 0; e < ends.size(); ++e) {
        const LineEnd& end = ends[e];
        const MapPoint p = manholes[end.manhole];
        // A point without finite coordinates has no grid cell and no distance, so its end is
        // passed over.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        const std::vector<std::size_t>& joined = featuresOf[end.manhole];
        grid.ForEachNear(p, [&](std::size_t s) {
            const FeatureSegment& g = segments[s];
            if (g.feature == end.feature || std::find(joined.begin(), joined.end(), g.feature) != joined.end()) return;
            const double gap = std::sqrt(SquaredDistanceToSegment(p, g.segment.a, g.segment.b));
            // The range is half open: with tolerance 0.05 and reach 1, a gap of 0.05 is kept and
            // one of 1 is not.
            if (gap < tolerance || gap >= reach) return;
            const double along = NearestAlong(p, g.segment.a, g.segment.b);
            // Comparing with exactly 0 and 1 works because NearestAlong clamps: a point beyond
            // either end gets precisely that value.
            const LooseEnd found{e, g.feature, gap, (along == 0 && g.startsLine) || (along == 1 && g.endsLine)};
            // Feature 7 missing 3 and feature 3 missing 7 both get the key (3, 7), so they compete
            // for one entry; on equal gaps the first found stays.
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
