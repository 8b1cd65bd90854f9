#pragma once
// Vertices closer than the tolerance are one manhole. A grid of cells the
// size of the tolerance finds the near vertices of each one among its nine
// neighbouring cells, so ten thousand segments take milliseconds.
#include <cstddef>
#include <vector>

#include "network_gis/network_plan.h"

namespace esgotos::network_gis {

// The manhole of each point, numbered 0, 1, … in the order of each
// manhole's first point. Closeness chains: a point joins every manhole it
// is close to, whatever the order of the points.
std::vector<std::size_t> ClusterPoints(const std::vector<MapPoint>& points, double tolerance);

}  // namespace esgotos::network_gis
