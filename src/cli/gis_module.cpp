// esgotos-calc's GIS module: the entry points of gis_module.h.
#include "cli/gis_module.h"

using esgotos::network_gis::DesignForExport;
using esgotos::network_gis::DrawingOptions;
using esgotos::network_gis::DrawingReading;

// C linkage keeps the name unmangled, so it can be looked up as text. That lookup checks no types:
// the parameters must match ReadDrawingFunction exactly.
extern "C" __attribute__((visibility("default"))) void esgotos_calc_read_drawing(const std::string& path,
                                                                              const DrawingOptions& options,
                                                                              DrawingReading* out) {
    *out = esgotos::network_gis::ReadDrawing(path, options);
}

// The outcome goes through `error`, which must point at a live object and is overwritten on
// success too.
extern "C" __attribute__((visibility("default"))) void esgotos_calc_write_geopackage(
    const std::string& path, const DesignForExport& design, std::optional<std::string>* error) {
    *error = esgotos::network_gis::WriteGeoPackage(path, design);
}

// Shares WriteDesignFunction with the GeoPackage entry point, so their parameters have to change
// together.
extern "C" __attribute__((visibility("default"))) void esgotos_calc_write_dxf(const std::string& path,
                                                                           const DesignForExport& design,
                                                                           std::optional<std::string>* error) {
    *error = esgotos::network_gis::WriteDxf(path, design);
}
