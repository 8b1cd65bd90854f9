/*
 * Adds up the priced quantities of a network in one pass over its segments. ComputeQuantities
 * numbers the manholes by name and hands QuantitiesOf a callback that builds the values of segment
 * i on demand. QuantitiesOf gathers trenches and drop pipes in a Totals as it goes, but judges
 * manholes only after the last segment, when their lowest inverts are known. RowsOf then lays the
 * sums out in table order.
 */
#include "network/quantities.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <numbers>
#include <string_view>
#include <unordered_map>

#include "network/millimetres.h"
#include "network/quantities_core.h"

namespace esgotos::network {
namespace {

// A drop this high or higher, to the millimetre, needs a drop pipe.
constexpr std::int64_t kDropPipeMillimetres = 500;

}  // namespace

// The band is the area deeper than its top less the area deeper than its bottom. For width 1,
// length 10 and depths 1 to 3, the band from 0 to 2 gives 20 − 2.5 = 17.5.
double TrenchVolumeInBand(double width, double length, double depthUp, double depthDown, double from, double to) {
    const double above = AreaAbove(length, depthUp, depthDown, from);
    const double beyond = std::isinf(to) ? 0 : AreaAbove(length, depthUp, depthDown, to);
    return width * (above - beyond);
}

namespace {

// The sums of the table, added up segment by segment.
struct Totals {
    explicit Totals(const std::vector<double>& bands)
        : from{0}, volume(bands.size() + 1, 0), shoring(bands.size() + 1, 0), manholes(bands.size() + 1, 0) {
        from.insert(from.end(), bands.begin(), bands.end());
        for (const double b : bands) boundaryMm.push_back(Millimetres(b));
    }

    // The band of a depth judged to the millimetre: on a boundary, the band
    // above it.
    std::size_t BandOf(double depth) const {
        // The binary search needs the boundaries in ascending order. With boundaries 1.5 and 3, a
        // depth of 1.4996 rounds to 1500 mm and falls in band 1, while 1.4994 stays in band 0.
        return static_cast<std::size_t>(std::upper_bound(boundaryMm.begin(), boundaryMm.end(), Millimetres(depth)) -
                                        boundaryMm.begin());
    }

    // Boundaries 0, b1 … bk; band j runs from boundary j to j + 1, the last
    // one without an end.
    std::vector<double> from;
    std::vector<std::int64_t> boundaryMm;  // b1 … bk
    std::map<double, double> pipeLength;   // by diameter, mm
    std::vector<double> volume, shoring;   // by band
    double backfill = 0;
    std::vector<std::size_t> manholes;     // by band
    double manholeDepth = 0;
    std::size_t dropPipes = 0;
    double dropHeight = 0;
};

// The trench of a new segment: its volume in each band, its walls shored in
// the band of its mean depth when that depth, to the millimetre, reaches
// profundidade_escoramento, and its backfill (the trench less the pipe).
void AddTrench(const Parameters& p, const QuantitySegment& s, std::vector<double>& areaAbove, Totals& t) {
    t.pipeLength[s.diameterMm] += s.length;
    const double diameter = s.diameterMm / 1000.0;
    const double width = diameter + p.larguraAdicionalVala;
    const double depthUp = s.groundUp - s.invertUp;
    const double depthDown = s.groundDown - s.invertDown;
    const std::size_t bandCount = t.from.size();
    for (std::size_t j = 0; j < bandCount; ++j) areaAbove[j] = AreaAbove(s.length, depthUp, depthDown, t.from[j]);
    // Needs areaAbove to hold one entry more than the bands, the last one 0, so that the band
    // without an end keeps all the area below its top.
    for (std::size_t j = 0; j < bandCount; ++j) t.volume[j] += width * (areaAbove[j] - areaAbove[j + 1]);
    const double meanDepth = (depthUp + depthDown) / 2;
    if (Millimetres(meanDepth) >= Millimetres(p.profundidadeEscoramento)) {
        // Both walls over the full mean depth go to this one band; unlike the excavation, they are
        // not split between bands.
        t.shoring[t.BandOf(meanDepth)] += 2 * s.length * meanDepth;
    }
    // A 200 mm pipe in a trench 0.8 m wide, 50 m long and 1.5 m deep on average leaves 60 − 1.57 =
    // 58.43 m³.
    t.backfill += width * s.length * meanDepth - std::numbers::pi * diameter * diameter / 4 * s.length;
}

// Bands with nothing in them still get their rows, so the row count depends only on the diameters
// used and the number of bands. The map gives the diameters in ascending order.
std::vector<QuantityRow> RowsOf(const Totals& t) {
    using enum QuantityKind;
    using enum QuantityUnit;
    std::vector<QuantityRow> rows;
    for (const auto& [diameter, length] : t.pipeLength) rows.push_back({{Pipe, diameter, 0}, Metre, length, 2});
    const std::size_t bandCount = t.from.size();
    for (std::size_t j = 0; j < bandCount; ++j) rows.push_back({{Excavation, 0, j}, CubicMetre, t.volume[j], 2});
    for (std::size_t j = 0; j < bandCount; ++j) rows.push_back({{Shoring, 0, j}, SquareMetre, t.shoring[j], 2});
    rows.push_back({{Backfill}, CubicMetre, t.backfill, 2});
    for (std::size_t j = 0; j < bandCount; ++j) {
        rows.push_back({{Manhole, 0, j}, Each, static_cast<double>(t.manholes[j]), 0});
    }
    rows.push_back({{ManholeDepth}, Metre, t.manholeDepth, 2});
    rows.push_back({{DropPipe}, Each, static_cast<double>(t.dropPipes), 0});
    rows.push_back({{DropHeight}, Metre, t.dropHeight, 2});
    return rows;
}

}  // namespace

std::vector<QuantityRow> QuantitiesOf(const Parameters& p, std::size_t count, std::size_t manholes,
                                      const std::function<QuantitySegment(std::size_t)>& segmentAt) {
    Totals t(p.faixasProfundidade);
    // Scratch space reused for each segment; AddTrench never writes the extra last entry, which
    // stays 0.
    std::vector<double> areaAbove(t.from.size() + 1, 0);
    std::vector<double> lowest(manholes, std::numeric_limits<double>::infinity());
    std::vector<double> ground(manholes, 0);
    std::vector<bool> newWork(manholes, false);
    for (std::size_t i = 0; i < count; ++i) {
        const QuantitySegment s = segmentAt(i);
        // Existing segments count here too, so this comes before they are skipped: an old pipe may
        // set the bottom of a manhole that a new one joins.
        lowest[s.manholeUp] = std::min(lowest[s.manholeUp], s.invertUp);
        lowest[s.manholeDown] = std::min(lowest[s.manholeDown], s.invertDown);
        ground[s.manholeUp] = s.groundUp;
        ground[s.manholeDown] = s.groundDown;
        // A drop is counted when the segment arriving or the one leaving is new, so this test must
        // also come before existing segments are skipped.
        if ((!s.existing || s.leavingIsNew) && s.hasLeaving && Millimetres(s.drop) >= kDropPipeMillimetres) {
            ++t.dropPipes;
            t.dropHeight += s.drop;
        }
        if (s.existing) continue;
        // A flag rather than a count, so a manhole shared by several new segments is counted once.
        newWork[s.manholeUp] = newWork[s.manholeDown] = true;
        AddTrench(p, s, areaAbove, t);
    }
    // Manholes by their depth to the millimetre, and their depths added up.
    for (std::size_t m = 0; m < manholes; ++m) {
        if (!newWork[m]) continue;
        // A flagged manhole has been touched by a segment, so its lowest invert is no longer the
        // initial infinity.
        ++t.manholes[t.BandOf(ground[m] - lowest[m])];
        t.manholeDepth += ground[m] - lowest[m];
    }
    return RowsOf(t);
}

std::vector<QuantityRow> ComputeQuantities(const Parameters& parameters, const std::vector<SegmentInput>& inputs,
                                           const NetworkDesign& design) {
    const std::size_t count = std::min(inputs.size(), design.results.size());
    // Manholes numbered by name.
    std::unordered_map<std::string_view, std::uint32_t> numbers;
    std::vector<std::uint32_t> up(count), down(count);
    const auto number = [&](std::string_view name) {
        // A name already present keeps its number, as emplace then inserts nothing: segments A–B
        // and B–C give 0, 1 and 1, 2. The keys are views into `inputs`, which must stay unchanged
        // meanwhile.
        return numbers.emplace(name, static_cast<std::uint32_t>(numbers.size())).first->second;
    };
    for (std::size_t i = 0; i < count; ++i) {
        up[i] = number(inputs[i].pvMontante);
        down[i] = number(inputs[i].pvJusante);
    }
    return QuantitiesOf(
        parameters, count, numbers.size(),
        [&](std::size_t i) {
            const SegmentInput& in = inputs[i];
            const SegmentResult& r = design.results[i];
            // A link to a segment past the counted ones is taken as none, which also keeps the
            // lookup of the leaving segment below within bounds.
            const bool hasLeaving = r.next.has_value() && *r.next < count;
            // Filled by position, so the order must follow the fields of QuantitySegment; two
            // neighbouring doubles swapped would still compile.
            return QuantitySegment{r.existente,         in.comprimento,      r.diametro,
                                   in.cotaMontante,     in.cotaJusante,      r.cotaFundoMontante,
                                   r.cotaFundoJusante,  r.degrau,            hasLeaving,
                                   hasLeaving && !design.results[*r.next].existente,
                                   up[i],               down[i]};
        });
}

}  // namespace esgotos::network
