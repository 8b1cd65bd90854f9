#pragma once
// The segment table read one record at a time: ReadSegments feeds it the
// records of a Table, the file reader feeds it each record as it is parsed,
// without building the Table first.
#include <array>
#include <cstddef>
#include <deque>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "network/network.h"

namespace esgotos::network {

// An optional number in the room of the number: NaN, which no cell reads
// as, stands for an empty cell.
class MaybeNumber {
public:
    MaybeNumber() = default;
    MaybeNumber(const std::optional<double>& value)  // NOLINT: as std::optional converts
        : value_(value.value_or(std::numeric_limits<double>::quiet_NaN())) {}
    bool has_value() const { return value_ == value_; }
    explicit operator bool() const { return has_value(); }
    double operator*() const { return value_; }
    double value_or(double otherwise) const { return has_value() ? value_ : otherwise; }
    operator std::optional<double>() const {  // NOLINT
        return has_value() ? std::optional<double>(value_) : std::nullopt;
    }

private:
    double value_ = std::numeric_limits<double>::quiet_NaN();
};

// A SegmentInput whose texts are viewed, not copied, without the texts of
// its elevations: what the file design keeps of each row (a network of
// 100 000 segments is read, designed and written in one pass, and every
// byte kept per segment is a byte of fresh memory to fault in). Errors that
// quote an elevation as typed come from a second, full reading.
struct SegmentCells {
    int row = 0;
    std::string_view trecho, pvMontante, pvJusante;
    double comprimento = 0;
    double cotaMontante = 0;
    double cotaJusante = 0;
    double vazaoConcentradaInicial = 0;
    double vazaoConcentradaFinal = 0;
    MaybeNumber diametro;
    MaybeNumber recobrimentoMinimo;
    bool existente = false;
    MaybeNumber cotaFundoMontante, cotaFundoJusante;  // of an existing segment
};

// Segments read as SegmentCells: their texts view the file's bytes, or
// `texts` for the cells that are not found as they are in the file (quoted
// ones).
struct SegmentCellsReading {
    std::vector<SegmentCells> segments;
    std::deque<std::string> texts;
};

// ReadNetworkCsv with the segments as SegmentCells viewing `bytes` (which
// must outlive them). Only the file's and the cells' errors are listed:
// a reading with errors is done again by ReadNetworkCsv, which lists the
// topology errors too.
struct NetworkCellsReading {
    SegmentCellsReading cells;
    std::vector<InputError> errors;
    std::vector<std::string> warnings;
};
NetworkCellsReading ReadNetworkCells(std::string_view bytes);

class SegmentRowReader {
public:
    // Segments, errors and warnings go into `reading`.
    SegmentRowReader(bool commaDecimal, SegmentsReading& reading);
    // The same with the segments into `cells` instead, their texts viewing
    // `file` where they lie in it. reading.segments stays empty.
    SegmentRowReader(bool commaDecimal, SegmentsReading& reading, SegmentCellsReading& cells, std::string_view file);

    // The first record. False when the header has errors: rows are then
    // not read.
    bool Header(std::span<const std::string_view> cells);
    // A record after the header, `row` as the user numbers it. Blank ones
    // are skipped.
    void Record(int row, std::span<const std::string_view> cells);
    // After the last record: a file without a header or without rows.
    void Finish();

    static constexpr std::size_t kColumns = 13;  // SegmentColumns().size()

private:
    bool commaDecimal_;
    SegmentsReading& reading_;
    std::array<int, kColumns> position_;  // header position of each column, -1 when absent
    std::size_t width_ = 0;               // cells in the header
    bool headerSeen_ = false;
    bool headerOk_ = false;
    std::size_t rows_ = 0;  // non-blank records
    SegmentCellsReading* cells_ = nullptr;
    std::string_view file_;

    std::string_view Kept(std::string_view text);
};

}  // namespace esgotos::network
