// The least-cost design: the rule design, the search, and the cheaper of the
// two among those that meet every constraint.
#include "network/least_cost.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace esgotos::network {
namespace {

// More inverts than this at one end make a search no machine ends.
constexpr double kMaxGridValues = 20000;

}  // namespace

LeastCostOutcome DesignLeastCost(const Parameters& parameters, const std::vector<SegmentInput>& segments,
                                 const PriceTable& prices, const SearchControl& control) {
    LeastCostOutcome outcome;
    if (parameters.profundidadeMaxima / parameters.passoOtimizacao > kMaxGridValues) {
        outcome.errors.push_back({0, "passo_otimizacao", FormatFixed(parameters.passoOtimizacao, 6, ','),
                                  "o passo é pequeno demais para a profundidade máxima (mais de 20000 cotas por "
                                  "extremidade de trecho)"});
        return outcome;
    }
    DesignOutcome rules = DesignNetwork(parameters, segments);
    if (!rules.design) {
        outcome.errors = std::move(rules.errors);
        return outcome;
    }
    UnitCostsReading costs = ResolveUnitCosts(parameters, segments, prices);
    if (!costs.costs) {
        outcome.errors = std::move(costs.errors);
        return outcome;
    }
    outcome.rulesMeetConstraints = MeetsConstraints(parameters, *rules.design);
    outcome.rulesTotal = DesignCost(parameters, segments, *rules.design, *costs.costs);

    const SearchResult search = SearchLeastCost(parameters, segments, *rules.design, *costs.costs, control);
    outcome.cancelled = search.cancelled;
    outcome.states = search.entries;
    outcome.thinned = search.thinned;
    if (std::getenv("LC_CELLS")) std::fprintf(stderr, "cells %zu entries %zu\n", search.cells, search.entries);
    if (search.cancelled) return outcome;
    if (search.found) {
        NetworkDesign laid = ExpandDesign(parameters, segments, *rules.design, search.laid);
        const double total = DesignCost(parameters, segments, laid, *costs.costs);
        outcome.searchFound = MeetsConstraints(parameters, laid);
        if (outcome.searchFound && (!outcome.rulesMeetConstraints || total < outcome.rulesTotal)) {
            outcome.leastCostChosen = true;
            outcome.total = total;
            outcome.design = std::move(laid);
            return outcome;
        }
    }
    outcome.total = outcome.rulesTotal;
    outcome.design = std::move(*rules.design);
    return outcome;
}

std::string LeastCostLine(double total, double rulesTotal, char decimalSeparator) {
    std::string line = "orçamento: R$ " + FormatFixed(total, 2, decimalSeparator) + " (regras: R$ " +
                       FormatFixed(rulesTotal, 2, decimalSeparator) + "; ";
    const double saving = rulesTotal > 0 ? (rulesTotal - total) / rulesTotal * 100 : 0;
    line += FormatFixed(std::fabs(saving), 1, decimalSeparator) + (saving < 0 ? " % mais)" : " % menos)");
    return line;
}

}  // namespace esgotos::network
