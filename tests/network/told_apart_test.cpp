// Networks that tell a plausible fault from the rule: each gives a result
// that a slip in one step (a unit, a comparison, a term left out) changes,
// while the worked example and the other cases stay as they are.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "../common/case_name.h"
#include "network/network.h"
#include "network_table/csv.h"
#include "network_table/input_error.h"
#include "network_table/network_design.h"
#include "network_table/number_text.h"
#include "network_table/parameter_texts.h"
#include "network_table/result_table.h"
#include "worked_example.h"

using namespace esgotos::network_table;

namespace esgotos::network {
namespace {

using Texts = std::vector<std::pair<std::string, std::string>>;

// The result table (decimal comma) as cells by segment and column.
using Cells = std::map<std::string, std::map<std::string, std::string>>;

std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream stream(line);
    for (std::string cell; std::getline(stream, cell, ';');) cells.push_back(cell);
    return cells;
}

Cells ByName(const std::string& table) {
    std::stringstream stream(table);
    std::string line;
    std::getline(stream, line);
    const std::vector<std::string> header = Split(line);
    Cells cells;
    while (std::getline(stream, line)) {
        const std::vector<std::string> row = Split(line);
        for (std::size_t c = 0; c < row.size() && c < header.size(); ++c) cells[row.front()][header[c]] = row[c];
    }
    return cells;
}

struct Expected {
    std::string segment, column, text;
};

struct ToldApartCase {
    const char* name;
    Texts parameters;
    std::string file;
    std::vector<Expected> cells;
    std::size_t outfalls = 1;
    std::string txi = {};  // the network's Txi to 7 decimals, when the case is about it
};

void PrintTo(const ToldApartCase& c, std::ostream* os) { *os << c.name; }

class ToldApart : public ::testing::TestWithParam<ToldApartCase> {};

TEST_P(ToldApart, Designs) {
    const ToldApartCase& c = GetParam();
    const ParametersReading parameters = ReadParameters(c.parameters);
    ASSERT_TRUE(parameters.errors.empty()) << ErrorText(parameters.errors.front());
    const NetworkFileReading reading = ReadNetworkCsv(c.file);
    ASSERT_TRUE(reading.errors.empty()) << ErrorText(reading.errors.front());
    const DesignOutcome outcome = DesignNetwork(parameters.parameters, reading.segments);
    ASSERT_TRUE(outcome.design);
    const Cells cells = ByName(WriteResultCsv(reading.segments, *outcome.design, ','));
    for (const Expected& e : c.cells) {
        ASSERT_TRUE(cells.count(e.segment)) << e.segment;
        EXPECT_EQ(cells.at(e.segment).at(e.column), e.text) << e.segment << ", " << e.column;
    }
    EXPECT_EQ(outcome.design->figures.outfalls, c.outfalls);
    if (!c.txi.empty()) {
        EXPECT_EQ(FormatFixed(outcome.design->figures.txi, 7, ','), c.txi);
    }
}

const std::string kExistingHeader =
    "trecho;pv_montante;pv_jusante;comprimento;cota_montante;cota_jusante;vazao_concentrada_inicial;"
    "vazao_concentrada_final;diametro;existente;cota_fundo_montante;cota_fundo_jusante\n";
const std::string kShortHeader = "trecho;pv_montante;pv_jusante;comprimento;cota_montante;cota_jusante\n";

INSTANTIATE_TEST_SUITE_P(
    Network, ToldApart,
    ::testing::Values(
        // An existing DN 100 running full hands its water level down in
        // metres: T2 starts below it by its own depth (a depth taken in
        // millimetres would leave T2 at T1's invert and no drop).
        ToldApartCase{"FullPipeCarriesItsDepth",
                      {{"populacao_inicial", "100"}},
                      kExistingHeader + "T1;PV1;PV2;50;100,00;99,50;20;20;100;sim;97,50;97,00\n"
                                        "T2;PV2;PV3;50;99,50;99,00;;;;;;\n",
                      {{"T2", "cota_fundo_montante", "96,937"}, {"T1", "degrau", "0,06"}}},
        // The depth limit met with equality at the upstream end too.
        ToldApartCase{"DepthLimitMetAtTheUpstreamEnd",
                      {{"populacao_inicial", "2000"}, {"profundidade_maxima", "1,05"}},
                      kShortHeader + "T1;PV1;PV2;80,00;104,200;103,100\n",
                      {{"T1", "profundidade_montante", "1,05"},
                       {"T1", "profundidade_jusante", "1,05"},
                       {"T1", "situacao", "OK"}}},
        // Infiltration adds its rate per metre to both flows per metre.
        ToldApartCase{"Infiltration",
                      {{"populacao_inicial", "2000"}, {"populacao_final", "3000"}, {"infiltracao", "0,5"}},
                      kExampleInput,
                      {{"T1", "vazao_inicial_jusante", "0,742"}},
                      1,
                      "0,0092719"},
        // Two segments ending at one manhole: one outfall, not one per segment.
        ToldApartCase{"TwoSegmentsIntoOneOutfall",
                      {{"populacao_inicial", "2000"}},
                      kShortHeader + "T1;PV1;PV3;80;104,2;103,1\nT2;PV2;PV3;75;104,0;103,1\n",
                      {{"T1", "situacao", "OK"}, {"T2", "situacao", "OK"}}},
        // A full section is a limit the engineer may allow.
        ToldApartCase{"FullSectionAllowed",
                      {{"populacao_inicial", "2000"}, {"populacao_final", "3000"}, {"lamina_maxima", "1"}},
                      kExampleInput,
                      {{"T1", "situacao", "OK"}, {"T6", "situacao", "OK"}}}),
    esgotos::testing::CaseName());

}  // namespace
}  // namespace esgotos::network
