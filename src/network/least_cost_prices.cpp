// The unit prices of the least-cost search, by the item names of the
// quantities, and a design's budget total from its unrounded quantities.
#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <unordered_map>

#include "network/least_cost.h"
#include "network/quantities.h"

namespace esgotos::network {
namespace {

// The quantities' row names, as they are written with a decimal comma.
constexpr char kNames = ',';

// Item name → unit price, for every row the design's quantities may have.
std::unordered_map<std::string, double> PricesByItem(const Parameters& p, const UnitCosts& c) {
    std::unordered_map<std::string, double> byItem;
    for (std::size_t k = 0; k < c.diameters.size(); ++k) byItem[PipeItem(c.diameters[k], kNames)] = c.pipe[k];
    const std::vector<double>& bands = p.faixasProfundidade;
    for (std::size_t j = 0; j <= bands.size(); ++j) {
        byItem[BandItem("escavação", bands, j, kNames)] = c.excavation[j];
        byItem[BandItem("escoramento", bands, j, kNames)] = c.shoring[j];
        byItem[BandItem("poço de visita", bands, j, kNames)] = c.manhole[j];
    }
    byItem["reaterro"] = c.backfill;
    byItem["poço de visita, profundidade total"] = c.manholeDepth;
    byItem["tubo de queda"] = c.dropPipe;
    byItem["tubo de queda, altura total"] = c.dropHeight;
    return byItem;
}

}  // namespace

std::optional<double> UnitCosts::PipePrice(double diameterMm) const {
    const auto at = std::lower_bound(diameters.begin(), diameters.end(), diameterMm);
    if (at == diameters.end() || *at != diameterMm) return std::nullopt;
    return pipe[static_cast<std::size_t>(at - diameters.begin())];
}

UnitCostsReading ResolveUnitCosts(const Parameters& p, const std::vector<SegmentInput>& segments,
                                  const PriceTable& prices) {
    std::map<std::string, double> byKey;
    for (const UnitPrice& price : prices) byKey.emplace(PriceKey(price.item), price.price);
    const auto find = [&](const std::string& item) -> std::optional<double> {
        const auto at = byKey.find(PriceKey(item));
        if (at == byKey.end()) return std::nullopt;
        return at->second;
    };
    UnitCostsReading reading;
    UnitCosts c;
    const auto need = [&](const std::string& item) {
        const std::optional<double> price = find(item);
        if (!price) reading.errors.push_back({0, "item", item, "sem preço unitário na tabela de preços"});
        return price.value_or(0);
    };
    // Pipes: every diameter a new segment could take; one without a price
    // is no candidate (the budget could not price it).
    std::vector<double> diameters = p.diametros;
    diameters.push_back(p.diametroMinimo);
    for (const SegmentInput& s : segments) {
        if (s.diametro) diameters.push_back(*s.diametro);
    }
    std::sort(diameters.begin(), diameters.end());
    diameters.erase(std::unique(diameters.begin(), diameters.end()), diameters.end());
    for (const double d : diameters) {
        if (const std::optional<double> price = find(PipeItem(d, kNames))) {
            c.diameters.push_back(d);
            c.pipe.push_back(*price);
        }
    }
    const std::vector<double>& bands = p.faixasProfundidade;
    for (std::size_t j = 0; j <= bands.size(); ++j) c.excavation.push_back(need(BandItem("escavação", bands, j, kNames)));
    for (std::size_t j = 0; j <= bands.size(); ++j) c.shoring.push_back(need(BandItem("escoramento", bands, j, kNames)));
    c.backfill = need("reaterro");
    for (std::size_t j = 0; j <= bands.size(); ++j) c.manhole.push_back(need(BandItem("poço de visita", bands, j, kNames)));
    c.manholeDepth = need("poço de visita, profundidade total");
    c.dropPipe = need("tubo de queda");
    c.dropHeight = need("tubo de queda, altura total");
    if (reading.errors.empty()) reading.costs = std::move(c);
    return reading;
}

double DesignCost(const Parameters& p, const std::vector<SegmentInput>& segments, const NetworkDesign& design,
                  const UnitCosts& costs) {
    const std::unordered_map<std::string, double> byItem = PricesByItem(p, costs);
    double total = 0;
    for (const QuantityRow& row : ComputeQuantities(p, segments, design, kNames)) {
        const auto at = byItem.find(row.item);
        // A row without a price (a diameter the table lacks) costs nothing
        // known: the comparison treats the design as unpriceable.
        if (at == byItem.end()) return std::numeric_limits<double>::infinity();
        total += row.amount * at->second;
    }
    return total;
}

}  // namespace esgotos::network
