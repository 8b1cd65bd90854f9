#pragma once
// The line features of a drawing, read through GDAL/OGR into plain values:
// each feature's field texts and its lines (a multi-line feature gives
// several), vertices in the layer's own coordinates.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace esgotos::network_gis {

struct Vertex {
    double x = 0;
    double y = 0;
    double z = 0;
};

struct DrawnFeature {
    long long number = 0;              // the feature's FID, as GIS programs show it
    std::vector<std::string> fields;   // texts, by DrawnLayer::fieldNames; "" when null
    std::vector<std::vector<Vertex>> lines;
};

struct DrawnLayer {
    std::string name;         // the layer's (for a DXF, the CAD layer's) name
    std::string driver;       // GDAL's short name: "GPKG", "ESRI Shapefile", "DXF"...
    std::string coordinateSystem;  // WKT; empty when the layer has none
    std::vector<std::string> fieldNames;
    std::vector<DrawnFeature> features;
    bool hasZ = false;        // 3D vertices with some elevation other than zero
    std::size_t otherFeatures = 0;  // points, texts, polygons left out
};

struct DrawnLayerReading {
    std::optional<DrawnLayer> layer;
    std::string error;  // Portuguese, when no layer could be read
};

// The line layer named `layerName`, or the only one when it is empty; an
// error lists the line layers when there are several. A DXF has one layer of
// entities: there its CAD layers holding lines count as the layers.
DrawnLayerReading ReadDrawnLines(const std::string& path, const std::string& layerName);

// Numbers of a field as text: the shortest that reads back as the same double.
std::string NumberText(double value);

}  // namespace esgotos::network_gis
