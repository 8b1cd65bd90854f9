// esgotos-calc rede on drawings: the program itself, its GIS module loaded
// only for them.
#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <gdal_priv.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>

#include <gtest/gtest.h>

#include "../common/case_name.h"
#include "cli/program_run.h"
#include "drawing_fixtures.h"
#include "network/worked_example.h"

namespace esgotos::network_gis {
namespace {

using esgotos::testing::ProgramRun;
using esgotos::testing::RunEsgotosCalc;

// The populations of the worked example and the decimal comma its expected output uses. The
// trailing space lets a test append the next argument directly.
constexpr const char* kPopulations = "rede --decimal , --populacao-inicial 2000 --populacao-final 3000 ";

// Single quotes keep a path with spaces one argument within the command line.
std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

// Runs the same network as a table and as a drawing and expects identical results, so reading a
// drawing may change nothing in the design itself.
TEST(RedeOnDrawing, GeoPackageGivesTheResultsOfTheEquivalentTable) {
    const auto folder = fixtures::TestFolder();
    fixtures::WriteLines(folder / "rede.gpkg", "GPKG", {fixtures::WorkedExampleLayer()});

    // The "-" makes the program read the table from its standard input, passed as the last
    // argument here.
    const ProgramRun table = RunEsgotosCalc("", std::string(kPopulations) + "-", network::kExampleInput);
    const ProgramRun drawing = RunEsgotosCalc(
        "", std::string(kPopulations) + Quoted(folder / "rede.gpkg") + " --gpkg " + Quoted(folder / "projeto.gpkg"), "");
    ASSERT_EQ(drawing.exitStatus, 0) << drawing.err;
    EXPECT_EQ(drawing.out, network::kExampleOutput);
    // Compared with the table's run as well as with the constant, because table.err is reused
    // below as the tail of the expected messages.
    EXPECT_EQ(drawing.out, table.out);
    // The drawing's summary, then the design's as for the table.
    EXPECT_EQ(drawing.err,
              "desenho: camada \"rede\" (GPKG), 3 linhas, 6 trechos, 7 PVs; coordenadas projetadas (SIRGAS 2000 / "
              "UTM zone 23S); cotas do terreno: 7 de Z dos vértices\n" +
                  table.err);
    EXPECT_TRUE(std::filesystem::exists(folder / "projeto.gpkg"));
}

// A drawn network's quantities and budget are those of its table.
TEST(RedeOnDrawing, WritesTheBudget) {
    const auto folder = fixtures::TestFolder();
    fixtures::WriteLines(folder / "rede.gpkg", "GPKG", {fixtures::WorkedExampleLayer()});
    // Asks for both CSV files in one run, with the design still going to standard output as usual.
    const ProgramRun drawing =
        RunEsgotosCalc("", std::string(kPopulations) + Quoted(folder / "rede.gpkg") + " --quantitativos " +
                               Quoted(folder / "quantitativos.csv") + " --orcamento " + Quoted(folder / "orcamento.csv"),
                       "");
    ASSERT_EQ(drawing.exitStatus, 0) << drawing.err;
    EXPECT_EQ(drawing.out, network::kExampleOutput);
    const auto text = [](const std::filesystem::path& path) {
        // Binary mode keeps the line ends as written, so the comparison is byte for byte. A file
        // that was not created reads as empty text.
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    EXPECT_EQ(text(folder / "quantitativos.csv"), network::kExampleQuantities);
    EXPECT_EQ(text(folder / "orcamento.csv"), network::kExampleBudget);
}

// One command line that must be refused, with its exit status and its complete standard error. The
// placeholder words are allowed in err too, since a message may quote the drawing's path.
struct FailureCase {
    const char* name;
    const char* arguments;  // after the populations; DESENHO and SAIDA name the drawing and the GeoPackage
    int exitStatus;
    const char* err;
};

class RedeOnDrawingFails : public ::testing::TestWithParam<FailureCase> {};

// Every case gets the same drawing with one line reversed, although the table cases never read it.
// Each must leave standard output empty and create no GeoPackage.
TEST_P(RedeOnDrawingFails, SaysWhyAndWritesNothing) {
    const auto folder = fixtures::TestFolder();
    fixtures::LineLayer layer = fixtures::WorkedExampleLayer();
    // Swaps the ends of the second line, so feature 2 now leaves PV3, as feature 3 already does.
    // The reader meets feature 2 first and therefore reports feature 3 as the second segment out
    // of PV3, while its message warns that either line may be the reversed one.
    layer.lines[1] = {layer.lines[1][1], layer.lines[1][0]};  // PV3 → PV4: against the flow
    fixtures::WriteLines(folder / "rede.gpkg", "GPKG", {layer});
    // Puts the test folder's paths in place of the placeholder words, replacing the first
    // occurrence of each. The command line needs them quoted; the messages show them bare.
    const auto named = [&](std::string text, bool quoted) {
        for (const auto& [word, file] : {std::pair{"DESENHO", "rede.gpkg"}, std::pair{"SAIDA", "projeto.gpkg"}}) {
            if (const auto at = text.find(word); at != std::string::npos) {
                text.replace(at, std::string(word).size(), quoted ? Quoted(folder / file) : (folder / file).string());
            }
        }
        return text;
    };
    // The example table is on standard input in every run, for the cases whose arguments end in
    // "-".
    const ProgramRun run =
        RunEsgotosCalc("", std::string(kPopulations) + named(GetParam().arguments, true), network::kExampleInput);
    EXPECT_EQ(run.exitStatus, GetParam().exitStatus);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, named(GetParam().err, false));
    EXPECT_FALSE(std::filesystem::exists(folder / "projeto.gpkg"));
}

// Status 1 stands for input that cannot be designed or exported as asked, and status 2 for an
// option value that is itself invalid, which also brings the hint about --help.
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
    esgotos::testing::CaseName());

// A cell of esgotos-calc's result table: the row of `segment`, the column named `column`.
std::string ResultCell(const std::string& out, const std::string& segment, const std::string& column) {
    // Splits at each semicolon, starting from one empty cell, so empty cells keep their place:
    // "T1;;80" gives "T1", "" and "80", and a final semicolon gives an empty last cell.
    const auto cells = [](const std::string& line) {
        std::vector<std::string> split(1);
        for (const char c : line) {
            if (c == ';') {
                split.emplace_back();
            } else {
                split.back().push_back(c);
            }
        }
        return split;
    };
    std::istringstream lines(out);
    std::string line;
    // The first line holds the column names; the position found there picks the cell in the rows
    // that follow.
    std::getline(lines, line);
    const std::vector<std::string> header = cells(line);
    const auto at = std::find(header.begin(), header.end(), column);
    // A missing column or segment comes back as a text in angle brackets, so the caller's
    // comparison fails with a message saying what was missing.
    if (at == header.end()) return "<no column " + column + ">";
    while (std::getline(lines, line)) {
        const std::vector<std::string> row = cells(line);
        // Rows are recognised by their first cell, the segment's name.
        if (!row.empty() && row[0] == segment) return row.at(static_cast<std::size_t>(at - header.begin()));
    }
    return "<no segment " + segment + ">";
}

// Drawings whose reading a wrong rule would change without another test
// noticing: each a few lines in EPSG:31983, designed by esgotos-calc.
struct DrawnCase {
    const char* name;
    fixtures::LineLayer layer;
    std::vector<fixtures::ManholePoint> points;  // a --pvs layer when not empty
    const char* arguments;                       // before the drawing
    int exitStatus;
    // Only the cells that the case is about; a case that must fail leaves the list empty.
    std::vector<std::array<const char*, 3>> cells;  // segment, column, text
    const char* errLine;                            // a line of the standard error ("" none)
};

// Builds a line layer from its vertices. With threeD false the elevation must come from somewhere
// else, such as a manhole layer; without fields the lines carry no attributes.
fixtures::LineLayer Drawn(std::vector<std::vector<fixtures::Xyz>> lines, bool threeD, fixtures::FieldValues fields = {}) {
    fixtures::LineLayer layer;
    layer.threeD = threeD;
    layer.lines = std::move(lines);
    layer.fields = std::move(fields);
    return layer;
}

class RedeOnDrawnCases : public ::testing::TestWithParam<DrawnCase> {};

// Writes the case's drawing, adds the manhole layer if it has points, runs the program and checks
// the status, the chosen cells and one line of the messages.
TEST_P(RedeOnDrawnCases, Design) {
    const DrawnCase& c = GetParam();
    const auto folder = fixtures::TestFolder();
    fixtures::WriteLines(folder / "rede.gpkg", "GPKG", {c.layer});
    std::string arguments = c.arguments;
    if (!c.points.empty()) {
        fixtures::WritePoints(folder / "pvs.gpkg", 31983, "cota", c.points);
        // The option goes before the drawing's path, which stays the last argument.
        arguments += " --pvs " + Quoted(folder / "pvs.gpkg");
    }
    const ProgramRun run = RunEsgotosCalc("", arguments + " " + Quoted(folder / "rede.gpkg"), "");
    EXPECT_EQ(run.exitStatus, c.exitStatus) << run.err;
    for (const auto& [segment, column, text] : c.cells) {
        EXPECT_EQ(ResultCell(run.out, segment, column), text) << segment << " " << column;
    }
    if (*c.errLine != '\0') {
        // The appended line break requires the expected text to run to the end of its line, so a
        // message that goes on differently fails.
        EXPECT_NE(run.err.find(std::string(c.errLine) + "\n"), std::string::npos) << run.err;
    }
}

// Easting and northing, in metres, that the cases below start from, so their distances can be read
// from the small offsets.
constexpr double kE = 330000, kN = 7390000;

// In the first case T2 starts with 5,104: the 5,000 entering at T1 plus the 0,104 that T1 gathers,
// so the point inflow is not added twice. In the second the invert falls 1 m in 100 m, so 25 m
// along it is 102 - 0.25 = 101,750. In the third the point lies 0.08 m from PV1 against a
// tolerance of 0.05, leaving PV1 without ground. In the last T2 measures 100 - 50.1 = 49,90.
INSTANTIATE_TEST_SUITE_P(
    Cases, RedeOnDrawnCases,
    ::testing::Values(
        // A point inflow enters the line's first manhole only.
        DrawnCase{"InflowOfALineEntersItsFirstSegment",
                  Drawn({{{kE, kN, 104}, {kE + 50, kN, 103.5}, {kE + 100, kN, 103}}}, true,
                        {{"vazao_concentrada_inicial#", "vazao_concentrada_final#"}, {{"5", "6"}}}),
                  {},
                  "rede --decimal , --populacao-inicial 100",
                  0,
                  {{{"T1", "vazao_inicial_montante", "5,000"}}, {{"T2", "vazao_inicial_montante", "5,104"}}},
                  ""},
        // The inner invert of an existing line lies on the straight line
        // between its ends, measured from the upstream end.
        DrawnCase{"InnerInvertOfAnExistingLine",
                  Drawn({{{kE, kN, 104}, {kE + 25, kN, 103.8}, {kE + 100, kN, 103}}}, true,
                        {{"existente", "diametro#", "cota_fundo_montante#", "cota_fundo_jusante#"},
                         {{"sim", "150", "102.0", "101.0"}}}),
                  {},
                  "rede --decimal , --populacao-inicial 100",
                  0,
                  {{{"T1", "cota_fundo_montante", "102,000"}},
                   {{"T1", "cota_fundo_jusante", "101,750"}},
                   {{"T2", "cota_fundo_montante", "101,750"}},
                   {{"T2", "cota_fundo_jusante", "101,000"}}},
                  ""},
        // A point of the manhole layer farther than the tolerance is no manhole's.
        DrawnCase{"ManholePointBeyondTheTolerance",
                  Drawn({{{kE, kN}, {kE + 60, kN}}}, false),
                  {{"", kE + 0.08, kN, "104"}, {"", kE + 60, kN, "103"}},
                  "rede --decimal , --populacao-inicial 100 --tolerancia 0,05",
                  1,
                  {},
                  "feição 1, campo geometria, \"330000.00 7390000.00\": PV PV1 sem cota do terreno (nem campo da "
                  "camada, nem --pvs, nem --terreno, nem Z dos vértices)"},
        // Two lines 10 cm apart are two networks, and the engineer is told.
        DrawnCase{"LooseEndIsWarnedOf",
                  Drawn({{{kE, kN, 104}, {kE + 50, kN, 103.5}}, {{kE + 50.1, kN, 103.5}, {kE + 100, kN, 103}}}, true),
                  {},
                  "rede --decimal , --populacao-inicial 100",
                  0,
                  {{{"T1", "comprimento", "50,00"}}, {{"T2", "comprimento", "49,90"}}},
                  "aviso: a ponta da feição 1 no PV PV2 (330050.00 7390000.00) está a 0,10 m da ponta da feição 2, "
                  "sem se ligar a ela (tolerância de 0,05 m)"}),
    esgotos::testing::CaseName());

// A project saved from a drawing keeps its manholes' places, so its design
// goes to GIS and CAD as the drawing's did; one typed as a table cannot.
TEST(RedeOnProject, CoordinatesSavedWithTheProjectGiveItsGeoPackage) {
    // Kept to the end of the test, where the exported layer's system is compared with it.
    OGRSpatialReference utm;
    ASSERT_EQ(utm.importFromEPSG(31983), OGRERR_NONE);
    char* wkt = nullptr;
    ASSERT_EQ(utm.exportToWkt(&wkt), OGRERR_NONE);
    std::string system;
    // The WKT is full of double quotes, and each is given a backslash so that the text can stand
    // inside a JSON string.
    for (const char* c = wkt; *c; ++c) system += *c == '"' ? std::string("\\\"") : std::string(1, *c);
    CPLFree(wkt);

    // Left without its closing brace, so that the same beginning serves both projects: one goes on
    // with the coordinates, the other is closed at once.
    const std::string head =
        R"({"formato": "esgotos-rede", "versao": 1,
            "parametros": {"populacao_inicial": "2000", "populacao_final": "3000"},
            "colunas": ["trecho", "pv_montante", "pv_jusante", "comprimento", "cota_montante", "cota_jusante",
                        "vazao_concentrada_inicial", "vazao_concentrada_final"],
            "trechos": [["T1", "PV1", "PV2", "80,00", "104,200", "103,100", "", ""],
                        ["T2", "PV2", "PV3", "75,00", "103,100", "102,200", "", ""],
                        ["T3", "PV4", "PV3", "60,00", "102,900", "102,200", "1,50", "2,00"],
                        ["T4", "PV3", "PV5", "90,00", "102,200", "101,800", "", ""],
                        ["T5", "PV5", "PV6", "70,00", "101,800", "102,100", "", ""],
                        ["T6", "PV6", "PV7", "100,00", "102,100", "100,900", "", ""]])";
    // Begins with a comma because it continues the object opened in head. The places agree with
    // the table's lengths: PV1 to PV2 is 80 m, PV4 to PV3 is 60 m and PV3 to PV5 is 90 m.
    const std::string plan = R"(, "sistema_de_coordenadas": ")" + system + R"(",
            "pvs": [{"nome": "PV1", "x": 330000, "y": 7390000}, {"nome": "PV2", "x": 330080, "y": 7390000},
                    {"nome": "PV3", "x": 330155, "y": 7390000}, {"nome": "PV4", "x": 330155, "y": 7390060},
                    {"nome": "PV5", "x": 330245, "y": 7390000}, {"nome": "PV6", "x": 330315, "y": 7390000},
                    {"nome": "PV7", "x": 330415, "y": 7390000}])";
    const auto folder = fixtures::TestFolder();
    // Each stream is a temporary that closes at the end of its statement, so the file is complete
    // before the program reads it.
    std::ofstream(folder / "desenhado.esgrede") << head << plan << "}\n";
    std::ofstream(folder / "digitado.esgrede") << head << "}\n";

    // No populations are given on the command line: they come from the project file, and the
    // output must still be that of the worked example.
    const ProgramRun drawn = RunEsgotosCalc(
        "", "rede --decimal , " + Quoted(folder / "desenhado.esgrede") + " --gpkg " + Quoted(folder / "saida.gpkg"), "");
    ASSERT_EQ(drawn.exitStatus, 0) << drawn.err;
    EXPECT_EQ(drawn.out, network::kExampleOutput);
    GDALAllRegister();
    const std::unique_ptr<GDALDataset> written(
        GDALDataset::Open((folder / "saida.gpkg").c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY));
    ASSERT_NE(written, nullptr);
    OGRLayer* pipes = written->GetLayerByName("trechos");
    ASSERT_NE(pipes, nullptr);
    EXPECT_EQ(pipes->GetFeatureCount(), 6);
    ASSERT_NE(pipes->GetSpatialRef(), nullptr);
    // Compares the systems by meaning rather than by text, so a different spelling of the WKT
    // after the round trip is accepted.
    EXPECT_TRUE(pipes->GetSpatialRef()->IsSame(&utm));

    // The same network without its manholes' places is refused with status 1 and the message a
    // table from standard input gets, and no design is printed.
    const ProgramRun typed = RunEsgotosCalc(
        "", "rede --decimal , " + Quoted(folder / "digitado.esgrede") + " --gpkg " + Quoted(folder / "outra.gpkg"), "");
    EXPECT_EQ(typed.exitStatus, 1);
    EXPECT_EQ(typed.out, "");
    EXPECT_EQ(typed.err,
              "esgotos-calc: --gpkg precisa das coordenadas dos PVs, e a tabela de trechos não as tem: leia a rede "
              "de um desenho (.gpkg, .shp, .geojson, .kml ou .dxf).\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "outra.gpkg"));
}

// A copy of the program without its modules designs a table with its
// separators given: GDAL is not loaded for it. A drawing needs the module.
TEST(RedeOnDrawing, TableRunsWithoutTheGisModule) {
    const auto folder = fixtures::TestFolder();
    std::filesystem::create_directories(folder / "bin");
    const auto alone = folder / "bin" / "esgotos-calc";
    // Copies the executable alone, so the GIS module is not beside it in the new folder.
    std::filesystem::copy_file(ESGOTOS_CALC_PATH, alone);
    // The drawing is a valid one, so the second run below fails for want of the module and not
    // because of its input.
    fixtures::WriteLines(folder / "rede.gpkg", "GPKG", {fixtures::WorkedExampleLayer()});

    // The table needs no GIS code, so this run must give the full result even without the module.
    ProgramRun run = esgotos::testing::RunProgramCopy(alone, "", std::string(kPopulations) + "-", network::kExampleInput);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, network::kExampleOutput);
    // The same copy, now given a drawing, must stop with status 1 and name the module it could not
    // load, printing no partial result.
    run = esgotos::testing::RunProgramCopy(alone, "", std::string(kPopulations) + Quoted(folder / "rede.gpkg"), "");
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "esgotos-calc: não foi possível carregar o módulo esgotos-calc-gis.so; reinstale o programa.\n");
}

}  // namespace
}  // namespace esgotos::network_gis
