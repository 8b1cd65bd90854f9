#pragma once
// GDAL's handles owned the C++ way, and its drivers registered once.
#include <memory>

#include <gdal_priv.h>
#include <ogr_spatialref.h>

namespace esgotos::network_gis {

struct DatasetClose {
    void operator()(GDALDataset* dataset) const { GDALClose(dataset); }
};
using DatasetHandle = std::unique_ptr<GDALDataset, DatasetClose>;

// Opens a file with every driver registered; nullptr when GDAL cannot.
DatasetHandle OpenDataset(const char* path, unsigned int kind);

// A coordinate system with x as easting or longitude and y as northing or
// latitude, whatever order its authority gives the axes: the order of
// every GIS file's coordinates.
std::unique_ptr<OGRSpatialReference> TraditionalOrder(const OGRSpatialReference& system);

}  // namespace esgotos::network_gis
