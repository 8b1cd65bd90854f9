// The least-cost design: the rule design, the search, and the cheaper of the
// two among those that meet every constraint.
#include "network/least_cost.h"

#include <cmath>
#include <limits>

namespace esgotos::network {
namespace {

// More inverts than this at one end make a search no machine ends.
constexpr double kMaxGridValues = 20000;

}  // namespace

bool GridTooFine(const Parameters& parameters) {
    return parameters.profundidadeMaxima / parameters.passoOtimizacao > kMaxGridValues;
}

LeastCostOutcome DesignLeastCost(const Parameters& parameters, const std::vector<SegmentInput>& segments,
                                 NetworkDesign rules, const UnitCosts& costs, const SearchControl& control) {
    LeastCostOutcome outcome;
    outcome.rulesMeetConstraints = MeetsConstraints(parameters, rules);
    outcome.rulesTotal = DesignCost(parameters, segments, rules, costs);

    const SearchResult search = SearchLeastCost(parameters, segments, rules, costs, control);
    outcome.cancelled = search.cancelled;
    outcome.states = search.entries;
    outcome.thinned = search.thinned;
    if (search.cancelled) return outcome;
    if (search.found) {
        NetworkDesign laid = ExpandDesign(parameters, segments, rules, search.laid);
        const double total = DesignCost(parameters, segments, laid, costs);
        outcome.searchFound = MeetsConstraints(parameters, laid);
        if (outcome.searchFound && (!outcome.rulesMeetConstraints || total < outcome.rulesTotal)) {
            outcome.leastCostChosen = true;
            outcome.total = total;
            outcome.design = std::move(laid);
            return outcome;
        }
    }
    outcome.total = outcome.rulesTotal;
    outcome.design = std::move(rules);
    return outcome;
}

}  // namespace esgotos::network
