#pragma once
// The least-cost design from a table of prices by name: the grid checked,
// the rule design, the prices resolved by item (their errors told), then the
// engine's search; and the line that gives both totals.
#include <optional>
#include <string>
#include <vector>

#include "network/least_cost.h"
#include "network/network.h"
#include "network/topology.h"
#include "network_table/input_error.h"
#include "network_table/prices.h"

namespace esgotos::network_table {

struct LeastCostOutcome : network::LeastCostOutcome {
    std::vector<network_table::InputError> errors;  // input or price errors: nothing designed
};
// `links`: the segments' links with their topology checked (CheckedInput),
// or none to check it here.
LeastCostOutcome DesignLeastCost(const network::Parameters& parameters,
                                 const std::vector<network::SegmentInput>& segments, const PriceTable& prices,
                                 const network::SearchControl& control = {}, const network::Links* links = nullptr);

// "orçamento: R$ 98197,10 (regras: R$ 111347,06; 11,8 % menos)", totals as
// the budget writes them.
std::string LeastCostLine(double total, double rulesTotal, char decimalSeparator);

}  // namespace esgotos::network_table
