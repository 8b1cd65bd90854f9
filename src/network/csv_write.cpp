#include "network/csv.h"
#include "network/number_format.h"
#include "network/result_values.h"

namespace esgotos::network {
namespace {

void AppendCell(std::string& out, std::string_view cell, char delimiter) {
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
    // Rows written straight into the output, numbers included.
    const std::vector<ResultColumn>& columns = ResultColumns();
    std::string situacao;
    for (std::size_t i = 0; i < inputs.size() && i < design.results.size(); ++i) {
        situacao = design.results[i].Situacao();
        const auto values = ResultValues(inputs[i], design.results[i], situacao);
        for (std::size_t c = 0; c < values.size(); ++c) {
            if (c > 0) out += delimiter;
            if (values[c].kind == CellValue::Kind::Text) AppendCell(out, values[c].text, delimiter);
            if (values[c].kind == CellValue::Kind::Number) {
                AppendFixed(out, values[c].number, columns[c].decimals, decimalSeparator);
            }
        }
        out += '\n';
    }
    return out;
}

}  // namespace esgotos::network
