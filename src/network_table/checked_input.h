#pragma once
// The one way a network comes in: parameter texts and a table of cells
// checked together, every error at once in row order (parameters, then the
// cells, then the topology), whether the table came from a spreadsheet, a
// project file, the window or a drawing. Also the one mapping of a table's
// header to the segment columns.
#include <string>
#include <utility>
#include <vector>

#include "network/network.h"
#include "network/topology.h"
#include "network_table/input_error.h"
#include "network_table/network_design.h"
#include "network_table/parameter_texts.h"
#include "network_table/segments_reading.h"
#include "network_table/table.h"

namespace esgotos::network_table {

struct CheckedInput {
    network::Parameters parameters;
    std::vector<network::SegmentInput> segments;  // complete only without errors
    std::vector<network_table::InputError> errors;      // in row order; parameter errors (row 0) first
    std::vector<std::string> warnings;
    // How the segments connect, their topology checked: without errors, the
    // design takes them (DesignChecked) instead of checking again.
    network::Links links;
};
CheckedInput CheckInput(const std::vector<std::pair<std::string, std::string>>& parameterTexts, const Table& table,
                        bool commaDecimal);

// The design of an input without errors, on its checked links.
DesignOutcome DesignChecked(const CheckedInput& input);

// The records of a table as rows of the segment columns (SegmentColumns()
// order), each cell under the column its header names, in any order. A
// blank record stays a blank row, so that rows keep the numbers they have
// in the file; blank records after the last one with a cell are dropped.
// `ignored`: the non-blank header names that are no segment column.
std::vector<std::vector<std::string>> SegmentRowsOfTable(const Table& table, std::vector<std::string>* ignored = nullptr);

}  // namespace esgotos::network_table
