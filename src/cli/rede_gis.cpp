/*
 * Connects the command to the drawing functions it is handed in RedeGis, each of which may be
 * absent. Reading turns a drawing into a table and a plan or reports why not; writing sends the
 * finished design to the files asked for. Failures are told on the error stream and returned as an
 * empty optional or false, which the caller turns into an exit status.
 */
#include "cli/rede_gis.h"
#include "network_table/input_error.h"

#include <ostream>

namespace esgotos {

network_gis::DrawingOptions DrawingOptionsOf(const RedeGisOptions& options) {
    network_gis::DrawingOptions drawingOptions;
    drawingOptions.layer = options.layer;
    drawingOptions.tolerance = options.tolerance;
    drawingOptions.manholesPath = options.manholesPath;
    drawingOptions.terrainPath = options.terrainPath;
    return drawingOptions;
}

std::optional<RedeDrawing> ReadRedeDrawing(const std::string& path, const RedeGisOptions& options, const RedeGis& gis,
                                           std::ostream& err) {
    // An empty function means the program was built or started without drawing support; calling it
    // would throw.
    if (!gis.readDrawing) {
        err << "esgotos-calc: a leitura de desenhos não está disponível nesta instalação.\n";
        return std::nullopt;
    }
    network_gis::DrawingReading reading = gis.readDrawing(path, DrawingOptionsOf(options));
    // Printed before the errors are looked at, so warnings show even when the reading fails.
    for (const std::string& warning : reading.warnings) err << "aviso: " << warning << '\n';
    if (!reading.errors.empty()) {
        for (const network_table::InputError& error : reading.errors) {
            err << network_gis::DrawingErrorText(error) << '\n';
        }
        err << "esgotos-calc: " << reading.errors.size() << (reading.errors.size() == 1 ? " erro" : " erros")
            << " no desenho \"" << path << "\"; a rede não foi dimensionada.\n";
        return std::nullopt;
    }
    if (!reading.summary.empty()) err << reading.summary << '\n';
    // The table and plan are moved out of the local reading, which is not used again.
    return RedeDrawing{std::move(reading.table), std::move(reading.plan)};
}

bool WriteRedeDrawings(const RedeGisOptions& options, const RedeGis& gis, const network_gis::NetworkPlan& plan,
                       const network::Parameters& parameters, const std::vector<network::SegmentInput>& inputs,
                       const network::NetworkDesign& design, char decimal, std::ostream& err) {
    const network_gis::DesignForExport exported{parameters, inputs, design, plan, decimal};
    // The members are references, so no path or function is copied; they refer to the arguments,
    // which outlive the loop.
    const struct {
        const std::string& path;
        const DesignWriter& write;
    } outputs[] = {{options.geoPackagePath, gis.writeGeoPackage}, {options.dxfPath, gis.writeDxf}};
    for (const auto& output : outputs) {
        if (output.path.empty()) continue;
        // A file that was asked for but has no writer is an error, not a silent omission. An empty
        // optional means it was written.
        const std::optional<std::string> error =
            output.write ? output.write(output.path, exported)
                         : std::optional<std::string>("a escrita de desenhos não está disponível nesta instalação");
        if (error) {
            err << "esgotos-calc: \"" << output.path << "\": " << *error << '\n';
            // Stops at the first failure: if the GeoPackage fails the DXF is not tried, but if the
            // DXF fails the GeoPackage already written stays.
            return false;
        }
    }
    return true;
}

// Tests the output options first, then those for reading, and returns only the first reason found.
std::string DrawingsWithoutCoordinates(const RedeGisOptions& options, bool hasCoordinates) {
    static const std::string kFromADrawing = "leia a rede de um desenho (.gpkg, .shp, .geojson, .kml ou .dxf)";
    if (options.WritesDrawings() && !hasCoordinates) {
        // With both outputs given, the message names --gpkg.
        return std::string(options.geoPackagePath.empty() ? "--dxf" : "--gpkg") +
               " precisa das coordenadas dos PVs, e a tabela de trechos não as tem: " + kFromADrawing;
    }
    // The options of a drawing's reading would be silently left out.
    for (const auto& [option, value] : {std::pair{"--camada", &options.layer}, std::pair{"--pvs", &options.manholesPath},
                                        std::pair{"--terreno", &options.terrainPath}}) {
        // Reached with or without coordinates: even a project saved from a drawing is not read
        // from one again.
        if (!value->empty()) return std::string(option) + " vale só para a rede de um desenho: " + kFromADrawing;
    }
    return {};
}

}  // namespace esgotos
