// Ground elevations from outside the line layer: a terrain model that is a
// plane (bilinear sampling gives the plane exactly, in the raster's own
// coordinate system) and a point layer of manholes.
#include <cmath>
#include <memory>

#include <gtest/gtest.h>
#include <ogr_spatialref.h>

#include "../common/case_name.h"
#include "drawing_fixtures.h"
#include "network/network.h"
#include "network_gis/drawing_reader.h"
#include "network_table/result_table.h"
#include "reading_cells.h"

namespace esgotos::network_gis {
namespace {

using fixtures::Xyz;

constexpr double kEast = 330000, kNorth = 7390000;

// Two lines without Z: PV1 → PV2 → PV4 and PV3 → PV2 (names from the heads down).
fixtures::LineLayer FlatNetwork(double farEast = 120) {
    fixtures::LineLayer layer;
    layer.lines = {{{kEast + 5, kNorth + 5}, {kEast + 63.3, kNorth + 41.7}, {kEast + farEast, kNorth + 77}},
                   {{kEast + 63.3, kNorth + 90}, {kEast + 63.3, kNorth + 41.7}}};
    return layer;
}

struct TerrainCase {
    const char* name;
    int rasterEpsg;
    double farEast;                       // where the last manhole lies
    int noDataFromColumn;                 // -1: every cell has data
    std::vector<std::string> errors;      // empty: every manhole on the plane
};

class TerrainModel : public ::testing::TestWithParam<TerrainCase> {};

TEST_P(TerrainModel, GivesThePlaneAtEachManhole) {
    const TerrainCase& c = GetParam();
    const auto folder = fixtures::TestFolder();
    const fixtures::LineLayer layer = FlatNetwork(c.farEast);
    fixtures::WriteLines(folder / "rede.gpkg", "GPKG", {layer});

    fixtures::PlaneRaster raster;
    raster.epsg = c.rasterEpsg;
    raster.noDataFromColumn = c.noDataFromColumn;
    std::unique_ptr<OGRCoordinateTransformation> toRaster;
    if (c.rasterEpsg == 31983) {
        raster.x0 = kEast, raster.yTop = kNorth + 100, raster.cell = 10, raster.width = 15, raster.height = 10;
        raster.a = 100, raster.b = 0.01, raster.c = -0.02;
        raster.a -= raster.b * kEast + raster.c * kNorth;  // 100 m at the corner
    } else {
        // SIRGAS 2000 geographic: about 1.1 m cells over the same area.
        const auto corner = fixtures::Transformed({{{kEast, kNorth + 100}}}, 31983, 4674)[0][0];
        raster.x0 = corner.x, raster.yTop = corner.y, raster.cell = 1e-5, raster.width = 140, raster.height = 100;
        raster.a = 100, raster.b = 500, raster.c = -300;
        raster.a -= raster.b * corner.x + raster.c * corner.y;
    }
    fixtures::WritePlaneRaster(folder / "mdt.tif", raster);

    DrawingOptions options;
    options.terrainPath = folder / "mdt.tif";
    const DrawingReading reading = ReadDrawing(folder / "rede.gpkg", options);
    std::vector<std::string> errors;
    for (const auto& e : reading.errors) errors.push_back(DrawingErrorText(e));
    ASSERT_EQ(errors, c.errors);
    if (!c.errors.empty()) return;

    // From the heads down: PV1 → PV2, PV3 → PV2, PV2 → PV4.
    const Xyz ends[][2] = {{layer.lines[0][0], layer.lines[0][1]},
                           {layer.lines[1][0], layer.lines[1][1]},
                           {layer.lines[0][1], layer.lines[0][2]}};
    ASSERT_EQ(reading.table.records.size(), 3u);
    for (std::size_t r = 0; r < 3; ++r) {
        for (int end = 0; end < 2; ++end) {
            Xyz at = ends[r][end];
            if (c.rasterEpsg != 31983) at = fixtures::Transformed({{at}}, 31983, c.rasterEpsg)[0][0];
            // To the millimetre, as the engineer types it.
            EXPECT_EQ(Cell(reading, r, end == 0 ? "cota_montante" : "cota_jusante"),
                      network_table::FormatFixed(raster.Elevation(at.x, at.y), 3, '.'))
                << "row " << r << " end " << end;
        }
    }
    EXPECT_NE(reading.summary.find("4 de modelo do terreno"), std::string::npos) << reading.summary;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TerrainModel,
    ::testing::Values(TerrainCase{"SameSystem", 31983, 120, -1, {}},
                      TerrainCase{"GeographicRasterUnderUtmLines", 4674, 120, -1, {}},
                      TerrainCase{"ManholeOutsideTheRaster",
                                  31983,
                                  160,
                                  -1,
                                  {"feição 1, campo geometria, \"330160.00 7390077.00\": PV PV4 fora do modelo do "
                                   "terreno"}},
                      TerrainCase{"ManholeOnNoData",
                                  31983,
                                  120,
                                  12,
                                  {"feição 1, campo geometria, \"330120.00 7390077.00\": PV PV4 numa célula sem dado "
                                   "do modelo do terreno"}}),
    esgotos::testing::CaseName());

// The point layer in the lines' system, and in geographic coordinates.
class ManholePoints : public ::testing::TestWithParam<int> {};

TEST_P(ManholePoints, MatchByNameOrElsePositionAndFieldsComeFirst) {
    const auto folder = fixtures::TestFolder();
    fixtures::LineLayer layer = FlatNetwork();
    layer.fields.names = {"pv_montante", "cota_montante#"};
    layer.fields.rows = {{"A", ""}, {"", "99.5"}};
    fixtures::WriteLines(folder / "rede.gpkg", "GPKG", {layer});
    // PV A by its name (far from it), PV2 and PV3 by position within the
    // tolerance; the point at PV4 gives way to the line layer's field.
    std::vector<fixtures::ManholePoint> points = {{"A", kEast + 900, kNorth, "101.25"},
                                                  {"", kEast + 63.32, kNorth + 41.7, "100.5"},
                                                  {"X", kEast + 120, kNorth + 77.03, "98.75"},
                                                  {"", kEast + 63.3, kNorth + 90, "97"}};
    for (fixtures::ManholePoint& point : points) {
        const Xyz at = fixtures::Transformed({{{point.x, point.y}}}, 31983, GetParam())[0][0];
        point.x = at.x, point.y = at.y;
    }
    fixtures::WritePoints(folder / "pvs.gpkg", GetParam(), "COTA_TN", points);
    DrawingOptions options;
    options.manholesPath = folder / "pvs.gpkg";
    const DrawingReading reading = ReadDrawing(folder / "rede.gpkg", options);
    ASSERT_TRUE(reading.errors.empty()) << DrawingErrorText(reading.errors.front());
    std::vector<std::string> rows;
    for (std::size_t r = 0; r < 3; ++r) {
        rows.push_back(Cell(reading, r, "pv_montante") + " " + Cell(reading, r, "cota_montante") + " " +
                       Cell(reading, r, "pv_jusante") + " " + Cell(reading, r, "cota_jusante"));
    }
    // The point X names the manhole it lies on; the line layer's field keeps its text.
    EXPECT_EQ(rows, (std::vector<std::string>{"A 101.250 PV1 100.500", "PV2 99.5 PV1 100.500", "PV1 100.500 X 98.750"}));

    // Without the point layer nothing gives the ground of PV1.
    const DrawingReading without = ReadDrawing(folder / "rede.gpkg", {});
    ASSERT_FALSE(without.errors.empty());
    EXPECT_EQ(DrawingErrorText(without.errors[0]),
              "feição 1, campo geometria, \"330005.00 7390005.00\": PV A sem cota do terreno (nem campo da camada, "
              "nem --pvs, nem --terreno, nem Z dos vértices)");
}

INSTANTIATE_TEST_SUITE_P(Systems, ManholePoints, ::testing::Values(31983, 4674),
                         [](const auto& info) { return "Epsg" + std::to_string(info.param); });

}  // namespace
}  // namespace esgotos::network_gis
