#pragma once
// The QGIS styles (QML documents) of the exported layers: what QGIS shows
// when it opens the GeoPackage. No GDAL.
#include <string>
#include <vector>

namespace esgotos::network_gis {

// Pipes coloured by diameter (the palette of diameter_palette.h), one
// category per diameter (mm, ascending),
// wider for the larger ones; a flagged segment (situacao other than "OK")
// gets a red band under its line; labels with name, DN and slope along the
// pipe.
std::string PipeStyleQml(const std::vector<double>& diametersMm);

// Manholes as small circles labelled with their names.
std::string ManholeStyleQml();

}  // namespace esgotos::network_gis
