// The segment table from a spreadsheet file. Quoting is parsed by libcsv in
// strict mode (a quote inside an unquoted cell, text after a closing quote
// or a quote left open are errors, not guesses); this file adds what a
// spreadsheet's export needs around it: the BOM, the delimiter taken from
// the header line, CRLF as one line end, blank lines still counted as rows.
#include <csv.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <span>
#include <type_traits>

#include "network/huge_pages.h"
#include "network_table/csv.h"
#include "network_table/input_error.h"
#include "network_table/number_text.h"
#include "network_table/segment_rows.h"
#include "network_table/topology_errors.h"

namespace esgotos::network_table {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// The delimiter that occurs most often outside quotes in the first line
// (";" before tab before "," on a tie; ";" when none occurs).
char DetectDelimiter(std::string_view bytes) {
    std::array<std::size_t, 3> counts{};
    constexpr std::array<char, 3> kDelimiters{';', '\t', ','};
    bool quoted = false;
    for (char c : bytes) {
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == '\n' || c == '\r') break;
        for (std::size_t i = 0; i < kDelimiters.size(); ++i) counts[i] += c == kDelimiters[i];
    }
    const auto most = std::max_element(counts.begin(), counts.end());  // first of the largest
    return *most == 0 ? ';' : kDelimiters[most - counts.begin()];
}

// The physical line around a byte, for showing where a quote broke.
std::string_view LineUpTo(std::string_view bytes, std::size_t end) {
    const std::size_t start = bytes.find_last_of("\r\n", end == 0 ? 0 : end - 1);
    const std::size_t from = (start == std::string_view::npos || start >= end) ? 0 : start + 1;
    return bytes.substr(from, end - from);
}

// Records handed one at a time to `onRecord(cells)`: the cells trimmed,
// viewed until the next record. libcsv reuses its buffer for each field, so
// its fields are copied into strings that keep their capacity from record
// to record.
template <class OnRecord>
struct Collector {
    OnRecord& onRecord;
    std::vector<std::string> store;
    std::size_t fields = 0;  // of the record being read, in `store`
    std::vector<std::string_view> cells;
    std::size_t records = 0;
    bool afterCarriageReturn = false;  // the last event ended a record at "\r"

    static void OnField(void* field, std::size_t size, void* data) {
        auto* self = static_cast<Collector*>(data);
        self->afterCarriageReturn = false;
        const std::string_view text =
            field ? TrimBlanks(std::string_view(static_cast<const char*>(field), size)) : std::string_view();
        if (self->fields == self->store.size()) self->store.emplace_back();
        self->store[self->fields++].assign(text);
    }
    static void OnRecordEnd(int terminator, void* data) {
        auto* self = static_cast<Collector*>(data);
        // "\r\n" ends one record: libcsv reports the "\n" as an empty one.
        if (terminator == '\n' && self->afterCarriageReturn && self->fields == 0) {
            self->afterCarriageReturn = false;
            return;
        }
        self->afterCarriageReturn = terminator == '\r';
        self->cells.assign(self->store.begin(), self->store.begin() + static_cast<std::ptrdiff_t>(self->fields));
        self->fields = 0;
        self->Deliver();
    }
    void Deliver() {
        ++records;
        onRecord(std::span<const std::string_view>(cells));
    }
};

// A line without quotes and without a carriage return but at its end is
// split here, as libcsv would split it, in one pass and with no copy:
// spreadsheets quote few cells, and this is most of the reading of a large
// file. From `at`; on success `next` is past the line's "\n" (or the end).
// False when libcsv must read the line.
// The bytes SplitPlainLine stops at: the delimiter, the line end, a quote
// and a carriage return. One look-up per byte instead of four comparisons.
struct LineStops {
    explicit LineStops(char delimiter) {
        for (const char c : {delimiter, '\n', '"', '\r'}) stop[static_cast<unsigned char>(c)] = true;
    }
    std::array<bool, 256> stop{};
};

bool SplitPlainLine(std::string_view bytes, std::size_t at, char delimiter, const LineStops& stops,
                    std::vector<std::string_view>& cells, std::size_t& next) {
    cells.clear();
    const char* const data = bytes.data();
    const std::size_t size = bytes.size();
    std::size_t start = at;
    std::size_t i = at;
    std::size_t end = size;  // of the line's content
    for (; i < size; ++i) {
        const char c = data[i];
        if (!stops.stop[static_cast<unsigned char>(c)]) continue;
        if (c == delimiter) {
            cells.push_back(TrimBlanks(std::string_view(data + start, i - start)));
            start = i + 1;
        } else if (c == '\n') {
            end = i;
            break;
        } else if (c == '"' || (c == '\r' && !(i + 1 < size && data[i + 1] == '\n') && i + 1 != size)) {
            return false;
        }
    }
    next = i < size ? i + 1 : size;
    if (end > start && data[end - 1] == '\r') --end;
    // Blanks alone (not the delimiter) make an empty record, as in libcsv.
    if (cells.empty()) {
        std::size_t first = start;
        while (first < end && (data[first] == ' ' || data[first] == '\t')) ++first;
        if (first == end) return true;
    }
    cells.push_back(TrimBlanks(std::string_view(data + start, end - start)));
    return true;
}

// Every record of the file to `onRecord`; the error of a broken quote, if
// any (records already delivered are then to be dropped).
template <class OnRecord>
std::optional<network_table::InputError> ParseRecords(std::string_view bytes, char delimiter, OnRecord&& onRecord) {
    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL | CSV_EMPTY_IS_NULL) != 0) {
        return network_table::InputError{1, "1", "", "memória insuficiente para ler o arquivo"};
    }
    csv_set_delim(&parser, static_cast<unsigned char>(delimiter));
    csv_set_quote(&parser, '"');
    // libcsv trims spaces and tabs around unquoted cells (never the
    // delimiter itself); quoted cells are trimmed as they arrive.

    using Records = Collector<std::remove_reference_t<OnRecord>>;
    Records collector{onRecord, {}, 0, {}, 0, false};
    std::optional<network_table::InputError> error;
    // Fed one line at a time so that the start of the record being read is
    // known when a quote left open is found at the end.
    std::size_t recordStart = 0;
    std::size_t at = 0;
    const LineStops stops(delimiter);
    while (at < bytes.size()) {
        if (std::size_t next = 0;
            at == recordStart && collector.fields == 0 &&
            SplitPlainLine(bytes, at, delimiter, stops, collector.cells, next)) {
            collector.afterCarriageReturn = false;
            collector.Deliver();
            recordStart = at = next;
            continue;
        }
        const std::size_t lineEnd = bytes.find('\n', at);
        const std::size_t end = lineEnd == std::string_view::npos ? bytes.size() : lineEnd + 1;
        const std::size_t recordsBefore = collector.records;
        const std::size_t parsed =
            csv_parse(&parser, bytes.data() + at, end - at, Records::OnField, Records::OnRecordEnd, &collector);
        if (parsed != end - at) {
            const std::size_t bad = at + parsed;
            const int row = static_cast<int>(collector.records) + 1;
            error = network_table::InputError{row, std::to_string(collector.fields + 1),
                                        std::string(LineUpTo(bytes, bad + 1)),
                                        csv_error(&parser) == CSV_EPARSE
                                            ? "aspas fora do lugar (uma célula com aspas começa e termina com elas)"
                                            : "memória insuficiente para ler o arquivo"};
            break;
        }
        if (collector.records != recordsBefore && lineEnd != std::string_view::npos && collector.fields == 0) {
            recordStart = end;  // the line's own end closed a record
        }
        at = end;
    }
    if (!error && csv_fini(&parser, Records::OnField, Records::OnRecordEnd, &collector) != 0) {
        std::string_view rest = bytes.substr(recordStart);
        while (!rest.empty() && (rest.front() == '\r' || rest.front() == '\n')) rest.remove_prefix(1);
        const std::string_view firstLine = rest.substr(0, rest.find_first_of("\r\n"));
        error = network_table::InputError{static_cast<int>(collector.records) + 1, std::to_string(collector.fields + 1),
                                    std::string(firstLine), "aspas abertas e não fechadas até o fim do arquivo"};
    }
    csv_free(&parser);
    return error;
}

std::size_t LineCount(std::string_view bytes) {
    std::size_t lines = 1;
    const char* const end = bytes.data() + bytes.size();
    for (const char* at = bytes.data(); at != end; ++at) {
        at = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
        if (!at) break;
        ++lines;
    }
    return lines;
}

// Each record read into a segment as soon as it is parsed: no table of
// cell texts in between. The error of a broken quote, if any.
std::optional<network_table::InputError> ReadRecords(std::string_view bytes, char delimiter, SegmentRowReader& reader) {
    int row = 0;
    const auto read = [&](std::span<const std::string_view> cells) {
        if (++row == 1) {
            reader.Header(cells);
        } else {
            reader.Record(row, cells);
        }
    };
    std::optional<network_table::InputError> error = ParseRecords(bytes, delimiter, read);
    if (!error) reader.Finish();
    return error;
}

}  // namespace

CsvReading ReadCsv(std::string_view bytes) {
    CsvReading reading;
    if (bytes.starts_with(kBom)) bytes.remove_prefix(kBom.size());
    reading.delimiter = DetectDelimiter(bytes);
    std::vector<std::vector<std::string>> records;
    const auto collect = [&](std::span<const std::string_view> cells) {
        const std::size_t width = records.empty() ? 0 : records.back().size();
        std::vector<std::string>& record = records.emplace_back();
        record.reserve(std::max(width, cells.size()));  // the next record is most likely as wide
        record.assign(cells.begin(), cells.end());
    };
    if (std::optional<network_table::InputError> error = ParseRecords(bytes, reading.delimiter, collect)) {
        reading.errors.push_back(std::move(*error));
        return reading;
    }
    if (!records.empty()) {
        reading.table.header = std::move(records.front());
        reading.table.records.assign(std::make_move_iterator(records.begin() + 1),
                                     std::make_move_iterator(records.end()));
    }
    return reading;
}

NetworkFileReading ReadNetworkCsv(std::string_view bytes) {
    NetworkFileReading file;
    if (bytes.starts_with(kBom)) bytes.remove_prefix(kBom.size());
    file.delimiter = DetectDelimiter(bytes);

    SegmentsReading reading;
    network::ReserveLarge(reading.segments, LineCount(bytes));
    SegmentRowReader reader(file.delimiter != ',', reading);
    if (std::optional<network_table::InputError> error = ReadRecords(bytes, file.delimiter, reader)) {
        file.errors.push_back(std::move(*error));
        return file;
    }
    file.segments = std::move(reading.segments);
    file.errors = std::move(reading.errors);
    file.warnings = std::move(reading.warnings);
    if (!file.errors.empty()) {
        const std::vector<network_table::InputError> topology = CheckTopology(file.segments);
        file.errors.insert(file.errors.end(), topology.begin(), topology.end());
        network_table::SortByRow(file.errors);
    }
    return file;
}

}  // namespace esgotos::network_table
