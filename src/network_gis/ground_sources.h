#pragma once
// Ground elevations of manholes from outside the line layer: a point layer
// of manholes (--pvs) and a raster terrain model (--terreno).
#include <optional>
#include <string>
#include <vector>

#include "network/network.h"
#include "network_gis/measuring_plane.h"
#include "network_gis/network_plan.h"
#include "network_table/input_error.h"

namespace esgotos::network_gis {

struct ManholeToPlace {
    std::string givenName;  // from a field of the line layer; empty when generated
    MapPoint layerPoint;    // in the line layer's coordinates
    MapPoint planePoint;    // in the measuring plane
};

// What the point layer says of one manhole.
struct ManholePoint {
    std::string name;                               // the point's name; "" when none matched or it has none
    std::optional<double> ground;                   // its elevation
    std::optional<network_table::InputError> groundError;  // the point matched has no elevation that reads
};

struct PointLayerReading {
    std::vector<ManholePoint> manholes;  // per manhole asked
    std::string error;                   // the file as a whole; Portuguese
    std::string warning;                 // names without elevations; Portuguese
};

// The point of each manhole: the point of the same name (field pv, nome or
// DC_ID) when the manhole has a given name, else the nearest point within
// the tolerance. Its elevation from the field cota, cota_terreno or
// COTA_TN; a layer of names without any of them gives names only.
PointLayerReading ReadPointLayer(const std::string& path, const MeasuringPlane& plane,
                                 const std::vector<ManholeToPlace>& manholes, double tolerance);

enum class TerrainProblem { None, Outside, NoData };

struct TerrainGround {
    std::vector<std::optional<double>> ground;  // per point asked
    std::vector<TerrainProblem> problems;
    std::string error;  // the file as a whole; Portuguese
};

// Bilinear between the centres of the four cells around each point, in the
// raster's coordinate system (points transformed when it differs from the
// layer's). A point within half a cell of the edge takes the edge cells.
TerrainGround SampleTerrain(const std::string& path, const OGRSpatialReference* layerSystem,
                            const std::vector<MapPoint>& layerPoints);

}  // namespace esgotos::network_gis
