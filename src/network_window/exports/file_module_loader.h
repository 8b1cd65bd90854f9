#pragma once
// The window's way to its files module (file_module.h), opened on the first
// call. A module that cannot be opened makes each call fail with its reason
// (Portuguese) where the call gives its errors: the program goes on.
#include <optional>
#include <string>

#include "network_window/exports/file_module.h"

namespace esgotos::network_window::file_module {

// As network_gis::ReadDrawing; the failure to load is the reading's one error.
network_gis::DrawingReading ReadDrawing(const std::string& path, const network_gis::DrawingOptions& options);
// As network_gis::ListLineLayers; the failure to load is the listing's error.
network_gis::LineLayerListing ListLineLayers(const std::string& path);
std::optional<std::string> WriteGeoPackage(const std::string& path, const network_gis::DesignForExport& design);
std::optional<std::string> WriteDxf(const std::string& path, const network_gis::DesignForExport& design);
// Empty on success, else the reason.
std::string WriteXlsx(const std::string& path, const network_table::DesignResults& results);

}  // namespace esgotos::network_window::file_module
