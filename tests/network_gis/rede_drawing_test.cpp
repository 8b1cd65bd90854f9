// esgotos-calc rede on drawings: the program itself, its GIS module loaded
// only for them.
#include <filesystem>

#include <gtest/gtest.h>

#include "cli/program_run.h"
#include "drawing_fixtures.h"
#include "network/worked_example.h"

namespace esgotos::network_gis {
namespace {

using esgotos::testing::ProgramRun;
using esgotos::testing::RunEsgotosCalc;

constexpr const char* kPopulations = "rede --decimal , --populacao-inicial 2000 --populacao-final 3000 ";

std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

TEST(RedeOnDrawing, GeoPackageGivesTheResultsOfTheEquivalentTable) {
    const auto folder = fixtures::TestFolder();
    fixtures::WriteLines(folder / "rede.gpkg", "GPKG", {fixtures::WorkedExampleLayer()});

    const ProgramRun table = RunEsgotosCalc("", std::string(kPopulations) + "-", network::kExampleInput);
    const ProgramRun drawing = RunEsgotosCalc(
        "", std::string(kPopulations) + Quoted(folder / "rede.gpkg") + " --gpkg " + Quoted(folder / "projeto.gpkg"), "");
    ASSERT_EQ(drawing.exitStatus, 0) << drawing.err;
    EXPECT_EQ(drawing.out, network::kExampleOutput);
    EXPECT_EQ(drawing.out, table.out);
    // The drawing's summary, then the design's as for the table.
    EXPECT_EQ(drawing.err,
              "desenho: camada \"rede\" (GPKG), 3 linhas, 6 trechos, 7 PVs; coordenadas projetadas (SIRGAS 2000 / "
              "UTM zone 23S); cotas do terreno: 7 de Z dos vértices\n" +
                  table.err);
    EXPECT_TRUE(std::filesystem::exists(folder / "projeto.gpkg"));
}

struct FailureCase {
    const char* name;
    const char* arguments;  // after the populations; DESENHO and SAIDA name the drawing and the GeoPackage
    int exitStatus;
    const char* err;
};

class RedeOnDrawingFails : public ::testing::TestWithParam<FailureCase> {};

TEST_P(RedeOnDrawingFails, SaysWhyAndWritesNothing) {
    const auto folder = fixtures::TestFolder();
    fixtures::LineLayer layer = fixtures::WorkedExampleLayer();
    layer.lines[1] = {layer.lines[1][1], layer.lines[1][0]};  // PV3 → PV4: against the flow
    fixtures::WriteLines(folder / "rede.gpkg", "GPKG", {layer});
    const auto named = [&](std::string text, bool quoted) {
        for (const auto& [word, file] : {std::pair{"DESENHO", "rede.gpkg"}, std::pair{"SAIDA", "projeto.gpkg"}}) {
            if (const auto at = text.find(word); at != std::string::npos) {
                text.replace(at, std::string(word).size(), quoted ? Quoted(folder / file) : (folder / file).string());
            }
        }
        return text;
    };
    const ProgramRun run =
        RunEsgotosCalc("", std::string(kPopulations) + named(GetParam().arguments, true), network::kExampleInput);
    EXPECT_EQ(run.exitStatus, GetParam().exitStatus);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, named(GetParam().err, false));
    EXPECT_FALSE(std::filesystem::exists(folder / "projeto.gpkg"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RedeOnDrawingFails,
    ::testing::Values(
        FailureCase{"LineAgainstTheFlow", "DESENHO --gpkg SAIDA", 1,
                    "feição 3, campo geometria, \"PV3\": segundo trecho saindo deste PV (o primeiro está na feição 2); "
                    "uma das linhas pode estar desenhada contra o fluxo\n"
                    "esgotos-calc: 1 erro no desenho \"DESENHO\"; a rede não foi dimensionada.\n"},
        FailureCase{"TableHasNoCoordinates", "--gpkg SAIDA -", 1,
                    "esgotos-calc: --gpkg precisa das coordenadas dos PVs, e a tabela de trechos não as tem: leia a "
                    "rede de um desenho (.gpkg, .shp, .geojson, .kml ou .dxf).\n"},
        FailureCase{"TerrainForATable", "--terreno mdt.tif -", 1,
                    "esgotos-calc: --terreno vale só para a rede de um desenho: leia a rede de um desenho (.gpkg, "
                    ".shp, .geojson, .kml ou .dxf).\n"},
        FailureCase{"NegativeTolerance", "--tolerancia -1 DESENHO", 2,
                    "esgotos-calc: --tolerancia aceita uma distância em metros, zero ou mais, mas recebeu \"-1\".\n"
                    "Use \"esgotos-calc --help\" para ver as opções.\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A copy of the program without its modules designs a table with its
// separators given: GDAL is not loaded for it. A drawing needs the module.
TEST(RedeOnDrawing, TableRunsWithoutTheGisModule) {
    const auto folder = fixtures::TestFolder();
    std::filesystem::create_directories(folder / "bin");
    const auto alone = folder / "bin" / "esgotos-calc";
    std::filesystem::copy_file(ESGOTOS_CALC_PATH, alone);
    fixtures::WriteLines(folder / "rede.gpkg", "GPKG", {fixtures::WorkedExampleLayer()});

    ProgramRun run = esgotos::testing::RunProgramCopy(alone, "", std::string(kPopulations) + "-", network::kExampleInput);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, network::kExampleOutput);
    run = esgotos::testing::RunProgramCopy(alone, "", std::string(kPopulations) + Quoted(folder / "rede.gpkg"), "");
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "esgotos-calc: não foi possível carregar o módulo esgotos-calc-gis.so; reinstale o programa.\n");
}

}  // namespace
}  // namespace esgotos::network_gis
