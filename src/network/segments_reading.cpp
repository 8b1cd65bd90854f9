/*
 * Turns a table of text cells into segment records, listing what is wrong with each row instead of
 * stopping at the first bad one. The header is resolved first, into the place of each known column
 * in the file, so columns may come in any order. Each non-blank record is then read through a
 * small cell reader, which looks cells up by column and appends its errors to the same list as the
 * reading. A row that added an error yields no segment, so the segments hold only rows that passed
 * the checks here.
 */
#include <algorithm>
#include <array>
#include <string_view>

#include "network/network.h"
#include "network/number_text.h"

namespace esgotos::network {
namespace {

// The order is shared with SegmentColumns(): a value here indexes the names there as well as the
// positions found in the header. A column added or moved in one must be added or moved in the
// other.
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
    kColumnCount
};
// The required columns come first in the enum, so a plain count marks them off: kCotaJusante is 5,
// which makes the first 6 required. A new optional column belongs after it.
constexpr int kRequiredCount = kCotaJusante + 1;

// Header names compared without case, accents or surrounding blanks:
// "Cota_Montante ", "cóta_montante" and "COTA_MONTANTE" all name one column.
std::string FoldHeaderName(std::string_view text) {
    text = TrimBlanks(text);
    std::string folded;
    folded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // 0xC3 is the UTF-8 lead byte of U+00C0..U+00FF, and the byte after it, 0x80 to 0xBF,
        // picks the letter.
        if (c == 0xC3 && i + 1 < text.size()) {
            // Latin-1 letters with accents, U+00C0..U+00FF, to their base letter.
            static constexpr std::string_view kBase =
                "aaaaaaaceeeeiiiidnooooo*ouuuuyts"   // U+00C0..U+00DF
                "aaaaaaaceeeeiiiidnooooo/ouuuuyty";  // U+00E0..U+00FF
            const unsigned char next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0xBF) {
                // For "ó", bytes C3 B3, the index is 0xB3 - 0x80 = 51, the twentieth letter of the
                // second row: "o". The extra step of i skips the second byte.
                folded += kBase[next - 0x80];
                ++i;
                continue;
            }
        }
        // Other bytes are kept, with only ASCII capitals lowered; a 0xC3 without a valid second
        // byte also lands here.
        folded += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
    }
    return folded;
}

// One record seen by column. It holds references only, so the record, the positions and the error
// list must outlive it; its const methods still append to that list.
struct CellReader {
    int row;
    const std::vector<std::string>& cells;
    const std::array<int, kColumnCount>& position;
    bool commaDecimal;
    std::vector<InputError>& errors;

    // An absent column (-1), a record shorter than the header and a blank cell all give empty
    // text, so callers treat the three alike. The view points into the record.
    std::string_view Text(Column column) const {
        const int at = position[column];
        if (at < 0 || at >= static_cast<int>(cells.size())) return {};
        return TrimBlanks(cells[at]);
    }
    void Error(Column column, std::string_view text, std::string message) const {
        errors.push_back({row, SegmentColumns()[column], std::string(text), std::move(message)});
    }
    std::optional<std::string> Name(Column column) const {
        const std::string_view text = Text(column);
        if (text.empty()) {
            Error(column, text, "valor obrigatório ausente");
            return std::nullopt;
        }
        return std::string(text);
    }
    // No value always comes with an error added, here or in Parsed. ReadSegments counts on this,
    // as Name does too, before it dereferences the results.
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
        // Unreadable text also returns no value, but with an error, so the row is dropped rather
        // than read as if the cell were empty.
        const std::optional<double> value = Parsed(column, text);
        return value;
    }
    std::optional<double> Parsed(Column column, std::string_view text) const {
        const std::optional<double> value = ParseDecimal(text, commaDecimal);
        if (!value) Error(column, text, "não é um número");
        return value;
    }
};

bool AllBlank(const std::vector<std::string>& cells) {
    for (const std::string& cell : cells) {
        if (!TrimBlanks(cell).empty()) return false;
    }
    return true;
}

}  // namespace

const std::vector<std::string>& SegmentColumns() {
    static const std::vector<std::string> columns{
        "trecho",        "pv_montante",  "pv_jusante",
        "comprimento",   "cota_montante", "cota_jusante",
        "vazao_concentrada_inicial", "vazao_concentrada_final",
        "diametro",      "recobrimento_minimo",
    };
    return columns;
}

SegmentsReading ReadSegments(const Table& table, bool commaDecimal) {
    SegmentsReading reading;
    if (AllBlank(table.header)) {
        reading.errors.push_back({1, "1", "", "o arquivo não tem cabeçalho"});
        return reading;
    }

    // Columns by name; a missing or repeated required column stops here.
    std::array<int, kColumnCount> position;
    // -1 marks a column not met yet; the repeat check, the required check and CellReader::Text all
    // test for it.
    position.fill(-1);
    const std::vector<std::string>& names = SegmentColumns();
    bool headerBroken = false;
    for (std::size_t i = 0; i < table.header.size(); ++i) {
        const std::string folded = FoldHeaderName(table.header[i]);
        if (folded.empty()) continue;  // spreadsheets often export unnamed trailing columns
        int found = -1;
        // The names in SegmentColumns() are already lower case and without accents, so only the
        // header's side needs folding.
        for (int c = 0; c < kColumnCount; ++c) {
            if (folded == names[c]) found = c;
        }
        const std::string text(TrimBlanks(table.header[i]));
        if (found < 0) {
            reading.warnings.push_back("linha 1, coluna " + std::to_string(i + 1) + ", \"" + text +
                                       "\": coluna desconhecida, ignorada");
        } else if (position[found] >= 0) {
            // The first occurrence keeps the column. Positions count from 0 and the message from
            // 1: a name in the third and fifth columns is reported at the fifth as already being
            // column 3. Repeating an optional column stops the reading too.
            reading.errors.push_back({1, names[found], text,
                                      "coluna repetida (já é a coluna " + std::to_string(position[found] + 1) + ")"});
            headerBroken = true;
        } else {
            position[found] = static_cast<int>(i);
        }
    }
    for (int c = 0; c < kRequiredCount; ++c) {
        if (position[c] < 0) {
            reading.errors.push_back({1, names[c], "", "coluna obrigatória ausente"});
            headerBroken = true;
        }
    }
    // Stops only after the whole header is checked, so its errors are listed together. Rows read
    // with a broken header would repeat the same error on each line.
    if (headerBroken) return reading;

    const bool hasRows = std::any_of(table.records.begin(), table.records.end(),
                                     [](const auto& cells) { return !AllBlank(cells); });
    if (!hasRows) {
        reading.errors.push_back({2, names[kTrecho], "", "o arquivo não tem trechos"});
        return reading;
    }

    // An upper bound, since blank records and rows with errors add no segment.
    reading.segments.reserve(table.records.size());
    for (std::size_t r = 0; r < table.records.size(); ++r) {
        const std::vector<std::string>& cells = table.records[r];
        if (AllBlank(cells)) continue;
        // The header is row 1, so records[0] is row 2. Blank records still count, which keeps the
        // numbers in step with the table's records.
        const int row = static_cast<int>(r) + 2;
        // The count before the row's checks; comparing with it afterwards tells whether this row
        // added an error.
        const std::size_t errorsBefore = reading.errors.size();
        const CellReader read{row, cells, position, commaDecimal, reading.errors};

        SegmentInput s;
        s.row = row;
        const auto trecho = read.Name(kTrecho);
        const auto montante = read.Name(kPvMontante);
        const auto jusante = read.Name(kPvJusante);
        // Compared only when both names are present, so a missing name is reported once, as
        // missing.
        if (montante && jusante && *montante == *jusante) {
            read.Error(kPvJusante, *jusante, "o PV de jusante é o mesmo de montante");
        }
        const auto comprimento = read.Number(kComprimento);
        if (comprimento && !(*comprimento > 0)) {
            read.Error(kComprimento, read.Text(kComprimento), "o comprimento deve ser maior que zero");
        }
        const auto cotaMontante = read.Number(kCotaMontante);
        const auto cotaJusante = read.Number(kCotaJusante);
        const auto vazaoInicial = read.OptionalNumber(kVazaoInicial);
        if (vazaoInicial && *vazaoInicial < 0) {
            read.Error(kVazaoInicial, read.Text(kVazaoInicial), "a vazão não pode ser negativa");
        }
        const auto vazaoFinal = read.OptionalNumber(kVazaoFinal);
        if (vazaoFinal && *vazaoFinal < 0) {
            read.Error(kVazaoFinal, read.Text(kVazaoFinal), "a vazão não pode ser negativa");
        }
        const auto diametro = read.OptionalNumber(kDiametro);
        if (diametro && !(*diametro > 0)) {
            read.Error(kDiametro, read.Text(kDiametro), "o diâmetro deve ser maior que zero");
        }
        const auto recobrimento = read.OptionalNumber(kRecobrimento);
        if (recobrimento && *recobrimento < 0) {
            read.Error(kRecobrimento, read.Text(kRecobrimento), "o recobrimento não pode ser negativo");
        }
        // With a header of 6 columns, a filled seventh cell has index 6 and is reported under
        // column "7". Blank cells past the header are let through.
        for (std::size_t i = table.header.size(); i < cells.size(); ++i) {
            const std::string_view text = TrimBlanks(cells[i]);
            if (!text.empty()) {
                reading.errors.push_back({row, std::to_string(i + 1), std::string(text),
                                          "célula além da última coluna do cabeçalho"});
            }
        }
        // Tested after the last check so that one pass reports the row's errors together. Past
        // this point the required values are known to be present, which the dereferences below
        // need.
        if (reading.errors.size() != errorsBefore) continue;

        s.trecho = *trecho;
        s.pvMontante = *montante;
        s.pvJusante = *jusante;
        s.comprimento = *comprimento;
        s.cotaMontante = *cotaMontante;
        s.cotaJusante = *cotaJusante;
        // A flow left out means 0, while the diameter and the cover stay without a value, so "not
        // given" remains distinct from a number.
        s.vazaoConcentradaInicial = vazaoInicial.value_or(0);
        s.vazaoConcentradaFinal = vazaoFinal.value_or(0);
        s.diametro = diametro;
        s.recobrimentoMinimo = recobrimento;
        // The elevations are also kept as typed, trimmed, beside their parsed numbers.
        s.textCotaMontante = std::string(read.Text(kCotaMontante));
        s.textCotaJusante = std::string(read.Text(kCotaJusante));
        reading.segments.push_back(std::move(s));
    }
    return reading;
}

}  // namespace esgotos::network
