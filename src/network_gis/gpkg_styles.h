#pragma once
// The table where QGIS finds the style of a GeoPackage layer (layer_styles,
// with the columns QGIS itself creates), so that the layer opens styled.
#include <optional>
#include <string>

class GDALDataset;

namespace esgotos::network_gis {

struct LayerStyle {
    std::string layer;           // the table it styles
    std::string geometryColumn;  // that table's geometry column
    std::string name;            // shown in QGIS's style list
    std::string qml;
};

// Adds the style as its layer's default, creating the table on first use.
// An error message in Portuguese, or nothing.
std::optional<std::string> AddDefaultStyle(GDALDataset& dataset, const LayerStyle& style);

}  // namespace esgotos::network_gis
