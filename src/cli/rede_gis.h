#pragma once
// "esgotos-calc rede" on a drawing: the network read from a GIS layer or a
// CAD drawing into a segment table, designed as any table, and the design
// written back as a GeoPackage and a DXF. The GDAL work comes through
// RedeGis, which the program fills from its GIS module.
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "cli/rede_gis_options.h"
#include "network/network.h"
#include "network_gis/design_export.h"
#include "network_gis/drawing_reader.h"
#include "network_table/segments_reading.h"

namespace esgotos {

using DesignWriter = std::function<std::optional<std::string>(const std::string& path,
                                                              const network_gis::DesignForExport& design)>;

struct RedeGis {
    std::function<network_gis::DrawingReading(const std::string& path, const network_gis::DrawingOptions& options)>
        readDrawing;
    DesignWriter writeGeoPackage;
    DesignWriter writeDxf;
};

struct RedeDrawing {
    network_table::Table table;
    network_gis::NetworkPlan plan;
};

// The options of a drawing's reading (--camada, --tolerancia, --pvs, --terreno).
network_gis::DrawingOptions DrawingOptionsOf(const RedeGisOptions& options);

// The drawing's warnings and summary go to err; its errors too, and then
// nothing comes back.
std::optional<RedeDrawing> ReadRedeDrawing(const std::string& path, const RedeGisOptions& options, const RedeGis& gis,
                                           std::ostream& err);

// Writes the files of --gpkg and --dxf; false once one fails (err says why).
bool WriteRedeDrawings(const RedeGisOptions& options, const RedeGis& gis, const network_gis::NetworkPlan& plan,
                       const network::Parameters& parameters, const std::vector<network::SegmentInput>& inputs,
                       const network::NetworkDesign& design, char decimal, std::ostream& err);

// Why the drawing options cannot serve a spreadsheet or a project:
// --camada, --pvs and --terreno read a drawing, and --gpkg and --dxf need the
// manholes' coordinates, which only a project saved from a drawing keeps.
// Empty when the options can serve.
std::string DrawingsWithoutCoordinates(const RedeGisOptions& options, bool hasCoordinates);

// The part of the help of "esgotos-calc rede" on drawings.
std::string RedeGisHelpText();

}  // namespace esgotos
