// The segment table from a spreadsheet file. Quoting is parsed by libcsv in
// strict mode (a quote inside an unquoted cell, text after a closing quote
// or a quote left open are errors, not guesses); this file adds what a
// spreadsheet's export needs around it: the BOM, the delimiter taken from
// the header line, CRLF as one line end, blank lines still counted as rows.
#include <csv.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "network/csv.h"
#include "network/number_text.h"

namespace esgotos::network {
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

struct Collector {
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> current;
    bool afterCarriageReturn = false;  // the last event ended a record at "\r"

    static void OnField(void* field, std::size_t size, void* data) {
        auto* self = static_cast<Collector*>(data);
        self->afterCarriageReturn = false;
        const std::string_view text =
            field ? TrimBlanks(std::string_view(static_cast<const char*>(field), size)) : std::string_view();
        self->current.emplace_back(text);
    }
    static void OnRecordEnd(int terminator, void* data) {
        auto* self = static_cast<Collector*>(data);
        // "\r\n" ends one record: libcsv reports the "\n" as an empty one.
        if (terminator == '\n' && self->afterCarriageReturn && self->current.empty()) {
            self->afterCarriageReturn = false;
            return;
        }
        self->afterCarriageReturn = terminator == '\r';
        const std::size_t width = self->current.size();
        self->records.push_back(std::move(self->current));
        self->current.clear();
        self->current.reserve(width);  // the next record is most likely as wide
    }
};

// The physical line around a byte, for showing where a quote broke.
std::string_view LineUpTo(std::string_view bytes, std::size_t end) {
    const std::size_t start = bytes.find_last_of("\r\n", end == 0 ? 0 : end - 1);
    const std::size_t from = (start == std::string_view::npos || start >= end) ? 0 : start + 1;
    return bytes.substr(from, end - from);
}

}  // namespace

CsvReading ReadCsv(std::string_view bytes) {
    CsvReading reading;
    if (bytes.starts_with(kBom)) bytes.remove_prefix(kBom.size());
    reading.delimiter = DetectDelimiter(bytes);

    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL | CSV_EMPTY_IS_NULL) != 0) {
        reading.errors.push_back({1, "1", "", "memória insuficiente para ler o arquivo"});
        return reading;
    }
    csv_set_delim(&parser, static_cast<unsigned char>(reading.delimiter));
    csv_set_quote(&parser, '"');
    // libcsv trims spaces and tabs around unquoted cells (never the
    // delimiter itself); quoted cells are trimmed as they arrive.

    Collector collector;
    // Fed one line at a time so that the start of the record being read is
    // known when a quote left open is found at the end.
    std::size_t recordStart = 0;
    std::size_t at = 0;
    bool failed = false;
    while (at < bytes.size()) {
        const std::size_t lineEnd = bytes.find('\n', at);
        const std::size_t end = lineEnd == std::string_view::npos ? bytes.size() : lineEnd + 1;
        const std::size_t recordsBefore = collector.records.size();
        const std::size_t parsed = csv_parse(&parser, bytes.data() + at, end - at, Collector::OnField,
                                             Collector::OnRecordEnd, &collector);
        if (parsed != end - at) {
            const std::size_t bad = at + parsed;
            const int row = static_cast<int>(collector.records.size()) + 1;
            const std::size_t column = collector.current.size() + 1;
            reading.errors.push_back({row, std::to_string(column), std::string(LineUpTo(bytes, bad + 1)),
                                      csv_error(&parser) == CSV_EPARSE
                                          ? "aspas fora do lugar (uma célula com aspas começa e termina com elas)"
                                          : "memória insuficiente para ler o arquivo"});
            failed = true;
            break;
        }
        if (collector.records.size() != recordsBefore && lineEnd != std::string_view::npos &&
            collector.current.empty()) {
            recordStart = end;  // the line's own end closed a record
        }
        at = end;
    }
    if (!failed && csv_fini(&parser, Collector::OnField, Collector::OnRecordEnd, &collector) != 0) {
        std::string_view rest = bytes.substr(recordStart);
        while (!rest.empty() && (rest.front() == '\r' || rest.front() == '\n')) rest.remove_prefix(1);
        const std::string_view firstLine = rest.substr(0, rest.find_first_of("\r\n"));
        reading.errors.push_back({static_cast<int>(collector.records.size()) + 1,
                                  std::to_string(collector.current.size() + 1), std::string(firstLine),
                                  "aspas abertas e não fechadas até o fim do arquivo"});
        failed = true;
    }
    csv_free(&parser);
    if (failed) return reading;

    if (!collector.records.empty()) {
        reading.table.header = std::move(collector.records.front());
        reading.table.records.assign(std::make_move_iterator(collector.records.begin() + 1),
                                     std::make_move_iterator(collector.records.end()));
    }
    return reading;
}

NetworkFileReading ReadNetworkCsv(std::string_view bytes) {
    NetworkFileReading file;
    CsvReading csv = ReadCsv(bytes);
    file.delimiter = csv.delimiter;
    if (!csv.errors.empty()) {
        file.errors = std::move(csv.errors);
        return file;
    }
    SegmentsReading reading = ReadSegments(csv.table, csv.delimiter != ',');
    file.segments = std::move(reading.segments);
    file.errors = std::move(reading.errors);
    file.warnings = std::move(reading.warnings);
    if (!file.errors.empty()) {
        const std::vector<InputError> topology = CheckTopology(file.segments);
        file.errors.insert(file.errors.end(), topology.begin(), topology.end());
        SortByRow(file.errors);
    }
    return file;
}

}  // namespace esgotos::network
