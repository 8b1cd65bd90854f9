#include "network_gis/drawing_lines.h"

#include <algorithm>
#include <charconv>
#include <set>

#include <cpl_error.h>
#include <ogrsf_frmts.h>

#include "network_gis/gdal_handles.h"

namespace esgotos::network_gis {
namespace {

bool IsLineType(OGRwkbGeometryType type) {
    switch (wkbFlatten(type)) {
        case wkbLineString:
        case wkbMultiLineString:
        case wkbCircularString:
        case wkbCompoundCurve:
        case wkbMultiCurve:
            return true;
        default:
            return false;
    }
}

// The lines of a geometry, curves as their GDAL linear approximation.
void AddLines(const OGRGeometry& geometry, std::vector<std::vector<Vertex>>& lines, bool& someZ) {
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
        const std::unique_ptr<OGRGeometry> linear(geometry.getLinearGeometry());
        if (linear) AddLines(*linear, lines, someZ);
    } else if (OGR_GT_IsSubClassOf(type, wkbGeometryCollection)) {
        for (const OGRGeometry* part : *geometry.toGeometryCollection()) AddLines(*part, lines, someZ);
    }
}

// The DXF driver gives every entity in one layer, with its CAD layer in the
// field "Layer".
bool IsDxf(GDALDataset& dataset) {
    return dataset.GetDriver() != nullptr && std::string(dataset.GetDriver()->GetDescription()) == "DXF";
}

std::string CadLayerOf(OGRFeature& feature) {
    const int field = feature.GetFieldIndex("Layer");
    return field < 0 ? std::string() : std::string(feature.GetFieldAsString(field));
}

bool HasLineFeature(OGRLayer& layer) {
    layer.ResetReading();
    for (const auto& feature : layer) {
        if (const OGRGeometry* geometry = feature->GetGeometryRef(); geometry && IsLineType(geometry->getGeometryType())) {
            return true;
        }
    }
    return false;
}

std::set<std::string> CadLayersWithLines(OGRLayer& layer) {
    std::set<std::string> names;
    layer.ResetReading();
    for (const auto& feature : layer) {
        if (const OGRGeometry* geometry = feature->GetGeometryRef(); geometry && IsLineType(geometry->getGeometryType())) {
            names.insert(CadLayerOf(*feature));
        }
    }
    return names;
}

std::string QuotedList(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "\"" : ", \"") + name + "\"";
    return text;
}

// Picks a name among those with lines: the asked one, or the only one.
std::optional<std::string> Choose(const std::vector<std::string>& names, const std::string& asked,
                                  const char* kind, std::string& error) {
    if (!asked.empty()) {
        if (std::find(names.begin(), names.end(), asked) != names.end()) return asked;
        error = "não há " + std::string(kind) + " de linhas chamada \"" + asked + "\"" +
                (names.empty() ? std::string() : "; há " + QuotedList(names));
        return std::nullopt;
    }
    if (names.size() == 1) return names.front();
    error = names.empty() ? "o arquivo não tem " + std::string(kind) + " de linhas"
                          : "o arquivo tem " + std::to_string(names.size()) + " " + kind + "s de linhas (" +
                                QuotedList(names) + "): escolha uma com --camada";
    return std::nullopt;
}

DrawnLayer ReadLayer(OGRLayer& layer, const std::string& cadLayer, bool dxf) {
    DrawnLayer drawn;
    drawn.name = dxf ? cadLayer : layer.GetName();
    if (const OGRSpatialReference* system = layer.GetSpatialRef()) {
        char* wkt = nullptr;
        if (system->exportToWkt(&wkt) == OGRERR_NONE && wkt) drawn.coordinateSystem = wkt;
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
        ++ordinal;
        if (dxf && CadLayerOf(*feature) != cadLayer) continue;
        DrawnFeature drawnFeature;
        drawnFeature.number = feature->GetFID() == OGRNullFID ? ordinal : feature->GetFID();
        if (const OGRGeometry* geometry = feature->GetGeometryRef()) AddLines(*geometry, drawnFeature.lines, someZ);
        if (drawnFeature.lines.empty()) {
            ++drawn.otherFeatures;
            continue;
        }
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
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

DrawnLayerReading ReadDrawnLines(const std::string& path, const std::string& layerName) {
    const DatasetHandle dataset = OpenDataset(path.c_str(), GDAL_OF_VECTOR);
    if (!dataset) {
        return {std::nullopt, "não foi possível abrir \"" + path + "\" como desenho (" + CPLGetLastErrorMsg() + ")"};
    }
    DrawnLayerReading reading;
    if (IsDxf(*dataset) && dataset->GetLayerCount() > 0) {
        OGRLayer& entities = *dataset->GetLayer(0);
        const std::set<std::string> cadLayers = CadLayersWithLines(entities);
        const std::optional<std::string> chosen =
            Choose({cadLayers.begin(), cadLayers.end()}, layerName, "camada", reading.error);
        if (chosen) {
            reading.layer = ReadLayer(entities, *chosen, true);
            reading.layer->driver = "DXF";
        }
        return reading;
    }
    std::vector<std::string> names;
    for (OGRLayer* layer : dataset->GetLayers()) {
        const OGRwkbGeometryType type = wkbFlatten(layer->GetGeomType());
        if (IsLineType(type) || ((type == wkbUnknown || type == wkbGeometryCollection) && HasLineFeature(*layer))) {
            names.emplace_back(layer->GetName());
        }
    }
    if (const std::optional<std::string> chosen = Choose(names, layerName, "camada", reading.error)) {
        reading.layer = ReadLayer(*dataset->GetLayerByName(chosen->c_str()), {}, false);
        reading.layer->driver = dataset->GetDriver() ? dataset->GetDriver()->GetDescription() : "";
    }
    return reading;
}

}  // namespace esgotos::network_gis
