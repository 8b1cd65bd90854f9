/*
 * Builds the help from a fixed template in which two markers give way to lines generated from the
 * material and depth-ratio tables, so the names shown follow the tables themselves. A generated
 * line is an indent, the batch name padded to a common width, the caption and a detail. The last
 * line of each block has no line break, because the template already has one after the marker.
 */
#include "cli/help_text.h"

#include <charconv>
#include <string_view>

#include "options/depth_ratios.h"
#include "options/materials.h"

namespace esgotos {
namespace {

// {materiais} and {relacoes} stand for the option tables.
constexpr std::string_view kHelpTemplate = R"(Uso: esgotos-calc [--decimal C] [--thousands C] < entrada > saída
     esgotos-calc rede [opções] ARQUIVO    (projeto de rede, veja abaixo)

Calcula em lote, com o mesmo código e os mesmos textos das janelas do Esgotos,
o dimensionamento do trecho, a velocidade (Macedo) e o tirante. Lê linhas da
entrada padrão e escreve, para cada uma, uma linha na saída padrão. Os campos
das linhas são separados por tabulação.

Comandos (um por linha, seguido dos textos das caixas, nesta ordem):
  segmento    população atual, comprimento do trecho (m), cota do terreno a
              montante (m), cota do terreno a jusante (m), comprimento total
              da rede (m): as caixas Edit3 Edit4 Edit1 Edit2 Edit12
  velocidade  vazão (m³/s), declividade (m/m): as caixas Edit9 Edit10
  tirante     material, H/D, vazão (L/s), diâmetro (mm), declividade (m/m),
              limite de E: as opções e as caixas Edit3 Edit4 Edit2 Edit5
              material (coeficiente de Manning):
{materiais}
              H/D (limite do fator de vazão E):
{relacoes}
              o limite de E é lido só com Rboutra; nos outros casos pode
              ficar vazio
  Os textos vão às conversões exatamente como vêm, espaços incluídos.

Saída (uma linha para cada linha lida, campos separados por tabulação):
  segmento    declividade do terreno, vazão de projeto, declividade mínima,
              declividade máxima, declividade adotada, cota do coletor a
              montante, recobrimento a montante, cota do coletor a jusante,
              recobrimento a jusante, Txi, Txf (Edit5 Edit6 Edit7 Edit8
              Label10 Label12 Label14 Label16 Label18 Label23 Label25)
  velocidade  velocidade (m/s) (Edit11)
  tirante     [mensagem] fator de vazão E, diâmetro (m), tirante (m)
              (Label9 Label11 Label7)
              a mensagem "Vou começar o cálculo com diâmetro = 100 mm" vem
              primeiro quando a janela a mostraria (diâmetro acima de 100)
  Quando o cálculo falha, saem os textos escritos antes da falha e um último
  campo "erro: " seguido do texto da caixa de erro (a mensagem e um ".").
  Uma linha mal formada (comando desconhecido, número errado de campos,
  material ou H/D desconhecidos) dá uma linha só com "erro: " e a explicação;
  o processamento segue na linha seguinte.
  Uma linha vazia, ou só de espaços e tabulações, dá uma linha vazia. Um "\r"
  no fim da linha é ignorado: arquivos com fim de linha CRLF funcionam.

Opções:
  --decimal C     separador decimal: exatamente um caractere
  --thousands C   separador de milhar: exatamente um caractere
  -h, --help      mostra esta ajuda
  Também se aceita --decimal=C e --thousands=C. Não servem de separador
  os caracteres da escrita dos números (algarismos, e, E, +, -, $, espaço)
  nem a tabulação, e os dois separadores devem ser diferentes. Sem as opções, os
  separadores vêm da localidade do ambiente (LC_ALL, depois LC_NUMERIC,
  depois LANG): o símbolo decimal e o de agrupamento valem quando têm
  exatamente um caractere; senão valem "." e ",". Em pt_BR: "," e ".".

Código de saída:
  0  todas as linhas foram lidas e respondidas, mesmo com erros de cálculo
     ou linhas mal formadas (procure "erro: " na saída)
  1  falha ao ler a entrada ou ao escrever a saída
  1  também quando uma linha falhou por outro motivo que não o cálculo
     (memória insuficiente, por exemplo): ela recebe "erro: " e a razão
  2  opções inválidas

Exemplo:
  printf 'velocidade\t0,05\t0,02\ntirante\tRbPVC\tRb75\t20\t150\t0,005\t\n' |
    esgotos-calc --decimal , --thousands .
  1,72
  Vou começar o cálculo com diâmetro = 100 mm	0,20676	0,20	0,1192
)";

// Fills with spaces on the right: "RbPVC" at width 18 gets 13 of them. A word as long as the width
// or longer comes back whole, with no space before what follows. The width counts bytes, so a
// UTF-8 accented letter would take two places and shift its line.
std::string Padded(std::string_view word, std::size_t width) {
    std::string padded(word);
    if (padded.size() < width) padded.append(width - padded.size(), ' ');
    return padded;
}

// Has to exceed the longest batch name in both tables, or that name would run into its caption.
constexpr std::size_t kNameWidth = 18;
constexpr std::string_view kIndent = "                ";

// The shortest decimal that reads back as the value: "0.3324".
std::string Decimal(long double value) {
    char text[32];
    // Without a format or precision, to_chars writes the fewest digits that identify the double,
    // with a "." in any locale. A double needs at most 24 characters this way, so the buffer
    // suffices and the error code is not consulted. No terminator is written, hence the string
    // built from the end pointer.
    const auto end = std::to_chars(text, text + sizeof text, static_cast<double>(value)).ptr;
    return std::string(text, end);
}

// One line for each table row, then a "(vazio)" line for an empty material field. That case has no
// row of its own, so its coefficient comes from a separate constant.
std::string MaterialLines() {
    std::string lines;
    for (const MaterialOption& option : kMaterials) {
        lines += std::string(kIndent) + Padded(option.batchName, kNameWidth) + option.caption +
                 ", " + option.hint + "\n";
    }
    return lines + std::string(kIndent) + Padded("(vazio)", kNameWidth) +
           "nenhum selecionado, N = " + Decimal(kManningNWithoutMaterial);
}

// Laid out like MaterialLines, again with a last line for the empty field, which here means that
// no diameter is searched.
std::string RatioLines() {
    std::string lines;
    for (const DepthRatioOption& option : kDepthRatios) {
        // A row whose limit is typed has no number to show; another row shows its own, so a limit
        // of 0.3324 reads "E até 0.3324".
        const std::string limit =
            option.limitTyped ? "o limite digitado (último campo)" : "E até " + Decimal(option.limit);
        lines += std::string(kIndent) + Padded(option.batchName, kNameWidth) + option.caption +
                 ", " + limit + "\n";
    }
    return lines + std::string(kIndent) + Padded("(vazio)", kNameWidth) +
           "nenhuma selecionada: sem busca de diâmetro";
}

// Replaces the first occurrence only. The marker must be in the text: otherwise find gives npos
// and replace throws std::out_of_range.
void ReplaceMarker(std::string& text, std::string_view marker, const std::string& by) {
    text.replace(text.find(marker), marker.size(), by);
}

}  // namespace

std::string HelpText() {
    std::string text(kHelpTemplate);
    // Each replacement searches the text afresh, so the lines inserted here may move the second
    // marker freely. They must not contain "{relacoes}" themselves, since the first one found is
    // the one replaced.
    ReplaceMarker(text, "{materiais}", MaterialLines());
    ReplaceMarker(text, "{relacoes}", RatioLines());
    return text;
}

}  // namespace esgotos
