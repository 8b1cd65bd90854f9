#pragma once
// Drawings the tests write with GDAL itself: line layers in any vector
// format, point layers of manholes and a terrain model that is a plane.
#include <filesystem>
#include <string>
#include <vector>

namespace esgotos::network_gis::fixtures {

struct Xyz {
    double x = 0, y = 0, z = 0;
};

struct FieldValues {
    std::vector<std::string> names;  // a name ending in "#" is a real field (the "#" dropped); others text
    std::vector<std::vector<std::string>> rows;  // one per feature; "" leaves the field null
};

struct LineLayer {
    std::string name = "rede";
    int epsg = 31983;  // 0: no coordinate system
    bool threeD = false;
    bool curves = false;  // a layer of compound curves (each one straight part) instead of lines
    std::vector<std::vector<Xyz>> lines;
    FieldValues fields;
};

// A fresh folder under the test's temporary folder.
std::filesystem::path TestFolder();

// GDAL's driver by name ("GPKG", "ESRI Shapefile", "GeoJSON", "KML", "DXF").
void WriteLines(const std::filesystem::path& path, const std::string& driver, const std::vector<LineLayer>& layers);

struct ManholePoint {
    std::string name;
    double x = 0, y = 0;
    std::string elevation;  // "" null
};
// Names in `nameField`; no elevation field when `elevationField` is empty.
void WritePoints(const std::filesystem::path& path, int epsg, const std::string& elevationField,
                 const std::vector<ManholePoint>& points, const std::string& nameField = "pv");

// A GeoTIFF whose cells hold a + b·x + c·y at their centres (x, y in the
// raster's coordinate system), cells of `cell` metres from (x0, yTop).
struct PlaneRaster {
    int epsg = 31983;
    double x0 = 0, yTop = 0, cell = 10;
    int width = 10, height = 10;
    double a = 0, b = 0, c = 0;
    int noDataFromColumn = -1;  // cells from this column on hold no data (-1: none)
    double Elevation(double x, double y) const { return a + b * x + c * y; }
};
void WritePlaneRaster(const std::filesystem::path& path, const PlaneRaster& raster);

// The worked example's network drawn in UTM 23S (SIRGAS 2000): three lines,
// PV1→PV2→PV3, PV4→PV3, PV3→PV5→PV6→PV7, with the lengths of the example
// (80, 75, 60, 90, 70 and 100 m), its ground elevations as Z and the
// school's inflow at PV4 in QEsg's fields.
LineLayer WorkedExampleLayer(double east = 330000, double north = 7390000);

// Its vertices, to be moved into another coordinate system.
std::vector<std::vector<Xyz>> Transformed(const std::vector<std::vector<Xyz>>& lines, int fromEpsg, int toEpsg);

}  // namespace esgotos::network_gis::fixtures
