/*
 * Looks up one value of a read drawing's table by row index and column name, as text or as a
 * number, and throws when the column or the row does not exist.
 */
#pragma once
// A cell of a drawing's segment table by its column name.
#include <algorithm>
#include <stdexcept>
#include <string>

#include "network_gis/drawing_reader.h"

namespace esgotos::network_gis {

inline std::string Cell(const DrawingReading& reading, std::size_t row, const std::string& column) {
    const auto& header = reading.table.header;
    const auto at = std::find(header.begin(), header.end(), column);
    if (at == header.end()) throw std::out_of_range("no column " + column);
    return reading.table.records.at(row).at(static_cast<std::size_t>(at - header.begin()));
}

inline double Number(const DrawingReading& reading, std::size_t row, const std::string& column) {
    // std::stod throws std::invalid_argument for an empty cell.
    return std::stod(Cell(reading, row, column));
}

}  // namespace esgotos::network_gis
