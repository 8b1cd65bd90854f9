#pragma once
// One text cell of a CSV file as this program writes it.
#include <string>
#include <string_view>

namespace esgotos::network_table {

// Whether the cell must go between quotes: it holds the delimiter, a quote
// or a line break.
inline bool CsvCellNeedsQuotes(std::string_view cell, char delimiter) {
    for (const char c : cell) {
        if (c == delimiter || c == '"' || c == '\r' || c == '\n') return true;
    }
    return false;
}

// `cell` appended to `out`, between quotes (a quote inside doubled) only
// when it needs them. Spreadsheets' clipboard blocks follow the same rule,
// with a tab as the delimiter.
inline void AppendCsvCell(std::string& out, std::string_view cell, char delimiter) {
    if (!CsvCellNeedsQuotes(cell, delimiter)) {
        out += cell;
        return;
    }
    out += '"';
    for (const char c : cell) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace esgotos::network_table
