#pragma once
// A drawing's segment table as rows of the window's table: each cell under
// its column, numbers with the table's decimal separator as a user types
// them. The window's import and the report without a window share it.
#include <string>
#include <vector>

#include "network/network.h"
#include "network_table/segments_reading.h"

namespace esgotos::network_table {

std::vector<std::vector<std::string>> DrawingTableRows(const Table& table, char decimalSeparator);

}  // namespace esgotos::network_table
