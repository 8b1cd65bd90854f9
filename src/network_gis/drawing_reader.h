#pragma once
// A network drawn as lines (GIS layer or CAD drawing) read into the segment
// table the engine reads, plus the plan of its manholes.
#include <optional>
#include <string>
#include <vector>

#include "network/network.h"
#include "network_gis/network_plan.h"
#include "network_table/input_error.h"
#include "network_table/segments_reading.h"

namespace esgotos::network_gis {

struct DrawingOptions {
    std::string layer;             // empty: the only line layer
    double tolerance = 0.05;       // m: ends and vertices closer than this are one manhole
    std::string manholesPath;      // optional point layer of manholes with ground elevations
    std::string terrainPath;       // optional raster terrain model
};

struct DrawingReading {
    // Cell texts under the engine's column names (SegmentColumns()), as a
    // spreadsheet would give them; numbers written with '.' as the decimal
    // separator.
    network_table::Table table;
    NetworkPlan plan;
    // All at once, row = the feature's FID and column = the field (see
    // DrawingErrorText); when not empty the table is not to be designed.
    std::vector<network_table::InputError> errors;
    std::vector<std::string> warnings;  // Portuguese
    std::string summary;                // e.g. which UTM zone lengths were measured in
};

DrawingReading ReadDrawing(const std::string& path, const DrawingOptions& options);

// An error of the reading as the user reads it: `feição N, campo C, "texto":
// mensagem` (N the feature's FID), or the message alone for the file as a
// whole (row 0, no column).
std::string DrawingErrorText(const network_table::InputError& error);

// Whether a path names a drawing (by extension: .gpkg .shp .geojson .json
// .kml .dxf) rather than a spreadsheet or a project.
bool IsDrawingPath(const std::string& path);

}  // namespace esgotos::network_gis
