// The design as a DXF for CAD: the plan in its real coordinates and, to its
// right, one profile per collector (network::CollectorPaths).
#include <ogr_spatialref.h>

#include <algorithm>
#include <cmath>

#include "network_gis/design_export.h"
#include "network_gis/dxf_drawing.h"
#include "network_gis/dxf_plan.h"
#include "network_gis/dxf_profiles.h"
#include "network_gis/gdal_handles.h"

namespace esgotos::network_gis {
namespace {

// CAD draws in metres: a plan in degrees goes to the UTM zone of its centre.
std::optional<std::string> InMetres(const std::string& wkt, DesignOnPlan& placed) {
    if (wkt.empty() || placed.manholes.empty()) return std::nullopt;
    OGRSpatialReference source;
    if (source.importFromWkt(wkt.c_str()) != OGRERR_NONE) return "o sistema de coordenadas da planta não é válido";
    if (!source.IsGeographic()) return std::nullopt;
    source.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    double x = 0, y = 0;
    for (const ExportManhole& m : placed.manholes) {
        x += m.at.x;
        y += m.at.y;
    }
    x /= static_cast<double>(placed.manholes.size());
    y /= static_cast<double>(placed.manholes.size());
    const int zone = std::clamp(static_cast<int>(std::floor((x + 180) / 6)) + 1, 1, 60);
    OGRSpatialReference utm;
    utm.CopyGeogCSFrom(&source);
    utm.SetUTM(zone, y >= 0);
    utm.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    const TransformationHandle transform = Transformation(source, utm);
    if (!transform) return "não foi possível passar a planta para UTM";
    for (ExportManhole& m : placed.manholes) {
        if (!transform->Transform(1, &m.at.x, &m.at.y)) return "não foi possível passar a planta para UTM";
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> WriteDxf(const std::string& path, const DesignForExport& design) {
    PlacingOutcome placing = PlaceDesign(design);
    if (placing.error) return placing.error;
    DesignOnPlan& placed = placing.placed;
    {
        // Our own reason is given; GDAL's messages stay out of the standard error.
        const GdalErrors quiet;
        const std::optional<std::string> error = InMetres(design.plan.coordinateSystem, placed);
        if (error) return "Não foi possível gravar o DXF \"" + path + "\": " + *error + ".";
    }

    DxfDrawing drawing;
    const double h = PlanTextHeight(design);
    DrawPlan(drawing, design, placed, h);

    MapPoint low = placed.manholes.empty() ? MapPoint{} : placed.manholes.front().at, high = low;
    for (const ExportManhole& m : placed.manholes) {
        low = {std::min(low.x, m.at.x), std::min(low.y, m.at.y)};
        high = {std::max(high.x, m.at.x), std::max(high.y, m.at.y)};
    }
    const double gap = std::max(0.1 * (high.x - low.x), 25 * h);
    DrawProfiles(drawing, design, {high.x + gap, high.y}, h);
    return drawing.Write(path);
}

}  // namespace esgotos::network_gis
