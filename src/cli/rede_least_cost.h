#pragma once
// "esgotos-calc rede --menor-custo": the network designed for the least
// budget total, and the lines that say which design was chosen.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "cli/rede_budget.h"
#include "network/network.h"
#include "network_table/checked_input.h"

namespace esgotos {

struct RedeLeastCost {
    std::optional<network::NetworkDesign> design;  // the design chosen; none after errors
    std::string report;  // for standard error, after the summary
    int status = 0;      // the exit status when there is no design
};
// The price table's errors, or an item it lacks, are reported on `err`:
// the criterion cannot be applied without them, and nothing is designed.
// `input` is free of errors.
RedeLeastCost DesignByLeastCost(const network_table::CheckedInput& input, const RedePrices& prices, char decimal,
                                std::ostream& err);

}  // namespace esgotos
