/*
 * Turns a network design into CSV text: a header line of column names, then one line per segment,
 * all appended to a single buffer that Take hands over at the end. Writers ask Room for space,
 * write through the raw pointer it returns and pass the new end to Advance. That pointer holds
 * only until the next Room call, which may move the buffer. A value that is neither text nor
 * number leaves its cell empty but keeps its delimiter.
 */
#include <algorithm>
#include <cstring>

#include "network/csv.h"
#include "network/number_format.h"
#include "network/result_values.h"

namespace esgotos::network {
namespace {

bool NeedsQuotes(std::string_view cell, char delimiter) {
    for (char c : cell) {
        if (c == delimiter || c == '"' || c == '\r' || c == '\n') return true;
    }
    return false;
}

// The output written through a cursor into a string grown ahead of it, so
// that a table of 100 000 rows is written without a check per character.
class Output {
public:
    explicit Output(std::size_t expected) { text_.resize(expected); }

    // Room for at least `size` more characters.
    char* Room(std::size_t size) {
        // At least doubling keeps regrowths few; the second term serves a request doubling cannot
        // meet: 100 characters with 90 used, asked for 150, become 240.
        if (text_.size() - used_ < size) text_.resize(std::max(2 * text_.size(), used_ + size));
        return text_.data() + used_;
    }
    void Advance(char* end) { used_ = static_cast<std::size_t>(end - text_.data()); }

    void Cell(std::string_view cell, char delimiter) {
        // Worst case, every character is a quote: two of them take 2 * 2 + 2 = 6.
        char* at = Room(2 * cell.size() + 2);
        if (!NeedsQuotes(cell, delimiter)) {
            std::memcpy(at, cell.data(), cell.size());
            Advance(at + cell.size());
            return;
        }
        *at++ = '"';
        for (char c : cell) {
            if (c == '"') *at++ = '"';
            *at++ = c;
        }
        *at++ = '"';
        Advance(at);
    }
    void Number(double value, int decimals, char decimalSeparator) {
        char* const at = Room(kFixedMaxChars);
        if (char* const end = WriteFixedFast(at, value, decimals, decimalSeparator)) {
            Advance(end);
            return;
        }
        // Nothing was advanced, so this text starts where the fast attempt did; it may need more
        // room than that attempt reserved.
        std::string slow;  // huge or tiny magnitudes
        AppendFixed(slow, value, decimals, decimalSeparator);
        char* const room = Room(slow.size());
        std::memcpy(room, slow.data(), slow.size());
        Advance(room + slow.size());
    }
    void Char(char c) {
        *Room(1) = c;
        ++used_;
    }

    std::string Take() {
        text_.resize(used_);
        return std::move(text_);
    }

private:
    std::string text_;
    std::size_t used_ = 0;
};

}  // namespace

std::string WriteResultCsv(const std::vector<SegmentInput>& inputs, const NetworkDesign& design,
                           char decimalSeparator) {
    // The delimiter always differs from the decimal separator, so numbers can be written without a
    // quoting check.
    const char delimiter = decimalSeparator == ',' ? ';' : ',';
    const std::vector<ResultColumn>& columns = ResultColumns();
    const std::size_t rows = std::min(inputs.size(), design.results.size());
    // 200 characters a line is only a starting size; Room grows it when needed.
    Output out(200 * (rows + 1));
    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (c > 0) out.Char(delimiter);
        out.Cell(columns[c].name, delimiter);
    }
    out.Char('\n');
    std::string situacao;
    for (std::size_t i = 0; i < rows; ++i) {
        situacao = design.results[i].Situacao();
        const auto values = ResultValues(inputs[i], design.results[i], situacao);
        for (std::size_t c = 0; c < values.size(); ++c) {
            if (c > 0) out.Char(delimiter);
            if (values[c].kind == CellValue::Kind::Text) out.Cell(values[c].text, delimiter);
            if (values[c].kind == CellValue::Kind::Number) out.Number(values[c].number, columns[c].decimals, decimalSeparator);
        }
        out.Char('\n');
    }
    return out.Take();
}

}  // namespace esgotos::network
