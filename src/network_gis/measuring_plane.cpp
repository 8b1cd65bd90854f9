/*
 * Turns layer coordinates into metres so that lengths can be measured. The constructor settles one
 * of three cases, and ToPlane follows it: a UTM transformation for a geographic system, otherwise
 * a scale factor, which stays 1 when there is no system.
 */
#include "network_gis/measuring_plane.h"

#include <cmath>

#include "network_gis/gdal_handles.h"

namespace esgotos::network_gis {

int UtmZone(double longitude) {
    if (!std::isfinite(longitude)) return 1;
    // Compared before the conversion: a huge longitude has no int zone.
    const double zone = std::floor((longitude + 180.0) / 6.0) + 1;
    // Longitude -46.6 gives floor(133.4 / 6) + 1 = 23. Longitude 180 would give 61 and is held at
    // 60.
    return zone < 1 ? 1 : zone > 60 ? 60 : static_cast<int>(zone);
}

MeasuringPlane::MeasuringPlane(const std::string& coordinateSystem, MapPoint centre) {
    if (coordinateSystem.empty()) {
        description_ = "sem sistema de coordenadas, tomadas em metros";
        warning_ = "a camada não tem sistema de coordenadas: as coordenadas foram tomadas em metros";
        return;
    }
    OGRSpatialReference system;
    system.importFromWkt(coordinateSystem.c_str());
    layer_ = TraditionalOrder(system);
    const char* name = layer_->GetName() ? layer_->GetName() : "";
    if (layer_->IsGeographic()) {
        const int zone = UtmZone(centre.x);
        const bool north = centre.y >= 0;
        OGRSpatialReference utm;
        // Taking over the layer's own geographic system keeps its datum, so the projection to UTM
        // involves no datum shift.
        utm.CopyGeogCSFrom(layer_.get());
        utm.SetUTM(zone, north ? TRUE : FALSE);
        utm.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
        toUtm_ = Transformation(*layer_, utm);
        description_ = std::string("coordenadas geográficas (") + name + "), comprimentos medidos no fuso UTM " +
                       std::to_string(zone) + (north ? "N" : "S");
        return;
    }
    metresPerUnit_ = layer_->GetLinearUnits();
    // Written as a negation so that NaN also falls back to 1.
    if (!(metresPerUnit_ > 0)) metresPerUnit_ = 1;
    description_ = std::string("coordenadas projetadas (") + name + ")";
}

MapPoint MeasuringPlane::ToPlane(MapPoint p) const {
    if (toUtm_) {
        double x = p.x, y = p.y;
        // A failed transformation is marked by NaN, which callers can detect with std::isfinite.
        if (!toUtm_->Transform(1, &x, &y)) return {NAN, NAN};
        return {x, y};
    }
    return {p.x * metresPerUnit_, p.y * metresPerUnit_};
}

}  // namespace esgotos::network_gis
