#pragma once
// Blocks of cells as spreadsheets put them on the clipboard: tab-separated
// cells, one line per row, a cell with a tab, a line break or a quote
// enclosed in quotes (a quote inside doubled). No Qt.
#include <string>
#include <string_view>
#include <vector>

namespace esgotos::network_table {

using CellBlock = std::vector<std::vector<std::string>>;

std::string WriteCellBlock(const CellBlock& block);
// A final line break ends the last row; it does not add an empty one.
CellBlock ReadCellBlock(std::string_view text);

}  // namespace esgotos::network_table
