#pragma once
// The options of "esgotos-calc rede" for drawings: reading a network from a
// GIS layer or a CAD drawing, and writing its design to GeoPackage and DXF.
#include <string>
#include <string_view>

namespace esgotos {

struct RedeGisOptions {
    std::string layer;               // --camada
    double tolerance = 0.05;         // --tolerancia, m
    std::string manholesPath;        // --pvs
    std::string terrainPath;         // --terreno
    std::string geoPackagePath;      // --gpkg
    std::string dxfPath;             // --dxf
    bool WritesDrawings() const { return !geoPackagePath.empty() || !dxfPath.empty(); }
};

bool IsRedeGisOption(std::string_view name);

// Sets the option `name` (one that IsRedeGisOption accepts); the reason in
// Portuguese when the value is not one it takes, else empty.
std::string SetRedeGisOption(RedeGisOptions& options, std::string_view name, std::string_view value);

}  // namespace esgotos
