#pragma once
// Runs the engine on a network as typed: parameter texts, segment cells and
// the prices in, every input error or the design out, with the result cells
// formatted once for the table, the spreadsheet and the report. No Qt.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "network/least_cost.h"
#include "network/network.h"
#include "network_table/budget_lines.h"
#include "network_table/decimal.h"
#include "network_table/input_error.h"
#include "network_table/prices.h"
#include "network_table/quantity_texts.h"
#include "network_table/table.h"

namespace esgotos::network_table {

struct DesignResults {
    network::Parameters parameters;
    std::vector<network::SegmentInput> inputs;
    network::NetworkDesign design;
    char decimalSeparator = kDefaultDecimalSeparator;
    // Per segment, in the order of ResultColumns().
    std::vector<std::vector<std::string>> cells;
    std::vector<std::vector<bool>> flaggedCells;
    // The project row (0-based) each segment came from.
    std::vector<int> projectRow;
    // What the design asks to be priced, band names with decimalSeparator.
    std::vector<QuantityLine> quantities;
    // The quantities priced by the project's prices (the defaults without).
    BudgetLines budget;
    // By the criterion "menor custo": which design was chosen and both
    // totals, for the status bar; empty by the rules.
    std::string criterion;
};

struct DesignRun {
    std::vector<network_table::InputError> errors;  // parameters first, then rows in order
    std::vector<std::string> warnings;
    std::shared_ptr<const DesignResults> results;  // empty when there are errors or it was cancelled
    bool cancelled = false;  // the least-cost search was stopped by control.cancel
};

// Parameter texts by key, as CheckInput takes them.
using ParameterTexts = std::vector<std::pair<std::string, std::string>>;

// The design of a network through the one checked input, priced by `prices`
// (the default prices without). `control` steers the least-cost search
// (criterion "menor custo").
DesignRun RunDesign(const ParameterTexts& parameterTexts, const Table& table, const std::optional<PriceTable>& prices,
                    char decimalSeparator, const network::SearchControl& control = {});
// Whether the parameters, free of errors, choose "menor custo". Only they
// are read: the cells are checked once, by RunDesign.
bool DesignsByLeastCost(const ParameterTexts& parameterTexts);

// Texts of the figures for the status bar and the report, in this order:
// segments, total length, Txi, Txf, outfalls, flagged segments.
struct FigureText {
    std::string label;
    std::string value;
};
std::vector<FigureText> FigureTexts(const network::NetworkFigures& figures, char decimalSeparator);

}  // namespace esgotos::network_table
