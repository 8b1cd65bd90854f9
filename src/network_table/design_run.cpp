/*
 * Takes one design from raw texts to the cells, flags, quantities and budget shown for it. The
 * input is checked first, then designed by the rules or by the least-cost search, as its
 * parameters say. Errors and cancellation return early, so run.results is set only when the whole
 * path has succeeded. The checked input serves both kinds of design and is moved into the results
 * once neither needs it.
 */
#include "network_table/design_run.h"

#include "network_table/budget.h"
#include "network_table/checked_input.h"
#include "network_table/column_labels.h"
#include "network_table/input_error.h"
#include "network_table/least_cost_run.h"
#include "network_table/parameter_texts.h"
#include "network_table/result_table.h"

namespace esgotos::network_table {
namespace {

// The line stays empty when there is no design, whether the search was cancelled or ended in
// errors.
struct LeastCost {
    std::vector<network_table::InputError> errors;
    std::optional<network::NetworkDesign> design;
    std::string line;
    bool cancelled = false;
};

// The budget total as the budget writes it.
double WrittenTotal(const network::Parameters& p, const std::vector<network::SegmentInput>& segments,
                    const network::NetworkDesign& design, const PriceTable& prices) {
    // Both totals being compared pass through here with the same separator and prices, so they
    // differ only by the design.
    const BudgetOutcome budget =
        PriceQuantities(ComputeQuantityLines(p, segments, design, kDefaultDecimalSeparator), prices);
    return budget.budget ? budget.budget->total : 0;
}

// The least-cost design at the project's prices, and the line that says
// which design was chosen and both totals.
LeastCost DesignByLeastCost(const CheckedInput& input, const PriceTable& prices, char decimalSeparator,
                            const network::SearchControl& control) {
    const network::Parameters& p = input.parameters;
    const std::vector<network::SegmentInput>& segments = input.segments;
    LeastCostOutcome outcome = DesignLeastCost(p, segments, prices, control, &input.links);
    // Only the errors and the design are moved out; searchFound and leastCostChosen are still read
    // from outcome below.
    LeastCost chosen{std::move(outcome.errors), std::move(outcome.design), {}, outcome.cancelled};
    if (!chosen.design) return chosen;
    // The design by the rules is made here just to be priced, as the reference total for the line.
    const double rules = WrittenTotal(p, segments, *DesignChecked(input).design, prices);
    // Three cases: no design found on the grid, so the rules stand and no totals are given; a
    // cheaper design chosen; or the rules kept because nothing on the grid cost less. The last two
    // show both totals.
    chosen.line = !outcome.searchFound
                      ? "Menor custo: nenhum projeto na grade de cotas atende às restrições; valem as regras."
                      : std::string(outcome.leastCostChosen ? "Menor custo, " : "Regras (nada mais barato na grade), ") +
                            LeastCostLine(WrittenTotal(p, segments, *chosen.design, prices), rules,
                                                   decimalSeparator);
    return chosen;
}

}  // namespace

bool DesignsByLeastCost(const ParameterTexts& parameterTexts) {
    // Parameters with errors answer false, even if the least-cost option itself could be read.
    const ParametersReading reading = ReadParameters(parameterTexts);
    return reading.errors.empty() && reading.parameters.menorCusto;
}

DesignRun RunDesign(const ParameterTexts& parameterTexts, const Table& table, const std::optional<PriceTable>& prices,
                    char decimalSeparator, const network::SearchControl& control) {
    DesignRun run;
    // The cells are read with a decimal comma whatever decimalSeparator is; that argument only
    // shapes the texts produced.
    CheckedInput input = CheckInput(parameterTexts, table, true);
    run.warnings = std::move(input.warnings);
    run.errors = std::move(input.errors);
    if (!run.errors.empty()) return run;
    auto results = std::make_shared<DesignResults>();
    DesignOutcome outcome;
    if (input.parameters.menorCusto) {
        LeastCost chosen = DesignByLeastCost(input, prices ? *prices : DefaultPrices(), decimalSeparator, control);
        run.cancelled = chosen.cancelled;
        // Leaves before the missing design is looked at, so a cancelled run carries the warnings
        // and the cancelled mark but no results.
        if (run.cancelled) return run;
        outcome.errors = std::move(chosen.errors);
        outcome.design = std::move(chosen.design);
        results->criterion = std::move(chosen.line);
    } else {
        outcome = DesignChecked(input);
    }
    run.errors = std::move(outcome.errors);
    if (!run.errors.empty() || !outcome.design) return run;

    // Moved only now because both design paths read the parameters and segments from input; from
    // here on they must be read from results.
    results->parameters = std::move(input.parameters);
    results->inputs = std::move(input.segments);
    results->design = std::move(*outcome.design);
    results->decimalSeparator = decimalSeparator;
    const std::size_t count = results->inputs.size();
    const std::size_t columns = ResultColumns().size();
    results->cells.reserve(count);
    results->flaggedCells.reserve(count);
    results->projectRow.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const auto& result = results->design.results[i];
        results->cells.push_back(ResultCells(results->inputs[i], result, decimalSeparator));
        // One mark per result column. Flags that share a column, such as situacao, set the same
        // mark again without harm.
        std::vector<bool> flagged(columns, false);
        for (const network::Flag flag : result.flags) {
            for (const int column : FlaggedResultColumns(flag)) flagged[static_cast<std::size_t>(column)] = true;
        }
        results->flaggedCells.push_back(std::move(flagged));
        // Row 1 is the header, so a segment from row 2 belongs to project row 0. With a blank row
        // 3, the next segment, from row 4, has index 1 here but project row 2.
        results->projectRow.push_back(results->inputs[i].row - 2);
    }
    results->quantities =
        ComputeQuantityLines(results->parameters, results->inputs, results->design, decimalSeparator);
    // Prices the lines just computed, so it must follow them. The last argument is true exactly
    // when no price table was given and the default prices stand in.
    results->budget =
        PriceLines(results->quantities, prices ? *prices : DefaultPrices(decimalSeparator), !prices);
    run.results = std::move(results);
    return run;
}

// The rates per metre take six decimals because they can be very small: 0.0015 would read as 0,00
// with the two decimals used for the length.
std::vector<FigureText> FigureTexts(const network::NetworkFigures& figures, char decimalSeparator) {
    return {
        {"Trechos", std::to_string(figures.segments)},
        {"Extensão total", FormatFixed(figures.totalLength, 2, decimalSeparator) + " m"},
        {"Txi", FormatFixed(figures.txi, 6, decimalSeparator) + " L/(s·m)"},
        {"Txf", FormatFixed(figures.txf, 6, decimalSeparator) + " L/(s·m)"},
        {"Exutórios", std::to_string(figures.outfalls)},
        {"Trechos com alertas", std::to_string(figures.flagged)},
    };
}

}  // namespace esgotos::network_table
