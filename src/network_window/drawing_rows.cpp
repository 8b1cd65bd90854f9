#include "network_window/drawing_rows.h"

#include <algorithm>

namespace esgotos::network_window {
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

std::vector<std::vector<std::string>> DrawingTableRows(const network::Table& table, char decimalSeparator) {
    std::vector<int> target;
    for (const std::string& name : table.header) target.push_back(network::SegmentColumnOfHeader(name));
    std::vector<std::vector<std::string>> rows;
    rows.reserve(table.records.size());
    for (const auto& record : table.records) {
        std::vector<std::string> row(network::SegmentColumns().size());
        for (std::size_t c = 0; c < record.size() && c < target.size(); ++c) {
            if (target[c] >= 0) row[static_cast<std::size_t>(target[c])] = record[c];
        }
        UseDecimalSeparator(row, decimalSeparator);
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace esgotos::network_window
