#include "network_table/design_run.h"

#include "network/budget.h"
#include "network/checked_input.h"
#include "network/least_cost.h"
#include "network_table/column_labels.h"

namespace esgotos::network_table {
namespace {

struct LeastCost {
    std::vector<network::InputError> errors;
    std::optional<network::NetworkDesign> design;
    std::string line;
    bool cancelled = false;
};

// The budget total as the budget writes it.
double WrittenTotal(const network::Parameters& p, const std::vector<network::SegmentInput>& segments,
                    const network::NetworkDesign& design, const network::PriceTable& prices) {
    const network::BudgetOutcome budget =
        network::PriceQuantities(network::ComputeQuantities(p, segments, design, ','), prices);
    return budget.budget ? budget.budget->total : 0;
}

// The least-cost design at the project's prices, and the line that says
// which design was chosen and both totals.
LeastCost DesignByLeastCost(const network::Parameters& p, const std::vector<network::SegmentInput>& segments,
                            const network::PriceTable& prices, char decimalSeparator,
                            const network::SearchControl& control) {
    network::LeastCostOutcome outcome = network::DesignLeastCost(p, segments, prices, control);
    LeastCost chosen{std::move(outcome.errors), std::move(outcome.design), {}, outcome.cancelled};
    if (!chosen.design) return chosen;
    const double rules = WrittenTotal(p, segments, *network::DesignNetwork(p, segments).design, prices);
    chosen.line = !outcome.searchFound
                      ? "Menor custo: nenhum projeto na grade de cotas atende às restrições; valem as regras."
                      : std::string(outcome.leastCostChosen ? "Menor custo, " : "Regras (nada mais barato na grade), ") +
                            network::LeastCostLine(WrittenTotal(p, segments, *chosen.design, prices), rules,
                                                   decimalSeparator);
    return chosen;
}

}  // namespace

bool DesignsByLeastCost(const network_project::Project& project) {
    const network::CheckedInput input = network::CheckInput(network_project::ParameterTexts(project),
                                                            network_project::ProjectTable(project), true);
    return input.errors.empty() && input.parameters.menorCusto;
}

DesignRun RunDesign(const network_project::Project& project, char decimalSeparator,
                    const network::SearchControl& control) {
    DesignRun run;
    network::CheckedInput input = network::CheckInput(network_project::ParameterTexts(project),
                                                      network_project::ProjectTable(project), true);
    run.warnings = std::move(input.warnings);
    run.errors = std::move(input.errors);
    if (!run.errors.empty()) return run;
    auto results = std::make_shared<DesignResults>();
    network::DesignOutcome outcome;
    if (input.parameters.menorCusto) {
        LeastCost chosen = DesignByLeastCost(input.parameters, input.segments,
                                             project.prices ? *project.prices : network::DefaultPrices(','),
                                             decimalSeparator, control);
        run.cancelled = chosen.cancelled;
        if (run.cancelled) return run;
        outcome.errors = std::move(chosen.errors);
        outcome.design = std::move(chosen.design);
        results->criterion = std::move(chosen.line);
    } else {
        outcome = network::DesignNetwork(input.parameters, input.segments);
    }
    run.errors = std::move(outcome.errors);
    if (!run.errors.empty() || !outcome.design) return run;

    results->parameters = std::move(input.parameters);
    results->inputs = std::move(input.segments);
    results->design = std::move(*outcome.design);
    results->decimalSeparator = decimalSeparator;
    const std::size_t count = results->inputs.size();
    const std::size_t columns = network::ResultColumns().size();
    results->cells.reserve(count);
    results->flaggedCells.reserve(count);
    results->projectRow.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const auto& result = results->design.results[i];
        results->cells.push_back(network::ResultCells(results->inputs[i], result, decimalSeparator));
        std::vector<bool> flagged(columns, false);
        for (const network::Flag flag : result.flags) {
            for (const int column : FlaggedResultColumns(flag)) flagged[static_cast<std::size_t>(column)] = true;
        }
        results->flaggedCells.push_back(std::move(flagged));
        results->projectRow.push_back(results->inputs[i].row - 2);
    }
    results->quantities =
        network::ComputeQuantities(results->parameters, results->inputs, results->design, decimalSeparator);
    results->budget = PriceLines(results->quantities,
                                 project.prices ? *project.prices : network::DefaultPrices(decimalSeparator),
                                 !project.prices);
    run.results = std::move(results);
    return run;
}

std::vector<FigureText> FigureTexts(const network::NetworkFigures& figures, char decimalSeparator) {
    return {
        {"Trechos", std::to_string(figures.segments)},
        {"Extensão total", network::FormatFixed(figures.totalLength, 2, decimalSeparator) + " m"},
        {"Txi", network::FormatFixed(figures.txi, 6, decimalSeparator) + " L/(s·m)"},
        {"Txf", network::FormatFixed(figures.txf, 6, decimalSeparator) + " L/(s·m)"},
        {"Exutórios", std::to_string(figures.outfalls)},
        {"Trechos com alertas", std::to_string(figures.flagged)},
    };
}

}  // namespace esgotos::network_table
