/*
 * Joins a finished design to the plan's coordinates, giving numbered manholes with a point,
 * ground, bottom and largest drop, and builds the text label of a pipe. Placing takes two passes
 * over the segments: the first numbers the manholes and looks up their points, the second gathers
 * elevations from the results. If the plan lacks a manhole, it stops between the two with an error
 * text, and the elevations are then not filled in.
 */
#include "network_gis/design_export.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include "network_table/result_table.h"

namespace esgotos::network_gis {
namespace {

// The manholes the plan lacks, the first five by name.
std::string MissingManholesText(const std::vector<std::string>& missing) {
    std::string message = missing.size() == 1 ? "A planta não tem o PV " : "A planta não tem os PVs ";
    for (std::size_t i = 0; i < missing.size(); ++i) {
        // With 7 missing, five are quoted and the text ends in "e outros 2".
        if (i == 5) {
            message += " e outros " + std::to_string(missing.size() - 5);
            break;
        }
        if (i > 0) message += ", ";
        message += "\"" + missing[i] + "\"";
    }
    return message + ".";
}

}  // namespace

PlacingOutcome PlaceDesign(const DesignForExport& d) {
    PlacingOutcome outcome;
    DesignOnPlan& placed = outcome.placed;
    std::unordered_map<std::string_view, MapPoint> where;
    where.reserve(d.plan.manholes.size());
    // emplace keeps the first entry, so a name repeated in the plan takes its first point.
    for (const ManholePlace& m : d.plan.manholes) where.emplace(m.name, m.at);

    // The keys view the names in d.inputs, not those in placed.manholes, whose strings may move as
    // that vector grows.
    std::unordered_map<std::string_view, std::size_t> index;
    index.reserve(2 * d.inputs.size());
    std::vector<std::string> missing;
    const auto manholeOf = [&](const std::string& name) {
        // The number offered is the next free place in placed.manholes, used only when the name is
        // new. A manhole is therefore appended even when the plan lacks it, or later numbers would
        // no longer match their places.
        const auto [it, added] = index.emplace(name, placed.manholes.size());
        if (added) {
            ExportManhole m;
            m.name = name;
            if (const auto at = where.find(name); at != where.end()) {
                m.at = at->second;
            } else {
                missing.push_back(name);
            }
            placed.manholes.push_back(std::move(m));
        }
        return it->second;
    };
    // Inputs and results are paired by index, so only segments present in both are placed.
    const std::size_t count = std::min(d.inputs.size(), d.design.results.size());
    placed.upstream.reserve(count);
    placed.downstream.reserve(count);
    for (std::size_t s = 0; s < count; ++s) {
        placed.upstream.push_back(manholeOf(d.inputs[s].pvMontante));
        placed.downstream.push_back(manholeOf(d.inputs[s].pvJusante));
    }
    if (!missing.empty()) {
        outcome.error = MissingManholesText(missing);
        return outcome;
    }

    // Ground from either end; the bottom is the lowest invert at the
    // manhole; a drop belongs to the manhole the segment arrives at.
    std::vector<bool> seen(placed.manholes.size(), false), arrived(placed.manholes.size(), false);
    // The ground comes from the first segment end that touches the manhole; later ends can only
    // lower the bottom. Inverts of 98.50 and then 98.20 leave 98.20.
    const auto touch = [&](std::size_t m, double ground, double invert) {
        ExportManhole& manhole = placed.manholes[m];
        if (!seen[m]) {
            manhole.ground = ground;
            manhole.bottom = invert;
            seen[m] = true;
        } else {
            manhole.bottom = std::min(manhole.bottom, invert);
        }
    };
    for (std::size_t s = 0; s < count; ++s) {
        const network::SegmentResult& r = d.design.results[s];
        touch(placed.upstream[s], r.cotaTerrenoMontante, r.cotaFundoMontante);
        touch(placed.downstream[s], r.cotaTerrenoJusante, r.cotaFundoJusante);
        const std::size_t down = placed.downstream[s];
        double& drop = placed.manholes[down].largestDrop;
        // The first arrival sets the drop outright and later ones raise it: 0.10 then 0.45 gives
        // 0.45. A manhole where no segment arrives keeps its initial value.
        drop = arrived[down] ? std::max(drop, r.degrau) : r.degrau;
        arrived[down] = true;
    }
    return outcome;
}

// Parts are set apart by two spaces, with the diameter to 0 decimals, the length to 2 and the
// slope to 5, as in "T1  DN 150  L 40,00  I 0,00500" with a comma separator.
std::string PipeLabel(const network::SegmentInput& input, const network::SegmentResult& result,
                      char decimalSeparator, bool withLength) {
    std::string label = input.trecho + "  DN " + network_table::FormatFixed(result.diametro, 0, decimalSeparator);
    if (withLength) label += "  L " + network_table::FormatFixed(input.comprimento, 2, decimalSeparator);
    label += "  I " + network_table::FormatFixed(result.declividade, 5, decimalSeparator);
    return label;
}

}  // namespace esgotos::network_gis
