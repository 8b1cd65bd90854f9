#pragma once
// Headers the window and the report show for the engine's columns, and the
// result columns each flag points at (highlighted in the table and in the
// spreadsheet). Keyed by the engine's column names.
#include <string>
#include <vector>

#include "network/network.h"

namespace esgotos::network_table {

// "Comprimento\n(m)": a short name and the unit on a second line.
std::string InputColumnLabel(const std::string& name);
std::string ResultColumnLabel(const std::string& name);

// Indexes into ResultColumns() shown beside the input columns: all but the
// ones that repeat an input (segment and manhole names, length).
const std::vector<int>& ShownResultColumns();

// Indexes into ResultColumns() of the values a flag is about.
std::vector<int> FlaggedResultColumns(network::Flag flag);

// Index of a result column by name, -1 when absent.
int ResultColumnIndex(const std::string& name);

}  // namespace esgotos::network_table
