#pragma once
// The engine's topology faults worded as input errors: the cell each one
// points at (row, column, the cell's text) and why.
#include <vector>

#include "network/network.h"
#include "network_table/input_error.h"

namespace esgotos::network_table {

// In row order; the faults of one row in the engine's order.
std::vector<network_table::InputError> TopologyErrors(const std::vector<network::SegmentInput>& segments,
                                                const std::vector<network::TopologyFault>& faults);

// The topology checks alone (repeated names, two segments leaving a manhole,
// differing ground elevations, cycles), worded, in row order. A reader with
// cell errors runs them too, to list everything at once.
std::vector<network_table::InputError> CheckTopology(const std::vector<network::SegmentInput>& segments);

}  // namespace esgotos::network_table
