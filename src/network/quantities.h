#pragma once
// What the engineer prices from a designed network: pipe length per
// diameter, trench volume and shored walls per depth band, backfill,
// manholes per depth band and their depth, and drop pipes. Computed from the new segments only: existing ones are not work.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "network/network.h"

namespace esgotos::network {

struct QuantityRow {
    std::string item;  // "tubo DN 150", "escavação 0,0 a 1,5 m", "poço de visita acima de 4,5 m"...
    std::string unit;  // "m", "m²", "m³" or "un"
    double amount = 0;
    int decimals = 2;  // as the table writes the amount: 2, or 0 for counts
};

// The rows in the order of the table: one "tubo DN" row per diameter used
// (ascending), every excavation band, every shoring band (the walls of the
// trenches whose mean depth, to the millimetre, reaches
// profundidade_escoramento, by the band of that depth), "reaterro", every
// manhole band, "poço de visita, profundidade total", "tubo de queda" and
// "tubo de queda, altura total". Band names write their boundaries with
// `decimalSeparator`. `inputs` and `design` as DesignNetwork takes and gives
// them.
std::vector<QuantityRow> ComputeQuantities(const Parameters& parameters, const std::vector<SegmentInput>& inputs,
                                           const NetworkDesign& design, char decimalSeparator = ',');

// The names of the rows, the one rule the quantities, the prices and the
// least-cost search share. PipeItem: "tubo DN 150". BandItem: band 0 to
// bands.size() of the depth bands, "<what> 0,0 a 1,5 m" ... "<what> acima de
// 4,5 m". Numbers with the fewest decimals that show them.
std::string PipeItem(double diameterMm, char decimalSeparator);
std::string BandItem(std::string_view what, const std::vector<double>& bands, std::size_t band,
                     char decimalSeparator);
// A number with at least `least` and at most `most` decimals, no trailing
// zeros beyond the least.
std::string ShortestNumber(double value, int least, int most, char decimalSeparator);

// The table as "esgotos-calc rede --quantitativos" writes it: header
// item;unidade;quantidade, then one line per row; decimal ',' writes with
// ';' as the delimiter, '.' with ','. Text cells are quoted only when they
// need it.
std::string WriteQuantitiesCsv(const std::vector<QuantityRow>& rows, char decimalSeparator);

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
