/*
 * Builds the set of GIS functions that the rede command receives. Building it loads nothing: each
 * function looks up its entry point when called and passes a local object for the module to fill.
 */
#include "cli/gis_module_loader.h"

#include "cli/gis_module.h"
#include "cli/program_module.h"

namespace esgotos {
namespace {

DesignWriter Writer(const char* entryPoint) {
    // Captures the pointer and not the text, so the name must outlive the writer; the constants
    // used below do.
    return [entryPoint](const std::string& path, const network_gis::DesignForExport& design) {
        std::optional<std::string> error;
        ProgramModuleFunction<gis_module::WriteDesignFunction>(gis_module::kFileName, entryPoint)(path, design, &error);
        return error;
    };
}

}  // namespace

RedeGis GisModule() {
    RedeGis gis;
    gis.readDrawing = [](const std::string& path, const network_gis::DrawingOptions& options) {
        network_gis::DrawingReading reading;
        ProgramModuleFunction<gis_module::ReadDrawingFunction>(gis_module::kFileName, gis_module::kReadDrawingName)(
            path, options, &reading);
        return reading;
    };
    gis.writeGeoPackage = Writer(gis_module::kWriteGeoPackageName);
    gis.writeDxf = Writer(gis_module::kWriteDxfName);
    return gis;
}

}  // namespace esgotos
