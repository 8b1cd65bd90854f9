// How drawn lines become manholes and segments, and the drawing faults that
// stop a reading: each case a few lines in UTM, ground as Z.
#include <fstream>

#include <gtest/gtest.h>

#include "../common/case_name.h"
#include "drawing_fixtures.h"
#include "network_gis/drawing_reader.h"
#include "reading_cells.h"

namespace esgotos::network_gis {
namespace {

using fixtures::Xyz;

// One drawing and what reading it must give: either a count of manholes or a list of error texts.
// The count is compared only when `errors` is empty, so the rows that expect a fault leave it at
// 0.
struct FaultCase {
    const char* name;
    std::vector<std::vector<Xyz>> lines;  // offsets from (330000, 7390000)
    std::size_t manholes;                 // when read without errors
    std::vector<std::string> errors;      // as DrawingErrorText gives them
};

class DrawingFaults : public ::testing::TestWithParam<FaultCase> {};

// Writes the case's lines as a 3D GeoPackage layer, reads the file back with default options and
// compares the error texts whole and in order, so a changed word, feature number or sequence fails
// the case.
TEST_P(DrawingFaults, ReadAsExpected) {
    const FaultCase& c = GetParam();
    fixtures::LineLayer layer;
    layer.threeD = true;
    for (auto line : c.lines) {
        // The braced value is complete before it is assigned, so the z term still sees the offset
        // and not the UTM easting: a vertex at offset 50 becomes easting 330050 with ground 99.5.
        // The ground thus falls 1 m per 100 m eastwards.
        for (Xyz& v : line) v = {330000 + v.x, 7390000 + v.y, 100 - v.x / 100};
        layer.lines.push_back(line);
    }
    const auto path = fixtures::TestFolder() / "rede.gpkg";
    fixtures::WriteLines(path, "GPKG", {layer});

    const DrawingReading reading = ReadDrawing(path, {});
    std::vector<std::string> errors;
    for (const auto& e : reading.errors) errors.push_back(DrawingErrorText(e));
    EXPECT_EQ(errors, c.errors);
    if (c.errors.empty()) {
        EXPECT_EQ(reading.plan.manholes.size(), c.manholes);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DrawingFaults,
    ::testing::Values(
        FaultCase{"EndsFourCentimetresApartAreOneManhole", {{{0, 0}, {50, 0}}, {{50.04, 0}, {100, 0}}}, 3, {}},
        FaultCase{"EndsTwentyCentimetresApartAreTwo", {{{0, 0}, {50, 0}}, {{50.2, 0}, {100, 0}}}, 4, {}},
        FaultCase{"VerticesOfOneLineAreManholes", {{{0, 0}, {40, 0}, {80, 10}, {120, 10}}}, 4, {}},
        FaultCase{"VertexOnTheMiddleOfAnotherLine",
                  {{{0, 0}, {100, 0}}, {{50, 30}, {50, 0.01}}},
                  0,
                  {"feição 2, campo geometria, \"330050.00 7390000.01\": vértice sobre o meio da linha da feição 1, "
                   "sem PV ali (as linhas devem se encontrar num vértice comum)"}},
        FaultCase{"LineDrawnAgainstTheFlow",
                  {{{0, 0}, {50, 0}}, {{50, 0}, {100, 0}}, {{50, 0}, {50, 40}}},
                  0,
                  {"feição 3, campo geometria, \"PV2\": segundo trecho saindo deste PV (o primeiro está na feição 2); "
                   "uma das linhas pode estar desenhada contra o fluxo"}},
        FaultCase{"FaultsOfBothKindsListedTogether",
                  {{{0, 0}, {100, 0}}, {{50, 30}, {50, 0.01}}, {{100, 0}, {150, 0}}, {{100, 0}, {100, -40}}},
                  0,
                  {"feição 2, campo geometria, \"330050.00 7390000.01\": vértice sobre o meio da linha da feição 1, "
                   "sem PV ali (as linhas devem se encontrar num vértice comum)",
                   "feição 4, campo geometria, \"PV2\": segundo trecho saindo deste PV (o primeiro está na feição 3); "
                   "uma das linhas pode estar desenhada contra o fluxo"}},
        FaultCase{"CoordinateFarOffTheEarthQuotedShort",
                  {{{0, 0}, {50, 0}}, {{50, 0}, {1e300, 0}}},
                  0,
                  {"feição 2, campo geometria, \"1e+300 7390000\": coordenada que não se converte para metros na "
                   "Terra"}},
        FaultCase{"LineOfOneVertex",
                  {{{0, 0}, {50, 0}}, {{60, 0}}},
                  0,
                  {"feição 2, campo geometria, \"\": linha com menos de dois vértices"}}),
    esgotos::testing::CaseName());

// The start of the first line is given as PV2, so automatic numbers must step round it: the
// junction takes PV1 and the middle vertex of the second line takes PV3. The unnamed segment
// becomes T1, and C, whose line holds two segments, is split into C-1 and C-2.
TEST(DrawingNames, GivenNamesAreKeptAndTheRestNumberedAroundThem) {
    fixtures::LineLayer layer;
    layer.threeD = true;
    const double e = 330000, n = 7390000;
    layer.lines = {{{e, n, 101}, {e + 50, n, 100}}, {{e + 50, n, 100}, {e + 100, n, 99}, {e + 150, n, 98}}};
    layer.fields.names = {"trecho", "pv_montante", "pv_jusante"};
    layer.fields.rows = {{"", "PV2", ""}, {"C", "", "F"}};
    const auto path = fixtures::TestFolder() / "rede.gpkg";
    fixtures::WriteLines(path, "GPKG", {layer});

    const DrawingReading reading = ReadDrawing(path, {});
    ASSERT_TRUE(reading.errors.empty()) << DrawingErrorText(reading.errors.front());
    std::vector<std::string> rows;
    for (std::size_t r = 0; r < reading.table.records.size(); ++r) {
        rows.push_back(Cell(reading, r, "trecho") + " " + Cell(reading, r, "pv_montante") + " " +
                       Cell(reading, r, "pv_jusante"));
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"T1 PV2 PV1", "C-1 PV1 PV3", "C-2 PV3 F"}));
}

}  // namespace
}  // namespace esgotos::network_gis

namespace esgotos::network_gis {
namespace {

// A file GDAL cannot open is refused with its own reason, never with what
// GDAL said of a file read before it.
TEST(DrawingFiles, AFileThatIsNoDrawingIsRefusedWithItsOwnReason) {
    const auto folder = fixtures::TestFolder();
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // file is read.
    std::ofstream(folder / "cortado.geojson") << "{\"type\": \"FeatureCollection\", \"features\": [ {\n";
    const std::string cut = DrawingErrorText(ReadDrawing(folder / "cortado.geojson", {}).errors.at(0));
    EXPECT_EQ(cut, "não foi possível abrir \"" + (folder / "cortado.geojson").string() +
                       "\" como desenho (Failed to read GeoJSON data)");
    // This read has to follow the one above: GDAL's message about the cut GeoJSON is the earlier
    // text that must not turn up in this file's reason.
    std::ofstream(folder / "texto.gpkg") << "isto não é um desenho\n";
    const std::string text = DrawingErrorText(ReadDrawing(folder / "texto.gpkg", {}).errors.at(0));
    EXPECT_EQ(text, "não foi possível abrir \"" + (folder / "texto.gpkg").string() +
                        "\" como desenho (o GDAL não reconheceu o arquivo)");
}

}  // namespace
}  // namespace esgotos::network_gis
