#pragma once
// Where a network lies on the map: the manholes' coordinates and the
// coordinate system they are given in. Segments are straight between their
// manholes, so the manholes are the whole plan. No Qt, no GDAL.
#include <cmath>
#include <string>
#include <vector>

namespace esgotos::network_gis {

struct MapPoint {
    double x = 0;
    double y = 0;
};

// Any place on Earth, in metres of any plane, is well within this; beyond
// it a coordinate is a fault of the file (and would overflow the grids).
inline bool InReach(MapPoint p) { return std::fabs(p.x) < 1e10 && std::fabs(p.y) < 1e10; }

struct ManholePlace {
    std::string name;
    MapPoint at;
};

struct NetworkPlan {
    // The coordinate system as WKT (what GDAL reads and writes); empty when
    // the drawing had none (coordinates then taken as metres).
    std::string coordinateSystem;
    std::vector<ManholePlace> manholes;
    bool empty() const { return manholes.empty(); }
};

}  // namespace esgotos::network_gis
