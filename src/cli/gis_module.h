#pragma once
// What esgotos-calc needs of GDAL — reading a drawn network, writing its
// design as a GeoPackage and a DXF — is a module loaded on first use
// (gis_module_loader.h), so that a run on a spreadsheet file never loads
// GDAL and the many libraries under it.
#include <optional>
#include <string>

#include "network_gis/design_export.h"
#include "network_gis/drawing_reader.h"

namespace esgotos::gis_module {

// Beside the program in the build tree, in lib/esgotos once installed.
inline constexpr const char* kFileName = "esgotos-calc-gis.so";

using ReadDrawingFunction = void(const std::string& path, const network_gis::DrawingOptions& options,
                                 network_gis::DrawingReading* out);
using WriteDesignFunction = void(const std::string& path, const network_gis::DesignForExport& design,
                                 std::optional<std::string>* error);
inline constexpr const char* kReadDrawingName = "esgotos_calc_read_drawing";
inline constexpr const char* kWriteGeoPackageName = "esgotos_calc_write_geopackage";
inline constexpr const char* kWriteDxfName = "esgotos_calc_write_dxf";

}  // namespace esgotos::gis_module
