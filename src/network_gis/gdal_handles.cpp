#include "network_gis/gdal_handles.h"

#include <mutex>

#include <cpl_error.h>

namespace esgotos::network_gis {

DatasetHandle OpenDataset(const char* path, unsigned int kind) {
    static std::once_flag registered;
    // GDAL's complaints reach the user inside our own messages
    // (CPLGetLastErrorMsg), not as lines of its own on standard error.
    std::call_once(registered, [] {
        GDALAllRegister();
        CPLSetErrorHandler(CPLQuietErrorHandler);
    });
    return DatasetHandle(GDALDataset::Open(path, kind | GDAL_OF_READONLY));
}

std::unique_ptr<OGRSpatialReference> TraditionalOrder(const OGRSpatialReference& system) {
    auto copy = std::make_unique<OGRSpatialReference>(system);
    copy->SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    return copy;
}

}  // namespace esgotos::network_gis
