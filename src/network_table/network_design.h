#pragma once
// The design of a network with its topology faults worded (topology_errors.h):
// every error at once, or the design.
#include <optional>
#include <vector>

#include "network/network.h"
#include "network/topology.h"
#include "network_table/input_error.h"

namespace esgotos::network_table {

struct DesignOutcome {
    std::vector<network_table::InputError> errors;  // topology errors in row order: nothing is designed
    std::optional<network::NetworkDesign> design;
};
// Checks the topology first; designs only without errors.
DesignOutcome DesignNetwork(const network::Parameters& parameters, const std::vector<network::SegmentInput>& segments);
// The design of segments whose links have passed the check (CheckInput's).
DesignOutcome DesignNetwork(const network::Parameters& parameters, const std::vector<network::SegmentInput>& segments,
                            const network::Links& checked);

}  // namespace esgotos::network_table
