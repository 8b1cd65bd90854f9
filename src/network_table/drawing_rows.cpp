#include "network_table/drawing_rows.h"

#include <algorithm>

#include "network_table/checked_input.h"
#include "network_table/segments_reading.h"

namespace esgotos::network_table {
namespace {

// A number from a drawing is written with '.'; in a table that reads ',' it
// is shown as the user types it. Names keep their points.
void UseDecimalSeparator(std::vector<std::string>& row, char separator) {
    if (separator == '.') return;
    for (std::size_t c = 3; c < row.size(); ++c) {
        std::string& cell = row[c];
        if (!cell.empty() && cell.find_first_not_of("0123456789.-+") == std::string::npos) {
            std::replace(cell.begin(), cell.end(), '.', separator);
        }
    }
}

}  // namespace

std::vector<std::vector<std::string>> DrawingTableRows(const Table& table, char decimalSeparator) {
    std::vector<std::vector<std::string>> rows = SegmentRowsOfTable(table);
    for (std::vector<std::string>& row : rows) UseDecimalSeparator(row, decimalSeparator);
    return rows;
}

}  // namespace esgotos::network_table
