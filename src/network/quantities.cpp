#include "network/quantities.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <numbers>
#include <string_view>
#include <unordered_map>

#include "network/csv_cell.h"
#include "network/number_format.h"
#include "network/quantities_core.h"

namespace esgotos::network {
namespace {

// A drop this high or higher, to the millimetre, needs a drop pipe.
constexpr std::int64_t kDropPipeMillimetres = 500;

}  // namespace

// The text of a number with at least `least` and at most `most` decimals,
// no trailing zeros beyond the least.
std::string ShortestNumber(double value, int least, int most, char decimalSeparator) {
    std::string text = FormatFixed(value, most, decimalSeparator);
    if (most == 0) return text;
    const std::size_t separator = text.find(decimalSeparator);
    std::size_t keep = text.size();
    while (keep > separator + 1 + static_cast<std::size_t>(least) && text[keep - 1] == '0') --keep;
    if (keep == separator + 1) --keep;  // no decimals left: no separator either
    text.resize(keep);
    return text;
}

std::string PipeItem(double diameterMm, char decimalSeparator) {
    return "tubo DN " + ShortestNumber(diameterMm, 0, 6, decimalSeparator);
}

std::string BandItem(std::string_view what, const std::vector<double>& bands, std::size_t band,
                     char decimalSeparator) {
    const double from = band == 0 ? 0.0 : bands[band - 1];
    const std::string start = ShortestNumber(from, 1, 3, decimalSeparator);
    if (band == bands.size()) return std::string(what) + " acima de " + start + " m";
    return std::string(what) + " " + start + " a " + ShortestNumber(bands[band], 1, 3, decimalSeparator) + " m";
}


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
    for (std::size_t j = 0; j < bandCount; ++j) t.volume[j] += width * (areaAbove[j] - areaAbove[j + 1]);
    const double meanDepth = (depthUp + depthDown) / 2;
    if (Millimetres(meanDepth) >= Millimetres(p.profundidadeEscoramento)) {
        t.shoring[t.BandOf(meanDepth)] += 2 * s.length * meanDepth;
    }
    t.backfill += width * s.length * meanDepth - std::numbers::pi * diameter * diameter / 4 * s.length;
}

std::vector<QuantityRow> RowsOf(const Totals& t, const std::vector<double>& bands, char decimalSeparator) {
    std::vector<QuantityRow> rows;
    for (const auto& [diameter, length] : t.pipeLength) {
        rows.push_back({PipeItem(diameter, decimalSeparator), "m", length, 2});
    }
    const auto bandName = [&](const char* what, std::size_t j) { return BandItem(what, bands, j, decimalSeparator); };
    const std::size_t bandCount = t.from.size();
    for (std::size_t j = 0; j < bandCount; ++j) rows.push_back({bandName("escavação", j), "m³", t.volume[j], 2});
    for (std::size_t j = 0; j < bandCount; ++j) rows.push_back({bandName("escoramento", j), "m²", t.shoring[j], 2});
    rows.push_back({"reaterro", "m³", t.backfill, 2});
    for (std::size_t j = 0; j < bandCount; ++j) {
        rows.push_back({bandName("poço de visita", j), "un", static_cast<double>(t.manholes[j]), 0});
    }
    rows.push_back({"poço de visita, profundidade total", "m", t.manholeDepth, 2});
    rows.push_back({"tubo de queda", "un", static_cast<double>(t.dropPipes), 0});
    rows.push_back({"tubo de queda, altura total", "m", t.dropHeight, 2});
    return rows;
}

}  // namespace

std::vector<QuantityRow> QuantitiesOf(const Parameters& p, std::size_t count, std::size_t manholes,
                                      const std::function<QuantitySegment(std::size_t)>& segmentAt,
                                      char decimalSeparator) {
    Totals t(p.faixasProfundidade);
    std::vector<double> areaAbove(t.from.size() + 1, 0);
    std::vector<double> lowest(manholes, std::numeric_limits<double>::infinity());
    std::vector<double> ground(manholes, 0);
    std::vector<bool> newWork(manholes, false);
    for (std::size_t i = 0; i < count; ++i) {
        const QuantitySegment s = segmentAt(i);
        lowest[s.manholeUp] = std::min(lowest[s.manholeUp], s.invertUp);
        lowest[s.manholeDown] = std::min(lowest[s.manholeDown], s.invertDown);
        ground[s.manholeUp] = s.groundUp;
        ground[s.manholeDown] = s.groundDown;
        if ((!s.existing || s.leavingIsNew) && s.hasLeaving && Millimetres(s.drop) >= kDropPipeMillimetres) {
            ++t.dropPipes;
            t.dropHeight += s.drop;
        }
        if (s.existing) continue;
        newWork[s.manholeUp] = newWork[s.manholeDown] = true;
        AddTrench(p, s, areaAbove, t);
    }
    // Manholes by their depth to the millimetre, and their depths added up.
    for (std::size_t m = 0; m < manholes; ++m) {
        if (!newWork[m]) continue;
        ++t.manholes[t.BandOf(ground[m] - lowest[m])];
        t.manholeDepth += ground[m] - lowest[m];
    }
    return RowsOf(t, p.faixasProfundidade, decimalSeparator);
}

std::vector<QuantityRow> ComputeQuantities(const Parameters& parameters, const std::vector<SegmentInput>& inputs,
                                           const NetworkDesign& design, char decimalSeparator) {
    const std::size_t count = std::min(inputs.size(), design.results.size());
    // Manholes numbered by name.
    std::unordered_map<std::string_view, std::uint32_t> numbers;
    std::vector<std::uint32_t> up(count), down(count);
    const auto number = [&](std::string_view name) {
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
            const bool hasLeaving = r.next.has_value() && *r.next < count;
            return QuantitySegment{r.existente,         in.comprimento,      r.diametro,
                                   in.cotaMontante,     in.cotaJusante,      r.cotaFundoMontante,
                                   r.cotaFundoJusante,  r.degrau,            hasLeaving,
                                   hasLeaving && !design.results[*r.next].existente,
                                   up[i],               down[i]};
        },
        decimalSeparator);
}

std::string WriteQuantitiesCsv(const std::vector<QuantityRow>& rows, char decimalSeparator) {
    const char delimiter = decimalSeparator == ',' ? ';' : ',';
    std::string out;
    for (const char* name : {"item", "unidade", "quantidade"}) {
        if (!out.empty()) out += delimiter;
        out += name;
    }
    out += '\n';
    for (const QuantityRow& row : rows) {
        AppendCsvCell(out, row.item, delimiter);
        out += delimiter;
        AppendCsvCell(out, row.unit, delimiter);
        out += delimiter;
        AppendFixed(out, row.amount, row.decimals, decimalSeparator);
        out += '\n';
    }
    return out;
}

}  // namespace esgotos::network
