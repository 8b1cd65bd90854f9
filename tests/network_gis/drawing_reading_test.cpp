// The worked example's network drawn in every format a drawing comes in,
// projected and geographic: the same table of segments comes out.
#include <cmath>

#include <geodesic.h>
#include <gtest/gtest.h>

#include "../common/case_name.h"
#include "drawing_fixtures.h"
#include "network_gis/drawing_reader.h"
#include "reading_cells.h"

namespace esgotos::network_gis {
namespace {

using fixtures::LineLayer;

// The epsg decides which expectations apply: 4674 and 4326 are compared with geodesic lengths,
// 31983 and 0 with the plane lengths in metres, and 0 also expects a warning and an empty
// coordinate system.
struct FormatCase {
    const char* name;
    const char* driver;
    const char* extension;
    int epsg;  // of the drawn coordinates; 0 none
};

class DrawingFormats : public ::testing::TestWithParam<FormatCase> {};

// The geodesic length of each segment of the lines (WGS84 / GRS80 differ
// far below the 0.1 % asked).
std::vector<double> GeodesicLengths(const std::vector<std::vector<fixtures::Xyz>>& lonLat) {
    geod_geodesic geodesic;
    // The semi-major axis in metres and the flattening of GRS80, so the lengths come out in
    // metres.
    geod_init(&geodesic, 6378137, 1 / 298.257222101);
    std::vector<double> lengths;
    for (const auto& line : lonLat) {
        // A line of n vertices adds n - 1 lengths, line after line into one flat list. Writing i +
        // 1 < size() keeps an empty line from wrapping the unsigned size around.
        for (std::size_t i = 0; i + 1 < line.size(); ++i) {
            double s12 = 0;
            // geod_inverse takes latitude before longitude, while the vertices hold longitude in x
            // and latitude in y, hence y first.
            geod_inverse(&geodesic, line[i].y, line[i].x, line[i + 1].y, line[i + 1].x, &s12, nullptr, nullptr);
            lengths.push_back(s12);
        }
    }
    return lengths;
}

TEST_P(DrawingFormats, GivesTheWorkedExamplesTable) {
    const FormatCase& c = GetParam();
    LineLayer layer = fixtures::WorkedExampleLayer();
    // The segments in the order the heads-down numbering gives them.
    std::vector<double> expectedLengths = {80, 75, 60, 90, 70, 100};
    const bool geographic = c.epsg == 4674 || c.epsg == 4326;
    if (geographic) {
        // This must come before the lengths and the file are made, since both use the transformed
        // vertices. The other cases keep the UTM metres, even the DXF that declares no system.
        layer.lines = fixtures::Transformed(layer.lines, 31983, c.epsg);
        const std::vector<double> drawn = GeodesicLengths(layer.lines);
        // The layer's segments already lie in the order of the table's rows, so drawn[i] is the
        // length expected in row i.
        expectedLengths = {drawn[0], drawn[1], drawn[2], drawn[3], drawn[4], drawn[5]};
    }
    layer.epsg = c.epsg;
    const bool dxf = std::string(c.driver) == "DXF";
    // With no fields and no options, the names can come only from the reader's numbering and the
    // grounds only from the vertices' Z.
    if (dxf) layer.fields = {};  // a DXF entity has no fields of ours
    const auto path = fixtures::TestFolder() / (std::string("rede") + c.extension);
    fixtures::WriteLines(path, c.driver, {layer});

    const DrawingReading reading = ReadDrawing(path, {});
    ASSERT_TRUE(reading.errors.empty()) << DrawingErrorText(reading.errors.front());
    // Stops here on a wrong count, because the loop below indexes rows 0 to 5.
    ASSERT_EQ(reading.table.records.size(), 6u);
    const char* const names[][3] = {{"T1", "PV1", "PV2"}, {"T2", "PV2", "PV3"}, {"T3", "PV4", "PV3"},
                                    {"T4", "PV3", "PV5"}, {"T5", "PV5", "PV6"}, {"T6", "PV6", "PV7"}};
    // A manhole shared by segments repeats its ground: PV3 is 102.2 at the end of T2 and T3 and at
    // the start of T4. Along T5 the ground rises, from 101.8 to 102.1.
    const double ground[][2] = {{104.2, 103.1}, {103.1, 102.2}, {102.9, 102.2},
                                {102.2, 101.8}, {101.8, 102.1}, {102.1, 100.9}};
    for (std::size_t r = 0; r < 6; ++r) {
        SCOPED_TRACE(names[r][0]);
        EXPECT_EQ(Cell(reading, r, "trecho"), names[r][0]);
        EXPECT_EQ(Cell(reading, r, "pv_montante"), names[r][1]);
        EXPECT_EQ(Cell(reading, r, "pv_jusante"), names[r][2]);
        const double length = Number(reading, r, "comprimento");
        if (geographic) {
            // A ratio makes the tolerance relative: 0.1 % of a segment of about 80 m is 8 cm.
            EXPECT_NEAR(length / expectedLengths[r], 1.0, 0.001);
        } else {
            EXPECT_DOUBLE_EQ(length, expectedLengths[r]);
        }
        EXPECT_NEAR(Number(reading, r, "cota_montante"), ground[r][0], 1e-9);
        EXPECT_NEAR(Number(reading, r, "cota_jusante"), ground[r][1], 1e-9);
    }
    // Row 2 is T3, whose flows come from the layer's fields; T4, in row 3, has none in any format.
    EXPECT_EQ(Cell(reading, 2, "vazao_concentrada_inicial"), dxf ? "" : "1.5");
    EXPECT_EQ(Cell(reading, 2, "vazao_concentrada_final"), dxf ? "" : "2");
    EXPECT_EQ(Cell(reading, 3, "vazao_concentrada_inicial"), "");

    ASSERT_EQ(reading.plan.manholes.size(), 7u);
    EXPECT_EQ(reading.plan.manholes[3].name, "PV4");
    // The lines were transformed above, so for a geographic drawing this expects the plan to keep
    // degrees, not UTM metres.
    EXPECT_NEAR(reading.plan.manholes[3].at.x, layer.lines[1][0].x, 1e-9);
    EXPECT_NEAR(reading.plan.manholes[3].at.y, layer.lines[1][0].y, 1e-9);
    EXPECT_EQ(reading.plan.coordinateSystem.empty(), c.epsg == 0);
    EXPECT_EQ(reading.summary.find("fuso UTM 23S") != std::string::npos, geographic) << reading.summary;
    // The emptiness test comes first because front() needs an element. Comparing the result with
    // epsg == 0 also fails a drawing that has a system but is warned about lacking one.
    const bool warnedOfNoSystem =
        !reading.warnings.empty() && reading.warnings.front().find("não tem sistema de coordenadas") != std::string::npos;
    EXPECT_EQ(warnedOfNoSystem, c.epsg == 0);
}

INSTANTIATE_TEST_SUITE_P(Formats, DrawingFormats,
                         ::testing::Values(FormatCase{"GeoPackageUtm", "GPKG", ".gpkg", 31983},
                                           FormatCase{"ShapefileUtm", "ESRI Shapefile", ".shp", 31983},
                                           FormatCase{"GeoPackageSirgasGeographic", "GPKG", ".gpkg", 4674},
                                           FormatCase{"GeoJsonSirgasGeographic", "GeoJSON", ".geojson", 4674},
                                           FormatCase{"KmlWgs84", "KML", ".kml", 4326},
                                           FormatCase{"DxfWithoutSystem", "DXF", ".dxf", 0}),
                         esgotos::testing::CaseName());

TEST(DrawingLayers, SeveralLineLayersAreListedAndOneIsChosenByName) {
    // The same network at another origin, so that a manhole's x tells which layer was read.
    LineLayer streets = fixtures::WorkedExampleLayer(500000, 7000000);
    streets.name = "ruas";
    LineLayer network = fixtures::WorkedExampleLayer();
    const auto path = fixtures::TestFolder() / "projeto.gpkg";
    fixtures::WriteLines(path, "GPKG", {streets, network});

    const DrawingReading unchosen = ReadDrawing(path, {});
    ASSERT_EQ(unchosen.errors.size(), 1u);
    EXPECT_EQ(DrawingErrorText(unchosen.errors[0]),
              "o arquivo tem 2 camadas de linhas (\"ruas\", \"rede\"): escolha uma com --camada");
    DrawingOptions options;
    options.layer = "rede";
    const DrawingReading chosen = ReadDrawing(path, options);
    ASSERT_TRUE(chosen.errors.empty());
    // The first manhole's x in the default layer; reading the streets would give a value near
    // 500000.
    EXPECT_NEAR(chosen.plan.manholes[0].at.x, 330000, 1e-9);
    options.layer = "esgoto";
    // at(0) throws when there is no error, which fails the test instead of reading past an empty
    // list.
    EXPECT_EQ(DrawingErrorText(ReadDrawing(path, options).errors.at(0)),
              "não há camada de linhas chamada \"esgoto\"; há \"ruas\", \"rede\"");
}

// A DXF holds every entity in one layer: its CAD layers stand for layers.
TEST(DrawingLayers, CadLayersOfADxfAreChosenLikeLayers) {
    LineLayer drawing = fixtures::WorkedExampleLayer();
    drawing.epsg = 0;
    drawing.lines.push_back({{330000, 7390100, 0}, {330400, 7390100, 0}});
    // One row per line, in the order of the lines: the three of the network go on ESGOTO, the one
    // just added on RUAS.
    drawing.fields = {{"Layer"}, {{"ESGOTO"}, {"ESGOTO"}, {"ESGOTO"}, {"RUAS"}}};
    const auto path = fixtures::TestFolder() / "projeto.dxf";
    fixtures::WriteLines(path, "DXF", {drawing});

    EXPECT_EQ(DrawingErrorText(ReadDrawing(path, {}).errors.at(0)),
              "o arquivo tem 2 camadas de linhas (\"ESGOTO\", \"RUAS\"): escolha uma com --camada");
    DrawingOptions options;
    options.layer = "ESGOTO";
    const DrawingReading reading = ReadDrawing(path, options);
    ASSERT_TRUE(reading.errors.empty()) << DrawingErrorText(reading.errors.front());
    EXPECT_EQ(reading.table.records.size(), 6u);
    // Four lines were drawn and three are counted, so the RUAS line stays out. Only the start of
    // the summary is fixed here.
    EXPECT_TRUE(reading.summary.starts_with("desenho: camada \"ESGOTO\" (DXF), 3 linhas, 6 trechos, 7 PVs"))
        << reading.summary;
}

}  // namespace
}  // namespace esgotos::network_gis
