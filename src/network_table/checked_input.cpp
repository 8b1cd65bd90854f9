/*
 * Reads the parameter texts and the segment table into one checked input, with the errors of both
 * readings and of the topology gathered in a single list, and passes that input on to the design.
 * It also lays a table's records out in the order of the segment columns.
 */
#include "network_table/checked_input.h"

#include "network_table/input_error.h"
#include "network_table/number_text.h"
#include "network_table/topology_errors.h"

namespace esgotos::network_table {

CheckedInput CheckInput(const std::vector<std::pair<std::string, std::string>>& parameterTexts, const Table& table,
                        bool commaDecimal) {
    CheckedInput input;
    ParametersReading parameters = ReadParameters(parameterTexts);
    SegmentsReading segments = ReadSegments(table, commaDecimal);
    input.parameters = std::move(parameters.parameters);
    input.errors = std::move(parameters.errors);
    input.errors.insert(input.errors.end(), segments.errors.begin(), segments.errors.end());
    // The rows that could be read are checked for topology too, so that one
    // reading lists every error.
    input.links = network::LinkSegments(segments.segments);
    const std::vector<network_table::InputError> topology =
        TopologyErrors(segments.segments, network::FindTopologyFaults(segments.segments, input.links));
    input.errors.insert(input.errors.end(), topology.begin(), topology.end());
    network_table::SortByRow(input.errors);
    // Moved only now, because the linking and the topology check above still read these segments.
    input.segments = std::move(segments.segments);
    input.warnings = std::move(segments.warnings);
    return input;
}

// Does not look at input.errors, so the caller has to check them before designing.
DesignOutcome DesignChecked(const CheckedInput& input) {
    return DesignNetwork(input.parameters, input.segments, input.links);
}

std::vector<std::vector<std::string>> SegmentRowsOfTable(const Table& table, std::vector<std::string>* ignored) {
    // target[c] is the segment column for the table's column c, negative when the header is not a
    // known one.
    std::vector<int> target;
    for (const std::string& name : table.header) {
        const int column = SegmentColumnOfHeader(name);
        target.push_back(column);
        if (column < 0 && ignored && !TrimBlanks(name).empty()) ignored->push_back(name);
    }
    std::vector<std::vector<std::string>> rows;
    std::size_t filled = 0;  // rows up to the last one with a cell
    for (const auto& record : table.records) {
        // Each row has the full width: a short record leaves its last cells empty, and cells
        // beyond the header are dropped.
        std::vector<std::string> row(SegmentColumns().size());
        bool blank = true;
        for (std::size_t c = 0; c < record.size() && c < target.size(); ++c) {
            if (target[c] < 0) continue;
            row[static_cast<std::size_t>(target[c])] = record[c];
            blank = blank && TrimBlanks(record[c]).empty();
        }
        rows.push_back(std::move(row));
        // Only trailing blank rows are cut: with records filled, blank, filled, blank, `filled`
        // ends at 3 and the blank one in the middle stays.
        if (!blank) filled = rows.size();
    }
    rows.resize(filled);
    return rows;
}

}  // namespace esgotos::network_table
