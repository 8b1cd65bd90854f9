#pragma once
// The segment table read one record at a time: ReadSegments feeds it the
// records of a Table, the file reader feeds it each record as it is parsed,
// without building the Table first.
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "network/network.h"
#include "network_table/segments_reading.h"

namespace esgotos::network_table {

class SegmentRowReader {
public:
    // Segments, errors and warnings go into `reading`.
    SegmentRowReader(bool commaDecimal, SegmentsReading& reading);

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
};

}  // namespace esgotos::network_table
