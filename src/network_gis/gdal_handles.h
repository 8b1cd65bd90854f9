#pragma once
// GDAL's handles owned the C++ way, its drivers registered once, and its
// messages collected while an operation runs instead of printed.
#include <memory>
#include <string>

#include <cpl_error.h>
#include <gdal_priv.h>
#include <ogr_geometry.h>
#include <ogr_spatialref.h>

namespace esgotos::network_gis {

using DatasetHandle = GDALDatasetUniquePtr;
using GeometryHandle = OGRGeometryUniquePtr;

struct TransformationDelete {
    void operator()(OGRCoordinateTransformation* transformation) const {
        OGRCoordinateTransformation::DestroyCT(transformation);
    }
};
using TransformationHandle = std::unique_ptr<OGRCoordinateTransformation, TransformationDelete>;

// Every driver, registered on the first call only.
void RegisterGdalDrivers();

// Opens a file with every driver registered; nullptr when GDAL cannot.
DatasetHandle OpenDataset(const char* path, unsigned int kind);

// nullptr when GDAL has no way between the two systems.
TransformationHandle Transformation(const OGRSpatialReference& from, const OGRSpatialReference& to);

// A coordinate system with x as easting or longitude and y as northing or
// latitude, whatever order its authority gives the axes: the order of
// every GIS file's coordinates.
std::unique_ptr<OGRSpatialReference> TraditionalOrder(const OGRSpatialReference& system);

// While it lives, GDAL's messages on this thread are kept here rather than
// written to the standard error, so that they reach the user inside our own
// message. Reset() before each operation whose failure is quoted: what an
// earlier operation left is never taken for its reason.
class GdalErrors {
public:
    GdalErrors();
    ~GdalErrors();
    GdalErrors(const GdalErrors&) = delete;
    GdalErrors& operator=(const GdalErrors&) = delete;

    void Reset();
    // The last failure since the reset, or "o GDAL não reconheceu o arquivo"
    // (GDAL says nothing of a file no driver takes).
    std::string Reason() const;

private:
    static void CPL_STDCALL Collect(CPLErr level, CPLErrorNum number, const char* message);
    std::string failure_;
};

}  // namespace esgotos::network_gis
