/*
 * Checks ProcessBatchLine, which takes one line of tab-separated fields, a command name first, and
 * returns one answer line in which a failure appears as text after "erro: ". Most checks are
 * tables of LineCase values run through BatchLineCases, grouped by calculations, failures,
 * malformed lines and line ends. The current separators are shared state that both the reading and
 * the writing of numbers follow, so they have to be set before the call. BatchLineOnALimit
 * therefore changes them in its SetUp, and the last test in its body.
 */
#include <gtest/gtest.h>

#include "cli/batch_line.h"
#include "common/brazilian_separators.h"
#include "flow_depth/flow_depth.h"
#include "worked_run_lines.h"

namespace esgotos {
namespace {

using BatchLine = BrazilianSeparatorsTest;

TEST_F(BatchLine, WorkedRuns) {
    for (const auto& [line, answer] : worked::BatchLines()) EXPECT_EQ(ProcessBatchLine(line), answer);
}

// The name becomes the end of the test's name, so it must be unique within its table and hold only
// letters, digits and underscores.
struct LineCase {
    const char* name;
    std::string input;
    std::string output;
};

// GoogleTest finds this by argument-dependent lookup and shows the case by its name; without it
// the struct would be printed as raw bytes.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

// BatchLine already derives from GoogleTest's Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BatchLineCases : public BatchLine, public ::testing::WithParamInterface<LineCase> {};

TEST_P(BatchLineCases, GivesTheLine) {
    EXPECT_EQ(ProcessBatchLine(GetParam().input), GetParam().output);
}

std::string CaseName(const ::testing::TestParamInfo<LineCase>& info) { return info.param.name; }

// A std::string, so that the expected answers can append a tab and more text to it with +.
const std::string kMessage = kStartMessage;

// With Rb75 the text "lixo" in Edit5 raises no error, because that field counts only for Rboutra.
// The diameter goes in as 100 mm and comes out as 0,20 m.
INSTANTIATE_TEST_SUITE_P(
    Calculations, BatchLineCases,
    ::testing::Values(
        LineCase{"FlowDepthEdit5IgnoredWithFixedRatio",
                 "tirante\tRbPVC\tRb75\t20\t100\t0,005\tlixo", "0,20676\t0,20\t0,1192"},
        LineCase{"TextsKeepTheirBlanks", "velocidade\t 1 \t1", "15,80"}),
    CaseName);

// What was written before a failure stays in the answer: the overflow follows eight written
// fields, while a bad text in the segment's third box leaves the error alone. The zero and
// negative limits turn on whether the flow factor exceeds the limit. A flow of 20 gives a factor
// above 0, so the limit 0 is refused; a flow of 0 gives 0,00000, which is not above it, so the run
// goes on to the division by zero. Likewise -1,31284 is not above -1, and the run fails only
// later.
INSTANTIATE_TEST_SUITE_P(
    Failures, BatchLineCases,
    ::testing::Values(
        LineCase{"SegmentBadTextNothingWritten", "segmento\t1000\t100\tx\t99\t1000",
                 "erro: 'x' is not a valid floating point value."},
        LineCase{"SegmentFirstBadBoxWins", "segmento\t1,5\tx\t100\t99\t0",
                 "erro: '1,5' is not a valid integer value."},
        LineCase{"SegmentZeroLength", "segmento\t1000\t0\t100\t99\t1000",
                 "erro: Floating point division by zero."},
        LineCase{"SegmentOutputsBeforeTheFailureKept",
                 "segmento\t1000\t10\t-1,6E38\t1,6E38\t1000",
                 "3,2E37\t2,500\t0,00358\t2,51671\tImax = 2,51671\t-1,6E38\t1 m\t-1,6E38\t"
                 "erro: Floating point overflow."},
        LineCase{"VelocityZeroFlow", "velocidade\t0\t0,01",
                 "erro: Floating point division by zero."},
        LineCase{"VelocityQuotesTheWholeText", "velocidade\t 1,5 x\t1",
                 "erro: ' 1,5 x' is not a valid floating point value."},
        LineCase{"FlowDepthZeroFlowAfterLabel9", "tirante\t\t\t0\t100\t0,005\t",
                 "0,00000\terro: Floating point division by zero."},
        LineCase{"FlowDepthMessageThenBadSlope", "tirante\t\tRb75\t10\t150\tx\t",
                 kMessage + "\terro: 'x' is not a valid floating point value."},
        LineCase{"FlowDepthEmptyDiameter", "tirante\tRbPVC\tRb75\t20\t\t0,005\t",
                 "erro: '' is not a valid floating point value."},
        LineCase{"FlowDepthLimitNotPositiveBelowFactor",
                 "tirante\tRbPVC\tRboutra\t20\t100\t0,005\t0",
                 "erro: O limite de E digitado em \"outra\" deve ser maior que zero."},
        LineCase{"FlowDepthZeroLimitWithZeroFlow", "tirante\tRbPVC\tRboutra\t0\t100\t0,005\t0",
                 "0,00000\terro: Floating point division by zero."},
        LineCase{"FlowDepthNegativeLimitWithNegativeFlow",
                 "tirante\tRbPVC\tRboutra\t-20\t100\t0,005\t-1",
                 "-1,31284\terro: Invalid floating point operation."}),
    CaseName);

// The command is checked first, then the number of fields, then the material, then the ratio. A
// final tab counts as one more empty field: velocidade with two values and a tab has 3, and
// tirante without the tab for an empty Edit5 has 5 instead of 6. The unknown names come with
// diameter 150, yet no start message precedes the error, so they are refused before the
// calculation.
INSTANTIATE_TEST_SUITE_P(
    MalformedLines, BatchLineCases,
    ::testing::Values(
        LineCase{"UnknownCommand", "vazao\t1",
                 "erro: comando desconhecido \"vazao\"; os comandos são segmento, velocidade e "
                 "tirante."},
        LineCase{"CommandNamesAreLowerCase", "Velocidade\t1\t1",
                 "erro: comando desconhecido \"Velocidade\"; os comandos são segmento, "
                 "velocidade e tirante."},
        LineCase{"SegmentTooFewFields", "segmento\t1000\t100",
                 "erro: segmento espera 5 campos depois do comando (Edit3, Edit4, Edit1, Edit2, "
                 "Edit12), mas a linha tem 2."},
        LineCase{"VelocityTooManyFields", "velocidade\t1\t1\t",
                 "erro: velocidade espera 2 campos depois do comando (Edit9, Edit10), mas a "
                 "linha tem 3."},
        LineCase{"CommandAlone", "velocidade",
                 "erro: velocidade espera 2 campos depois do comando (Edit9, Edit10), mas a "
                 "linha tem 0."},
        LineCase{"FlowDepthWithoutEdit5Field", "tirante\tRbPVC\tRb75\t20\t150\t0,005",
                 "erro: tirante espera 6 campos depois do comando (material, H/D, Edit3, Edit4, "
                 "Edit2, Edit5), mas a linha tem 5."},
        LineCase{"UnknownMaterial", "tirante\tPVC\tRb75\t20\t150\t0,005\t",
                 "erro: material desconhecido \"PVC\"; use RbConcrOrdinario, RbConcreliso, "
                 "RbPVC, RbTuboConcreto, RbFerroFundido ou um campo vazio."},
        LineCase{"UnknownRatio", "tirante\tRbPVC\t0.75\t20\t150\t0,005\t",
                 "erro: relação H/D desconhecida \"0.75\"; use Rb90, Rb80, Rb75, Rboutra ou um "
                 "campo vazio."},
        LineCase{"MaterialCheckedBeforeRatio", "tirante\tRbAco\tRb50\t20\t150\t0,005\t",
                 "erro: material desconhecido \"RbAco\"; use RbConcrOrdinario, RbConcreliso, "
                 "RbPVC, RbTuboConcreto, RbFerroFundido ou um campo vazio."}),
    CaseName);

// The carriage return has to go before the fields are used, or an empty Edit5 at the end would
// hold it. Blanks are trimmed around the command, material and ratio names only; number texts keep
// theirs, as the quoted ' 1,5 x' among the failures shows.
INSTANTIATE_TEST_SUITE_P(
    LineEnds, BatchLineCases,
    ::testing::Values(
        LineCase{"CarriageReturnDropped", "velocidade\t1\t1\r", "15,80"},
        LineCase{"CarriageReturnAfterEmptyEdit5", "tirante\t\t\t10\t100\t0,005\t\r",
                 "0,78770\t0,10\t0,0515"},
        LineCase{"EmptyLineGivesEmptyLine", "", ""},
        LineCase{"CarriageReturnAloneIsEmpty", "\r", ""},
        LineCase{"BlanksAndTabsOnlyAreEmpty", " \t \t", ""},
        LineCase{"BlanksAroundNamesTolerated", " tirante \t RbPVC \tRb75 \t20\t150\t0,005\t",
                 kMessage + "\t0,20676\t0,20\t0,1192"}),
    CaseName);

// Inputs exactly on a limit, with the decimal point and the thousands comma
// (the texts are the doubles' exact values): a terrain slope equal to Imin
// keeps the terrain, one equal to Imax takes Imax, and a flow factor still
// above the limit at 100 m ends the diameter search with its error.
class BatchLineOnALimit : public BatchLineCases {
protected:
    // The base's SetUp runs first, so that the separators set here are the ones in force during
    // the test.
    void SetUp() override {
        BatchLineCases::SetUp();
        SetCurrentSeparators(Separators{U'.', U','});
    }
};

// GoogleTest ties a TEST_P to its own suite, so the one written for BatchLineCases does not run
// for this derived class and is repeated.
TEST_P(BatchLineOnALimit, GivesTheLine) {
    EXPECT_EQ(ProcessBatchLine(GetParam().input), GetParam().output);
}

// Length 1 and a downstream level of 0 make the upstream level itself the terrain slope. Both
// slopes print like the limit they equal, so the label tells which was chosen: "It" at the
// minimum, "Imax" at the maximum.
INSTANTIATE_TEST_SUITE_P(
    PlainSeparators, BatchLineOnALimit,
    ::testing::Values(
        LineCase{"TerrainSlopeEqualToTheMinimumIsKept",
                 "segmento\t2000\t1\t0.00258134936885312527010682970285415649414062500\t0\t100",
                 "0.00258\t5.000\t0.00258\t1.58177\tIt = 0.00258\t-1.00\t1 m\t-1.00\t1.00\t0.05000\t"
                 "Idêntica à de Cima"},
        LineCase{"TerrainSlopeEqualToTheMaximumTakesTheMaximum",
                 "segmento\t1\t1\t3.54382126082418835721909999847412109375\t0\t100",
                 "3.54382\t1.500\t0.00455\t3.54382\tImax = 3.54382\t2.54\t1 m\t-1.00\t1.00\t0.00003\t"
                 "Idêntica à de Cima"},
        LineCase{"FlowFactorAboveTheLimitAtOneHundredMetres",
                 "tirante\tRbPVC\tRboutra\t21558700000\t100\t1\t1",
                 "erro: Nenhum diâmetro até 100 m atende ao limite de E escolhido."}),
    CaseName);

TEST_F(BatchLine, UsesTheCurrentSeparators) {
    SetCurrentSeparators(Separators{U'.', U','});
    EXPECT_EQ(ProcessBatchLine("velocidade\t0.05\t0.02"), "1.72");
    // The comma is now the thousands separator, and it is still refused in a typed number.
    EXPECT_EQ(ProcessBatchLine("velocidade\t0,05\t0,02"),
              "erro: '0,05' is not a valid floating point value.");
    // The slope (1500 - 1499) / 100 = 0.01 lies between 0.00358 and 2.51671 and is kept. The
    // upstream level 1,499.00 is 1 m below 1500, and 0.01 x 100 m lower gives 1,498.00.
    EXPECT_EQ(ProcessBatchLine("segmento\t1000\t100\t1500\t1499\t1000"),
              "0.01000\t2.500\t0.00358\t2.51671\tIt = 0.01000\t1,499.00\t1 m\t1,498.00\t1.00\t"
              "0.00250\tIdêntica à de Cima");
}

}  // namespace
}  // namespace esgotos
