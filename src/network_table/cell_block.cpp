/*
 * Turns rows of cells into tab-separated text and back. The reader makes one pass, building the
 * current cell and row, and treats tabs and line breaks inside quotes as text.
 */
#include "network_table/cell_block.h"

#include "network_table/csv_cell.h"

namespace esgotos::network_table {

std::string WriteCellBlock(const CellBlock& block) {
    std::string text;
    for (const auto& row : block) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0) text += '\t';
            AppendCsvCell(text, row[c], '\t');
        }
        text += '\n';
    }
    return text;
}

CellBlock ReadCellBlock(std::string_view text) {
    CellBlock block;
    std::vector<std::string> row;
    std::string cell;
    bool quoted = false;     // inside a quoted cell
    // Set by the cell's first character or opening quote, so a quote further on is plain text: 5"
    // is read as it stands.
    bool cellStarted = false;
    bool rowStarted = false;
    const auto endCell = [&] {
        row.push_back(std::move(cell));
        cell.clear();
        cellStarted = false;
    };
    const auto endRow = [&] {
        endCell();
        block.push_back(std::move(row));
        row.clear();
        rowStarted = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (quoted) {
            if (ch == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                cell += '"';
                ++i;
            } else if (ch == '"') {
                quoted = false;
            } else {
                cell += ch;
            }
            continue;
        }
        rowStarted = true;
        if (ch == '"' && !cellStarted) {
            quoted = true;
            cellStarted = true;
        } else if (ch == '\t') {
            endCell();
        } else if (ch == '\r' || ch == '\n') {
            // A \r\n pair is one break; taken as two, it would add an empty row.
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            endRow();
        } else {
            cell += ch;
            cellStarted = true;
        }
    }
    // Keeps a last row that has no line break or whose quote is never closed. Text ending in a
    // break has nothing pending, and empty text gives no rows.
    if (rowStarted || quoted) endRow();
    return block;
}

}  // namespace esgotos::network_table
