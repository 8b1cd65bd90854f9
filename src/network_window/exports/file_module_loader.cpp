/*
 * Forwards the window's file calls to a shared library opened at run time. Each function asks
 * Module() for the one load result; with a module it calls through the table, without one it puts
 * the load's reason where that call reports errors. Callers therefore need no check of their own
 * before a call.
 */
#include "network_window/exports/file_module_loader.h"

#include <dlfcn.h>

#include "cli/program_module.h"
#include "network_table/input_error.h"

namespace esgotos::network_window::file_module {
namespace {

struct Loaded {
    const FileModule* module = nullptr;
    std::string error;  // why module is null
};

// Gives either a module or a reason, never both: the error gets its text on the paths that leave
// the module null.
Loaded Load() {
    Loaded loaded;
    void* const handle = OpenProgramModule(kFileModuleName, loaded.error);
    if (handle != nullptr) {
        auto* const entry = reinterpret_cast<FileModuleEntry*>(dlsym(handle, kFileModuleEntry));
        // An entry point that is missing or gives null ends in the same message as a table of the
        // wrong size.
        const FileModule* const module = entry != nullptr ? entry() : nullptr;
        // The size is compared before a function pointer is read, since in a table of another
        // layout the pointers could lie elsewhere.
        if (module != nullptr && module->size == sizeof(FileModule)) {
            loaded.module = module;
            return loaded;
        }
        loaded.error = std::string("o módulo ") + kFileModuleName + " não é o desta versão do programa";
    }
    loaded.error += "; reinstale o programa.";
    return loaded;
}

// Opened once, by whichever thread asks first (the exports run on workers).
const Loaded& Module() {
    // A static local is initialised once even when threads arrive together. A failure is kept too:
    // later calls repeat its reason without trying again.
    static const Loaded loaded = Load();
    return loaded;
}

}  // namespace

network_gis::DrawingReading ReadDrawing(const std::string& path, const network_gis::DrawingOptions& options) {
    const Loaded& loaded = Module();
    if (loaded.module != nullptr) return loaded.module->readDrawing(path, options);
    network_gis::DrawingReading reading;
    network_table::InputError error;
    error.message = loaded.error;
    reading.errors.push_back(error);
    return reading;
}

network_gis::LineLayerListing ListLineLayers(const std::string& path) {
    const Loaded& loaded = Module();
    if (loaded.module != nullptr) return loaded.module->listLineLayers(path);
    network_gis::LineLayerListing listing;
    listing.error = loaded.error;
    return listing;
}

std::optional<std::string> WriteGeoPackage(const std::string& path, const network_gis::DesignForExport& design) {
    const Loaded& loaded = Module();
    // A returned value is a reason, so the load error goes back as one.
    return loaded.module != nullptr ? loaded.module->writeGeoPackage(path, design) : loaded.error;
}

std::optional<std::string> WriteDxf(const std::string& path, const network_gis::DesignForExport& design) {
    const Loaded& loaded = Module();
    return loaded.module != nullptr ? loaded.module->writeDxf(path, design) : loaded.error;
}

std::string WriteXlsx(const std::string& path, const network_table::DesignResults& results) {
    const Loaded& loaded = Module();
    return loaded.module != nullptr ? loaded.module->writeXlsx(path, results) : loaded.error;
}

}  // namespace esgotos::network_window::file_module
