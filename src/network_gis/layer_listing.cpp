/*
 * Finds which layers of a vector dataset hold lines and picks the one to read. The path overload
 * opens the file and hands the dataset to the other overload, which splits on the driver: a DXF is
 * listed by the CAD layer names of its line entities, any other format by its GDAL layers. The
 * choice works on the finished listing alone, so it needs no open dataset. Failures come back as
 * Portuguese text in the listing or in `error`.
 */
#include "network_gis/layer_listing.h"

#include <algorithm>
#include <set>

#include <ogrsf_frmts.h>

#include "network_gis/gdal_handles.h"

namespace esgotos::network_gis {
namespace {

// Flattening drops the Z and M variants, so a 3D line string passes like a plain one.
bool IsLineType(OGRwkbGeometryType type) {
    switch (wkbFlatten(type)) {
        case wkbLineString:
        case wkbMultiLineString:
        case wkbCircularString:
        case wkbCompoundCurve:
        case wkbCurve:
        case wkbMultiCurve:
            return true;
        default:
            return false;
    }
}

bool IsLineFeature(const OGRFeature& feature) {
    const OGRGeometry* geometry = feature.GetGeometryRef();
    return geometry != nullptr && IsLineType(geometry->getGeometryType());
}

// Stops at the first line found; a layer without one is read to its end.
bool HasLineFeature(OGRLayer& layer) {
    layer.ResetReading();
    for (const auto& feature : layer) {
        if (IsLineFeature(*feature)) return true;
    }
    return false;
}

bool IsDxf(GDALDataset& dataset) {
    return dataset.GetDriver() != nullptr && std::string(dataset.GetDriver()->GetDescription()) == "DXF";
}

std::string QuotedList(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "\"" : ", \"") + name + "\"";
    return text;
}

}  // namespace

std::string CadLayerOf(OGRFeature& feature) {
    // GetFieldIndex gives -1 when the field is missing, which becomes the empty name.
    const int field = feature.GetFieldIndex("Layer");
    return field < 0 ? std::string() : std::string(feature.GetFieldAsString(field));
}

LineLayerListing ListLineLayers(GDALDataset& dataset) {
    LineLayerListing listing;
    // The DXF driver gives every entity in one layer, with its CAD layer in
    // the field "Layer".
    if (IsDxf(dataset)) {
        // Set before the early return, so that even a DXF without layers is reported as one.
        listing.cadLayers = true;
        if (dataset.GetLayerCount() == 0) return listing;
        OGRLayer& entities = *dataset.GetLayer(0);
        // The set reduces the many entities of a CAD layer to one name and gives the sorted order.
        std::set<std::string> names;
        entities.ResetReading();
        for (const auto& feature : entities) {
            if (IsLineFeature(*feature)) names.insert(CadLayerOf(*feature));
        }
        listing.names.assign(names.begin(), names.end());
        return listing;
    }
    for (OGRLayer* layer : dataset.GetLayers()) {
        const OGRwkbGeometryType type = wkbFlatten(layer->GetGeomType());
        // A declared line type is accepted without reading any feature. Only an undeclared or
        // collection layer is scanned, and there a feature counts by its own type: lines nested
        // inside a geometry collection do not.
        if (IsLineType(type) || ((type == wkbUnknown || type == wkbGeometryCollection) && HasLineFeature(*layer))) {
            listing.names.emplace_back(layer->GetName());
        }
    }
    return listing;
}

LineLayerListing ListLineLayers(const std::string& path) {
    const GdalErrors errors;
    const DatasetHandle dataset = OpenDataset(path.c_str(), GDAL_OF_VECTOR);
    if (!dataset) {
        LineLayerListing listing;
        listing.error = "não foi possível abrir \"" + path + "\" como desenho (" + errors.Reason() + ")";
        return listing;
    }
    return ListLineLayers(*dataset);
}

std::optional<std::string> ChooseLineLayer(const LineLayerListing& listing, const std::string& asked,
                                           std::string& error) {
    const std::vector<std::string>& names = listing.names;
    if (!asked.empty()) {
        // The match is exact, case and spaces included.
        if (std::find(names.begin(), names.end(), asked) != names.end()) return asked;
        error = "não há camada de linhas chamada \"" + asked + "\"" +
                (names.empty() ? std::string() : "; há " + QuotedList(names));
        return std::nullopt;
    }
    // With no name asked for, a single candidate is the only unambiguous answer; zero or several
    // give an error.
    if (names.size() == 1) return names.front();
    error = names.empty() ? std::string("o arquivo não tem camada de linhas")
                          : "o arquivo tem " + std::to_string(names.size()) + " camadas de linhas (" +
                                QuotedList(names) + "): escolha uma com --camada";
    return std::nullopt;
}

}  // namespace esgotos::network_gis
