#pragma once
// Design of a whole gravity sewer network: flows carried from the heads
// downstream, slopes, commercial diameters, inverts through the manholes and
// the checks of the Brazilian standard (NBR 9649). Plain double arithmetic.
//
// The pieces, in the order a caller uses them:
//   ReadCsv (csv.h)        bytes of a spreadsheet file -> Table of cell texts
//   ReadParameters         parameter texts -> Parameters, or errors
//   ReadSegments           Table -> SegmentInput values, or errors
//   DesignNetwork          Parameters + SegmentInput -> topology errors, or
//                          one SegmentResult per segment and the figures
//   WriteResultCsv (csv.h) the result table as a spreadsheet reads it
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace esgotos::network {

// The commercial diameters of the diameter window, in mm, as doubles.
std::vector<double> CommercialDiametersMm();

// One reason an input cannot be designed. Rows are numbered as the user
// numbers them: the header is row 1, the first record row 2. Parameter
// errors have row 0 and the parameter's name as the column.
struct InputError {
    int row = 0;
    std::string column;
    std::string text;     // the offending text, as given
    std::string message;  // Portuguese
    // `linha N, coluna C, "texto": mensagem` (or `parâmetro C, "texto": mensagem`,
    // or `"texto": mensagem` without a row and a column)
    std::string ToString() const;
};

// ---- Parameters ----------------------------------------------------------

struct Parameters {
    double populacaoInicial = 0;  // required
    double populacaoFinal = 0;    // ReadParameters puts Pi here when absent
    double perCapita = 150;
    double coefRetorno = 0.8;
    double k1 = 1.2;
    double k2 = 1.5;
    double infiltracao = 0;  // L/(s·km)
    double manning = 0.013;
    double recobrimentoMinimo = 0.90;
    double diametroMinimo = 150;
    double laminaMaxima = 0.75;
    double tensaoMinima = 1.0;
    double velocidadeMaxima = 5.0;
    double vazaoMinima = 1.5;
    std::vector<double> diametros = CommercialDiametersMm();  // ascending, no repeats
    // How far below minimum cover the downstream end of a pipe may go to keep
    // a smaller diameter on a steeper slope, m (0: never).
    double aprofundamentoMaximo = 0.30;
    // A rise of the water level through a manhole up to this height is
    // tolerated instead of lowering the outgoing pipe, m.
    double degrauDesprezivel = 0;
    double profundidadeMaxima = 4.50;     // deepest invert below ground before a flag, m
    double larguraAdicionalVala = 0.60;   // trench width beyond the pipe's diameter, m
    std::vector<double> faixasProfundidade{1.5, 3.0, 4.5};  // depth bands of the quantities, m, ascending
    // The mean trench depth from which the walls are shored, m (0: every
    // trench), judged to the millimetre.
    double profundidadeEscoramento = 1.25;
    double passoOtimizacao = 0.01;  // grid step of the inverts in the least-cost design, m, > 0
    // "regras": each pipe as shallow as the rules allow; "menor custo": the
    // design of least budget total (least_cost.h).
    bool menorCusto = false;
};

// One row per parameter, in the order they are shown and written: the single
// list that the batch options, the window's panel, the project file and the
// report read.
struct ParameterInfo {
    const char* key;          // "populacao_inicial" (project file, CSV header style)
    const char* option;       // "--populacao-inicial"
    const char* label;        // "População inicial" (window, report)
    const char* unit;         // "hab", "L/(hab·dia)", "mm", ... ("" when none)
    const char* defaultText;  // "" when required or when it follows another one
};
const std::vector<ParameterInfo>& ParameterTable();

// Texts by key (missing key or blank text = the default). Numbers take ","
// or "." as the decimal separator; `diametros` is a list separated by blanks
// or ";" (and "," when "." is the decimal separator... see the implementation).
struct ParametersReading {
    Parameters parameters;
    std::vector<InputError> errors;
};
ParametersReading ReadParameters(const std::vector<std::pair<std::string, std::string>>& texts);

// ---- Segments ------------------------------------------------------------

// A table of cell texts as read from a file or typed in the window.
struct Table {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> records;  // records[i] is row i + 2
};

// The input columns, in their usual order.
const std::vector<std::string>& SegmentColumns();
// The SegmentColumns() index a header cell names, compared without case,
// accents or surrounding blanks, a blank inside standing for "_" ("Cóta
// Montante " is cota_montante); -1 for any other name. The one rule for the
// files of esgotos-calc rede and for the window's import and paste.
int SegmentColumnOfHeader(std::string_view name);

// An `existente` cell: "sim", "s", "1", "x" for yes, "não", "n", "0" or
// blank for no, without case, accents or surrounding blanks; empty for any
// other text.
std::optional<bool> ExistingWord(std::string_view text);

struct SegmentInput {
    int row = 0;  // as the user numbers it
    std::string trecho;
    std::string pvMontante;
    std::string pvJusante;
    double comprimento = 0;
    double cotaMontante = 0;
    double cotaJusante = 0;
    double vazaoConcentradaInicial = 0;
    double vazaoConcentradaFinal = 0;
    std::optional<double> diametro;            // fixed by the engineer, mm
    std::optional<double> recobrimentoMinimo;  // this segment's own, m
    // Already built: checked with its own diameter and inverts, not designed.
    bool existente = false;
    std::optional<double> cotaFundoMontante, cotaFundoJusante;  // of an existing segment, m
    // The cell texts the values came from, for error reports.
    std::string textCotaMontante;
    std::string textCotaJusante;
};

struct SegmentsReading {
    std::vector<SegmentInput> segments;
    std::vector<InputError> errors;     // all of them, in row order
    std::vector<std::string> warnings;  // unknown columns, in Portuguese
};
// commaDecimal: whether "," may be the decimal separator (not when the file's
// delimiter is ",").
SegmentsReading ReadSegments(const Table& table, bool commaDecimal);

// ---- Design --------------------------------------------------------------

enum class Flag {
    TensaoAbaixoDoMinimo,     // "tensão trativa abaixo do mínimo"
    LaminaAcimaDoMaximo,      // "lâmina acima do máximo"
    VelocidadeAcimaDaCritica, // "velocidade acima da crítica"
    VelocidadeAcimaDoMaximo,  // "velocidade acima do máximo"
    NenhumDiametroAtende,     // "nenhum diâmetro atende"
    DiametroMenorQueMontante, // "diâmetro menor que o de montante"
    RecobrimentoAbaixoDoMinimo, // "recobrimento abaixo do mínimo"
    ProfundidadeAcimaDoMaximo,  // "profundidade acima do máximo"
    ChegaAbaixoDoExistente,     // "chega abaixo do trecho existente"
    TuboDeQueda,              // "tubo de queda"
};
const char* FlagText(Flag flag);

struct SegmentResult {
    bool existente = false;  // checked, not designed: its diameter and inverts are the input's
    double vazaoInicialMontante = 0, vazaoInicialJusante = 0;  // L/s, before the minimum
    double vazaoFinalMontante = 0, vazaoFinalJusante = 0;
    double diametro = 0;  // mm
    double declividadeTerreno = 0, declividadeMinima = 0, declividade = 0;
    double cotaTerrenoMontante = 0, cotaTerrenoJusante = 0;
    double cotaFundoMontante = 0, cotaFundoJusante = 0;
    double profundidadeMontante = 0, profundidadeJusante = 0;
    double degrau = 0;
    // Empty where the flow does not fit the pipe.
    std::optional<double> laminaInicial, laminaFinal;  // y/D
    std::optional<double> alturaFinal;                 // y at Qf, m (water level = invert + y)
    std::optional<double> velocidadeInicial, velocidadeFinal, velocidadeCritica;
    std::optional<double> tensaoTrativa;
    std::vector<Flag> flags;  // in the order of the Flag enum
    // "OK" or the flag texts joined by ", "; an existing segment's starts
    // with "existente" ("existente" alone without flags).
    std::string Situacao() const;
    // Indexes (into the input vector) of the segments arriving at the upstream
    // manhole, and of the segment leaving the downstream one (none at an outfall).
    std::vector<std::size_t> arriving;
    std::optional<std::size_t> next;
};

struct NetworkFigures {
    std::size_t segments = 0;
    double totalLength = 0;  // m
    double txi = 0, txf = 0; // L/(s·m)
    std::size_t outfalls = 0;
    std::size_t flagged = 0;  // segments with a flag (an existing one without flags has none)
};

struct NetworkDesign {
    std::vector<SegmentResult> results;  // in input order
    NetworkFigures figures;
};

// Checks the topology first (every error at once); designs only without errors.
struct DesignOutcome {
    std::vector<InputError> errors;
    std::optional<NetworkDesign> design;
};
DesignOutcome DesignNetwork(const Parameters& parameters, const std::vector<SegmentInput>& segments);

// The topology checks alone (repeated names, two segments leaving a manhole,
// differing ground elevations, cycles), in row order. DesignNetwork runs them
// first; a reader with cell errors runs them too, to list everything at once.
std::vector<InputError> CheckTopology(const std::vector<SegmentInput>& segments);

// Errors of several sources merged in row order (parameters first); errors
// of one row keep their order.
void SortByRow(std::vector<InputError>& errors);

// ---- Result table --------------------------------------------------------

struct ResultColumn {
    const char* name;  // header of the result table
    int decimals;      // -1 for a text column
};
const std::vector<ResultColumn>& ResultColumns();

// Half away from zero from the double's exact value, no thousands separator,
// no minus on a zero.
std::string FormatFixed(double value, int decimals, char decimalSeparator);

// The cells of one result row, in the order of ResultColumns() (empty cells
// where a value is absent), with the given decimal separator.
std::vector<std::string> ResultCells(const SegmentInput& input, const SegmentResult& result,
                                     char decimalSeparator);

}  // namespace esgotos::network
