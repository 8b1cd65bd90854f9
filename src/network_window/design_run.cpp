/*
 * Runs a design from a project and gathers its results as cells, flags and quantities. RunDesign
 * checks the input, designs the network, then fills DesignResults with vectors that share one
 * index: entry i of inputs, design.results, cells, flaggedCells and projectRow is the same
 * segment. On errors in either step it returns them without results; the warnings of the check are
 * kept in both cases.
 */
#include "network_window/design_run.h"

#include "network/checked_input.h"
#include "network_window/column_labels.h"

namespace esgotos::network_window {

DesignRun RunDesign(const network_project::Project& project, char decimalSeparator) {
    DesignRun run;
    network::CheckedInput input = network::CheckInput(network_project::ParameterTexts(project),
                                                      network_project::ProjectTable(project), true);
    run.warnings = std::move(input.warnings);
    run.errors = std::move(input.errors);
    if (!run.errors.empty()) return run;
    network::DesignOutcome outcome = network::DesignNetwork(input.parameters, input.segments);
    run.errors = std::move(outcome.errors);
    if (!run.errors.empty() || !outcome.design) return run;

    auto results = std::make_shared<DesignResults>();
    // The moves take the contents out of input and outcome, so the code below reads from results
    // alone.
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
        // One flag can mark several columns, and several flags the same one; a column is marked
        // once any of them names it.
        for (const network::Flag flag : result.flags) {
            for (const int column : FlaggedResultColumns(flag)) flagged[static_cast<std::size_t>(column)] = true;
        }
        results->flaggedCells.push_back(std::move(flagged));
        // Row numbers start at 2 for the first record below the header, so row 7 is project row 5.
        results->projectRow.push_back(results->inputs[i].row - 2);
    }
    results->quantities =
        network::ComputeQuantities(results->parameters, results->inputs, results->design, decimalSeparator);
    run.results = std::move(results);
    return run;
}

// Counts are plain integers; only the measured figures take the decimal separator.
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

}  // namespace esgotos::network_window
