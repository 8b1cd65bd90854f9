/*
 * Turns one segment's input and computed values into the cells of a table row. The ResultRowOf
 * overloads lay the numbers out in column order and mark the absent ones in a bit mask;
 * ResultCells formats the rest and closes the row with the situation text. Numbers go through
 * AppendFixed, which tries the templated writer first and falls back on std::to_chars with its own
 * handling of exact halves. The order of the numbers, the mask bits and kResultColumns must agree,
 * since cells are matched by index alone.
 */
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <iterator>
#include <cstdint>
#include <cstring>

#include "network/design_core.h"
#include "network_table/number_format.h"
#include "network_table/result_table.h"
#include "network_table/result_values.h"

namespace esgotos::network_table {
namespace {

// Whether |value|·10^d lies exactly halfway between two integers. With
// value = m·2^e and m odd, m·2^e·10^d = m·5^d·2^(d+e) is a half-integer only
// when d + e = −1.
bool IsTie(double magnitude, int decimals) {
    // frexp gives a fraction in [0.5, 1), and 53 more powers of two make it an integer with no
    // bits lost. For 0.125 the loop below ends at m = 1, e = -3; with 2 decimals that equals -(2 +
    // 1), and 12.5 hundredths is indeed a tie.
    int exponent = 0;
    const double mantissa = std::frexp(magnitude, &exponent);
    std::uint64_t m = static_cast<std::uint64_t>(std::ldexp(mantissa, 53));
    // Zero has no set bit, so the loop below would never end on it.
    if (m == 0) return false;
    int e = exponent - 53;
    while ((m & 1) == 0) {
        m >>= 1;
        ++e;
    }
    return e == -(decimals + 1);
}

// Adds one unit in the last place of a string of digits and one ".".
void IncrementLastDigit(std::string& text) {
    // The carry runs from the right and passes over the point: "1.29" becomes "1.30". If every
    // digit was a 9, they are all zeros by the end and a 1 goes in front, so "9.99" gives "10.00".
    for (std::size_t i = text.size(); i-- > 0;) {
        if (text[i] == '.') continue;
        if (text[i] != '9') {
            ++text[i];
            return;
        }
        text[i] = '0';
    }
    text.insert(0, 1, '1');
}

std::string FixedDigits(double magnitude, int decimals) {
    // The largest double has 309 digits before the point; with the point and the at most 21
    // decimals AppendFixed asks for, 400 characters are enough. An empty string tells the caller
    // that the conversion failed.
    char buffer[400];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, decimals);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

}  // namespace

const std::vector<ResultColumn>& ResultColumns() {
    static const std::vector<ResultColumn> columns(std::begin(kResultColumns), std::end(kResultColumns));
    return columns;
}

// Picks the template instance for a decimal count known only at run time. Counts outside 0 to 10
// give null, which sends AppendFixed to its fallback.
char* WriteFixedFast(char* at, double value, int decimals, char decimalSeparator) {
    switch (decimals) {
        case 0: return WriteFixed<0>(at, value, decimalSeparator);
        case 1: return WriteFixed<1>(at, value, decimalSeparator);
        case 2: return WriteFixed<2>(at, value, decimalSeparator);
        case 3: return WriteFixed<3>(at, value, decimalSeparator);
        case 4: return WriteFixed<4>(at, value, decimalSeparator);
        case 5: return WriteFixed<5>(at, value, decimalSeparator);
        case 6: return WriteFixed<6>(at, value, decimalSeparator);
        case 7: return WriteFixed<7>(at, value, decimalSeparator);
        case 8: return WriteFixed<8>(at, value, decimalSeparator);
        case 9: return WriteFixed<9>(at, value, decimalSeparator);
        case 10: return WriteFixed<10>(at, value, decimalSeparator);
        default: return nullptr;
    }
}

void AppendFixed(std::string& out, double value, int decimals, char decimalSeparator) {
    // Infinities, NaN and counts outside 0 to 20 append nothing, so such a cell stays empty. This
    // also keeps them away from IsTie, which needs a finite number.
    if (!std::isfinite(value) || decimals < 0 || decimals > 20) return;
    const double magnitude = std::fabs(value);
    char fast[kFixedMaxChars];
    // The value goes in with its sign; the sign handling further down serves the fallback only.
    if (char* const end = WriteFixedFast(fast, value, decimals, decimalSeparator)) {
        out.append(fast, end);
        return;
    }
    std::string text;
    if (IsTie(magnitude, decimals)) {
        // to_chars rounds the exact binary value correctly, ties to even; a
        // tie is written exactly with one more digit (a final 5) and rounded
        // up here.
        text = FixedDigits(magnitude, decimals + 1);
        if (text.empty()) return;
        // 0.125 with 2 decimals arrives as "0.125", loses the 5 to become "0.12" and is raised to
        // "0.13". With no decimals the point left at the end goes too: "2.5", "2.", "2", then "3".
        text.pop_back();
        if (text.back() == '.') text.pop_back();
        IncrementLastDigit(text);
    } else {
        text = FixedDigits(magnitude, decimals);
        if (text.empty()) return;
    }
    // Judged on the rounded digits and not on the value, so a small negative number that rounds to
    // zeros takes no minus.
    const bool zero = text.find_first_not_of("0.") == std::string::npos;
    if (std::signbit(value) && !zero) out += '-';
    // The point sits just before the last `decimals` digits: in "12.345" with 3 decimals that is
    // index 6 - 3 - 1 = 2.
    if (decimals > 0) text[text.size() - decimals - 1] = decimalSeparator;
    out += text;
}

std::string FormatFixed(double value, int decimals, char decimalSeparator) {
    std::string text;
    AppendFixed(text, value, decimals, decimalSeparator);
    return text;
}

ResultRow ResultRowOf(const network::SegmentInput& input, const network::SegmentResult& r, std::string_view situacao) {
    ResultRow row{input.trecho, input.pvMontante, input.pvJusante, {}, 0, situacao};
    // Listed in column order from lamina_inicial on, because the position here decides both the
    // index in numbers and the bit in the mask.
    const std::optional<double>* const optional[] = {&r.laminaInicial,     &r.laminaFinal,       &r.velocidadeInicial,
                                                     &r.velocidadeFinal,   &r.velocidadeCritica, &r.tensaoTrativa};
    row.numbers = {input.comprimento,   r.vazaoInicialMontante, r.vazaoInicialJusante,  r.vazaoFinalMontante,
                   r.vazaoFinalJusante, r.diametro,             r.declividadeTerreno,   r.declividadeMinima,
                   r.declividade,       r.cotaTerrenoMontante,  r.cotaTerrenoJusante,   r.cotaFundoMontante,
                   r.cotaFundoJusante,  r.profundidadeMontante, r.profundidadeJusante,  r.degrau};
    // The 16 values just assigned fill indexes 0 to 15. An absent value leaves 0 in numbers and
    // sets its bit, so a reader must test the mask first; without laminaFinal, k = 1 sets bit 17.
    constexpr std::size_t kFirstOptional = 16;
    for (std::size_t k = 0; k < std::size(optional); ++k) {
        if (*optional[k]) {
            row.numbers[kFirstOptional + k] = **optional[k];
        } else {
            row.empty |= 1u << (kFirstOptional + k);
        }
    }
    return row;
}

// Builds the same row from a SegmentDesign. Ground elevations come from the input and depths are
// derived here: ground 100.00 less invert 98.50 gives 1.50. All numbers are filled even when a
// flow does not fit, and the mask is what hides them.
ResultRow ResultRowOf(const network::SegmentInput& input, const network::SegmentDesign& d, std::string_view situacao) {
    ResultRow row{input.trecho, input.pvMontante, input.pvJusante, {}, 0, situacao};
    row.numbers = {input.comprimento,
                   d.vazaoInicialMontante,
                   d.vazaoInicialJusante,
                   d.vazaoFinalMontante,
                   d.vazaoFinalJusante,
                   d.diametro,
                   d.declividadeTerreno,
                   d.declividadeMinima,
                   d.declividade,
                   input.cotaMontante,
                   input.cotaJusante,
                   d.cotaFundoMontante,
                   d.cotaFundoJusante,
                   input.cotaMontante - d.cotaFundoMontante,
                   input.cotaJusante - d.cotaFundoJusante,
                   d.degrau,
                   d.laminaInicial,
                   d.laminaFinal,
                   d.velocidadeInicial,
                   d.velocidadeFinal,
                   d.velocidadeCritica,
                   d.tensaoTrativa};
    // Columns 19..24 (numbers 16..21): lamina_inicial, lamina_final,
    // velocidade_inicial, velocidade_final, velocidade_critica, tensao_trativa.
    constexpr std::uint32_t kInitial = (1u << 16) | (1u << 18) | (1u << 21);
    // The critical velocity goes blank with the final-flow values, the tractive stress with the
    // initial-flow ones. When neither flow fits, the two masks together blank all six cells.
    constexpr std::uint32_t kFinal = (1u << 17) | (1u << 19) | (1u << 20);
    if (!d.initialFits) row.empty |= kInitial;
    if (!d.finalFits) row.empty |= kFinal;
    return row;
}


// A value outside the enumerators gives an empty text and not null, so callers can append the
// result directly.
const char* FlagText(network::Flag flag) {
    switch (flag) {
        case network::Flag::TensaoAbaixoDoMinimo: return "tensão trativa abaixo do mínimo";
        case network::Flag::LaminaAcimaDoMaximo: return "lâmina acima do máximo";
        case network::Flag::VelocidadeAcimaDaCritica: return "velocidade acima da crítica";
        case network::Flag::VelocidadeAcimaDoMaximo: return "velocidade acima do máximo";
        case network::Flag::NenhumDiametroAtende: return "nenhum diâmetro atende";
        case network::Flag::DiametroMenorQueMontante: return "diâmetro menor que o de montante";
        case network::Flag::RecobrimentoAbaixoDoMinimo: return "recobrimento abaixo do mínimo";
        case network::Flag::ProfundidadeAcimaDoMaximo: return "profundidade acima do máximo";
        case network::Flag::ChegaAbaixoDoExistente: return "chega abaixo do trecho existente";
        case network::Flag::TuboDeQueda: return "tubo de queda";
    }
    return "";
}

std::string SituacaoText(std::uint16_t flags, bool existing) {
    std::string text = existing ? "existente" : "";
    // Texts come out in rising bit order, whereas Situacao keeps the order of the result's list;
    // the two agree when that list rises by flag value.
    for (int k = 0; k < network::kFlagCount; ++k) {
        if (!((flags >> k) & 1)) continue;
        if (!text.empty()) text += ", ";
        text += FlagText(static_cast<network::Flag>(k));
    }
    return text.empty() ? "OK" : text;
}

std::string Situacao(const network::SegmentResult& result) {
    std::string text = result.existente ? "existente" : "";
    for (const network::Flag flag : result.flags) {
        if (!text.empty()) text += ", ";
        text += FlagText(flag);
    }
    return text.empty() ? "OK" : text;
}

std::vector<std::string> ResultCells(const network::SegmentInput& input, const network::SegmentResult& r,
                                     char decimalSeparator) {
    // Kept in a local because row.situacao only points into it; it must live until the last cell
    // is copied.
    const std::string situacao = Situacao(r);
    const ResultRow row = ResultRowOf(input, r, situacao);
    std::vector<std::string> cells(kResultColumnCount);
    cells[0] = row.trecho;
    cells[1] = row.pvMontante;
    cells[2] = row.pvJusante;
    for (std::size_t k = 0; k < kNumberColumns; ++k) {
        // A skipped cell keeps the empty string it was built with. For the others, k = 0 is
        // comprimento in column 3 and k = 21 is tensao_trativa in column 24.
        if ((row.empty >> k) & 1) continue;
        AppendFixed(cells[kFirstNumberColumn + k], row.numbers[k], kResultColumns[kFirstNumberColumn + k].decimals,
                    decimalSeparator);
    }
    cells[kResultColumnCount - 1] = row.situacao;
    return cells;
}

}  // namespace esgotos::network_table
