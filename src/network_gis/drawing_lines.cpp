/*
 * Opens a drawing with GDAL, picks one layer of lines and copies its features into plain structs
 * that no longer depend on the dataset. ReadDrawnLines opens and chooses, ReadLayer walks the
 * features, and AddLines flattens a geometry into lists of vertices. A feature that yields no line
 * is counted and left out. In a drawing with CAD layers, the single OGR layer is read and filtered
 * by CAD layer name.
 */
#include "network_gis/drawing_lines.h"

#include <algorithm>
#include <charconv>

#include <cpl_error.h>
#include <ogrsf_frmts.h>

#include "network_gis/gdal_handles.h"
#include "network_gis/layer_listing.h"

namespace esgotos::network_gis {
namespace {

// The lines of a geometry, curves as their GDAL linear approximation.
void AddLines(const OGRGeometry& geometry, std::vector<std::vector<Vertex>>& lines, bool& someZ) {
    // Flattening drops the Z and M variants of the type, so one comparison covers 2D and 3D lines.
    const OGRwkbGeometryType type = wkbFlatten(geometry.getGeometryType());
    if (type == wkbLineString) {
        const auto& line = *geometry.toLineString();
        std::vector<Vertex> vertices(static_cast<std::size_t>(line.getNumPoints()));
        for (int i = 0; i < line.getNumPoints(); ++i) {
            vertices[static_cast<std::size_t>(i)] = {line.getX(i), line.getY(i), line.getZ(i)};
            someZ = someZ || (line.Is3D() && line.getZ(i) != 0);
        }
        lines.push_back(std::move(vertices));
    } else if (type == wkbCircularString || type == wkbCompoundCurve) {
        // getLinearGeometry returns a new geometry that the caller owns, hence the handle; the
        // recursion then meets a plain line string.
        const GeometryHandle linear(geometry.getLinearGeometry());
        if (linear) AddLines(*linear, lines, someZ);
    } else if (OGR_GT_IsSubClassOf(type, wkbGeometryCollection)) {
        for (const OGRGeometry* part : *geometry.toGeometryCollection()) AddLines(*part, lines, someZ);
    }
}

DrawnLayer ReadLayer(OGRLayer& layer, const std::string& cadLayer, bool dxf) {
    DrawnLayer drawn;
    drawn.name = dxf ? cadLayer : layer.GetName();
    if (const OGRSpatialReference* system = layer.GetSpatialRef()) {
        char* wkt = nullptr;
        if (system->exportToWkt(&wkt) == OGRERR_NONE && wkt) drawn.coordinateSystem = wkt;
        // The WKT buffer belongs to the caller even when the export fails, and CPLFree accepts
        // null.
        CPLFree(wkt);
    }
    OGRFeatureDefn& definition = *layer.GetLayerDefn();
    for (int i = 0; i < definition.GetFieldCount(); ++i) {
        drawn.fieldNames.emplace_back(definition.GetFieldDefn(i)->GetNameRef());
    }
    bool someZ = false;
    long long ordinal = 0;
    layer.ResetReading();
    for (const auto& feature : layer) {
        // Counted before the CAD layer filter, so a feature without a FID is numbered by its place
        // in the whole OGR layer.
        ++ordinal;
        if (dxf && CadLayerOf(*feature) != cadLayer) continue;
        DrawnFeature drawnFeature;
        drawnFeature.number = feature->GetFID() == OGRNullFID ? ordinal : feature->GetFID();
        if (const OGRGeometry* geometry = feature->GetGeometryRef()) AddLines(*geometry, drawnFeature.lines, someZ);
        if (drawnFeature.lines.empty()) {
            ++drawn.otherFeatures;
            continue;
        }
        // Sized up front so that a null field stays "" and indices keep matching fieldNames.
        drawnFeature.fields.resize(drawn.fieldNames.size());
        for (int i = 0; i < definition.GetFieldCount(); ++i) {
            if (!feature->IsFieldSetAndNotNull(i)) continue;
            const OGRFieldType type = definition.GetFieldDefn(i)->GetType();
            drawnFeature.fields[static_cast<std::size_t>(i)] =
                type == OFTReal ? NumberText(feature->GetFieldAsDouble(i)) : feature->GetFieldAsString(i);
        }
        drawn.features.push_back(std::move(drawnFeature));
    }
    drawn.hasZ = someZ;
    return drawn;
}

}  // namespace

std::string NumberText(double value) {
    char buffer[32];
    // The shortest form of a double takes at most 24 characters, so the buffer cannot overflow.
    // The '.' does not depend on the locale: 80.0 gives "80", 0.1 gives "0.1".
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

DrawnLayerReading ReadDrawnLines(const std::string& path, const std::string& layerName) {
    GdalErrors errors;
    const DatasetHandle dataset = OpenDataset(path.c_str(), GDAL_OF_VECTOR);
    if (!dataset) return {std::nullopt, "não foi possível abrir \"" + path + "\" como desenho (" + errors.Reason() + ")"};
    DrawnLayerReading reading;
    const LineLayerListing listing = ListLineLayers(*dataset);
    // When nothing can be chosen, the reason is left in reading.error and the layer stays empty.
    const std::optional<std::string> chosen = ChooseLineLayer(listing, layerName, reading.error);
    if (!chosen) return reading;
    if (listing.cadLayers) {
        reading.layer = ReadLayer(*dataset->GetLayer(0), *chosen, true);
    } else {
        reading.layer = ReadLayer(*dataset->GetLayerByName(chosen->c_str()), {}, false);
    }
    reading.layer->driver = dataset->GetDriver() ? dataset->GetDriver()->GetDescription() : "";
    return reading;
}

}  // namespace esgotos::network_gis
