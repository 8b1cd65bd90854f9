/*
 * Writes small vector and raster files through GDAL for the tests to read back, and supplies a
 * ready-made network and a way to move its vertices to another coordinate system. A writer looks
 * up its driver, creates the dataset, then adds layers and fields before the features that use
 * them. The dataset is closed when the writer's scope ends, so the file is complete by the time
 * the caller opens it. The checked GDAL calls go through one helper that throws, which makes a
 * broken fixture fail at its source instead of as an odd reading.
 */
#include "drawing_fixtures.h"

#include <atomic>
#include <memory>
#include <stdexcept>

#include <unistd.h>

#include <gdal_priv.h>
#include <gtest/gtest.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>

namespace esgotos::network_gis::fixtures {
namespace {

// Appends GDAL's last error message, which is global state, so the check belongs directly after
// the call it judges. In a test, GoogleTest reports the exception as a failure.
void Require(bool ok, const std::string& what) {
    if (!ok) throw std::runtime_error("fixture: " + what + " (" + CPLGetLastErrorMsg() + ")");
}

// Registering the drivers again on each call is harmless and spares the tests a set-up step. The
// driver returned belongs to GDAL's manager; callers must not delete it.
GDALDriver* Driver(const std::string& name) {
    GDALAllRegister();
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(name.c_str());
    Require(driver != nullptr, "no driver " + name);
    return driver;
}

// Code 0 gives null, which the writers pass on or test for as "no coordinate system".
std::unique_ptr<OGRSpatialReference> System(int epsg) {
    if (epsg == 0) return nullptr;
    auto system = std::make_unique<OGRSpatialReference>();
    Require(system->importFromEPSG(epsg) == OGRERR_NONE, "EPSG " + std::to_string(epsg));
    // Keeps x as easting or longitude and y as northing or latitude. Without it, EPSG definitions
    // that put latitude first, such as 4326, would swap the two in Transformed.
    system->SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    return system;
}

// Lets a unique_ptr close the dataset, which flushes it to disk, also when Require throws halfway
// through a writer.
struct DatasetClose {
    void operator()(GDALDataset* d) const { GDALClose(d); }
};

constexpr double kNoData = -9999;

}  // namespace

std::filesystem::path TestFolder() {
    static std::atomic<int> counter{0};
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "fixture";
    // Parameterised tests have slashes in their names, which would otherwise split the folder into
    // nested ones.
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    // The process id keeps test processes running side by side apart, and the counter separates
    // several calls within one process. Leftovers of an earlier run that had the same id are
    // removed below.
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "network_gis" /
                                         (name + "." + std::to_string(::getpid()) + "." + std::to_string(counter++));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

void WriteLines(const std::filesystem::path& path, const std::string& driverName, const std::vector<LineLayer>& layers) {
    std::filesystem::remove(path);
    // Zero width, height and bands with an unknown type is how GDAL is asked for a dataset that
    // holds only vector layers.
    std::unique_ptr<GDALDataset, DatasetClose> dataset(
        Driver(driverName)->Create(path.c_str(), 0, 0, 0, GDT_Unknown, nullptr));
    Require(dataset != nullptr, "create " + path.string());
    for (const LineLayer& drawn : layers) {
        const auto system = System(drawn.epsg);
        const OGRwkbGeometryType type = drawn.curves ? wkbCompoundCurve : wkbLineString;
        OGRLayer* layer =
            dataset->CreateLayer(drawn.name.c_str(), system.get(), drawn.threeD ? OGR_GT_SetZ(type) : type, nullptr);
        Require(layer != nullptr, "layer " + drawn.name);
        std::vector<std::string> names;
        for (const std::string& field : drawn.fields.names) {
            const bool real = field.ends_with('#');
            // The stripped name is stored before the check for an existing field, so `names` keeps
            // the same indexes as the given names and the row values, even where no field is
            // created. "CTM#" becomes the real field CTM; "DC_ID" stays text.
            names.push_back(real ? field.substr(0, field.size() - 1) : field);
            if (layer->GetLayerDefn()->GetFieldIndex(names.back().c_str()) >= 0) continue;  // DXF's "Layer"
            OGRFieldDefn definition(names.back().c_str(), real ? OFTReal : OFTString);
            Require(layer->CreateField(&definition) == OGRERR_NONE, "field " + field);
        }
        for (std::size_t f = 0; f < drawn.lines.size(); ++f) {
            OGRFeature feature(layer->GetLayerDefn());
            OGRLineString line;
            for (const Xyz& v : drawn.lines[f]) {
                if (drawn.threeD) {
                    line.addPoint(v.x, v.y, v.z);
                } else {
                    line.addPoint(v.x, v.y);
                }
            }
            // Both addCurve and SetGeometry copy what they are given, so the line and curve can
            // live on the stack.
            if (drawn.curves) {
                OGRCompoundCurve curve;
                Require(curve.addCurve(&line) == OGRERR_NONE, "curve");
                feature.SetGeometry(&curve);
            } else {
                feature.SetGeometry(&line);
            }
            // Rows may be fewer than lines; the remaining features keep null fields. A row that is
            // present needs a value, if only "", for each field name, since it is indexed without
            // a check.
            if (f < drawn.fields.rows.size()) {
                for (std::size_t i = 0; i < names.size(); ++i) {
                    const std::string& value = drawn.fields.rows[f][i];
                    // Skipping "" leaves the field null, and keeps std::stod from throwing on an
                    // empty string.
                    if (value.empty()) continue;
                    if (drawn.fields.names[i].ends_with('#')) {
                        feature.SetField(names[i].c_str(), std::stod(value));
                    } else {
                        feature.SetField(names[i].c_str(), value.c_str());
                    }
                }
            }
            Require(layer->CreateFeature(&feature) == OGRERR_NONE, "feature");
        }
    }
}

// The extension picks the format: ".shp" gives a Shapefile, whose layer is named after the file,
// and anything else a GeoPackage with a layer "pvs".
void WritePoints(const std::filesystem::path& path, int epsg, const std::string& elevationField,
                 const std::vector<ManholePoint>& points, const std::string& nameField) {
    std::filesystem::remove(path);
    const bool shapefile = path.extension() == ".shp";
    std::unique_ptr<GDALDataset, DatasetClose> dataset(
        Driver(shapefile ? "ESRI Shapefile" : "GPKG")->Create(path.c_str(), 0, 0, 0, GDT_Unknown, nullptr));
    Require(dataset != nullptr, "create " + path.string());
    const auto system = System(epsg);
    OGRLayer* layer = dataset->CreateLayer(shapefile ? path.stem().c_str() : "pvs", system.get(), wkbPoint, nullptr);
    OGRFieldDefn name(nameField.c_str(), OFTString);
    layer->CreateField(&name);
    if (!elevationField.empty()) {
        OGRFieldDefn elevation(elevationField.c_str(), OFTReal);
        layer->CreateField(&elevation);
    }
    for (const ManholePoint& p : points) {
        OGRFeature feature(layer->GetLayerDefn());
        OGRPoint point(p.x, p.y);
        feature.SetGeometry(&point);
        if (!p.name.empty()) feature.SetField(nameField.c_str(), p.name.c_str());
        if (!p.elevation.empty()) feature.SetField(elevationField.c_str(), std::stod(p.elevation));
        Require(layer->CreateFeature(&feature) == OGRERR_NONE, "point");
    }
}

void WritePlaneRaster(const std::filesystem::path& path, const PlaneRaster& r) {
    std::unique_ptr<GDALDataset, DatasetClose> dataset(
        Driver("GTiff")->Create(path.c_str(), r.width, r.height, 1, GDT_Float64, nullptr));
    Require(dataset != nullptr, "create " + path.string());
    // GDAL's order: left edge, cell width, rotation, top edge, rotation, cell height. The height
    // is negative because rows run southwards from yTop.
    double transform[6] = {r.x0, r.cell, 0, r.yTop, 0, -r.cell};
    dataset->SetGeoTransform(transform);
    if (const auto system = System(r.epsg)) dataset->SetSpatialRef(system.get());
    std::vector<double> cells(static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height));
    for (int row = 0; row < r.height; ++row) {
        for (int column = 0; column < r.width; ++column) {
            // Cells are stored row by row from the top left, each sampled at its centre: with x0 =
            // 0, yTop = 100 and cell = 10, row 0, column 2 takes the plane at (25, 95). A negative
            // noDataFromColumn turns the gap off.
            cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(r.width) + static_cast<std::size_t>(column)] =
                r.noDataFromColumn >= 0 && column >= r.noDataFromColumn
                    ? kNoData
                    : r.Elevation(r.x0 + (column + 0.5) * r.cell, r.yTop - (row + 0.5) * r.cell);
        }
    }
    GDALRasterBand* band = dataset->GetRasterBand(1);
    band->SetNoDataValue(kNoData);
    Require(band->RasterIO(GF_Write, 0, 0, r.width, r.height, cells.data(), r.width, r.height, GDT_Float64, 0, 0,
                           nullptr) == CE_None,
            "raster cells");
}

LineLayer WorkedExampleLayer(double e, double n) {
    LineLayer layer;
    layer.threeD = true;
    const Xyz pv1{e, n, 104.2}, pv2{e + 80, n, 103.1}, pv3{e + 155, n, 102.2}, pv4{e + 155, n + 60, 102.9},
        pv5{e + 245, n, 101.8}, pv6{e + 315, n, 102.1}, pv7{e + 415, n, 100.9};
    // Three lines carry six segments, 2 + 1 + 3, and meet because pv3 has identical coordinates in
    // each. The pv names exist only here: the layer has no name field.
    layer.lines = {{pv1, pv2, pv3}, {pv4, pv3}, {pv3, pv5, pv6, pv7}};
    layer.fields.names = {"Q_CONC_INI#", "Q_CONC_FIM#"};  // QEsg's names fit a Shapefile
    // Rows follow the order of the lines, so the inflows 1.5 and 2.0 go to the second line, which
    // starts at pv4.
    layer.fields.rows = {{"", ""}, {"1.5", "2.0"}, {"", ""}};
    return layer;
}

std::vector<std::vector<Xyz>> Transformed(const std::vector<std::vector<Xyz>>& lines, int fromEpsg, int toEpsg) {
    const auto from = System(fromEpsg), to = System(toEpsg);
    std::unique_ptr<OGRCoordinateTransformation> transform(OGRCreateCoordinateTransformation(from.get(), to.get()));
    Require(transform != nullptr, "transformation");
    std::vector<std::vector<Xyz>> moved = lines;
    for (auto& line : moved) {
        // Only x and y are converted, in a copy of the lines; z keeps its value, so ground
        // elevations survive the move.
        for (Xyz& v : line) Require(transform->Transform(1, &v.x, &v.y) != 0, "transform point");
    }
    return moved;
}

}  // namespace esgotos::network_gis::fixtures
