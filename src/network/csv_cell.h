#pragma once
// One text cell of a CSV file as this program writes it.
#include <string>
#include <string_view>

namespace esgotos::network {

// `cell` appended to `out`, between quotes (a quote inside doubled) only
// when it holds the delimiter, a quote or a line break.
inline void AppendCsvCell(std::string& out, std::string_view cell, char delimiter) {
    if (cell.find_first_of(std::string{delimiter, '"', '\r', '\n'}) == std::string_view::npos) {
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

}  // namespace esgotos::network
