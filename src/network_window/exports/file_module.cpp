// esgotos-rede's files module: the table of file_module.h.
#include "network_window/exports/file_module.h"

#include "network_window/exports/xlsx_export.h"

namespace {

using esgotos::network_window::FileModule;
namespace network_gis = esgotos::network_gis;

// Filled by position: the entries must keep the order of FileModule's fields. The size comes
// first, for the loader to check before it calls the rest.
const FileModule kModule{
    sizeof(FileModule),
    &network_gis::ReadDrawing,
    [](const std::string& path) { return network_gis::ListLineLayers(path); },
    &network_gis::WriteGeoPackage,
    &network_gis::WriteDxf,
    &esgotos::network_window::WriteXlsx,
};

}  // namespace

// C linkage keeps the name unmangled, so that dlsym finds it under kFileModuleEntry.
extern "C" __attribute__((visibility("default"))) const FileModule* esgotos_rede_file_module() { return &kModule; }
