/*
 * Designs a checked network for the least cost, designs it again by the rules, and reports in
 * Portuguese which design was kept and what the budgets come to. Unusable prices or a search
 * without a design end the run early, with messages on `err`, no design and the input-error
 * status. Both designs are priced by WrittenTotal, so the totals in the report are comparable.
 */
#include "cli/rede_least_cost.h"

#include <ostream>

#include "cli/rede_command.h"
#include "network_table/input_error.h"
#include "network_table/least_cost_run.h"
#include "network_table/quantity_texts.h"
#include "network_table/result_table.h"

namespace esgotos {
namespace {

// The budget total as the budget writes it (rows rounded, then added).
double WrittenTotal(const network::Parameters& p, const std::vector<network::SegmentInput>& segments,
                    const network::NetworkDesign& design, const network_table::PriceTable& prices, char decimal) {
    const network_table::BudgetOutcome budget =
        network_table::PriceQuantities(network_table::ComputeQuantityLines(p, segments, design, decimal), prices);
    // A design that could not be priced gives 0 instead of a total.
    return budget.budget ? budget.budget->total : 0;
}

void ListErrors(std::ostream& err, const std::vector<network_table::InputError>& errors) {
    for (const network_table::InputError& e : errors) err << network_table::ErrorText(e) << '\n';
    err << "esgotos-calc: " << errors.size() << (errors.size() == 1 ? " erro" : " erros")
        << "; a rede não foi dimensionada pelo menor custo.\n";
}

}  // namespace

RedeLeastCost DesignByLeastCost(const network_table::CheckedInput& input, const RedePrices& prices, char decimal,
                                std::ostream& err) {
    const network::Parameters& parameters = input.parameters;
    const std::vector<network::SegmentInput>& segments = input.segments;
    RedeLeastCost run;
    // The failure status is set first, so each early return below carries it; only the last steps
    // replace it.
    run.status = kRedeInputErrors;
    if (!prices.problem.empty()) {
        err << "esgotos-calc: " << prices.problem << "; a rede não foi dimensionada pelo menor custo.\n";
        return run;
    }
    if (!prices.errors.empty()) {
        ListErrors(err, prices.errors);
        return run;
    }
    network_table::LeastCostOutcome outcome =
        network_table::DesignLeastCost(parameters, segments, prices.prices, {}, &input.links);
    if (!outcome.design) {
        ListErrors(err, outcome.errors);
        return run;
    }
    // Both totals as the budgets write them.
    const network_table::DesignOutcome rules = network_table::DesignChecked(input);
    // `rules.design` is read without a test, which relies on the caller passing an input free of
    // errors.
    const double rulesTotal = WrittenTotal(parameters, segments, *rules.design, prices.prices, decimal);
    const double total = WrittenTotal(parameters, segments, *outcome.design, prices.prices, decimal);
    // Without a design on the grid the rules' design stands and only its total is shown. Otherwise
    // both totals are shown, even when the rules win.
    if (!outcome.searchFound) {
        run.report = "dimensionamento: regras (nenhum projeto na grade de cotas atende às restrições)\n"
                     "orçamento: R$ " + network_table::FormatFixed(rulesTotal, 2, decimal) + " (regras)\n";
    } else {
        run.report = std::string("dimensionamento: ") +
                     (outcome.leastCostChosen ? "menor custo\n" : "regras (nenhum projeto na grade custa menos)\n") +
                     network_table::LeastCostLine(total, rulesTotal, decimal) + '\n';
    }
    // Moved only now because the total above is still computed from it.
    run.design = std::move(outcome.design);
    run.status = kRedeDesigned;
    return run;
}

}  // namespace esgotos
