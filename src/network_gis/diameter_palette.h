#pragma once
// The colour of each pipe diameter, one palette for the plan on screen, the
// report and the QGIS style of the GeoPackage. The diameters in use, smallest
// first, take the colours in order, so every diameter of a network has its
// own. No red or orange: those mark the flagged segments. No Qt, no GDAL.
#include <cstddef>
#include <string>
#include <vector>

#include "network/network.h"

namespace esgotos::network_gis {

struct Rgb {
    int red = 0, green = 0, blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The colour of the diameter at `rank` (0 = the smallest in use); a colour
// of its own for every rank.
Rgb DiameterColourAt(std::size_t rank);

// The distinct diameters (whole millimetres) of the designed segments,
// ascending: the legend's entries.
std::vector<double> DiametersInUse(const std::vector<network::SegmentResult>& results);

// The colour of `diameterMm` among `inUse` (as DiametersInUse gives them),
// compared in whole millimetres; grey for one that is not there.
Rgb DiameterColour(const std::vector<double>& inUse, double diameterMm);

// "r,g,b", as QGIS styles write colours.
std::string RgbText(const Rgb& colour);

}  // namespace esgotos::network_gis
