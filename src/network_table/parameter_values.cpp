/*
 * Turns the parameters of a design into display entries, one per row of ParameterTable() and in
 * its order. UsedParameters looks each key up among the single numbers, then among the lists, and
 * writes what it finds through ShortNumber with the caller's decimal separator. A key that neither
 * lookup knows still gives an entry, with no number and an empty text, so a new row in the table
 * needs its key added here too.
 */
#include "network_table/parameter_values.h"
#include "network_table/parameter_texts.h"

#include <charconv>
#include <string_view>

namespace esgotos::network_table {
namespace {

std::optional<double> NumberOf(const network::Parameters& p, std::string_view key) {
    if (key == "populacao_inicial") return p.populacaoInicial;
    if (key == "populacao_final") return p.populacaoFinal;
    if (key == "per_capita") return p.perCapita;
    if (key == "coef_retorno") return p.coefRetorno;
    if (key == "k1") return p.k1;
    if (key == "k2") return p.k2;
    if (key == "infiltracao") return p.infiltracao;
    if (key == "manning") return p.manning;
    if (key == "recobrimento_minimo") return p.recobrimentoMinimo;
    if (key == "diametro_minimo") return p.diametroMinimo;
    if (key == "lamina_maxima") return p.laminaMaxima;
    if (key == "tensao_minima") return p.tensaoMinima;
    if (key == "velocidade_maxima") return p.velocidadeMaxima;
    if (key == "vazao_minima") return p.vazaoMinima;
    if (key == "aprofundamento_maximo") return p.aprofundamentoMaximo;
    if (key == "degrau_desprezivel") return p.degrauDesprezivel;
    if (key == "profundidade_maxima") return p.profundidadeMaxima;
    if (key == "largura_adicional_vala") return p.larguraAdicionalVala;
    if (key == "profundidade_escoramento") return p.profundidadeEscoramento;
    if (key == "passo_otimizacao") return p.passoOtimizacao;
    return std::nullopt;
}

// Null means the key names no list; otherwise the pointer looks into `p` and is good only while
// `p` lives.
const std::vector<double>* ListOf(const network::Parameters& p, std::string_view key) {
    if (key == "diametros") return &p.diametros;
    if (key == "faixas_profundidade") return &p.faixasProfundidade;
    return nullptr;
}

}  // namespace

std::string ShortNumber(double value, char decimalSeparator) {
    char buffer[64];
    // Minus zero equals 0, so the test swaps it for plain 0 and "-0" is not printed. Twelve digits
    // in general form fit the buffer with room to spare, and large values take an exponent: 1e12
    // gives "1e+12".
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value == 0 ? 0.0 : value,
                                   std::chars_format::general, 12).ptr;
    std::string text(buffer, end);
    for (char& ch : text) {
        if (ch == '.') ch = decimalSeparator;
    }
    return text;
}

std::vector<ParameterValue> UsedParameters(const network::Parameters& parameters, char decimalSeparator) {
    std::vector<ParameterValue> values;
    for (const auto& info : ParameterTable()) {
        ParameterValue value{info.key, info.label, info.unit, NumberOf(parameters, info.key), {}};
        if (value.number) {
            value.text = ShortNumber(*value.number, decimalSeparator);
        } else if (const std::vector<double>* list = ListOf(parameters, info.key)) {
            // Items are joined by blanks, which stay distinct from a decimal comma: 1.5 and 3 give
            // "1,5 3".
            for (const double item : *list) {
                if (!value.text.empty()) value.text += ' ';
                value.text += ShortNumber(item, decimalSeparator);
            }
        }
        values.push_back(std::move(value));
    }
    return values;
}

}  // namespace esgotos::network_table
