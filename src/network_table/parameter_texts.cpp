/*
 * Turns parameter texts, given as key and text pairs, into the engine's parameters, gathering
 * every error instead of stopping at the first. Number keys go through one table that gives the
 * member to set and its allowed range, while the two lists and the criterion have readers of their
 * own. A blank text leaves the value that the parameters start with. The population rules are
 * applied last, since they depend on what all the texts gave. A second table describes each
 * parameter for display and for the command line.
 */
#include <algorithm>
#include <string_view>

#include "network/network.h"
#include "network_table/input_error.h"
#include "network_table/name_fold.h"
#include "network_table/number_text.h"
#include "network_table/parameter_texts.h"
#include "options/commercial_diameters.h"

namespace esgotos::network_table {
namespace {

// Builds the text from the commercial diameters themselves, so the default that is shown follows
// any change to that list.
std::string DefaultDiametersText() {
    std::string text;
    for (const CommercialDiameter& d : kCommercialDiameters) {
        if (!text.empty()) text += ' ';
        text += std::to_string(d.millimetres);
    }
    return text;
}

// What a value may be: the rule and the message when it breaks it.
enum class Range { Any, NotNegative, Positive, UpToOne };

// Ties a key to the member it sets, so that a plain number parameter needs an entry here and no
// code of its own in ReadParameters.
struct Field {
    const char* key;
    double network::Parameters::*member;
    Range range;
};

// The keys must be unique and spelled as in ParameterTable. "diametros", "faixas_profundidade" and
// "criterio" are absent because ReadParameters handles them before it searches here.
constexpr Field kNumberFields[] = {
    {"populacao_inicial", &network::Parameters::populacaoInicial, Range::NotNegative},
    {"populacao_final", &network::Parameters::populacaoFinal, Range::NotNegative},
    {"per_capita", &network::Parameters::perCapita, Range::NotNegative},
    {"coef_retorno", &network::Parameters::coefRetorno, Range::NotNegative},
    {"k1", &network::Parameters::k1, Range::NotNegative},
    {"k2", &network::Parameters::k2, Range::NotNegative},
    {"infiltracao", &network::Parameters::infiltracao, Range::NotNegative},
    {"manning", &network::Parameters::manning, Range::Positive},
    {"recobrimento_minimo", &network::Parameters::recobrimentoMinimo, Range::NotNegative},
    {"diametro_minimo", &network::Parameters::diametroMinimo, Range::Positive},
    {"lamina_maxima", &network::Parameters::laminaMaxima, Range::UpToOne},
    {"tensao_minima", &network::Parameters::tensaoMinima, Range::NotNegative},
    {"velocidade_maxima", &network::Parameters::velocidadeMaxima, Range::NotNegative},
    {"vazao_minima", &network::Parameters::vazaoMinima, Range::Positive},
    {"aprofundamento_maximo", &network::Parameters::aprofundamentoMaximo, Range::NotNegative},
    {"degrau_desprezivel", &network::Parameters::degrauDesprezivel, Range::NotNegative},
    {"profundidade_maxima", &network::Parameters::profundidadeMaxima, Range::Positive},
    {"largura_adicional_vala", &network::Parameters::larguraAdicionalVala, Range::NotNegative},
    {"profundidade_escoramento", &network::Parameters::profundidadeEscoramento, Range::NotNegative},
    {"passo_otimizacao", &network::Parameters::passoOtimizacao, Range::Positive},
};

// Goes with InRange: a new Range needs a case in both, or its values are let through by one and
// get an empty message from the other.
const char* RangeMessage(Range range) {
    switch (range) {
        case Range::NotNegative: return "o valor não pode ser negativo";
        case Range::Positive: return "o valor deve ser maior que zero";
        case Range::UpToOne: return "o valor deve ser maior que zero e no máximo 1";
        case Range::Any: break;
    }
    return "";
}

// Zero passes NotNegative but not Positive. UpToOne takes 0.75 and 1, and refuses 0 and 1.01.
bool InRange(double value, Range range) {
    switch (range) {
        case Range::NotNegative: return value >= 0;
        case Range::Positive: return value > 0;
        case Range::UpToOne: return value > 0 && value <= 1;
        case Range::Any: break;
    }
    return true;
}

// A list parameter's reading: what splits its items, and its messages.
struct ListRule {
    // Also the column of the list's errors, by which the error line names the parameter.
    const char* key;
    bool commaDecimal;  // "," a decimal separator, else one more item separator
    const char* notPositive;
    const char* empty;
};

// The list's values, ascending and without repeats; nothing (and its errors
// in `reading`) when an item is not a positive number or there is none.
std::optional<std::vector<double>> ReadPositiveList(std::string_view text, const ListRule& rule,
                                                     ParametersReading& reading) {
    // With commaDecimal, "," stays inside the item and ParseDecimal reads it as the separator.
    const auto splits = [&](char c) { return c == ' ' || c == '\t' || c == ';' || (!rule.commaDecimal && c == ','); };
    std::vector<double> values;
    bool refused = false;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && splits(text[i])) ++i;
        const std::size_t start = i;
        while (i < text.size() && !splits(text[i])) ++i;
        // Splitters at the end of the text leave no item after them; without this an empty item
        // would be reported as not a number.
        if (start == i) break;
        const std::string_view item = text.substr(start, i - start);
        const std::optional<double> value = ParseDecimal(item, rule.commaDecimal);
        // Reading goes on after a bad item, so that one pass reports them all: "100 x 0" gives an
        // error for "x" and another for "0".
        refused |= !value || !(*value > 0);
        if (!value) {
            reading.errors.push_back({0, rule.key, std::string(item), "não é um número"});
        } else if (!(*value > 0)) {
            reading.errors.push_back({0, rule.key, std::string(item), rule.notPositive});
        } else {
            values.push_back(*value);
        }
    }
    if (refused) return std::nullopt;
    // Reached with a text of splitters only, such as ";", because callers do not pass a blank one.
    if (values.empty()) {
        reading.errors.push_back({0, rule.key, std::string(text), rule.empty});
        return std::nullopt;
    }
    std::sort(values.begin(), values.end());
    // unique drops only neighbours that are equal, so the sort must come first: "200 100 200"
    // becomes 100, 200.
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

// "100 150 200", "100,150,200" or "100;150;122,5": with a ";" in the text
// items are split at ";" and blanks and "," is a decimal separator;
// otherwise "," splits items as well and only "." is a decimal separator.
void ReadDiameters(std::string_view text, ParametersReading& reading) {
    // The ";" decides for the whole text. "122,5" alone has none and reads as the two diameters
    // 122 and 5, while "122,5;150" reads as 122.5 and 150.
    const ListRule rule{"diametros", text.find(';') != std::string_view::npos, "o diâmetro deve ser maior que zero",
                        "a lista de diâmetros está vazia"};
    // The parameters change only when the whole list was accepted; a refused list leaves the
    // starting diameters beside its errors.
    if (auto values = ReadPositiveList(text, rule, reading)) reading.parameters.diametros = std::move(*values);
}

// "1,5 3 4,5" or "1.5;3;4.5": items split at blanks and ";" only, so that
// "," is always a decimal separator.
void ReadDepthBands(std::string_view text, ParametersReading& reading) {
    // A "," cannot part two bands: in "1,5,3" ParseDecimal meets a second separator and the whole
    // item is refused as not a number.
    const ListRule rule{"faixas_profundidade", true, "a profundidade da faixa deve ser maior que zero",
                        "a lista de faixas de profundidade está vazia"};
    if (auto values = ReadPositiveList(text, rule, reading)) reading.parameters.faixasProfundidade = std::move(*values);
}

// "regras" or "menor custo", case, accents and runs of blanks aside.
void ReadCriterion(std::string_view text, ParametersReading& reading) {
    std::string folded;
    // "_" counts as a blank and a run of them becomes one space, so "Menor__Custo" folds to "menor
    // custo".
    for (const char c : FoldCaseAndAccents(text)) {
        if (c == ' ' || c == '\t' || c == '_') {
            if (!folded.empty() && folded.back() != ' ') folded += ' ';
        } else {
            folded += c;
        }
    }
    if (folded == "regras") {
        reading.parameters.menorCusto = false;
    } else if (folded == "menor custo") {
        reading.parameters.menorCusto = true;
    } else {
        reading.errors.push_back({0, "criterio", std::string(text), "o critério deve ser \"regras\" ou \"menor custo\""});
    }
}

}  // namespace

const std::vector<ParameterInfo>& ParameterTable() {
    // Static and declared before the table, because an entry is made from its c_str() and that
    // pointer must stay valid as long as the table lives.
    static const std::string diameters = DefaultDiametersText();
    // ReadParameters does not read the default texts given here: a blank parameter keeps the value
    // that network::Parameters starts with. A default changed in one place must be changed in the
    // other too.
    static const std::vector<ParameterInfo> table{
        {"populacao_inicial", "--populacao-inicial", "População inicial", "hab", ""},
        {"populacao_final", "--populacao-final", "População final", "hab", ""},
        {"per_capita", "--per-capita", "Consumo per capita", "L/(hab·dia)", "150"},
        {"coef_retorno", "--coef-retorno", "Coeficiente de retorno", "", "0,8"},
        {"k1", "--k1", "Coeficiente do dia de maior consumo (K1)", "", "1,2"},
        {"k2", "--k2", "Coeficiente da hora de maior consumo (K2)", "", "1,5"},
        {"infiltracao", "--infiltracao", "Taxa de infiltração", "L/(s·km)", "0"},
        {"manning", "--manning", "Coeficiente de Manning", "", "0,013"},
        {"recobrimento_minimo", "--recobrimento-minimo", "Recobrimento mínimo", "m", "0,90"},
        {"diametro_minimo", "--diametro-minimo", "Diâmetro mínimo", "mm", "150"},
        {"lamina_maxima", "--lamina-maxima", "Lâmina máxima (y/D)", "", "0,75"},
        {"tensao_minima", "--tensao-minima", "Tensão trativa mínima", "Pa", "1,0"},
        {"velocidade_maxima", "--velocidade-maxima", "Velocidade máxima", "m/s", "5,0"},
        {"vazao_minima", "--vazao-minima", "Vazão mínima", "L/s", "1,5"},
        {"diametros", "--diametros", "Diâmetros comerciais", "mm", diameters.c_str()},
        {"aprofundamento_maximo", "--aprofundamento-maximo", "Aprofundamento máximo para manter o diâmetro", "m",
         "0,30"},
        {"degrau_desprezivel", "--degrau-desprezivel", "Degrau desprezível da lâmina", "m", "0"},
        {"profundidade_maxima", "--profundidade-maxima", "Profundidade máxima", "m", "4,50"},
        {"largura_adicional_vala", "--largura-adicional-vala", "Largura adicional da vala", "m", "0,60"},
        {"faixas_profundidade", "--faixas-profundidade", "Faixas de profundidade", "m", "1,5 3,0 4,5"},
        {"profundidade_escoramento", "--profundidade-escoramento", "Profundidade mínima de escoramento", "m",
         "1,25"},
        {"passo_otimizacao", "--passo-otimizacao", "Passo de otimização das cotas", "m", "0,01"},
        {"criterio", "--criterio", "Critério", "", "regras"},
    };
    return table;
}

// Texts are taken in the order given, so when a key comes twice the later accepted value wins, and
// a later blank one changes nothing. The parameters are filled even when there are errors, so a
// caller must look at `errors` before using them.
ParametersReading ReadParameters(const std::vector<std::pair<std::string, std::string>>& texts) {
    ParametersReading reading;
    bool finalGiven = false;
    bool initialGiven = false;
    for (const auto& [key, rawText] : texts) {
        const std::string_view text = TrimBlanks(rawText);
        // These three keys are handled apart because their texts are not single numbers; each must
        // `continue`, or the search below would report it as unknown.
        if (key == "diametros") {
            if (!text.empty()) ReadDiameters(text, reading);
            continue;
        }
        if (key == "criterio") {
            if (!text.empty()) ReadCriterion(text, reading);
            continue;
        }
        if (key == "faixas_profundidade") {
            if (!text.empty()) ReadDepthBands(text, reading);
            continue;
        }
        const Field* field = nullptr;
        for (const Field& f : kNumberFields) {
            if (key == f.key) field = &f;
        }
        // Tested before the blank text is skipped, so an unknown key is an error even with no
        // value.
        if (!field) {
            reading.errors.push_back({0, key, std::string(text), "parâmetro desconhecido"});
            continue;
        }
        if (text.empty()) continue;  // the default
        // Both "." and "," are decimal separators here, since a single number has no items to
        // split: "0,013" and "0.013" read the same.
        const std::optional<double> value = ParseDecimal(text, true);
        if (!value) {
            reading.errors.push_back({0, key, std::string(text), "não é um número"});
            continue;
        }
        if (!InRange(*value, field->range)) {
            reading.errors.push_back({0, key, std::string(text), RangeMessage(field->range)});
            continue;
        }
        reading.parameters.*(field->member) = *value;
        // Set only once a value is accepted, so a blank or refused text does not count as given.
        if (field->member == &network::Parameters::populacaoInicial) initialGiven = true;
        if (field->member == &network::Parameters::populacaoFinal) finalGiven = true;
    }
    // A refused initial population already has its own error, and calling it missing as well would
    // report one mistake twice. The search is by column, which every error pushed above sets to
    // its key.
    const bool initialRefused =
        std::any_of(reading.errors.begin(), reading.errors.end(),
                    [](const network_table::InputError& e) { return e.column == "populacao_inicial"; });
    if (!initialGiven && !initialRefused) {
        reading.errors.push_back({0, "populacao_inicial", "", "valor obrigatório ausente"});
    }
    // Must follow the loop, since the final population may come before the initial one in the
    // texts. With 5000 initial and a blank final, both become 5000.
    if (!finalGiven) reading.parameters.populacaoFinal = reading.parameters.populacaoInicial;
    return reading;
}

}  // namespace esgotos::network_table
