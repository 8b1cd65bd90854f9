// esgotos-calc rede, run as the built program: what goes to standard output
// and to standard error, and the exit status.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string_view>

#include "../common/case_name.h"
#include "../network/worked_example.h"
#include "cli/rede_input.h"
#include "cli/rede_options.h"
#include "network/network.h"
#include "network_table/csv.h"
#include "network_table/input_error.h"
#include "network_table/network_design.h"
#include "network_table/parameter_texts.h"
#include "network_table/quantity_texts.h"
#include "program_run.h"

namespace esgotos {
namespace {

using network::kExampleInput;
using network::kExampleOutput;
using network::kExampleQuantities;

using esgotos::testing::ProgramRun;

// "esgotos-calc rede ARGUMENTS"; the text `file` is on standard input and in
// the file named by $ENTRADA.
ProgramRun RunRede(const std::string& environment, const std::string& arguments, const std::string& file,
                   const std::string& suffix = ".csv") {
    return esgotos::testing::RunEsgotosCalc(environment, "rede " + arguments, file, suffix);
}

// Leaves out --decimal, so that a test can choose the dialect or let the locale decide.
const std::string kExampleOptions = "--populacao-inicial 2000 --populacao-final 3000";
// Everything on standard error for the worked example with a decimal comma. Tests compare it
// whole, so one warning more fails them. The rates are per metre: over the 475 m they come to
// 0,0087719 · 475 = 4,17 L/s and 0,0157895 · 475 = 7,50 L/s.
const std::string kSummary =
    "trechos: 6\n"
    "comprimento total: 475,00 m\n"
    "Txi: 0,0087719 L/(s·m)\n"
    "Txf: 0,0157895 L/(s·m)\n"
    "exutórios: 1\n"
    "trechos com alertas: 0\n";

// A text without a line break comes back whole, as find then gives npos.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// The C locale alone would give decimal points (see CLocale below), so --decimal has to win over
// it here.
TEST(Rede, WorkedExample) {
    const ProgramRun run = RunRede("LC_ALL=C", "--decimal , " + kExampleOptions + " \"$ENTRADA\"", kExampleInput);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, kExampleOutput);
    EXPECT_EQ(run.err, kSummary);
}

// A file that does not exist reads as an empty text, so output that was never written shows up as
// a failed comparison in the test.
std::string ReadBack(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A file name of this test's own in the temporary folder, removed after.
class TemporaryFile {
public:
    // Only a name is made; the file appears when the program or the test writes it. The process id
    // keeps test processes running side by side apart.
    explicit TemporaryFile(const std::string& name)
        : path_(::testing::TempDir() + "rede_" + std::to_string(getpid()) + "_" + name) {}
    // Runs also when an ASSERT leaves the test early. Removing a file that was never written just
    // fails, and the result is not looked at.
    ~TemporaryFile() { std::remove(path_.c_str()); }
    const std::string& path() const { return path_; }
    std::string Quoted() const { return "'" + path_ + "'"; }

private:
    std::string path_;
};

// The quantities go to a file of their own, and both streams must stay exactly as they are without
// the option.
TEST(Rede, WorkedExampleQuantities) {
    const TemporaryFile quantities("quantitativos.csv");
    const ProgramRun run = RunRede("LC_ALL=C", "--decimal , " + kExampleOptions + " --quantitativos " +
                                                   quantities.Quoted() + " \"$ENTRADA\"",
                                   kExampleInput);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.out, kExampleOutput);
    EXPECT_EQ(run.err, kSummary);
    EXPECT_EQ(ReadBack(quantities.path()), kExampleQuantities);
}

// T5 and T6, the only trenches shored by default (mean depths 1,350 and
// 1,346 m to the millimetre), are both shored from 1,346 m, T5 alone from
// 1,35 m (2 · 70 · 1,34994 = 188,98 m²) and neither from 1,351 m.
TEST(Rede, ShoringFromTheDepthGiven) {
    const TemporaryFile quantities("escoramento.csv");
    // The limit is compared at the millimetre: T5's 1,34994 m is below 1,35 as it stands, yet
    // counts as 1,350 and is shored. The difference 458,19 - 188,98 = 269,21 m² is T6's share, two
    // sides of about 100 m at 1,346 m.
    for (const auto& [depth, shored] : {std::pair{"1,346", "458,19"}, std::pair{"1,35", "188,98"}, std::pair{"1,351", "0,00"}}) {
        const ProgramRun run = RunRede("LC_ALL=C", "--decimal , " + kExampleOptions + " --profundidade-escoramento " +
                                                       depth + " --quantitativos " + quantities.Quoted() + " -",
                                       kExampleInput);
        EXPECT_EQ(run.exitStatus, 0) << run.err;
        // The shoring depth changes quantities only; the design has to stay the same at all three.
        EXPECT_EQ(run.out, kExampleOutput);
        EXPECT_NE(ReadBack(quantities.path()).find(std::string("escoramento 0,0 a 1,5 m;m²;") + shored),
                  std::string::npos)
            << depth << "\n" << ReadBack(quantities.path());
    }
}

TEST(Rede, QuantitiesThatCannotBeWritten) {
    const ProgramRun run =
        RunRede("", "--decimal , " + kExampleOptions + " --quantitativos /nonexistent/q.csv -", kExampleInput);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.err.find("esgotos-calc: não foi possível escrever o arquivo \"/nonexistent/q.csv\".\n"),
              std::string::npos)
        << run.err;
}

// Existing segments through the one pass of the command: the same tables as
// the design of the full reading. T2 is an existing 200 mm pipe that T1
// arrives below; the point decimal quotes the quantities' item with a comma.
TEST(Rede, ExistingSegmentsInTheOnePass) {
    // T2 starts at 99.3 m under ground at 100 m: 0.7 m deep, which leaves some 0.5 m over a 200 mm
    // pipe and brings the cover flag expected below. T3 says "não" and still has invert levels, 1
    // and 2, which the reading must accept without an error.
    const std::string file =
        "trecho,pv_montante,pv_jusante,comprimento,cota_montante,cota_jusante,diametro,existente,"
        "cota_fundo_montante,cota_fundo_jusante\n"
        "T1,PV1,PV2,100,101,100,,,,\n"
        "T2,PV2,PV3,100,100,99.5,200,sim,99.3,98.6\n"
        "T3,PV3,PV4,100,99.5,97,,não,1,2\n"
        "T4,PV5,PV3,60,100.5,99.5,,,,\n";
    const network_table::NetworkFileReading reading = network_table::ReadNetworkCsv(file);
    // The message is built only when the check fails, so errors[0] is not touched on an empty
    // list.
    ASSERT_TRUE(reading.errors.empty()) << network_table::ErrorText(reading.errors[0]);
    const network::Parameters p = network_table::ReadParameters({{"populacao_inicial", "800"}}).parameters;
    const network_table::DesignOutcome outcome = network_table::DesignNetwork(p, reading.segments);
    ASSERT_TRUE(outcome.design);
    const std::string table = network_table::WriteResultCsv(reading.segments, *outcome.design, '.');
    // The example must really raise both flags, or comparing the program with it would prove
    // little about existing segments. The second flag is in quotation marks because its text has a
    // comma, the delimiter that goes with a decimal point.
    ASSERT_NE(table.find(",chega abaixo do trecho existente\n"), std::string::npos) << table;
    ASSERT_NE(table.find(",\"existente, recobrimento abaixo do mínimo\"\n"), std::string::npos) << table;

    const TemporaryFile quantities("existentes.csv");
    const ProgramRun run = RunRede(
        "", "--decimal . --populacao-inicial 800 --quantitativos " + quantities.Quoted() + " \"$ENTRADA\"", file);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.out, table);
    // Computed from the same segments and design as the table. T2 is also 200 mm wide and 100 m
    // long, so counting it as work would turn the 100.00 checked below into 200.00.
    const std::string expected = network_table::WriteQuantitiesCsv(
        network_table::ComputeQuantityLines(p, reading.segments, *outcome.design, '.'), '.');
    EXPECT_EQ(ReadBack(quantities.path()), expected);
    // The existing 200 mm pipe is not work: only T3's 100 m.
    EXPECT_NE(expected.find("\ntubo DN 200,m,100.00\n"), std::string::npos) << expected;
    EXPECT_NE(expected.find("\"tubo de queda, altura total\",m,"), std::string::npos);
}

// A file read at the size it had when opened: one that has become shorter
// or longer since is "changed", never read in part.
TEST(RedeInputFile, ASizeThatNoLongerHoldsIsAChange) {
    const TemporaryFile file("tamanho.csv");
    std::ofstream(file.path(), std::ios::binary) << kExampleInput;
    const std::size_t size = kExampleInput.size();
    struct Case {
        std::size_t expected;
        RedeInput::Status status;
    };
    // One byte more than the file has stands for a file that shrank after it was opened, one byte
    // less for one that grew.
    for (const Case& c : {Case{size, RedeInput::Status::kRead}, Case{size + 1, RedeInput::Status::kChanged},
                          Case{size - 1, RedeInput::Status::kChanged}, Case{size * 2, RedeInput::Status::kChanged}}) {
        SCOPED_TRACE(c.expected);
        RedeInput input;
        EXPECT_EQ(input.ReadOfSize(file.path(), c.expected), c.status);
        // After a change the view must be empty, so that no caller can design from part of a file.
        EXPECT_EQ(input.View(), c.status == RedeInput::Status::kRead ? std::string_view(kExampleInput) : "");
    }
    RedeInput missing;
    EXPECT_EQ(missing.ReadOfSize(file.path() + ".nenhum", 10), RedeInput::Status::kCannotRead);
    std::istringstream none;
    RedeInput folder;
    // A folder must count as unreadable and not as an empty file. The stream `none` is empty, so
    // the text seen in `whole` below can only have come from the named file.
    EXPECT_EQ(folder.Read(::testing::TempDir(), none), RedeInput::Status::kCannotRead);
    RedeInput whole;
    EXPECT_EQ(whole.Read(file.path(), none), RedeInput::Status::kRead);
    EXPECT_EQ(whole.View(), kExampleInput);
}

// A file that is not regular (here a pipe from the shell) is read to its end.
TEST(Rede, InputFromAPipeByName) {
    const ProgramRun run = RunRede("", "--decimal , " + kExampleOptions + " /dev/stdin", kExampleInput);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.out, kExampleOutput);
}

// Flags are results: the status stays 0 and the summary counts them.
TEST(Rede, FlaggedSegmentsAreResults) {
    // No final population is given, and the design still runs. The minimum is set so high that all
    // six segments are expected to carry a flag.
    const ProgramRun run = RunRede("", "--decimal , --populacao-inicial 2000 --tensao-minima=5 -", kExampleInput);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_NE(run.out.find(";tensão trativa abaixo do mínimo\n"), std::string::npos);
    EXPECT_NE(run.err.find("trechos com alertas: 6\n"), std::string::npos);
}

struct DecimalCase {
    const char* name;
    const char* environment;
    const char* options;
    const char* header;   // the start of the first line
    const char* length;   // how T1's length is written
};
// gtest prints a parameter through this function, found by the namespace of the type; without it
// the struct would appear as raw bytes.
void PrintTo(const DecimalCase& c, std::ostream* os) { *os << c.name; }

class RedeDecimal : public ::testing::TestWithParam<DecimalCase> {};

// The input is the same in each case, so the dialect of the output has to come from the option or
// the locale, not from the file. The runner clears the caller's locale variables first, which
// leaves just what `environment` sets.
TEST_P(RedeDecimal, ChoosesTheDelimiter) {
    const DecimalCase& c = GetParam();
    const ProgramRun run = RunRede(c.environment, std::string(c.options) + " " + kExampleOptions + " -", kExampleInput);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_TRUE(run.out.starts_with(c.header)) << FirstLine(run.out);
    EXPECT_NE(run.out.find(c.length), std::string::npos);
}

// The first two cases let the locale decide; in the last two the option contradicts it and wins.
// Decimal and delimiter go together: a comma in the numbers takes semicolons between cells, a
// point takes commas, so 80,00 is not split in two.
INSTANTIATE_TEST_SUITE_P(
    Output, RedeDecimal,
    ::testing::Values(
        DecimalCase{"BrazilianLocale", "LC_ALL=pt_BR.UTF-8", "", "trecho;pv_montante;", "T1;PV1;PV2;80,00;"},
        DecimalCase{"CLocale", "LC_ALL=C", "", "trecho,pv_montante,", "T1,PV1,PV2,80.00,"},
        DecimalCase{"OptionPoint", "LC_ALL=pt_BR.UTF-8", "--decimal .", "trecho,pv_montante,", "T1,PV1,PV2,80.00,"},
        DecimalCase{"OptionComma", "LC_ALL=C", "--decimal=,", "trecho;pv_montante;", "T1;PV1;PV2;80,00;"}),
    esgotos::testing::CaseName());

TEST(Rede, InputErrorsAllOnStandardErrorNothingDesigned) {
    const std::string file =
        "trecho;pv_montante;pv_jusante;comprimento;cota_montante;cota_jusante;obs\n"
        "T1;PV1;PV2;80;104;103;\n"
        "T2;PV2;PV3;zero;103;102;\n"
        "T1;PV3;PV4;80;102;101;\n";
    const ProgramRun run = RunRede("", "--populacao-inicial 10 -", file);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "aviso: linha 1, coluna 7, \"obs\": coluna desconhecida, ignorada\n"
              "linha 3, coluna comprimento, \"zero\": não é um número\n"
              "linha 4, coluna trecho, \"T1\": trecho repetido (já está na linha 2)\n"
              "esgotos-calc: 2 erros na entrada; a rede não foi dimensionada.\n");
}

TEST(Rede, AFileThatCannotBeReadIsAnInputError) {
    // The status is 1, as for errors inside the file, and not 2, which is for bad options.
    const ProgramRun run = RunRede("", "--populacao-inicial 10 /nonexistent/rede.csv", "");
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "esgotos-calc: não foi possível ler o arquivo \"/nonexistent/rede.csv\".\n");
}

// A file of a few megabytes makes the program ready its heap for a large
// run (huge pages, no trimming); the table must be the library's, whether
// the file is mapped or comes on standard input.
TEST(Rede, ALargeFileGivesTheLibrarysTable) {
    std::string file = "trecho;pv_montante;pv_jusante;comprimento;cota_montante;cota_jusante\n";
    constexpr int kSegments = 60000;
    for (int i = 0; i < kSegments; ++i) {
        // Each segment of 50 m falls 0.25 m, a slope of 0.5 %, and the next one starts where it
        // ends. The last manhole is at 1000 - 0.25 · 60000 = -14000 m, so negative levels must be
        // read too.
        const double top = 1000.0 - 0.25 * i;
        // Manhole i + 1 ends this row and starts the next, which makes a single chain. to_string
        // writes six decimals, as in 999.750000.
        file += "trecho-" + std::to_string(i) + ";pv-" + std::to_string(i) + ";pv-" + std::to_string(i + 1) +
                ";50;" + std::to_string(top) + ";" + std::to_string(top - 0.25) + "\n";
    }
    // 2u << 20 is 2 MiB. The row for i = 12345 takes 60 bytes, so the file has about 3.6 million;
    // the check keeps a smaller kSegments from quietly turning this into a test of a small file.
    ASSERT_GT(file.size(), 2u << 20);
    const network_table::ParametersReading parameters = network_table::ReadParameters({{"populacao_inicial", "100000"}});
    ASSERT_TRUE(parameters.errors.empty());
    std::string expected;
    // The library hands the table over in pieces, joined here into one text. The comma matches the
    // --decimal of the runs below.
    const network_table::NetworkFileDesign design = network_table::DesignNetworkFile(
        parameters.parameters, file, ',', [&](std::string_view piece) { expected += piece; });
    ASSERT_TRUE(design.figures);
    // One line for the header and one for each segment; otherwise an incomplete expectation could
    // agree with an equally incomplete output.
    ASSERT_EQ(std::count(expected.begin(), expected.end(), '\n'), kSegments + 1);

    for (const char* source : {"\"$ENTRADA\"", "-"}) {
        SCOPED_TRACE(source);
        const ProgramRun run = RunRede("", std::string("--decimal , --populacao-inicial 100000 ") + source, file);
        EXPECT_EQ(run.exitStatus, 0);
        EXPECT_TRUE(run.out == expected);  // not EXPECT_EQ: a diff of megabytes helps nobody
        EXPECT_NE(run.err.find("trechos: 60000\n"), std::string::npos);
    }
}

// The worked example as a project file of the network window, with the given
// parameter entries (JSON members), `cell` written as `replacement`.
std::string ExampleProject(const std::string& parameters, const std::string& cell = "",
                           const std::string& replacement = "") {
    std::istringstream lines(kExampleInput);
    std::string line;
    std::getline(lines, line);
    // Turns one CSV row into a JSON array of strings, T1;PV1 into ["T1","PV1"]. Cells go in as
    // they are, so they must hold no quotation mark or backslash.
    const auto quotedCells = [&](const std::string& text) {
        std::string cells;
        // The added semicolon keeps an empty last cell: getline yields nothing after a final
        // delimiter, so "a;" would give one cell, while "a;;" gives two.
        std::istringstream fields(text + ";");
        for (std::string field; std::getline(fields, field, ';');) {
            // Every cell equal to `cell` is replaced, in the header as well, so the text has to be
            // unique to hit one place. With the defaults, empty cells are replaced by empty cells
            // and nothing changes.
            cells += (cells.empty() ? "\"" : ",\"") + (field == cell ? replacement : field) + "\"";
        }
        return "[" + cells + "]";
    };
    std::string project = "{\"formato\": \"esgotos-rede\", \"versao\": 1, \"parametros\": {" + parameters +
                          "}, \"colunas\": " + quotedCells(line) + ", \"trechos\": [";
    // The header line was taken above, so only segments are left. The comma goes before each row
    // but the first, since JSON allows none after the last.
    for (bool first = true; std::getline(lines, line); first = false) project += (first ? "" : ",") + quotedCells(line);
    return project + "]}";
}

const std::string kExampleParameters = "\"populacao_inicial\": \"2000\", \"populacao_final\": \"3000\"";

// A project holds its parameters; an option replaces the one of its name.
TEST(RedeProject, DesignsWithItsOwnParametersAndTheOptionsOverThem) {
    // No population option is needed, as the project brings its own; a CSV file without one ends
    // with status 2.
    const ProgramRun own = RunRede("", "--decimal , -", ExampleProject(kExampleParameters));
    EXPECT_EQ(own.exitStatus, 0) << own.err;
    EXPECT_EQ(own.out, kExampleOutput);
    EXPECT_EQ(own.err, kSummary);

    // "x" is not a number and would be an error if it were checked. The option has to take its
    // place before that for the run to end with 0.
    const std::string other = "\"populacao_inicial\": \"2000\", \"populacao_final\": \"x\"";
    const ProgramRun replaced = RunRede("", "--decimal , --populacao-final 3000 -", ExampleProject(other));
    EXPECT_EQ(replaced.exitStatus, 0) << replaced.err;
    EXPECT_EQ(replaced.out, kExampleOutput);
}

TEST(RedeProject, WritesItsQuantities) {
    const TemporaryFile quantities("projeto_quantitativos.csv");
    const ProgramRun run =
        RunRede("", "--decimal , --quantitativos " + quantities.Quoted() + " -", ExampleProject(kExampleParameters));
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.out, kExampleOutput);
    EXPECT_EQ(ReadBack(quantities.path()), kExampleQuantities);
}

// Known by its name even when its text does not start like a project.
TEST(RedeProject, KnownByTheFileName) {
    // The text is the start of a CSV table, so only the file's ending can lead to the project
    // message, and it does so in capitals too. The search starts at the ending because the path
    // before it changes with the process id.
    const ProgramRun run = RunRede("", "--populacao-inicial 10 \"$ENTRADA\"", "trecho;pv_montante\n", ".ESGREDE");
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(".ESGREDE\": o arquivo não é um projeto"), std::string::npos) << run.err;
}

struct ProjectErrorCase {
    const char* name;
    std::string project;
    int exitStatus;
    std::string err;
};
void PrintTo(const ProjectErrorCase& c, std::ostream* os) { *os << c.name; }

class RedeProjectErrors : public ::testing::TestWithParam<ProjectErrorCase> {};

TEST_P(RedeProjectErrors, ListedOnStandardErrorNothingDesigned) {
    const ProjectErrorCase& c = GetParam();
    // Standard input has no file name, so a project has to be recognised here by its text alone.
    const ProgramRun run = RunRede("", "--decimal , -", c.project);
    EXPECT_EQ(run.exitStatus, c.exitStatus);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
}

INSTANTIATE_TEST_SUITE_P(
    Input, RedeProjectErrors,
    ::testing::Values(
        ProjectErrorCase{"Damaged", "{\"formato\": \"esgotos-rede\", ", 1,
                         "esgotos-calc: \"-\": o arquivo não é um projeto de rede de esgotos (JSON inválido na "
                         "posição 28: objeto não terminado).\n"},
        ProjectErrorCase{"NoPopulation", ExampleProject(""), 1,
                         "parâmetro populacao_inicial, \"\": valor obrigatório ausente\n"
                         "esgotos-calc: 1 erro na entrada; a rede não foi dimensionada.\n"},
        ProjectErrorCase{"BadParameterAndBadCell",
                         ExampleProject(kExampleParameters + ", \"manning\": \"n\"", "75,00", "setenta"), 1,
                         "parâmetro manning, \"n\": não é um número\n"
                         "linha 3, coluna comprimento, \"setenta\": não é um número\n"
                         "esgotos-calc: 2 erros na entrada; a rede não foi dimensionada.\n"}),
    esgotos::testing::CaseName());

struct BadOptionCase {
    const char* name;
    const char* arguments;
    const char* firstError;
};
void PrintTo(const BadOptionCase& c, std::ostream* os) { *os << c.name; }

class RedeBadOptions : public ::testing::TestWithParam<BadOptionCase> {};

TEST_P(RedeBadOptions, ExitWithStatusTwo) {
    const ProgramRun run = RunRede("", GetParam().arguments, kExampleInput);
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.out, "");
    // Only the first line is compared exactly; what follows it just has to point to the help.
    EXPECT_EQ(FirstLine(run.err), GetParam().firstError);
    EXPECT_NE(run.err.find("esgotos-calc --help"), std::string::npos);
}

// The word after an option is its value even when it starts with a minus, so -5 is refused for its
// sign and not as an unknown option. Bands are separated by spaces or semicolons because the comma
// is a decimal mark: 1,5,3 is one item and not a number, whereas "1,5 0" is two, and the message
// names only the 0. Separators alone make an empty list.
INSTANTIATE_TEST_SUITE_P(
    Options, RedeBadOptions,
    ::testing::Values(
        BadOptionCase{"Unknown", "--populacao-inicial 1 --vazao 2 -", "esgotos-calc: opção desconhecida \"--vazao\"."},
        BadOptionCase{"NoFile", "--populacao-inicial 1",
                      "esgotos-calc: falta o arquivo da rede (use \"-\" para a entrada padrão)."},
        BadOptionCase{"TwoFiles", "--populacao-inicial 1 a.csv b.csv",
                      "esgotos-calc: um arquivo só, mas recebeu \"a.csv\" e \"b.csv\"."},
        BadOptionCase{"NoInitialPopulation", "--populacao-final 10 -",
                      "esgotos-calc: falta a opção --populacao-inicial."},
        BadOptionCase{"MissingValue", "- --populacao-inicial",
                      "esgotos-calc: --populacao-inicial precisa de um valor depois dela."},
        BadOptionCase{"DecimalSemicolon", "--decimal \";\" --populacao-inicial 1 -",
                      "esgotos-calc: --decimal aceita \",\" ou \".\", mas recebeu \";\"."},
        BadOptionCase{"ParameterValue", "--populacao-inicial 1 --manning 0 -",
                      "esgotos-calc: --manning \"0\": o valor deve ser maior que zero."},
        BadOptionCase{"NegativePopulation", "--populacao-inicial -5 -",
                      "esgotos-calc: --populacao-inicial \"-5\": o valor não pode ser negativo."},
        BadOptionCase{"NegativeDeepening", "--populacao-inicial 1 --aprofundamento-maximo -0,1 -",
                      "esgotos-calc: --aprofundamento-maximo \"-0,1\": o valor não pode ser negativo."},
        BadOptionCase{"DepthLimitZero", "--populacao-inicial 1 --profundidade-maxima 0 -",
                      "esgotos-calc: --profundidade-maxima \"0\": o valor deve ser maior que zero."},
        BadOptionCase{"NegativeShoringDepth", "--populacao-inicial 1 --profundidade-escoramento -1,25 -",
                      "esgotos-calc: --profundidade-escoramento \"-1,25\": o valor não pode ser negativo."},
        BadOptionCase{"GridStepZero", "--populacao-inicial 1 --passo-otimizacao 0 -",
                      "esgotos-calc: --passo-otimizacao \"0\": o valor deve ser maior que zero."},
        BadOptionCase{"BandNotPositive", "--populacao-inicial 1 --faixas-profundidade \"1,5 0\" -",
                      "esgotos-calc: --faixas-profundidade \"0\": a profundidade da faixa deve ser maior que zero."},
        BadOptionCase{"BandsCommaSeparated", "--populacao-inicial 1 --faixas-profundidade 1,5,3 -",
                      "esgotos-calc: --faixas-profundidade \"1,5,3\": não é um número."},
        BadOptionCase{"BandsEmpty", "--populacao-inicial 1 --faixas-profundidade \" ; \" -",
                      "esgotos-calc: --faixas-profundidade recebeu uma lista vazia."},
        BadOptionCase{"QuantitiesWithoutFile", "--populacao-inicial 1 - --quantitativos",
                      "esgotos-calc: --quantitativos precisa de um valor depois dela."}),
    esgotos::testing::CaseName());

TEST(Rede, HelpExplainsRedeWithAnExample) {
    for (const char* arguments : {"--help", "rede --help"}) {
        // Called without the runner, as the status is all that matters here and the text is thrown
        // away. The result is 0 only when the shell ran and the program ended with 0.
        const std::string command = std::string("'") + ESGOTOS_CALC_PATH + "' " + arguments + " >/dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0) << arguments;
    }
    const ProgramRun run = RunRede("", "-h", "");
    EXPECT_EQ(run.exitStatus, 0);
    // Samples from the usage line, the options, the file's columns, the form of an error message
    // and the default values. A default that changes in the help, such as 1,25, has to be changed
    // here as well.
    for (const char* text : {"esgotos-calc rede [opções] ARQUIVO", "--populacao-inicial N", "--diametros N",
                             "--decimal C", "linha N, coluna C, \"texto\": mensagem", "Exemplo (rede.csv):",
                             "padrão: 0,013", "--aprofundamento-maximo N", "--degrau-desprezivel N",
                             "--profundidade-maxima N", "--largura-adicional-vala N", "--faixas-profundidade N",
                             "--quantitativos ARQUIVO", "existente", "cota_fundo_montante", "padrão: 1,5 3,0 4,5",
                             "--profundidade-escoramento N", "padrão: 1,25", "--passo-otimizacao N",
                             "padrão: 0,01", "reaterro"}) {
        EXPECT_NE(run.out.find(text), std::string::npos) << text;
    }
}

struct OptionsCase {
    const char* name;
    std::vector<std::string_view> args;
    // In the order given, since the vectors are compared element by element. Names lose their
    // leading dashes and take underscores inside; values stay as typed.
    std::vector<std::pair<std::string, std::string>> parameters;
    // nullopt when --decimal was not given, which leaves the choice to the locale.
    std::optional<char> decimal;
    std::string path;
};
void PrintTo(const OptionsCase& c, std::ostream* os) { *os << c.name; }

class RedeOptionsCases : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(RedeOptionsCases, AreTaken) {
    // Checks how the parser splits the words, not whether the values make sense: -3 passes here as
    // a population, while the whole program refuses -5 in the cases above.
    const RedeOptionsResult r = ParseRedeOptions(GetParam().args);
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.options.parameters, GetParam().parameters);
    EXPECT_EQ(r.options.decimal, GetParam().decimal);
    EXPECT_EQ(r.options.path, GetParam().path);
}

// An option given twice keeps one entry, with the last value. A lone - is a path, and after -- so
// is a word that starts with dashes. A list such as 150,200,300 stays one text. In DepthOptions,
// --quantitativos takes q.csv as its value, so it is neither the network's path nor one of the
// parameters.
INSTANTIATE_TEST_SUITE_P(
    Rede, RedeOptionsCases,
    ::testing::Values(
        OptionsCase{"SpaceAndEquals", {"--populacao-inicial", "2000", "--k1=1,25", "rede.csv"},
                    {{"populacao_inicial", "2000"}, {"k1", "1,25"}}, std::nullopt, "rede.csv"},
        OptionsCase{"LastOneWins", {"--populacao-inicial", "1", "-", "--populacao-inicial", "2"},
                    {{"populacao_inicial", "2"}}, std::nullopt, "-"},
        OptionsCase{"ValueStartingWithMinus", {"--populacao-inicial", "-3", "x"},
                    {{"populacao_inicial", "-3"}}, std::nullopt, "x"},
        OptionsCase{"DoubleDashEndsOptions", {"--populacao-inicial", "1", "--decimal", ".", "--", "--odd.csv"},
                    {{"populacao_inicial", "1"}}, '.', "--odd.csv"},
        OptionsCase{"DiameterList", {"--diametros", "150,200,300", "--populacao-inicial=5", "a.csv"},
                    {{"diametros", "150,200,300"}, {"populacao_inicial", "5"}}, std::nullopt, "a.csv"},
        OptionsCase{"DepthOptions",
                    {"--faixas-profundidade", "1,5 3;4,5", "--degrau-desprezivel=0,02", "--quantitativos", "q.csv",
                     "--largura-adicional-vala", "0,8", "a.csv"},
                    {{"faixas_profundidade", "1,5 3;4,5"}, {"degrau_desprezivel", "0,02"},
                     {"largura_adicional_vala", "0,8"}},
                    std::nullopt, "a.csv"},
        OptionsCase{"ShoringAndGridStep",
                    {"--profundidade-escoramento=0", "--passo-otimizacao", "0,05", "a.csv"},
                    {{"profundidade_escoramento", "0"}, {"passo_otimizacao", "0,05"}}, std::nullopt, "a.csv"}),
    esgotos::testing::CaseName());

}  // namespace
}  // namespace esgotos
