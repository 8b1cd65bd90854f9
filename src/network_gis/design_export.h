#pragma once
// The designed network written back for the drawing programs: a GeoPackage
// for GIS and a DXF for CAD.
#include <optional>
#include <string>
#include <vector>

#include "network/network.h"
#include "network_gis/network_plan.h"

namespace esgotos::network_gis {

struct DesignForExport {
    const network::Parameters& parameters;
    const std::vector<network::SegmentInput>& inputs;
    const network::NetworkDesign& design;
    const NetworkPlan& plan;
    char decimalSeparator = ',';  // for texts (labels) only; numbers in fields are numbers
};

// Each returns an error message in Portuguese, or nothing when the file was
// written. A plan without a manhole of the design is an error.
std::optional<std::string> WriteGeoPackage(const std::string& path, const DesignForExport& design);
std::optional<std::string> WriteDxf(const std::string& path, const DesignForExport& design);

}  // namespace esgotos::network_gis
