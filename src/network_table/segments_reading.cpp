/*
 * Checks a segment table and turns its rows into network segments, gathering errors as it goes
 * instead of stopping at the first. Header maps the known columns to their places in the file,
 * Record reads one row through a CellReader that uses this map, and Finish reports a file with no
 * header or no rows. They must be called in that order, and they share the one SegmentsReading the
 * caller owns. A row enters the segments only when it added no error. ReadSegments drives these
 * calls for a table already in memory.
 */
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "network/huge_pages.h"
#include "network/network.h"
#include "network_table/input_error.h"
#include "network_table/name_fold.h"
#include "network_table/number_text.h"
#include "network_table/segment_rows.h"
#include "network_table/segments_reading.h"

namespace esgotos::network_table {
namespace {

// Each value before kColumnCount indexes both SegmentColumns() and position_, so this order and
// that list must change together; the assertion below compares only the counts. The required
// columns must stay first, because Header takes the indexes below kRequiredCount as required.
enum Column {
    kTrecho,
    kPvMontante,
    kPvJusante,
    kComprimento,
    kCotaMontante,
    kCotaJusante,
    kVazaoInicial,
    kVazaoFinal,
    kDiametro,
    kRecobrimento,
    kExistente,
    kFundoMontante,
    kFundoJusante,
    kColumnCount
};
constexpr int kRequiredCount = kCotaJusante + 1;
static_assert(kColumnCount == SegmentRowReader::kColumns);

}  // namespace

int SegmentColumnOfHeader(std::string_view name) {
    const std::string folded = FoldHeaderName(name);
    const std::vector<std::string>& names = SegmentColumns();
    for (std::size_t c = 0; c < names.size(); ++c) {
        if (folded == names[c]) return static_cast<int>(c);
    }
    return -1;
}

namespace {

// One record seen by column instead of by position. It holds references to the reader's column map
// and error list, so it serves only while a record is being read.
struct CellReader {
    int row;
    std::span<const std::string_view> cells;
    const std::array<int, kColumnCount>& position;
    bool commaDecimal;
    std::vector<network_table::InputError>& errors;

    std::string_view Text(Column column) const {
        const int at = position[column];
        // A column missing from the header and a record cut short both read as a blank cell.
        // Optional columns thus need no special case, and required ones get their error from Name
        // or Number.
        if (at < 0 || at >= static_cast<int>(cells.size())) return {};
        return TrimBlanks(cells[at]);
    }
    void Error(Column column, std::string_view text, std::string message) const {
        errors.push_back({row, SegmentColumns()[column], std::string(text), std::move(message)});
    }
    std::optional<std::string_view> Name(Column column) const {
        const std::string_view text = Text(column);
        if (text.empty()) {
            Error(column, text, "valor obrigatório ausente");
            return std::nullopt;
        }
        return text;
    }
    // An empty result from here has already put an error in the list; Record relies on that when
    // it later takes the values without testing them.
    std::optional<double> Number(Column column) const {
        const std::string_view text = Text(column);
        if (text.empty()) {
            Error(column, text, "valor obrigatório ausente");
            return std::nullopt;
        }
        return Parsed(column, text);
    }
    // Empty cell: no value and no error.
    std::optional<double> OptionalNumber(Column column) const {
        const std::string_view text = Text(column);
        if (text.empty()) return std::nullopt;
        const std::optional<double> value = Parsed(column, text);
        return value;
    }
    // Reports text that is not a number, so callers need to add errors only for blanks and ranges.
    std::optional<double> Parsed(Column column, std::string_view text) const {
        const std::optional<double> value = ParseDecimal(text, commaDecimal);
        if (!value) Error(column, text, "não é um número");
        return value;
    }
};

// A record with no cells at all counts as blank too.
template <class Cells>
bool AllBlank(const Cells& cells) {
    for (const auto& cell : cells) {
        if (!TrimBlanks(cell).empty()) return false;
    }
    return true;
}

// A number read (or none), with the error `message` when it fails `ok`.
// Inlined: every row of a large file comes through here.
template <class Ok>
[[gnu::always_inline]] inline std::optional<double> Checked(const CellReader& read, Column column, std::optional<double> value, Ok ok,
                              const char* message) {
    // A value that fails the test is still returned; the error is what keeps the row out. With no
    // value the test is skipped, so a cell that could not be parsed does not get a second error.
    if (value && !ok(*value)) read.Error(column, read.Text(column), message);
    return value;
}
constexpr bool Positive(double v) { return v > 0; }
// Unlike Positive, this lets zero through: a flow or a cover of 0 is accepted, a length of 0 is
// not.
constexpr bool NotNegative(double v) { return !(v < 0); }

constexpr const char* kRequiredWhenExisting = "valor obrigatório num trecho existente";

struct Inverts {
    std::optional<double> up, down;
};

// An existing segment is checked with its own diameter and inverts; a
// new one's invert cells are not read.
Inverts ExistingInverts(const CellReader& read, bool existing) {
    Inverts inverts;
    if (!existing) return inverts;
    inverts.up = read.OptionalNumber(kFundoMontante);
    // OptionalNumber is silent on a blank, so the blank is reported here. Text that is not a
    // number was already reported while parsing, which leaves one error per cell.
    if (read.Text(kFundoMontante).empty()) read.Error(kFundoMontante, "", kRequiredWhenExisting);
    inverts.down = read.OptionalNumber(kFundoJusante);
    if (read.Text(kFundoJusante).empty()) read.Error(kFundoJusante, "", kRequiredWhenExisting);
    // Compared only when both were read. Equal inverts are refused as well: 98.20 upstream and
    // 98.20 downstream is an error.
    if (inverts.up && inverts.down && !(*inverts.down < *inverts.up)) {
        read.Error(kFundoJusante, read.Text(kFundoJusante), "a cota de fundo de jusante deve ficar abaixo da de montante");
    }
    return inverts;
}

void RefuseCellsPastHeader(int row, std::span<const std::string_view> cells, std::size_t width,
                           std::vector<InputError>& errors) {
    // Blank extra cells, as trailing delimiters leave them, are ignored. There is no header name
    // to quote here, so the error carries the position counted from 1: with 7 header cells, text
    // in the next one is reported as column "8".
    for (std::size_t i = width; i < cells.size(); ++i) {
        const std::string_view text = TrimBlanks(cells[i]);
        if (!text.empty()) {
            errors.push_back({row, std::to_string(i + 1), std::string(text), "célula além da última coluna do cabeçalho"});
        }
    }
}

}  // namespace

// Has three outcomes: yes, no, and none for a word it does not know. A blank means no, so a table
// without this column holds only new segments.
std::optional<bool> ExistingWord(std::string_view text) {
    const std::string word = FoldHeaderName(text);
    if (word == "sim" || word == "s" || word == "1" || word == "x") return true;
    if (word.empty() || word == "nao" || word == "n" || word == "0") return false;
    return std::nullopt;
}

const std::vector<std::string>& SegmentColumns() {
    static const std::vector<std::string> columns{
        "trecho",        "pv_montante",  "pv_jusante",
        "comprimento",   "cota_montante", "cota_jusante",
        "vazao_concentrada_inicial", "vazao_concentrada_final",
        "diametro",      "recobrimento_minimo",
        "existente",     "cota_fundo_montante", "cota_fundo_jusante",
    };
    return columns;
}

SegmentRowReader::SegmentRowReader(bool commaDecimal, SegmentsReading& reading)
    : commaDecimal_(commaDecimal), reading_(reading) {
    // Header takes any position from 0 up as a column already found, so all must start at -1.
    position_.fill(-1);
}

// Meant to be called once per reader: the positions are not reset, and a second call would find
// the columns repeated.
bool SegmentRowReader::Header(std::span<const std::string_view> cells) {
    headerSeen_ = true;
    if (AllBlank(cells)) {
        reading_.errors.push_back({1, "1", "", "o arquivo não tem cabeçalho"});
        return headerOk_ = false;
    }

    // Columns by name; a missing or repeated required column stops here.
    const std::vector<std::string>& names = SegmentColumns();
    bool headerBroken = false;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const std::string text(TrimBlanks(cells[i]));
        if (text.empty()) continue;  // spreadsheets often export unnamed trailing columns
        const int found = SegmentColumnOfHeader(text);
        if (found < 0) {
            reading_.warnings.push_back("linha 1, coluna " + std::to_string(i + 1) + ", \"" + text +
                                        "\": coluna desconhecida, ignorada");
        } else if (position_[found] >= 0) {
            // Optional columns are refused when repeated too, not just the required ones. With
            // "diametro" in columns 3 and 9, the ninth gets the error, which points back to column
            // 3.
            reading_.errors.push_back({1, names[found], text,
                                       "coluna repetida (já é a coluna " + std::to_string(position_[found] + 1) + ")"});
            headerBroken = true;
        } else {
            position_[found] = static_cast<int>(i);
        }
    }
    // The loop goes on after a missing column, so the user sees all of them at once.
    for (int c = 0; c < kRequiredCount; ++c) {
        if (position_[c] < 0) {
            reading_.errors.push_back({1, names[c], "", "coluna obrigatória ausente"});
            headerBroken = true;
        }
    }
    // Unnamed columns count in the width, so text under a blank header is ignored and not reported
    // as lying past the header.
    width_ = cells.size();
    return headerOk_ = !headerBroken;
}

void SegmentRowReader::Record(int row, std::span<const std::string_view> cells) {
    if (!headerOk_ || AllBlank(cells)) return;
    // Counts rows that turn out to have errors as well, so Finish does not claim that a file with
    // only bad rows has none.
    ++rows_;
    // The checks below all run whatever fails, and the row is judged at the end by whether this
    // count grew.
    const std::size_t errorsBefore = reading_.errors.size();
    const CellReader read{row, cells, position_, commaDecimal_, reading_.errors};

    const auto trecho = read.Name(kTrecho);
    const auto montante = read.Name(kPvMontante);
    const auto jusante = read.Name(kPvJusante);
    if (montante && jusante && *montante == *jusante) {
        read.Error(kPvJusante, *jusante, "o PV de jusante é o mesmo de montante");
    }
    const auto comprimento =
        Checked(read, kComprimento, read.Number(kComprimento), Positive, "o comprimento deve ser maior que zero");
    const auto cotaMontante = read.Number(kCotaMontante);
    const auto cotaJusante = read.Number(kCotaJusante);
    constexpr const char* kNegativeFlow = "a vazão não pode ser negativa";
    const auto vazaoInicial = Checked(read, kVazaoInicial, read.OptionalNumber(kVazaoInicial), NotNegative, kNegativeFlow);
    const auto vazaoFinal = Checked(read, kVazaoFinal, read.OptionalNumber(kVazaoFinal), NotNegative, kNegativeFlow);
    // Read before its column's turn: an existing segment needs its diameter.
    const std::optional<bool> existente = ExistingWord(read.Text(kExistente));
    // An unknown word counts as not existing here, so the row gets the error for the word alone
    // and no complaints about missing inverts.
    const bool existing = existente.value_or(false);
    const auto diametro = read.OptionalNumber(kDiametro);
    if (existing && read.Text(kDiametro).empty()) read.Error(kDiametro, "", kRequiredWhenExisting);
    // The result is dropped because Checked returns the value unchanged; only the possible error
    // matters.
    Checked(read, kDiametro, diametro, Positive, "o diâmetro deve ser maior que zero");
    const auto recobrimento = Checked(read, kRecobrimento, read.OptionalNumber(kRecobrimento), NotNegative,
                                      "o recobrimento não pode ser negativo");
    // Reported only now to keep the errors in column order, though the word was read earlier.
    if (!existente) read.Error(kExistente, read.Text(kExistente), "deve ser \"sim\" ou \"não\"");
    const Inverts inverts = ExistingInverts(read, existing);
    RefuseCellsPastHeader(row, cells, width_, reading_.errors);
    // Past this point the required values and `existente` are present, since each way of lacking
    // one adds an error. The dereferences below depend on it. Returning before emplace_back also
    // leaves no half-filled segment behind.
    if (reading_.errors.size() != errorsBefore) return;

    network::SegmentInput& s = reading_.segments.emplace_back();
    s.row = row;
    s.trecho = *trecho;
    s.pvMontante = *montante;
    s.pvJusante = *jusante;
    s.comprimento = *comprimento;
    s.cotaMontante = *cotaMontante;
    s.cotaJusante = *cotaJusante;
    // A blank flow becomes 0, while a blank diameter or cover stays absent, so later code can tell
    // it from a given value.
    s.vazaoConcentradaInicial = vazaoInicial.value_or(0);
    s.vazaoConcentradaFinal = vazaoFinal.value_or(0);
    s.diametro = diametro;
    s.recobrimentoMinimo = recobrimento;
    s.existente = *existente;
    s.cotaFundoMontante = inverts.up;
    s.cotaFundoJusante = inverts.down;
    // The ground elevations are also handed on as written in the cell, without the blanks around
    // them.
    s.textCotaMontante = read.Text(kCotaMontante);
    s.textCotaJusante = read.Text(kCotaJusante);
}

// After a broken header this adds nothing, as the errors are already listed. The missing rows are
// reported at row 2, where the first one would stand.
void SegmentRowReader::Finish() {
    if (!headerSeen_) {
        reading_.errors.push_back({1, "1", "", "o arquivo não tem cabeçalho"});
    } else if (headerOk_ && rows_ == 0) {
        reading_.errors.push_back({2, SegmentColumns()[kTrecho], "", "o arquivo não tem trechos"});
    }
}

SegmentsReading ReadSegments(const Table& table, bool commaDecimal) {
    SegmentsReading reading;
    network::ReserveLarge(reading.segments, table.records.size());
    SegmentRowReader reader(commaDecimal, reading);
    // One vector of views serves the header and then each record, so the cell texts are not
    // copied. The views point into `table`.
    std::vector<std::string_view> cells(table.header.begin(), table.header.end());
    if (!reader.Header(cells)) return reading;
    for (std::size_t r = 0; r < table.records.size(); ++r) {
        cells.assign(table.records[r].begin(), table.records[r].end());
        // The header is row 1 to the user, so record 0 is row 2.
        reader.Record(static_cast<int>(r) + 2, cells);
    }
    reader.Finish();
    return reading;
}

}  // namespace esgotos::network_table
