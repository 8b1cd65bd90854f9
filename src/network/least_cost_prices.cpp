// The unit prices of the least-cost search by item, and a design's budget
// total from its unrounded quantities.
#include <algorithm>
#include <limits>

#include "network/least_cost.h"
#include "network/quantities.h"

namespace esgotos::network {

// Binary search, so the diameters must be ascending. The match is exact, with no nearest size: a
// diameter between two listed ones has no price.
std::optional<double> UnitCosts::PipePrice(double diameterMm) const {
    const auto at = std::lower_bound(diameters.begin(), diameters.end(), diameterMm);
    if (at == diameters.end() || *at != diameterMm) return std::nullopt;
    return pipe[static_cast<std::size_t>(at - diameters.begin())];
}

std::optional<double> UnitCosts::PriceOf(const QuantityItem& item) const {
    const auto band = [&](const std::vector<double>& byBand) -> std::optional<double> {
        // A band past the end of the price list gives no price rather than reading outside it.
        if (item.band >= byBand.size()) return std::nullopt;
        return byBand[item.band];
    };
    switch (item.kind) {
        case QuantityKind::Pipe: return PipePrice(item.diameterMm);
        case QuantityKind::Excavation: return band(excavation);
        case QuantityKind::Shoring: return band(shoring);
        case QuantityKind::Backfill: return backfill;
        case QuantityKind::Manhole: return band(manhole);
        case QuantityKind::ManholeDepth: return manholeDepth;
        case QuantityKind::DropPipe: return dropPipe;
        case QuantityKind::DropHeight: return dropHeight;
    }
    return std::nullopt;
}

// Sorting comes before the removal of duplicates, as unique only merges neighbours. A fixed
// diameter already in the list therefore appears once, and the ascending result suits the lookup
// in PipePrice.
std::vector<double> CandidateDiameters(const Parameters& p, const std::vector<SegmentInput>& segments) {
    std::vector<double> diameters = p.diametros;
    diameters.push_back(p.diametroMinimo);
    for (const SegmentInput& s : segments) {
        if (s.diametro) diameters.push_back(*s.diametro);
    }
    std::sort(diameters.begin(), diameters.end());
    diameters.erase(std::unique(diameters.begin(), diameters.end()), diameters.end());
    return diameters;
}

// Sums amount times price over the quantity rows. One unpriced row makes the total infinite, which
// never compares as less than another total. DesignLeastCost therefore keeps a rule design that
// meets the constraints over an unpriced search result, while a finite search total beats an
// unpriced rule design.
double DesignCost(const Parameters& p, const std::vector<SegmentInput>& segments, const NetworkDesign& design,
                  const UnitCosts& costs) {
    double total = 0;
    for (const QuantityRow& row : ComputeQuantities(p, segments, design)) {
        const std::optional<double> price = costs.PriceOf(row.item);
        // A row without a price (a diameter the table lacks) costs nothing
        // known: the comparison treats the design as unpriceable.
        if (!price) return std::numeric_limits<double>::infinity();
        total += row.amount * *price;
    }
    return total;
}

}  // namespace esgotos::network
