#pragma once
// The plan of the designed network on a CAD drawing, in the coordinates of
// the plan: one layer per kind of content.
#include <string>

#include "network_gis/design_export.h"
#include "network_gis/dxf_drawing.h"

namespace esgotos::network_gis {

// Layer names: pipes by diameter ("TUBO_DN150"), manholes, and the texts of
// each.
std::string PipeLayer(double diameterMm);
inline constexpr const char* kManholeLayer = "PV";
inline constexpr const char* kPipeTextLayer = "TEXTO_TRECHO";
inline constexpr const char* kManholeTextLayer = "TEXTO_PV";

// A text height that suits the network's scale: about a fortieth of the
// typical segment length.
double PlanTextHeight(const DesignForExport& design);

// Each pipe a line with a flow arrow and its label along it (name, DN,
// length, slope); each manhole a circle with its name, ground (CT) and
// invert (CF) beside it.
void DrawPlan(DxfDrawing& drawing, const DesignForExport& design, const DesignOnPlan& placed, double textHeight);

}  // namespace esgotos::network_gis
