#include <charconv>
#include <cmath>
#include <cstdint>

#include "network/network.h"

namespace esgotos::network {
namespace {

// Whether |value|·10^d lies exactly halfway between two integers. With
// value = m·2^e and m odd, m·2^e·10^d = m·5^d·2^(d+e) is a half-integer only
// when d + e = −1.
bool IsTie(double magnitude, int decimals) {
    int exponent = 0;
    const double mantissa = std::frexp(magnitude, &exponent);
    std::uint64_t m = static_cast<std::uint64_t>(std::ldexp(mantissa, 53));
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
    char buffer[400];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, decimals);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

}  // namespace

const std::vector<ResultColumn>& ResultColumns() {
    static const std::vector<ResultColumn> columns{
        {"trecho", -1},
        {"pv_montante", -1},
        {"pv_jusante", -1},
        {"comprimento", 2},
        {"vazao_inicial_montante", 3},
        {"vazao_inicial_jusante", 3},
        {"vazao_final_montante", 3},
        {"vazao_final_jusante", 3},
        {"diametro", 0},
        {"declividade_terreno", 5},
        {"declividade_minima", 5},
        {"declividade", 5},
        {"cota_terreno_montante", 3},
        {"cota_terreno_jusante", 3},
        {"cota_fundo_montante", 3},
        {"cota_fundo_jusante", 3},
        {"profundidade_montante", 2},
        {"profundidade_jusante", 2},
        {"degrau", 2},
        {"lamina_inicial", 3},
        {"lamina_final", 3},
        {"velocidade_inicial", 2},
        {"velocidade_final", 2},
        {"velocidade_critica", 2},
        {"tensao_trativa", 2},
        {"situacao", -1},
    };
    return columns;
}

std::string FormatFixed(double value, int decimals, char decimalSeparator) {
    if (!std::isfinite(value) || decimals < 0 || decimals > 20) return "";
    const double magnitude = std::fabs(value);
    // to_chars rounds the exact binary value correctly, ties to even; a tie
    // is written exactly with one more digit (a final 5) and rounded up here.
    std::string text;
    if (IsTie(magnitude, decimals)) {
        text = FixedDigits(magnitude, decimals + 1);
        if (text.empty()) return "";
        text.pop_back();
        if (text.back() == '.') text.pop_back();
        IncrementLastDigit(text);
    } else {
        text = FixedDigits(magnitude, decimals);
        if (text.empty()) return "";
    }
    const bool zero = text.find_first_not_of("0.") == std::string::npos;
    if (std::signbit(value) && !zero) text.insert(0, 1, '-');
    if (decimals > 0) text[text.size() - decimals - 1] = decimalSeparator;
    return text;
}

std::vector<std::string> ResultCells(const SegmentInput& input, const SegmentResult& r, char decimalSeparator) {
    const auto number = [&](double value, int decimals) { return FormatFixed(value, decimals, decimalSeparator); };
    const auto maybe = [&](const std::optional<double>& value, int decimals) {
        return value ? number(*value, decimals) : std::string();
    };
    return {
        input.trecho,
        input.pvMontante,
        input.pvJusante,
        number(input.comprimento, 2),
        number(r.vazaoInicialMontante, 3),
        number(r.vazaoInicialJusante, 3),
        number(r.vazaoFinalMontante, 3),
        number(r.vazaoFinalJusante, 3),
        number(r.diametro, 0),
        number(r.declividadeTerreno, 5),
        number(r.declividadeMinima, 5),
        number(r.declividade, 5),
        number(r.cotaTerrenoMontante, 3),
        number(r.cotaTerrenoJusante, 3),
        number(r.cotaFundoMontante, 3),
        number(r.cotaFundoJusante, 3),
        number(r.profundidadeMontante, 2),
        number(r.profundidadeJusante, 2),
        number(r.degrau, 2),
        maybe(r.laminaInicial, 3),
        maybe(r.laminaFinal, 3),
        maybe(r.velocidadeInicial, 2),
        maybe(r.velocidadeFinal, 2),
        maybe(r.velocidadeCritica, 2),
        maybe(r.tensaoTrativa, 2),
        r.Situacao(),
    };
}

}  // namespace esgotos::network
