// Runs the built esgotos-calc program with lines on its standard input.
#include <gtest/gtest.h>

#include <filesystem>

#include "../common/case_name.h"
#include "program_run.h"
#include "worked_run_lines.h"

namespace {

using esgotos::testing::ProgramRun;

// The environment is a string of assignments separated by blanks, such as "LC_ALL=C
// LC_NUMERIC=pt_BR.UTF-8"; an empty one adds none.
ProgramRun RunProgram(const std::string& environment, const std::string& arguments,
                      const std::string& input) {
    return esgotos::testing::RunEsgotosCalc(environment, arguments, input);
}

const std::string kTxf = "Idêntica à de Cima";

// Every worked run, one line each, with the Brazilian separators.
std::string WorkedRunsInput() {
    std::string input;
    for (const auto& [line, answer] : esgotos::worked::BatchLines()) input += line + "\n";
    return input;
}

// Joins the answers in the same order as WorkedRunsInput joins the lines, so one comparison covers
// the texts, their order and their number.
std::string WorkedRunsOutput() {
    std::string output;
    for (const auto& [line, answer] : esgotos::worked::BatchLines()) output += answer + "\n";
    return output;
}

// Puts a carriage return before each line feed, so "a\n" becomes "a\r\n".
std::string WithCrLf(const std::string& text) {
    std::string result;
    for (char c : text) {
        if (c == '\n') result += '\r';
        result += c;
    }
    return result;
}

TEST(EsgotosCalc, WorkedRuns) {
    const ProgramRun run = RunProgram("", "--decimal , --thousands .", WorkedRunsInput());
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, WorkedRunsOutput());
    EXPECT_EQ(run.err, "");
}

// The expected output is the one with plain line feeds: the carriage returns of the input must
// neither spoil the last field nor come back in the answers. The options are also given in their
// "=" form here.
TEST(EsgotosCalc, WorkedRunsFromACrLfFile) {
    const ProgramRun run = RunProgram("", "--decimal=, --thousands=.", WithCrLf(WorkedRunsInput()));
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, WorkedRunsOutput());
}

// QtCore is loaded only for the locale's separators and for project files,
// from a module beside the program. A copy of the program alone still does
// all the rest, and says what is missing when it needs the module.
TEST(EsgotosCalc, WithoutItsQtModuleNeedsItOnlyForTheLocale) {
    // The program sits in a bin folder inside a folder of its own, so that removing the parent at
    // the end clears everything the test made.
    const std::filesystem::path folder = ::testing::TempDir() + "esgotos_calc_alone/bin";
    std::filesystem::create_directories(folder);
    const std::filesystem::path alone = folder / "esgotos-calc";
    // A copy may remain from a run that was interrupted, and copy_file would throw on it without
    // this option.
    std::filesystem::copy_file(ESGOTOS_CALC_PATH, alone, std::filesystem::copy_options::overwrite_existing);

    // With both separators given, the locale is not consulted and the module is not needed.
    ProgramRun run = esgotos::testing::RunProgramCopy(alone, "", "--decimal , --thousands .", WorkedRunsInput());
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, WorkedRunsOutput());
    const std::string network = "trecho;pv_montante;pv_jusante;comprimento;cota_montante;cota_jusante\nT1;A;B;10;100;99\n";
    // For rede the decimal option alone is enough to do without the locale, unlike the line mode
    // below. The final "-" makes it read the network from standard input.
    run = esgotos::testing::RunProgramCopy(alone, "", "rede --decimal , --populacao-inicial 10 -", network);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_NE(run.out.find("\nT1;A;B;10,00;"), std::string::npos);

    // Each of these leaves a separator to the locale: the line mode lacks the thousands one, and
    // rede lacks the decimal one. The program stops before it answers anything, so it does not
    // matter that the input is a network in both runs.
    for (const char* arguments : {"--decimal ,", "rede --populacao-inicial 10 -"}) {
        run = esgotos::testing::RunProgramCopy(alone, "LANG=pt_BR.UTF-8", arguments, network);
        EXPECT_EQ(run.exitStatus, 1) << arguments;
        EXPECT_EQ(run.out, "") << arguments;
        EXPECT_EQ(run.err,
                  "esgotos-calc: não foi possível carregar o módulo esgotos-calc-qt.so; reinstale o programa.\n")
            << arguments;
    }
    std::filesystem::remove_all(folder.parent_path());
}

// The last line has no line feed, yet it is answered, and its answer ends with one. Errors inside
// the answers leave the status at 0.
TEST(EsgotosCalc, GoesOnAfterBadLinesAndSucceeds) {
    const ProgramRun run = RunProgram("", "--decimal , --thousands .",
                                      "calcular\n\nvelocidade\t0\t1\nvelocidade\t1\t1");
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out,
              "erro: comando desconhecido \"calcular\"; os comandos são segmento, velocidade e "
              "tirante.\n"
              "\n"
              "erro: Floating point division by zero.\n"
              "15,80\n");
}

// The arguments are added to the environment, so a case can set one against the other.
struct LocaleCase {
    const char* name;
    const char* environment;
    const char* arguments;
    std::string segmentLine;  // run 3: elevations above a thousand show both separators
};

void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.name; }

class EsgotosCalcLocale : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(EsgotosCalcLocale, TakesTheSeparators) {
    const ProgramRun run = RunProgram(GetParam().environment, GetParam().arguments,
                                      "segmento\t1000\t100\t1500\t1499\t1000\n");
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, GetParam().segmentLine + "\n");
}

// Run 3: elevations above a thousand show both separators.
const std::string kBrazilian = esgotos::worked::BatchLines()[2].second;
// Run 3 again with the point and the comma exchanged. It uses kTxf, which is defined earlier in
// this file and so is initialised first.
const std::string kPlain =
    "0.01000\t2.500\t0.00358\t2.51671\tIt = 0.01000\t1,499.00\t1 m\t1,498.00\t1.00\t0.00250\t" + kTxf;

// LC_ALL goes before LC_NUMERIC, and LC_NUMERIC before LANG; the cases that set two of them make
// them disagree, so the answer shows which one won. The C locale is expected to group thousands
// with a comma, as Qt's does, although the C library's own has no grouping character.
INSTANTIATE_TEST_SUITE_P(
    Environment, EsgotosCalcLocale,
    ::testing::Values(
        LocaleCase{"LcAllBrazilian", "LC_ALL=pt_BR.UTF-8", "", kBrazilian},
        LocaleCase{"LcAllC", "LC_ALL=C", "", kPlain},
        LocaleCase{"LcAllBeforeLcNumeric", "LC_ALL=C LC_NUMERIC=pt_BR.UTF-8", "", kPlain},
        LocaleCase{"LcNumericBeforeLang", "LC_NUMERIC=pt_BR.UTF-8 LANG=C", "", kBrazilian},
        LocaleCase{"LangAlone", "LANG=pt_BR.UTF-8", "", kBrazilian},
        LocaleCase{"OptionsOverTheLocale", "LC_ALL=C", "--decimal , --thousands .", kBrazilian}),
    esgotos::testing::CaseName());

// The "_" replaces only the thousands point of 1.499,00, and the decimal comma still comes from
// the locale.
TEST(EsgotosCalc, OneOptionKeepsTheOtherSeparatorOfTheLocale) {
    const ProgramRun run = RunProgram("LC_ALL=pt_BR.UTF-8", "--thousands _",
                                      "segmento\t1000\t100\t1500\t1499\t1000\n");
    EXPECT_NE(run.out.find("\t1_499,00\t"), std::string::npos) << run.out;
}

// The status is 2 for bad options, against 1 for a failure while running, and no input line is
// answered. The program puts its name before the parser's error text and a full stop after it.
TEST(EsgotosCalc, RefusesABadSeparatorWithStatusTwo) {
    const ProgramRun run = RunProgram("", "--decimal ab", "velocidade\t1\t1\n");
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "esgotos-calc: --decimal espera exatamente um caractere, mas recebeu \"ab\".\n"
              "Use \"esgotos-calc --help\" para ver as opções.\n");
}

// The third case is refused only because the Brazilian locale, set for all three, already uses the
// point for thousands. The e is refused because the exponent in a number such as 1e5 uses it.
TEST(EsgotosCalc, RefusesASeparatorOfTheNumberSyntaxOrTwoEqualOnesWithStatusTwo) {
    for (const char* arguments : {"--decimal e --thousands .", "--decimal , --thousands ,",
                                  "--decimal ."}) {
        const ProgramRun run = RunProgram("LC_ALL=pt_BR.UTF-8", arguments, "velocidade\t1e5\t1\n");
        EXPECT_EQ(run.exitStatus, 2) << arguments;
        EXPECT_EQ(run.out, "") << arguments;
        EXPECT_TRUE(run.err.starts_with("esgotos-calc: ")) << run.err;
    }
}

// A line is supplied on the input to show that help leaves it unanswered. The topics are looked
// for as fragments, so the wording of the help may change as long as each is still mentioned.
TEST(EsgotosCalc, HelpExplainsInPortuguese) {
    const ProgramRun run = RunProgram("", "--help", "velocidade\t1\t1\n");
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_TRUE(run.out.starts_with("Uso: esgotos-calc")) << run.out;
    for (const char* topic : {"segmento", "velocidade", "tirante", "RbFerroFundido", "Rboutra",
                              "--decimal", "--thousands", "LC_NUMERIC", "CRLF", "Código de saída",
                              "Exemplo"}) {
        EXPECT_NE(run.out.find(topic), std::string::npos) << topic;
    }
    EXPECT_EQ(run.out.find("15,80"), std::string::npos) << "help must not read the input";
}

}  // namespace
