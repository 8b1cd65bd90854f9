#include "network_gis/gdal_handles.h"

#include <mutex>

namespace esgotos::network_gis {

DatasetHandle OpenDataset(const char* path, unsigned int kind) {
    static std::once_flag registered;
    std::call_once(registered, [] { GDALAllRegister(); });
    return DatasetHandle(GDALDataset::Open(path, kind | GDAL_OF_READONLY));
}

std::unique_ptr<OGRSpatialReference> TraditionalOrder(const OGRSpatialReference& system) {
    auto copy = std::make_unique<OGRSpatialReference>(system);
    copy->SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    return copy;
}

}  // namespace esgotos::network_gis
