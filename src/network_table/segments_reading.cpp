#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "network/huge_pages.h"
#include "network/network.h"
#include "network_table/name_fold.h"
#include "network_table/number_text.h"
#include "network_table/segment_rows.h"
#include "network_table/segments_reading.h"

namespace esgotos::network_table {
namespace {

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

struct CellReader {
    int row;
    std::span<const std::string_view> cells;
    const std::array<int, kColumnCount>& position;
    bool commaDecimal;
    std::vector<network::InputError>& errors;

    std::string_view Text(Column column) const {
        const int at = position[column];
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
    std::optional<double> Parsed(Column column, std::string_view text) const {
        const std::optional<double> value = ParseDecimal(text, commaDecimal);
        if (!value) Error(column, text, "não é um número");
        return value;
    }
};

template <class Cells>
bool AllBlank(const Cells& cells) {
    for (const auto& cell : cells) {
        if (!TrimBlanks(cell).empty()) return false;
    }
    return true;
}

// A record's values, each as its own cell gave it.
struct RecordValues {
    std::optional<std::string_view> trecho, montante, jusante;
    std::optional<double> comprimento, cotaMontante, cotaJusante, vazaoInicial, vazaoFinal;
    std::optional<bool> existente;
    std::optional<double> diametro, recobrimento, fundoMontante, fundoJusante;
};

// The segment's manholes, its length, the ground at its ends and its
// concentrated flows. (Inlined like the rest of a record's reading: every
// row of a large file comes through here.)
[[gnu::always_inline]] inline void ReadEndsAndFlows(const CellReader& read, RecordValues& v) {
    v.trecho = read.Name(kTrecho);
    v.montante = read.Name(kPvMontante);
    v.jusante = read.Name(kPvJusante);
    if (v.montante && v.jusante && *v.montante == *v.jusante) {
        read.Error(kPvJusante, *v.jusante, "o PV de jusante é o mesmo de montante");
    }
    v.comprimento = read.Number(kComprimento);
    if (v.comprimento && !(*v.comprimento > 0)) {
        read.Error(kComprimento, read.Text(kComprimento), "o comprimento deve ser maior que zero");
    }
    v.cotaMontante = read.Number(kCotaMontante);
    v.cotaJusante = read.Number(kCotaJusante);
    v.vazaoInicial = read.OptionalNumber(kVazaoInicial);
    if (v.vazaoInicial && *v.vazaoInicial < 0) {
        read.Error(kVazaoInicial, read.Text(kVazaoInicial), "a vazão não pode ser negativa");
    }
    v.vazaoFinal = read.OptionalNumber(kVazaoFinal);
    if (v.vazaoFinal && *v.vazaoFinal < 0) {
        read.Error(kVazaoFinal, read.Text(kVazaoFinal), "a vazão não pode ser negativa");
    }
}

constexpr const char* kRequiredWhenExisting = "valor obrigatório num trecho existente";

// The pipe given: diameter, cover and whether it exists. "existente" is
// read before its column's turn: an existing segment needs its diameter.
[[gnu::always_inline]] inline void ReadPipeGiven(const CellReader& read, RecordValues& v) {
    v.existente = ExistingWord(read.Text(kExistente));
    const bool existing = v.existente.value_or(false);
    v.diametro = read.OptionalNumber(kDiametro);
    if (existing && read.Text(kDiametro).empty()) read.Error(kDiametro, "", kRequiredWhenExisting);
    if (v.diametro && !(*v.diametro > 0)) {
        read.Error(kDiametro, read.Text(kDiametro), "o diâmetro deve ser maior que zero");
    }
    v.recobrimento = read.OptionalNumber(kRecobrimento);
    if (v.recobrimento && *v.recobrimento < 0) {
        read.Error(kRecobrimento, read.Text(kRecobrimento), "o recobrimento não pode ser negativo");
    }
    if (!v.existente) read.Error(kExistente, read.Text(kExistente), "deve ser \"sim\" ou \"não\"");
}

// An existing segment is checked with its own diameter and inverts; a
// new one's invert cells are not read.
[[gnu::always_inline]] inline void ReadExistingInverts(const CellReader& read, RecordValues& v) {
    if (!v.existente.value_or(false)) return;
    v.fundoMontante = read.OptionalNumber(kFundoMontante);
    if (read.Text(kFundoMontante).empty()) read.Error(kFundoMontante, "", kRequiredWhenExisting);
    v.fundoJusante = read.OptionalNumber(kFundoJusante);
    if (read.Text(kFundoJusante).empty()) read.Error(kFundoJusante, "", kRequiredWhenExisting);
    if (v.fundoMontante && v.fundoJusante && !(*v.fundoJusante < *v.fundoMontante)) {
        read.Error(kFundoJusante, read.Text(kFundoJusante),
                   "a cota de fundo de jusante deve ficar abaixo da de montante");
    }
}

[[gnu::always_inline]] inline void RefuseCellsPastHeader(int row, std::span<const std::string_view> cells,
                                                         std::size_t width, std::vector<network::InputError>& errors) {
    for (std::size_t i = width; i < cells.size(); ++i) {
        const std::string_view text = TrimBlanks(cells[i]);
        if (!text.empty()) {
            errors.push_back({row, std::to_string(i + 1), std::string(text), "célula além da última coluna do cabeçalho"});
        }
    }
}

// The segment of a record read without errors.
[[gnu::always_inline]] inline void AppendSegment(const CellReader& read, const RecordValues& v,
                                                 std::vector<network::SegmentInput>& segments) {
    network::SegmentInput& s = segments.emplace_back();
    s.row = read.row;
    s.trecho = *v.trecho;
    s.pvMontante = *v.montante;
    s.pvJusante = *v.jusante;
    s.comprimento = *v.comprimento;
    s.cotaMontante = *v.cotaMontante;
    s.cotaJusante = *v.cotaJusante;
    s.vazaoConcentradaInicial = v.vazaoInicial.value_or(0);
    s.vazaoConcentradaFinal = v.vazaoFinal.value_or(0);
    s.diametro = v.diametro;
    s.recobrimentoMinimo = v.recobrimento;
    s.existente = *v.existente;
    s.cotaFundoMontante = v.fundoMontante;
    s.cotaFundoJusante = v.fundoJusante;
    s.textCotaMontante = read.Text(kCotaMontante);
    s.textCotaJusante = read.Text(kCotaJusante);
}

}  // namespace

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
    position_.fill(-1);
}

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
            reading_.errors.push_back({1, names[found], text,
                                       "coluna repetida (já é a coluna " + std::to_string(position_[found] + 1) + ")"});
            headerBroken = true;
        } else {
            position_[found] = static_cast<int>(i);
        }
    }
    for (int c = 0; c < kRequiredCount; ++c) {
        if (position_[c] < 0) {
            reading_.errors.push_back({1, names[c], "", "coluna obrigatória ausente"});
            headerBroken = true;
        }
    }
    width_ = cells.size();
    return headerOk_ = !headerBroken;
}

void SegmentRowReader::Record(int row, std::span<const std::string_view> cells) {
    if (!headerOk_ || AllBlank(cells)) return;
    ++rows_;
    const std::size_t errorsBefore = reading_.errors.size();
    const CellReader read{row, cells, position_, commaDecimal_, reading_.errors};
    RecordValues values;
    ReadEndsAndFlows(read, values);
    ReadPipeGiven(read, values);
    ReadExistingInverts(read, values);
    RefuseCellsPastHeader(row, cells, width_, reading_.errors);
    if (reading_.errors.size() != errorsBefore) return;
    AppendSegment(read, values, reading_.segments);
}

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
    std::vector<std::string_view> cells(table.header.begin(), table.header.end());
    if (!reader.Header(cells)) return reading;
    for (std::size_t r = 0; r < table.records.size(); ++r) {
        cells.assign(table.records[r].begin(), table.records[r].end());
        reader.Record(static_cast<int>(r) + 2, cells);
    }
    reader.Finish();
    return reading;
}

}  // namespace esgotos::network_table
