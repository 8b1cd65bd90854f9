#include <algorithm>
#include <cstring>
#include <utility>

#include "network_table/csv.h"
#include "network_table/csv_cell.h"
#include "network_table/number_format.h"
#include "network_table/result_values.h"
#include "network_table/result_writer.h"

namespace esgotos::network_table {
namespace {

// With a sink, the buffer is handed on whenever it holds this much (few
// large writes: each system call costs).
constexpr std::size_t kPiece = 1 << 20;
// About the most a row takes, for the first size of the buffer.
constexpr std::size_t kRowBytes = 160;

// The numeric cells, each with its column's decimals fixed when compiling.
// A magnitude outside WriteFixed's range comes back as the index of the
// cell it stopped at.
template <std::size_t K>
bool WriteNumber(char*& at, const ResultRow& row, char decimal, char delimiter) {
    *at++ = delimiter;
    if ((row.empty >> K) & 1) return true;
    char* const end = WriteFixed<kResultColumns[kFirstNumberColumn + K].decimals>(at, row.numbers[K], decimal);
    if (!end) return false;
    at = end;
    return true;
}

template <std::size_t... K>
std::size_t WriteNumbers(char*& at, const ResultRow& row, char decimal, char delimiter,
                         std::index_sequence<K...>) {
    std::size_t written = 0;
    // Stops at the first cell that needs the slow formatter.
    (void)((WriteNumber<K>(at, row, decimal, delimiter) && ++written) && ...);
    return written;
}

}  // namespace

ResultWriter::ResultWriter(char decimalSeparator, std::size_t expectedRows, Sink sink)
    : decimal_(decimalSeparator), delimiter_(decimalSeparator == ',' ? ';' : ','), sink_(std::move(sink)) {
    // A small table needs no piece-sized buffer (nor its pages faulted in).
    const std::size_t expected = kRowBytes * (expectedRows + 1);
    text_.resize(sink_ ? std::min(expected, kPiece) + 4096 : expected);
}

char* ResultWriter::Room(std::size_t size) {
    if (sink_ && used_ >= kPiece) {
        sink_(std::string_view(text_.data(), used_));
        used_ = 0;
    }
    if (text_.size() - used_ < size) text_.resize(std::max(2 * text_.size(), used_ + size));
    return text_.data() + used_;
}

char* ResultWriter::Cell(char* at, std::string_view cell) const {
    if (!CsvCellNeedsQuotes(cell, delimiter_)) {
        std::memcpy(at, cell.data(), cell.size());
        return at + cell.size();
    }
    *at++ = '"';
    for (char c : cell) {
        if (c == '"') *at++ = '"';
        *at++ = c;
    }
    *at++ = '"';
    return at;
}

void ResultWriter::Header() {
    std::size_t size = 1;
    for (const ResultColumn& column : kResultColumns) size += 2 * std::strlen(column.name) + 3;
    char* at = Room(size);
    for (std::size_t c = 0; c < kResultColumnCount; ++c) {
        if (c > 0) *at++ = delimiter_;
        at = Cell(at, kResultColumns[c].name);
    }
    *at++ = '\n';
    Advance(at);
}

void ResultWriter::Row(const ResultRow& row) {
    const std::size_t size = 2 * (row.trecho.size() + row.pvMontante.size() + row.pvJusante.size() +
                                  row.situacao.size()) +
                             kNumberColumns * (kFixedMaxChars + 1) + 16;
    char* at = Room(size);
    at = Cell(at, row.trecho);
    *at++ = delimiter_;
    at = Cell(at, row.pvMontante);
    *at++ = delimiter_;
    at = Cell(at, row.pvJusante);
    const std::size_t written =
        WriteNumbers(at, row, decimal_, delimiter_, std::make_index_sequence<kNumberColumns>());
    if (written < kNumberColumns) {
        // Huge or tiny magnitudes: the rest of the row through AppendFixed.
        std::string rest;
        for (std::size_t k = written; k < kNumberColumns; ++k) {
            if (k > written) rest += delimiter_;
            if (!((row.empty >> k) & 1)) {
                AppendFixed(rest, row.numbers[k], kResultColumns[kFirstNumberColumn + k].decimals, decimal_);
            }
        }
        Advance(at);
        at = Room(rest.size() + size);
        std::memcpy(at, rest.data(), rest.size());
        at += rest.size();
    }
    *at++ = delimiter_;
    at = Cell(at, row.situacao);
    *at++ = '\n';
    Advance(at);
}

void ResultWriter::Finish() {
    if (sink_ && used_ > 0) sink_(std::string_view(text_.data(), used_));
    if (sink_) used_ = 0;
}

std::string ResultWriter::Take() {
    text_.resize(used_);
    used_ = 0;
    return std::move(text_);
}

std::string WriteResultCsv(const std::vector<network::SegmentInput>& inputs, const network::NetworkDesign& design,
                           char decimalSeparator) {
    const std::size_t rows = std::min(inputs.size(), design.results.size());
    ResultWriter writer(decimalSeparator, rows);
    writer.Header();
    std::string situacao;
    for (std::size_t i = 0; i < rows; ++i) {
        situacao = Situacao(design.results[i]);
        writer.Row(ResultRowOf(inputs[i], design.results[i], situacao));
    }
    return writer.Take();
}

}  // namespace esgotos::network_table
