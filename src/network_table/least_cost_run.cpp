/*
 * Designs a network for least cost in stages: the grid check, the design by the rules, the unit
 * costs, then the search. A stage that fails hands its errors back at once and the later ones do
 * not run. The rule design is moved into the search, so it cannot be read here afterwards.
 */
#include "network_table/least_cost_run.h"

#include <cmath>

#include "network_table/decimal.h"
#include "network_table/network_design.h"
#include "network_table/result_table.h"

namespace esgotos::network_table {

LeastCostOutcome DesignLeastCost(const network::Parameters& parameters,
                                 const std::vector<network::SegmentInput>& segments, const PriceTable& prices,
                                 const network::SearchControl& control, const network::Links* links) {
    LeastCostOutcome run;
    if (network::GridTooFine(parameters)) {
        run.errors.push_back({0, "passo_otimizacao",
                              FormatFixed(parameters.passoOtimizacao, 6, kDefaultDecimalSeparator),
                              "o passo é pequeno demais para a profundidade máxima (mais de 20000 cotas por "
                              "extremidade de trecho)"});
        return run;
    }
    // Given links skip the topology check; without them DesignNetwork links the segments and
    // checks them itself.
    DesignOutcome rules = links ? DesignNetwork(parameters, segments, *links) : DesignNetwork(parameters, segments);
    if (!rules.design) {
        run.errors = std::move(rules.errors);
        return run;
    }
    UnitCostsReading costs = ResolveUnitCosts(parameters, segments, prices);
    if (!costs.costs) {
        run.errors = std::move(costs.errors);
        return run;
    }
    // Assigning through the base reference fills only the engine's part of the outcome and leaves
    // `errors`, still empty here, alone.
    static_cast<network::LeastCostOutcome&>(run) =
        network::DesignLeastCost(parameters, segments, std::move(*rules.design), *costs.costs, control);
    return run;
}

std::string LeastCostLine(double total, double rulesTotal, char decimalSeparator) {
    std::string line = "orçamento: R$ " + FormatFixed(total, 2, decimalSeparator) + " (regras: R$ " +
                       FormatFixed(rulesTotal, 2, decimalSeparator) + "; ";
    // A rules total of zero would divide by zero, so it counts as no saving. Totals of 110 against
    // 100 by the rules give -10, written "10,0 % mais".
    const double saving = rulesTotal > 0 ? (rulesTotal - total) / rulesTotal * 100 : 0;
    line += FormatFixed(std::fabs(saving), 1, decimalSeparator) + (saving < 0 ? " % mais)" : " % menos)");
    return line;
}

}  // namespace esgotos::network_table
