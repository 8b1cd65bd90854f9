#pragma once
// What esgotos-rede needs of GDAL, dxflib and libxlsxwriter — drawings read
// and their line layers listed, the design written as a GeoPackage, a DXF
// and an Excel workbook — is a module loaded on first use
// (file_module_loader.h), so that the window starts without those libraries
// and the hundred or so under GDAL. The module gives its functions in one
// table, from one entry point.
#include <cstddef>
#include <optional>
#include <string>

#include "network_gis/design_export.h"
#include "network_gis/drawing_reader.h"
#include "network_gis/layer_listing.h"
#include "network_table/design_run.h"

namespace esgotos::network_window {

struct FileModule {
    // sizeof(FileModule) where the module was built: a module of another
    // build is refused rather than called.
    std::size_t size = 0;
    network_gis::DrawingReading (*readDrawing)(const std::string& path, const network_gis::DrawingOptions& options);
    network_gis::LineLayerListing (*listLineLayers)(const std::string& path);
    std::optional<std::string> (*writeGeoPackage)(const std::string& path, const network_gis::DesignForExport& design);
    std::optional<std::string> (*writeDxf)(const std::string& path, const network_gis::DesignForExport& design);
    // Empty on success, else the reason (Portuguese), as WriteXlsx.
    std::string (*writeXlsx)(const std::string& path, const network_table::DesignResults& results);
};

// Beside the program in the build tree, in lib/esgotos once installed.
inline constexpr const char* kFileModuleName = "esgotos-rede-files.so";
inline constexpr const char* kFileModuleEntry = "esgotos_rede_file_module";
using FileModuleEntry = const FileModule*();

}  // namespace esgotos::network_window
