/*
 * Wraps GDAL objects in owning handles and gathers failures through a handler that GDAL calls
 * back. Opening a dataset registers the drivers first, while a GdalErrors object keeps the latest
 * failure for Reason() until Reset() clears it.
 */
#include "network_gis/gdal_handles.h"

#include <mutex>

namespace esgotos::network_gis {

void RegisterGdalDrivers() {
    static std::once_flag registered;
    std::call_once(registered, [] { GDALAllRegister(); });
}

DatasetHandle OpenDataset(const char* path, unsigned int kind) {
    RegisterGdalDrivers();
    return DatasetHandle(GDALDataset::Open(path, kind | GDAL_OF_READONLY));
}

TransformationHandle Transformation(const OGRSpatialReference& from, const OGRSpatialReference& to) {
    return TransformationHandle(OGRCreateCoordinateTransformation(&from, &to));
}

std::unique_ptr<OGRSpatialReference> TraditionalOrder(const OGRSpatialReference& system) {
    auto copy = std::make_unique<OGRSpatialReference>(system);
    copy->SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    return copy;
}

GdalErrors::GdalErrors() {
    // The handler stack belongs to the thread and the destructor pops its top, so these objects
    // must end in the reverse order of their creation, on the thread that made them.
    CPLPushErrorHandlerEx(&GdalErrors::Collect, this);
    Reset();
}

GdalErrors::~GdalErrors() { CPLPopErrorHandler(); }

void GdalErrors::Reset() {
    failure_.clear();
    CPLErrorReset();
}

std::string GdalErrors::Reason() const { return failure_.empty() ? "o GDAL não reconheceu o arquivo" : failure_; }

void CPL_STDCALL GdalErrors::Collect(CPLErr level, CPLErrorNum, const char* message) {
    // Warnings and debugging lines are GDAL's own business.
    if (level < CE_Failure || message == nullptr) return;
    auto* errors = static_cast<GdalErrors*>(CPLGetErrorHandlerUserData());
    if (errors != nullptr) errors->failure_ = message;
}

}  // namespace esgotos::network_gis
