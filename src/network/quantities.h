#pragma once
// What the engineer prices from a designed network: pipe length per
// diameter, trench volume and shored walls per depth band, backfill,
// manholes per depth band and their depth, and drop pipes. Computed from the new segments only: existing ones are not work.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "network/network.h"

namespace esgotos::network {

// What a row counts. Pipe rows carry their diameter; the band rows
// (excavation, shoring, manholes) their depth band, 0 to
// faixas_profundidade.size(): band 0 from 0 to the first boundary, the last
// one without an end.
enum class QuantityKind : unsigned char {
    Pipe,          // length of pipe of one diameter
    Excavation,    // trench volume within a depth band
    Shoring,       // shored walls, by the band of the trench's mean depth
    Backfill,      // the trenches less the pipes
    Manhole,       // manholes whose depth is in a band
    ManholeDepth,  // the manholes' depths added up
    DropPipe,      // drop pipes
    DropHeight,    // their heights added up
};
struct QuantityItem {
    QuantityKind kind = QuantityKind::Pipe;
    double diameterMm = 0;  // Pipe rows
    std::size_t band = 0;   // Excavation, Shoring and Manhole rows
    friend bool operator==(const QuantityItem&, const QuantityItem&) = default;
};

enum class QuantityUnit : unsigned char { Metre, SquareMetre, CubicMetre, Each };

struct QuantityRow {
    QuantityItem item;
    QuantityUnit unit = QuantityUnit::Metre;
    double amount = 0;
    int decimals = 2;  // as the table writes the amount: 2, or 0 for counts
};

// The rows in the order of the table: one pipe row per diameter used
// (ascending), every excavation band, every shoring band (the walls of the
// trenches whose mean depth, to the millimetre, reaches
// profundidade_escoramento, by the band of that depth), the backfill, every
// manhole band, the manholes' total depth, the drop pipes and their total
// height. `inputs` and `design` as DesignOnLinks takes and gives them.
std::vector<QuantityRow> ComputeQuantities(const Parameters& parameters, const std::vector<SegmentInput>& inputs,
                                           const NetworkDesign& design);

// ∫₀ᴸ max(h(x) − t, 0) dx for the depth h running linearly from h0 to h1
// along the length: the part of a trench's long section deeper than t.
// Inline: the least-cost search prices trenches with it in its inner loop.
inline double AreaAbove(double length, double h0, double h1, double t) {
    const double g0 = h0 - t;
    const double g1 = h1 - t;
    if (g0 >= 0 && g1 >= 0) return length * (g0 + g1) / 2;
    if (g0 <= 0 && g1 <= 0) return 0;
    // A triangle where the line crosses the depth t.
    const double positive = std::max(g0, g1);
    const double negative = std::min(g0, g1);
    return length * positive * positive / (2 * (positive - negative));
}

// The trench volume of one segment between the depths `from` and `to`
// (to = infinity for the last band), m³: width × ∫₀ᴸ clamp(h(x) − from, 0,
// to − from) dx with h running linearly from depthUp to depthDown. Exact:
// no sampling.
double TrenchVolumeInBand(double width, double length, double depthUp, double depthDown, double from, double to);

}  // namespace esgotos::network
