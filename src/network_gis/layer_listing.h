#pragma once
// Which layers of a drawing hold the network's lines, by one rule for the
// reader and for the window's import dialog: the layers whose geometry is a
// line or a curve (or undeclared, with a line in it); in a DXF, whose
// entities all sit in one layer, the CAD layers holding lines.
#include <optional>
#include <string>
#include <vector>

class GDALDataset;
class OGRFeature;

namespace esgotos::network_gis {

struct LineLayerListing {
    std::vector<std::string> names;  // in file order; a DXF's CAD layers by name
    bool cadLayers = false;          // names are a DXF's CAD layers
    std::string error;               // Portuguese: the file could not be opened
};

LineLayerListing ListLineLayers(const std::string& path);
LineLayerListing ListLineLayers(GDALDataset& dataset);

// The layer to read: the one asked for, or the only one; nullopt with
// `error` (Portuguese) set otherwise.
std::optional<std::string> ChooseLineLayer(const LineLayerListing& listing, const std::string& asked,
                                           std::string& error);

// A DXF entity's CAD layer ("" when it has none).
std::string CadLayerOf(OGRFeature& feature);

}  // namespace esgotos::network_gis
