#include "network_gis/manhole_clusters.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <unordered_map>

#include "network_gis/grid_cells.h"

namespace esgotos::network_gis {
namespace {

class DisjointSets {
public:
    explicit DisjointSets(std::size_t size) : parent_(size) { std::iota(parent_.begin(), parent_.end(), 0); }
    std::size_t Find(std::size_t i) {
        while (parent_[i] != i) i = parent_[i] = parent_[parent_[i]];
        return i;
    }
    // The smaller index stays the root, so a manhole's root is its first point.
    void Join(std::size_t a, std::size_t b) {
        a = Find(a);
        b = Find(b);
        if (a > b) std::swap(a, b);
        parent_[b] = a;
    }

private:
    std::vector<std::size_t> parent_;
};

}  // namespace

std::vector<std::size_t> ClusterPoints(const std::vector<MapPoint>& points, double tolerance) {
    DisjointSets sets(points.size());
    if (tolerance > 0) {
        // Cells no smaller than a micrometre keep the cell numbers in range
        // for any coordinates; near points are still in neighbouring cells.
        PointCells cells(std::max(tolerance, 1e-6));
        cells.Reserve(points.size());
        const double squared = tolerance * tolerance;
        for (std::size_t i = 0; i < points.size(); ++i) {
            cells.ForEachNear(points[i], [&](std::size_t j) {
                const double dx = points[i].x - points[j].x, dy = points[i].y - points[j].y;
                if (dx * dx + dy * dy < squared) sets.Join(i, j);
            });
            cells.Add(points[i], i);
        }
    } else {
        // No tolerance: only equal points are one manhole.
        std::unordered_map<std::uint64_t, std::vector<std::size_t>> same;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const std::uint64_t key = std::hash<double>{}(points[i].x) * 31 + std::hash<double>{}(points[i].y);
            for (const std::size_t j : same[key]) {
                if (points[i].x == points[j].x && points[i].y == points[j].y) sets.Join(i, j);
            }
            same[key].push_back(i);
        }
    }
    std::vector<std::size_t> manhole(points.size());
    std::vector<std::size_t> numberOfRoot(points.size(), SIZE_MAX);
    std::size_t next = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::size_t root = sets.Find(i);
        if (numberOfRoot[root] == SIZE_MAX) numberOfRoot[root] = next++;
        manhole[i] = numberOfRoot[root];
    }
    return manhole;
}

}  // namespace esgotos::network_gis
