// Every kind of input error, with the line a user reads: row as the
// spreadsheet numbers it, column, the offending text and the message.
#include <gtest/gtest.h>

#include "../common/case_name.h"
#include "network/network.h"
#include "network_table/csv.h"
#include "network_table/input_error.h"
#include "network_table/network_design.h"
#include "network_table/parameter_texts.h"

using namespace esgotos::network_table;

namespace esgotos::network {
namespace {

// Feeds whole segment files and lists of parameter texts to the readers and compares the complete
// list of error lines, in order, with the expected one. A file goes through ErrorLines:
// ReadNetworkCsv first, then DesignNetwork only if the reading found nothing, and each InputError
// becomes a line through ErrorText. Parameter texts go through ReadParameters alone. The headers
// below are shared by many cases, whose rows must keep to their column order. The last test looks
// at accepted parameters instead: defaults, and how lists are split, sorted and cleared of
// repeats.
const std::string kHeader = "trecho;pv_montante;pv_jusante;comprimento;cota_montante;cota_jusante\n";
// The six required columns, then four optional ones. A row under it needs ten cells to reach
// recobrimento_minimo; moving a column here shifts the meaning of cells in the cases that use it.
const std::string kFullHeader =
    "trecho;pv_montante;pv_jusante;comprimento;cota_montante;cota_jusante;vazao_concentrada_inicial;"
    "vazao_concentrada_final;diametro;recobrimento_minimo\n";
// Here diametro is the seventh column, not the ninth as in kFullHeader, so rows cannot be copied
// from one header to the other.
const std::string kExistingHeader =
    "trecho;pv_montante;pv_jusante;comprimento;cota_montante;cota_jusante;diametro;existente;cota_fundo_montante;"
    "cota_fundo_jusante\n";

// The errors of a file as esgotos-calc rede lists them: those of reading,
// else those of the design's topology check.
std::vector<std::string> ErrorLines(const std::string& file) {
    const NetworkFileReading reading = ReadNetworkCsv(file);
    std::vector<InputError> errors = reading.errors;
    // The design runs only on a file that was read without errors, so its list never replaces one
    // from the reading. The initial population is the one parameter that must be given; the rest
    // keep their defaults. A file that passes both steps leaves the list empty.
    if (errors.empty()) errors = DesignNetwork(ReadParameters({{"populacao_inicial", "100"}}).parameters,
                                               reading.segments).errors;
    std::vector<std::string> lines;
    for (const InputError& e : errors) lines.push_back(ErrorText(e));
    return lines;
}

// The file is the full text, header included, and lines is the whole expected list: an empty one
// states that the file is accepted.
struct ErrorCase {
    const char* name;
    std::string file;
    std::vector<std::string> lines;
};
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

// One fixture serves all the groups of file cases below. Each group needs its own prefix (Cells,
// Existing, Header and so on), because GoogleTest builds the full test name from it.
class FileErrors : public ::testing::TestWithParam<ErrorCase> {};

// Comparing whole vectors means that a missing line, an extra one or a different order fails, not
// just a wrong message.
TEST_P(FileErrors, AreListed) { EXPECT_EQ(ErrorLines(GetParam().file), GetParam().lines); }

// The header is row 1, so the first segment is on row 2. Errors go row by row and, within a row,
// by column; cells are quoted without surrounding blanks, so the cell " " shows as "". In a
// comma-delimited file the comma cannot also mark decimals, which makes "80,5" no number even in
// quotes. Empty cells past the header are accepted: only "nota", the eighth cell under six
// columns, is an error, and it is located by number as it has no column name.
INSTANTIATE_TEST_SUITE_P(
    Cells, FileErrors,
    ::testing::Values(
        ErrorCase{"EmptyRequiredCells", kHeader + "T1;PV1;;80;104;103\n ;PV2;PV3;80;103;\n",
                  {"linha 2, coluna pv_jusante, \"\": valor obrigatório ausente",
                   "linha 3, coluna trecho, \"\": valor obrigatório ausente",
                   "linha 3, coluna cota_jusante, \"\": valor obrigatório ausente"}},
        ErrorCase{"NotNumbers", kHeader + "T1;PV1;PV2;80 m;104;1.000,5\n",
                  {"linha 2, coluna comprimento, \"80 m\": não é um número",
                   "linha 2, coluna cota_jusante, \"1.000,5\": não é um número"}},
        ErrorCase{"CommaDecimalInCommaFile",
                  "trecho,pv_montante,pv_jusante,comprimento,cota_montante,cota_jusante\nT1,PV1,PV2,\"80,5\",104,103\n",
                  {"linha 2, coluna comprimento, \"80,5\": não é um número"}},
        ErrorCase{"LengthNotPositive", kHeader + "T1;PV1;PV2;0;104;103\nT2;PV2;PV3;-5;103;102\n",
                  {"linha 2, coluna comprimento, \"0\": o comprimento deve ser maior que zero",
                   "linha 3, coluna comprimento, \"-5\": o comprimento deve ser maior que zero"}},
        ErrorCase{"OptionalCellsOutOfRange", kFullHeader + "T1;PV1;PV2;80;104;103;-1;-0,5;0;-0,1\n",
                  {"linha 2, coluna vazao_concentrada_inicial, \"-1\": a vazão não pode ser negativa",
                   "linha 2, coluna vazao_concentrada_final, \"-0,5\": a vazão não pode ser negativa",
                   "linha 2, coluna diametro, \"0\": o diâmetro deve ser maior que zero",
                   "linha 2, coluna recobrimento_minimo, \"-0,1\": o recobrimento não pode ser negativo"}},
        ErrorCase{"OptionalCellNotNumber", kFullHeader + "T1;PV1;PV2;80;104;103;;;DN150;\n",
                  {"linha 2, coluna diametro, \"DN150\": não é um número"}},
        ErrorCase{"SameManholeBothEnds", kHeader + "T1;PV1;PV1;80;104;104\n",
                  {"linha 2, coluna pv_jusante, \"PV1\": o PV de jusante é o mesmo de montante"}},
        ErrorCase{"CellBeyondTheHeader", kHeader + "T1;PV1;PV2;80;104;103;;\nT2;PV2;PV3;80;103;102;;nota\n",
                  {"linha 3, coluna 8, \"nota\": célula além da última coluna do cabeçalho"}},
        // A blank row still counts: the error is on row 4.
        ErrorCase{"BlankRowsCount", kHeader + "T1;PV1;PV2;80;104;103\n;;;;;\nT2;PV2;PV3;x;103;102\n",
                  {"linha 4, coluna comprimento, \"x\": não é um número"}}),
    esgotos::testing::CaseName());

// The flag decides which cells are required: " Sim " counts as yes despite case and blanks, and
// then the diameter and both inverts must be filled, each missing one giving its own line. The
// downstream invert must be strictly lower: 102 to 102,5 rises and 101 to 101 is level, and both
// are refused. When one invert is not a number only that is reported, as there is nothing to
// compare the other with.
INSTANTIATE_TEST_SUITE_P(
    Existing, FileErrors,
    ::testing::Values(
        ErrorCase{"NeitherYesNorNo", kExistingHeader + "T1;PV1;PV2;80;104;103;;talvez;;\n",
                  {"linha 2, coluna existente, \"talvez\": deve ser \"sim\" ou \"não\""}},
        ErrorCase{"WithoutItsPipe", kExistingHeader + "T1;PV1;PV2;80;104;103;; Sim ;;\n",
                  {"linha 2, coluna diametro, \"\": valor obrigatório num trecho existente",
                   "linha 2, coluna cota_fundo_montante, \"\": valor obrigatório num trecho existente",
                   "linha 2, coluna cota_fundo_jusante, \"\": valor obrigatório num trecho existente"}},
        ErrorCase{"InvertsNotFalling",
                  kExistingHeader + "T1;PV1;PV2;80;104;103;150;x;102;102,5\nT2;PV2;PV3;80;103;102;150;1;101;101\n",
                  {"linha 2, coluna cota_fundo_jusante, \"102,5\": a cota de fundo de jusante deve ficar abaixo da "
                   "de montante",
                   "linha 3, coluna cota_fundo_jusante, \"101\": a cota de fundo de jusante deve ficar abaixo da de "
                   "montante"}},
        ErrorCase{"InvertNotANumber", kExistingHeader + "T1;PV1;PV2;80;104;103;150;s;cento e dois;101\n",
                  {"linha 2, coluna cota_fundo_montante, \"cento e dois\": não é um número"}},
        // A new segment's inverts are not read.
        ErrorCase{"NewSegmentInvertsIgnored", kExistingHeader + "T1;PV1;PV2;80;104;103;;NÃO;x;y\n", {}}),
    esgotos::testing::CaseName());

// Header errors are placed on row 1, one line for each missing column. " Trecho " repeats column 1
// because names are matched without case or surrounding blanks, yet the message keeps the typed
// capital. The first record is taken as the header even when blank, so a line break before a good
// header is an error and the reader does not look further down. Blank rows alone do not make a
// network: the file then has no segments, reported on row 2.
INSTANTIATE_TEST_SUITE_P(
    Header, FileErrors,
    ::testing::Values(
        // The rows are not checked when the header is broken.
        ErrorCase{"MissingColumns", "trecho;pv_montante;comprimento;cota_montante\nT1;PV1;x;y\n",
                  {"linha 1, coluna pv_jusante, \"\": coluna obrigatória ausente",
                   "linha 1, coluna cota_jusante, \"\": coluna obrigatória ausente"}},
        ErrorCase{"RepeatedColumn",
                  "trecho;pv_montante;pv_jusante;comprimento;cota_montante;cota_jusante; Trecho \nT1;PV1;x;y;;;\n",
                  {"linha 1, coluna trecho, \"Trecho\": coluna repetida (já é a coluna 1)"}},
        ErrorCase{"EmptyFile", "", {"linha 1, coluna 1, \"\": o arquivo não tem cabeçalho"}},
        ErrorCase{"BlankHeader", "\n" + kHeader, {"linha 1, coluna 1, \"\": o arquivo não tem cabeçalho"}},
        ErrorCase{"NoRows", kHeader + ";;\n\n", {"linha 2, coluna trecho, \"\": o arquivo não tem trechos"}}),
    esgotos::testing::CaseName());

// These errors give the column by number and quote the line from its start, not just the cell. The
// quote stops at the character that breaks the rule: T1;PV" at the stray quote, T1;"PV1"x at the
// first character after the closing one. A quote left open takes in all that follows, so T3 is not
// listed as a row; the error stays on row 3, where the quote opened, and shows that line only.
INSTANTIATE_TEST_SUITE_P(
    Quotes, FileErrors,
    ::testing::Values(
        ErrorCase{"QuoteInsideCell", kHeader + "T1;PV\"1;PV2;80;104;103\n",
                  {"linha 2, coluna 2, \"T1;PV\"\": aspas fora do lugar (uma célula com aspas começa e termina com elas)"}},
        ErrorCase{"TextAfterClosingQuote", kHeader + "T1;\"PV1\"x;PV2;80;104;103\n",
                  {"linha 2, coluna 2, \"T1;\"PV1\"x\": aspas fora do lugar (uma célula com aspas começa e termina com "
                   "elas)"}},
        ErrorCase{"QuoteNeverClosed", kHeader + "T1;PV1;PV2;80;104;103\nT2;\"PV2;PV3;75;103;102\nT3;PV3;PV4;1;2;3\n",
                  {"linha 3, coluna 2, \"T2;\"PV2;PV3;75;103;102\": aspas abertas e não fechadas até o fim do arquivo"}}),
    esgotos::testing::CaseName());

// Repeats refer to the first occurrence, not the previous one: T2 and T3 both leave PV1 and both
// point to row 2. Elevations are compared as numbers but quoted as typed, and the first row to
// mention a manhole sets the value, so PV3 is 102 from row 3 and 102,1 on row 5 differs. In
// AllAtOnce the list is not empty after reading, so ErrorLines never calls the design: the
// topology error on row 4 must come from ReadNetworkCsv itself, merged by row with the cell errors
// on rows 3 and 5.
INSTANTIATE_TEST_SUITE_P(
    Topology, FileErrors,
    ::testing::Values(
        ErrorCase{"RepeatedName", kHeader + "T1;PV1;PV2;80;104;103\nT2;PV2;PV3;80;103;102\nT1;PV3;PV4;80;102;101\n",
                  {"linha 4, coluna trecho, \"T1\": trecho repetido (já está na linha 2)"}},
        ErrorCase{"TwoSegmentsLeavingAManhole",
                  kHeader + "T1;PV1;PV2;80;104;103\nT2;PV1;PV3;80;104;102\nT3;PV1;PV4;80;104;101\n",
                  {"linha 3, coluna pv_montante, \"PV1\": segundo trecho saindo deste PV (o primeiro está na linha 2)",
                   "linha 4, coluna pv_montante, \"PV1\": segundo trecho saindo deste PV (o primeiro está na linha 2)"}},
        // 103 and 103,000 are the same number; 103,5 is not.
        ErrorCase{"GroundElevationDiffers",
                  kHeader + "T1;PV1;PV2;80;104;103\nT2;PV2;PV3;80;103,000;102\nT3;PV4;PV2;80;105;103,5\n"
                            "T4;PV3;PV5;80;102,1;101\n",
                  {"linha 4, coluna cota_jusante, \"103,5\": a cota de PV2 difere da linha 2 (\"103\")",
                   "linha 5, coluna cota_montante, \"102,1\": a cota de PV3 difere da linha 3 (\"102\")"}},
        // T4 drains into the cycle PV1 → PV2 → PV3 → PV1 but is not on it.
        ErrorCase{"Cycle",
                  kHeader + "T1;PV1;PV2;80;104;103\nT2;PV2;PV3;80;103;102\nT3;PV3;PV1;80;102;104\n"
                            "T4;PV4;PV1;80;105;104\n",
                  {"linha 2, coluna pv_jusante, \"PV2\": o trecho faz parte de um ciclo",
                   "linha 3, coluna pv_jusante, \"PV3\": o trecho faz parte de um ciclo",
                   "linha 4, coluna pv_jusante, \"PV1\": o trecho faz parte de um ciclo"}},
        // Cell errors and topology errors of the readable rows, at once and
        // in row order.
        ErrorCase{"AllAtOnce",
                  kHeader + "T1;PV1;PV2;80;104;103\nT2;PV2;PV3;0;103;102\nT3;PV1;PV4;80;104;101\n"
                            "T4;PV4;PV5;80;101;\n",
                  {"linha 3, coluna comprimento, \"0\": o comprimento deve ser maior que zero",
                   "linha 4, coluna pv_montante, \"PV1\": segundo trecho saindo deste PV (o primeiro está na linha 2)",
                   "linha 5, coluna cota_jusante, \"\": valor obrigatório ausente"}}),
    esgotos::testing::CaseName());

// The texts are a list of pairs, not a map, so a case also fixes the order in which the parameters
// are given, and its expected lines follow that order.
struct ParameterCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> texts;
    std::vector<std::string> lines;
};
void PrintTo(const ParameterCase& c, std::ostream* os) { *os << c.name; }

class ParameterErrors : public ::testing::TestWithParam<ParameterCase> {};

TEST_P(ParameterErrors, AreListed) {
    std::vector<std::string> lines;
    // A parameter has no row or column, so ErrorText starts these lines with the parameter's name
    // instead.
    for (const InputError& e : ReadParameters(GetParam().texts).errors) lines.push_back(ErrorText(e));
    EXPECT_EQ(lines, GetParam().lines);
}

// Nearly every case gives a valid populacao_inicial, since leaving it out would add a line of its
// own. List errors quote the single item: "100,0,DN200,-150" has no ";", so it splits at commas
// into four items, of which 100 is accepted and the other three are listed in order. The bands
// "1,5 0;x  -2" split at blanks and ";" into 1,5, 0, x and -2, and only 1,5 passes. A list with no
// items left is an error quoting the whole text, trimmed.
INSTANTIATE_TEST_SUITE_P(
    Parameters, ParameterErrors,
    ::testing::Values(
        ParameterCase{"InitialPopulationRequired", {{"populacao_final", "10"}},
                      {"parâmetro populacao_inicial, \"\": valor obrigatório ausente"}},
        ParameterCase{"NegativePopulations", {{"populacao_inicial", "-1"}, {"populacao_final", "-2"}},
                      {"parâmetro populacao_inicial, \"-1\": o valor não pode ser negativo",
                       "parâmetro populacao_final, \"-2\": o valor não pode ser negativo"}},
        ParameterCase{"NotNumbers", {{"populacao_inicial", "mil"}, {"k1", "1,2,3"}},
                      {"parâmetro populacao_inicial, \"mil\": não é um número",
                       "parâmetro k1, \"1,2,3\": não é um número"}},
        ParameterCase{"ManningAndMinimumFlowPositive",
                      {{"populacao_inicial", "1"}, {"manning", "0"}, {"vazao_minima", "-1,5"}},
                      {"parâmetro manning, \"0\": o valor deve ser maior que zero",
                       "parâmetro vazao_minima, \"-1,5\": o valor deve ser maior que zero"}},
        ParameterCase{"DepthRatioUpToOne", {{"populacao_inicial", "1"}, {"lamina_maxima", "1,5"}},
                      {"parâmetro lamina_maxima, \"1,5\": o valor deve ser maior que zero e no máximo 1"}},
        ParameterCase{"Diameters", {{"populacao_inicial", "1"}, {"diametros", "100,0,DN200,-150"}},
                      {"parâmetro diametros, \"0\": o diâmetro deve ser maior que zero",
                       "parâmetro diametros, \"DN200\": não é um número",
                       "parâmetro diametros, \"-150\": o diâmetro deve ser maior que zero"}},
        ParameterCase{"DepthParameters",
                      {{"populacao_inicial", "1"},
                       {"aprofundamento_maximo", "-0,1"},
                       {"degrau_desprezivel", "-1"},
                       {"profundidade_maxima", "0"},
                       {"largura_adicional_vala", "-0,6"}},
                      {"parâmetro aprofundamento_maximo, \"-0,1\": o valor não pode ser negativo",
                       "parâmetro degrau_desprezivel, \"-1\": o valor não pode ser negativo",
                       "parâmetro profundidade_maxima, \"0\": o valor deve ser maior que zero",
                       "parâmetro largura_adicional_vala, \"-0,6\": o valor não pode ser negativo"}},
        // Shoring from a depth of 0 shores every trench; a grid step must be
        // a step.
        ParameterCase{"ShoringDepthAndGridStep",
                      {{"populacao_inicial", "1"}, {"profundidade_escoramento", "-0,01"}, {"passo_otimizacao", "0"}},
                      {"parâmetro profundidade_escoramento, \"-0,01\": o valor não pode ser negativo",
                       "parâmetro passo_otimizacao, \"0\": o valor deve ser maior que zero"}},
        ParameterCase{"GridStepNegativeOrText",
                      {{"populacao_inicial", "1"}, {"passo_otimizacao", "-0,01"}, {"profundidade_escoramento", "1,2x"}},
                      {"parâmetro passo_otimizacao, \"-0,01\": o valor deve ser maior que zero",
                       "parâmetro profundidade_escoramento, \"1,2x\": não é um número"}},
        ParameterCase{"DepthBands", {{"populacao_inicial", "1"}, {"faixas_profundidade", "1,5 0;x  -2"}},
                      {"parâmetro faixas_profundidade, \"0\": a profundidade da faixa deve ser maior que zero",
                       "parâmetro faixas_profundidade, \"x\": não é um número",
                       "parâmetro faixas_profundidade, \"-2\": a profundidade da faixa deve ser maior que zero"}},
        // Listed also when another parameter is wrong too.
        ParameterCase{"DiametersEmptyBesideAnotherError",
                      {{"populacao_inicial", "-1"}, {"diametros", " ;"}},
                      {"parâmetro populacao_inicial, \"-1\": o valor não pode ser negativo",
                       "parâmetro diametros, \";\": a lista de diâmetros está vazia"}},
        ParameterCase{"DepthBandsEmpty", {{"populacao_inicial", "1"}, {"faixas_profundidade", " ; ;"}},
                      {"parâmetro faixas_profundidade, \"; ;\": a lista de faixas de profundidade está vazia"}},
        // "," is a decimal separator in the bands, never between them.
        ParameterCase{"DepthBandsCommaList", {{"populacao_inicial", "1"}, {"faixas_profundidade", "1,5,3"}},
                      {"parâmetro faixas_profundidade, \"1,5,3\": não é um número"}},
        ParameterCase{"UnknownKey", {{"populacao_inicial", "1"}, {"populacao", "3"}},
                      {"parâmetro populacao, \"3\": parâmetro desconhecido"}}),
    esgotos::testing::CaseName());

TEST(ReadParameters, DefaultsAndLists) {
    const ParametersReading r = ReadParameters({{"populacao_inicial", "1500,5"}, {"diametros", "300 150,150;"}});
    // Stops the test here on an error, since the checks below rely on values that were accepted.
    ASSERT_TRUE(r.errors.empty());
    EXPECT_EQ(r.parameters.populacaoInicial, 1500.5);
    EXPECT_EQ(r.parameters.populacaoFinal, 1500.5);  // follows the initial one
    EXPECT_EQ(r.parameters.manning, 0.013);
    // With a ";" the items split at ";" and "," is a decimal comma.
    EXPECT_EQ(r.parameters.diametros, (std::vector<double>{150.15, 300}));
    // Without a ";" the comma separates items. The blank after the last comma adds no empty item,
    // the second 150 is dropped and the rest is sorted, giving 150, 200, 300.
    EXPECT_EQ(ReadParameters({{"populacao_inicial", "1"}, {"diametros", "300,150,150, 200"}}).parameters.diametros,
              (std::vector<double>{150, 200, 300}));
    // The one ";" turns the comma into a decimal mark, so this is 122.5 and 100, not three
    // diameters.
    EXPECT_EQ(ReadParameters({{"populacao_inicial", "1"}, {"diametros", "122,5;100"}}).parameters.diametros,
              (std::vector<double>{100, 122.5}));
    // Depth bands split at blanks and ";", sorted, repeats dropped.
    EXPECT_EQ(ReadParameters({{"populacao_inicial", "1"}, {"faixas_profundidade", "3 1,5;3  4.5"}})
                  .parameters.faixasProfundidade,
              (std::vector<double>{1.5, 3, 4.5}));
    // Unlike a diameter list, bands keep the comma as a decimal mark even when no ";" is present:
    // one band of 1.25, not 1 and 25.
    EXPECT_EQ(ReadParameters({{"populacao_inicial", "1"}, {"faixas_profundidade", "1,25"}}).parameters.faixasProfundidade,
              (std::vector<double>{1.25}));
    // Only populacao_inicial and diametros were given in r, so the fields checked next hold their
    // defaults. Its diametros were replaced, which is why the default list is checked on a fresh
    // Parameters at the end.
    const Parameters defaults = r.parameters;
    EXPECT_EQ(defaults.aprofundamentoMaximo, 0.30);
    EXPECT_EQ(defaults.degrauDesprezivel, 0);
    EXPECT_EQ(defaults.profundidadeMaxima, 4.50);
    EXPECT_EQ(defaults.larguraAdicionalVala, 0.60);
    EXPECT_EQ(defaults.faixasProfundidade, (std::vector<double>{1.5, 3, 4.5}));
    EXPECT_EQ(defaults.profundidadeEscoramento, 1.25);
    EXPECT_EQ(defaults.passoOtimizacao, 0.01);
    // A given 0 must be kept apart from a parameter left out: the shoring depth becomes 0 and does
    // not fall back to 1.25. The step also shows that a decimal point is read as well as a comma.
    const Parameters given = ReadParameters({{"populacao_inicial", "1"},
                                             {"profundidade_escoramento", "0"},
                                             {"passo_otimizacao", "0.05"}})
                                 .parameters;
    EXPECT_EQ(given.profundidadeEscoramento, 0);
    EXPECT_EQ(given.passoOtimizacao, 0.05);
    // The default list is the commercial table.
    EXPECT_EQ(Parameters{}.diametros,
              (std::vector<double>{100, 150, 200, 225, 250, 300, 350, 400, 450, 500, 600, 1000}));
}

}  // namespace
}  // namespace esgotos::network
