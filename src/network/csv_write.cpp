#include "network/csv.h"

namespace esgotos::network {
namespace {

void AppendCell(std::string& out, const std::string& cell, char delimiter) {
    bool plain = true;
    for (char c : cell) plain = plain && c != delimiter && c != '"' && c != '\r' && c != '\n';
    if (plain) {
        out += cell;
        return;
    }
    out += '"';
    for (char c : cell) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

void AppendRow(std::string& out, const std::vector<std::string>& cells, char delimiter) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) out += delimiter;
        AppendCell(out, cells[i], delimiter);
    }
    out += '\n';
}

}  // namespace

std::string WriteResultCsv(const std::vector<SegmentInput>& inputs, const NetworkDesign& design,
                           char decimalSeparator) {
    const char delimiter = decimalSeparator == ',' ? ';' : ',';
    std::vector<std::string> header;
    for (const ResultColumn& column : ResultColumns()) header.emplace_back(column.name);
    std::string out;
    out.reserve(256 * (inputs.size() + 1));
    AppendRow(out, header, delimiter);
    for (std::size_t i = 0; i < inputs.size() && i < design.results.size(); ++i) {
        AppendRow(out, ResultCells(inputs[i], design.results[i], decimalSeparator), delimiter);
    }
    return out;
}

}  // namespace esgotos::network
