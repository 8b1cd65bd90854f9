#pragma once
// The engine's errors on the segment table made from a drawing, told in the
// drawing's terms: the feature instead of the row, the field instead of the
// column.
#include <string>
#include <vector>

#include "network/network.h"
#include "network_table/input_error.h"

namespace esgotos::network_gis {

// Where one row of the table came from.
struct RowOrigin {
    long long feature = 0;
    // For each SegmentColumns() column, the field its cell came from, or
    // "geometria" for a cell made from the drawing itself.
    std::vector<std::string> fields;
};

// Rows as the engine numbers them (header row 1): origins[row - 2]. A
// reference to another row inside the message names its feature; a second
// segment leaving a manhole gets the hint of a line drawn against the flow.
network_table::InputError FeatureError(const network_table::InputError& error, const std::vector<RowOrigin>& origins);

}  // namespace esgotos::network_gis
