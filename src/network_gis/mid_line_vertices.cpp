#include "network_gis/mid_line_vertices.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <unordered_map>

namespace esgotos::network_gis {
namespace {

double SquaredDistanceToSegment(MapPoint p, MapPoint a, MapPoint b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
    return ex * ex + ey * ey;
}

std::uint64_t CellKey(std::int64_t column, std::int64_t row) {
    return (static_cast<std::uint64_t>(column) << 32) ^ static_cast<std::uint64_t>(row & 0xffffffff);
}

}  // namespace

std::vector<VertexOnSegment> FindVerticesOnSegments(const std::vector<MapPoint>& manholes,
                                                    const std::vector<PlaneSegment>& segments, double tolerance) {
    std::vector<VertexOnSegment> found;
    if (segments.empty()) return found;
    // Cells about as large as a typical segment: a segment covers a few.
    double total = 0;
    for (const PlaneSegment& s : segments) total += std::hypot(s.b.x - s.a.x, s.b.y - s.a.y);
    // Never below a millimetre, so that cell numbers stay in range.
    const double cell = std::max({total / static_cast<double>(segments.size()), 10 * tolerance, 1e-3});
    const auto index = [cell](double v) { return static_cast<std::int64_t>(std::floor(v / cell)); };

    std::unordered_map<std::uint64_t, std::vector<std::size_t>> cells;
    // The rare segment whose box covers very many cells is tested against
    // every manhole instead.
    constexpr std::int64_t kMostCells = 4096;
    std::vector<std::size_t> large;
    for (std::size_t s = 0; s < segments.size(); ++s) {
        const PlaneSegment& g = segments[s];
        const std::int64_t c0 = index(std::min(g.a.x, g.b.x) - tolerance), c1 = index(std::max(g.a.x, g.b.x) + tolerance);
        const std::int64_t r0 = index(std::min(g.a.y, g.b.y) - tolerance), r1 = index(std::max(g.a.y, g.b.y) + tolerance);
        if ((c1 - c0 + 1) > kMostCells / (r1 - r0 + 1)) {
            large.push_back(s);
            continue;
        }
        // Every cell of its box (widened by the tolerance) lists the segment.
        for (std::int64_t c = c0; c <= c1; ++c) {
            for (std::int64_t r = r0; r <= r1; ++r) cells[CellKey(c, r)].push_back(s);
        }
    }
    const double squared = tolerance * tolerance;
    for (std::size_t m = 0; m < manholes.size(); ++m) {
        const MapPoint p = manholes[m];
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        const auto onSegment = [&](std::size_t s) {
            const PlaneSegment& g = segments[s];
            return g.from != m && g.to != m && SquaredDistanceToSegment(p, g.a, g.b) < squared;
        };
        const auto cellSegments = cells.find(CellKey(index(p.x), index(p.y)));
        std::optional<std::size_t> first;
        if (cellSegments != cells.end()) {
            const auto hit = std::find_if(cellSegments->second.begin(), cellSegments->second.end(), onSegment);
            if (hit != cellSegments->second.end()) first = *hit;
        }
        for (const std::size_t s : large) {
            if ((!first || s < *first) && onSegment(s)) first = s;
        }
        if (first) found.push_back({m, *first});
    }
    return found;
}

}  // namespace esgotos::network_gis
