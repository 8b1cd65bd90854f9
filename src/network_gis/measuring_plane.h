#pragma once
// Where lengths and tolerances are measured: a plane in metres. A projected
// layer is its own plane (its units turned into metres); a geographic one is
// projected to the UTM zone of its centre; one without a coordinate system
// is taken as metres.
#include <memory>
#include <string>

#include <ogr_spatialref.h>

#include "network_gis/gdal_handles.h"

#include "network_gis/network_plan.h"

namespace esgotos::network_gis {

class MeasuringPlane {
public:
    // `centre` in the layer's coordinates (for the UTM zone).
    MeasuringPlane(const std::string& coordinateSystem, MapPoint centre);

    MapPoint ToPlane(MapPoint layerPoint) const;
    // The layer's coordinate system (x east, y north), or nullptr.
    const OGRSpatialReference* LayerSystem() const { return layer_.get(); }
    // For the summary: "coordenadas projetadas (SIRGAS 2000 / UTM zone 23S), em metros"...
    const std::string& Description() const { return description_; }
    // Portuguese, or empty: a layer without a coordinate system.
    const std::string& Warning() const { return warning_; }
    bool Geographic() const { return static_cast<bool>(toUtm_); }

private:
    std::unique_ptr<OGRSpatialReference> layer_;
    TransformationHandle toUtm_;
    double metresPerUnit_ = 1;
    std::string description_;
    std::string warning_;
};

// The UTM zone (1 to 60) of a longitude in degrees.
int UtmZone(double longitude);

}  // namespace esgotos::network_gis
