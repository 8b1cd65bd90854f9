/*
 * Builds the help page of "esgotos-calc rede" as one Portuguese string and returns it; nothing is
 * printed here. The pieces are joined in print order: a fixed text up to the heading of the
 * parameters, one generated entry per row of ParameterTable(), a second fixed text with notes,
 * exit codes and an example, and last what RedeGisHelpText() returns. Option names, labels, units
 * and defaults in the generated part follow the table. The fixed parts repeat option names and
 * rules by hand, so they must be edited together with the code they describe.
 */
#include "cli/rede_command.h"
#include "network/network.h"
#include "network_table/parameter_texts.h"

namespace esgotos {

// KeyOfOption in rede_options.cpp searches the same ParameterTable(), so a row added to it is both
// accepted on the command line and listed here.
std::string RedeHelpText() {
    // The raw literal keeps line breaks, quotes and leading spaces as typed, so the columns seen
    // here are those the user sees. It ends at the first closing parenthesis followed directly by
    // a double quote, a pair the text must therefore not contain. It opens with a line break,
    // which gives a blank first line, and closes with one, so the first generated entry starts at
    // the left margin.
    std::string text = R"(
Projeto de rede: esgotos-calc rede [opções] ARQUIVO
  Dimensiona uma rede coletora inteira (NBR 9649): vazões de início e de fim
  de plano levadas de montante para jusante, declividades, diâmetros
  comerciais, cotas de fundo pelos PVs e as verificações da norma. Lê a
  tabela de trechos de uma planilha salva em CSV (ARQUIVO, ou "-" para a
  entrada padrão), ou um projeto do esgotos-rede (.esgrede), e escreve a
  tabela de resultados na saída padrão; o resumo (trechos, comprimento total,
  Txi, Txf, exutórios, trechos com alertas) vai para a saída de erros. Num
  projeto valem os parâmetros salvos nele; as opções dadas os substituem.

  Colunas da tabela (nomes no cabeçalho, em qualquer ordem; maiúsculas,
  acentos e espaços em volta não contam, e um espaço vale por "_";
  colunas desconhecidas são ignoradas com um aviso):
    trecho, pv_montante, pv_jusante        nomes (obrigatórios)
    comprimento, cota_montante, cota_jusante   m (obrigatórios)
    vazao_concentrada_inicial, vazao_concentrada_final
                                           L/s no PV de montante (opcionais)
    diametro                               mm, fixado pelo projetista (opcional)
    recobrimento_minimo                    m, deste trecho (opcional)
    existente                              "sim" (ou s, 1, x) num trecho já
                                           construído: verificado com o seu
                                           diâmetro e as suas cotas de fundo,
                                           não dimensionado; vazio ou "não"
                                           num trecho novo (opcional)
    cota_fundo_montante, cota_fundo_jusante
                                           m, obrigatórias num trecho existente
  Um tubo novo é assentado para a menor escavação: nunca mais raso que a
  declividade mínima, e volta ao recobrimento mínimo a jusante sempre que
  ela permite; numa rua íngreme, onde passaria da velocidade máxima, é
  assentado na declividade dessa velocidade a partir do recobrimento mínimo
  a jusante, e os tubos que chegam descem no PV. A coluna situacao de um
  trecho existente começa com "existente"; um trecho novo que chega abaixo
  dele é marcado.
  O separador (";", tabulação ou ",") vem da linha do cabeçalho. Com ";" ou
  tabulação os números aceitam "," ou "." como separador decimal; com ","
  só ".". Sem separador de milhar. Aceita UTF-8 com ou sem BOM, CRLF ou LF,
  células entre aspas (aspas dentro delas dobradas).

  Parâmetros (valores com "," ou "." como separador decimal):
)";
    // Rows are printed in table order. Each turn builds one entry in `line`, which can grow to
    // several lines of text: name, label with unit, then the default.
    for (const network_table::ParameterInfo& info : network_table::ParameterTable()) {
        // The labels start after 28 characters. Padding, wrapped labels and wrapped defaults all
        // use this width and move together when it changes; the descriptions typed by hand in the
        // fixed text do not.
        constexpr std::size_t kColumn = 28;
        // Four spaces, the name and " N " make the name's length plus 7. A name of 21 characters
        // gives exactly 28 and its label follows directly; one of 22 gives 29 and is wrapped
        // below, where the last space is cut before the line break.
        std::string line = "    " + std::string(info.option) + " N ";
        // A long option name puts its label on the next line.
        if (line.size() > kColumn) line = line.substr(0, line.size() - 1) + '\n' + std::string(kColumn, ' ');
        // A wrapped entry is already longer than the column, so only short names are padded: one
        // of 10 characters makes 17 and gets 11 spaces.
        if (line.size() < kColumn) line.resize(kColumn, ' ');
        line += info.label;
        // The first character is tested, so a parameter without a unit needs an empty text in the
        // table, not a null pointer. defaultText below follows the same rule.
        if (*info.unit) line += " (" + std::string(info.unit) + ")";
        std::string fallback;
        // string_view makes this a comparison of characters, not of addresses. The note goes
        // straight into the label and `fallback` stays empty, so nothing is added after it.
        if (std::string_view(info.key) == "populacao_inicial") {
            line += ", obrigatório com CSV";
        } else if (std::string_view(info.key) == "populacao_final") {
            // Comes before the defaultText test, so this wording is shown whatever default the
            // table's row holds.
            fallback = "padrão: a inicial";
        } else if (*info.defaultText) {
            // A row with an empty defaultText reaches none of these branches and shows no default.
            fallback = "padrão: " + std::string(info.defaultText);
        }
        // The default on the same line when it fits in 79 columns.
        const std::size_t lastLine = line.size() - (line.rfind('\n') == std::string::npos ? 0 : line.rfind('\n') + 1);
        // The 2 is for "; ". With a last line of 65 and a default of 12 the sum is 79 and stays;
        // with 66 it is 80 and wraps. Sizes are in bytes, so in UTF-8 an accented letter counts as
        // two and a line may wrap slightly earlier.
        if (!fallback.empty() && lastLine + 2 + fallback.size() <= 79) {
            line += "; " + fallback;
        } else if (!fallback.empty()) {
            // The semicolon stays at the end of the label's line, and the default starts under the
            // label.
            line += ";\n" + std::string(kColumn, ' ') + fallback;
        }
        // This break ends the entry; the next entry, or the fixed text after the loop, brings none
        // of its own.
        text += line + '\n';
    }
    // Starts without a line break because the last entry already ended with one. The options
    // explained here are typed by hand: renaming one in the table changes the list above but not
    // these notes.
    text += R"(    A lista de --diametros é separada por vírgulas ou espaços (100,150,200),
    ou por ";" quando os valores usam vírgula decimal.
    --aprofundamento-maximo: quanto a ponta de jusante de um tubo pode descer
      abaixo do recobrimento mínimo, numa declividade maior, para manter um
      diâmetro menor (0: nunca).
    --degrau-desprezivel: subida da lâmina d'água num PV tolerada sem rebaixar
      o tubo que sai dele.
    --profundidade-maxima: profundidade do fundo acima da qual o trecho é
      marcado "profundidade acima do máximo".
    --largura-adicional-vala: largura da vala além do diâmetro do tubo, para
      o volume de escavação.
    --faixas-profundidade: as faixas de profundidade dos quantitativos,
      separadas por espaços ou ";" (a vírgula é decimal): "1,5 3,0 4,5".
    --profundidade-escoramento: profundidade média da vala a partir da qual
      as paredes são escoradas (0: todas as valas).
    --passo-otimizacao: passo das cotas de fundo no dimensionamento de menor
      custo (maior que zero).
    --criterio: "regras" (cada tubo tão raso quanto as regras permitem) ou
      "menor custo".
    --menor-custo           o mesmo que --criterio "menor custo": a rede de
                            menor orçamento entre as que atendem às regras de
                            diâmetro, recobrimento, profundidade máxima,
                            declividade mínima, velocidade máxima, lâmina e
                            cotas nos PVs, com as cotas de fundo numa grade de
                            --passo-otimizacao, pelos preços em vigor; nunca
                            mais cara que a das regras. Na saída de erros, o
                            dimensionamento escolhido e os dois orçamentos
    --quantitativos ARQUIVO  grava os quantitativos em ARQUIVO (item;unidade;
                            quantidade, com o separador da tabela): tubos por
                            diâmetro, escavação e escoramento por faixa de
                            profundidade, reaterro, poços de visita por faixa
                            e a soma das suas profundidades, tubos de queda;
                            só os trechos novos
    --orcamento ARQUIVO     grava o orçamento em ARQUIVO (item;unidade;
                            quantidade;preco_unitario;total e a linha total):
                            cada quantitativo vezes o seu preço unitário,
                            arredondado ao centavo
    --precos ARQUIVO        tabela de preços unitários em CSV, colunas item e
                            preco (unidade opcional); os itens com os nomes dos
                            quantitativos ("escavação 1,5 a 3,0 m", "tubo DN
                            150"; maiúsculas, acentos e "," ou "." nos números
                            não contam). Sem ela, os preços de referência do
                            SINAPI (São Paulo, março de 2026, não desonerado),
                            que cobrem só os diâmetros e as faixas padrão
    --decimal C             separador decimal da saída: "," (campos
                            separados por ";") ou "." (campos separados por
                            ","); sem a opção, o da localidade
  Também se aceita --opção=valor.

  Código de saída:
    0  rede dimensionada (os alertas da coluna situacao são resultados)
    1  erros na entrada, todos listados na saída de erros, um por linha, como
       linha N, coluna C, "texto": mensagem
       (nada na saída padrão); ou arquivo que não pôde ser lido ou gravado,
       ou que outro programa alterou durante a leitura
    2  opções inválidas
    3  rede dimensionada e resultados gravados, mas não o orçamento: a tabela
       de preços tem erros (linha N, coluna C, ...) ou não tem o preço de um
       item dos quantitativos (cada item listado)

  Exemplo (rede.csv):
    trecho;pv_montante;pv_jusante;comprimento;cota_montante;cota_jusante
    T1;PV1;PV2;80,00;104,200;103,100
    T2;PV2;PV3;75,00;103,100;102,200
  esgotos-calc rede --decimal , --populacao-inicial 2000 rede.csv > resultado.csv
  esgotos-calc rede --decimal , --populacao-inicial 2000 \\
    --faixas-profundidade "1,5 3,0" --quantitativos quantitativos.csv rede.csv
)";
    // The text ends with a line break, so the appended part begins on a new line, below the
    // example.
    return text + RedeGisHelpText();
}

}  // namespace esgotos
