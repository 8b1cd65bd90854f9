#pragma once
// The designed network written back for the drawing programs: a GeoPackage
// for GIS and a DXF for CAD.
#include <cstddef>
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

// ---- What both writers draw ------------------------------------------------

// A manhole of the design where the plan puts it, with what the design says
// of it.
struct ExportManhole {
    std::string name;
    MapPoint at;
    double ground = 0;
    double bottom = 0;       // the lowest invert of the segments leaving and arriving
    double largestDrop = 0;  // the largest drop of an arriving segment (0 at a head)
    double depth() const { return ground - bottom; }
};

struct DesignOnPlan {
    std::vector<ExportManhole> manholes;  // in the order the segments first name them
    // For each segment (input order), its upstream and downstream manholes.
    std::vector<std::size_t> upstream, downstream;
};

// The manholes of the design placed on the plan, or the error naming the
// manholes the plan lacks.
struct PlacingOutcome {
    DesignOnPlan placed;
    std::optional<std::string> error;
};
PlacingOutcome PlaceDesign(const DesignForExport& design);

// "T1  DN 150  I 0,01375" (with the length, "  L 80,00", before the slope
// when asked): a pipe's label on a plan.
std::string PipeLabel(const network::SegmentInput& input, const network::SegmentResult& result,
                      char decimalSeparator, bool withLength);

}  // namespace esgotos::network_gis
