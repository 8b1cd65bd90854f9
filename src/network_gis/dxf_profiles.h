#pragma once
// The longitudinal profiles of a designed network on a CAD drawing: one per
// path from a head to its outfall, as the report shows them, each with its
// grid, the table of elevations under it and its vertical exaggeration.
#include "network_gis/design_export.h"
#include "network_gis/dxf_drawing.h"

namespace esgotos::network_gis {

// Distances at the plan's scale, elevations this many times larger.
inline constexpr double kProfileExaggeration = 10;

inline constexpr const char* kProfileGridLayer = "PERFIL_GRADE";
inline constexpr const char* kProfileGroundLayer = "PERFIL_TERRENO";
inline constexpr const char* kProfilePipeLayer = "PERFIL_TUBO";
inline constexpr const char* kProfileWaterLayer = "PERFIL_LAMINA";
inline constexpr const char* kProfileManholeLayer = "PERFIL_PV";
inline constexpr const char* kProfileTextLayer = "PERFIL_TEXTO";

// The profiles one under another, the first with its top left corner at
// `topLeft`; texts `textHeight` high.
void DrawProfiles(DxfDrawing& drawing, const DesignForExport& design, MapPoint topLeft, double textHeight);

}  // namespace esgotos::network_gis
