/*
 * Measures distances from points to segments and builds the grid that narrows down which segments
 * to measure. The constructor does the costly part by listing each segment in all the cells it may
 * be near, so that a later lookup reads a single cell plus the list of large segments.
 */
#include "network_gis/segment_grid.h"

#include <algorithm>
#include <cmath>

#include "network_gis/grid_cells.h"

namespace esgotos::network_gis {

double NearestAlong(MapPoint p, MapPoint a, MapPoint b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    // A segment of zero length would divide by zero; it counts as the point a.
    const double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
    return std::clamp(t, 0.0, 1.0);
}

double SquaredDistanceToSegment(MapPoint p, MapPoint a, MapPoint b) {
    const double t = NearestAlong(p, a, b);
    const double ex = a.x + t * (b.x - a.x) - p.x, ey = a.y + t * (b.y - a.y) - p.y;
    return ex * ex + ey * ey;
}

SegmentGrid::SegmentGrid(const std::vector<PlaneSegment>& segments, double reach) {
    if (segments.empty()) return;
    double total = 0;
    for (const PlaneSegment& s : segments) total += std::hypot(s.b.x - s.a.x, s.b.y - s.a.y);
    // Never below a millimetre, so that cell numbers stay in range.
    cell_ = std::max({total / static_cast<double>(segments.size()), 10 * reach, 1e-3});
    constexpr std::int64_t kMostCells = 4096;
    for (std::size_t s = 0; s < segments.size(); ++s) {
        const PlaneSegment& g = segments[s];
        const std::int64_t c0 = Index(std::min(g.a.x, g.b.x) - reach), c1 = Index(std::max(g.a.x, g.b.x) + reach);
        const std::int64_t r0 = Index(std::min(g.a.y, g.b.y) - reach), r1 = Index(std::max(g.a.y, g.b.y) + reach);
        // Dividing avoids overflow in the product of columns and rows. With 100 rows the limit is
        // 4096 / 100 = 40 columns, so a box of 41 is set apart as large.
        if ((c1 - c0 + 1) > kMostCells / (r1 - r0 + 1)) {
            large_.push_back(s);
            continue;
        }
        for (std::int64_t c = c0; c <= c1; ++c) {
            for (std::int64_t r = r0; r <= r1; ++r) cells_[CellKey(c, r)].push_back(s);
        }
    }
}

std::int64_t SegmentGrid::Index(double v) const { return CellIndex(v, cell_); }

std::uint64_t SegmentGrid::Key(MapPoint p) const { return CellKey(Index(p.x), Index(p.y)); }

}  // namespace esgotos::network_gis
