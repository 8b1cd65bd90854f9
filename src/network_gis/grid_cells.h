#pragma once
// A grid of square cells over the measuring plane, so that what lies near a
// point is looked for among the few things listed in its cell and the eight
// around it rather than among all of them.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "network_gis/network_plan.h"

namespace esgotos::network_gis {

// The column (or row) of the cells `cell` wide that a coordinate falls in.
inline std::int64_t CellIndex(double coordinate, double cell) {
    return static_cast<std::int64_t>(std::floor(coordinate / cell));
}

// A cell's key in a hash map, from its column and row.
inline std::uint64_t CellKey(std::int64_t column, std::int64_t row) {
    return (static_cast<std::uint64_t>(column) << 32) ^ static_cast<std::uint64_t>(row & 0xffffffff);
}

// Points, by their numbers, listed in the cell each falls in.
class PointCells {
public:
    explicit PointCells(double cell) : cell_(cell) {}

    void Reserve(std::size_t points) { cells_.reserve(points); }
    void Add(MapPoint p, std::size_t number) {
        cells_[CellKey(CellIndex(p.x, cell_), CellIndex(p.y, cell_))].push_back(number);
    }

    // Calls visit(number) for each point listed in p's cell and the eight
    // around it (every one within a cell's width of p, and some more), in
    // the order of the cells by column then row, and in each cell in the
    // order added.
    template <class Visit>
    void ForEachNear(MapPoint p, Visit&& visit) const {
        const std::int64_t column = CellIndex(p.x, cell_), row = CellIndex(p.y, cell_);
        for (std::int64_t dc = -1; dc <= 1; ++dc) {
            for (std::int64_t dr = -1; dr <= 1; ++dr) {
                const auto found = cells_.find(CellKey(column + dc, row + dr));
                if (found == cells_.end()) continue;
                for (const std::size_t number : found->second) visit(number);
            }
        }
    }

private:
    double cell_;
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> cells_;
};

}  // namespace esgotos::network_gis
