// The design as a GeoPackage: the segments as a line layer with every
// column of the result table, the manholes as a point layer, both in the
// plan's coordinate system and with the styles QGIS opens them with.
#include <cpl_string.h>
#include <cpl_error.h>
#include <cpl_vsi.h>
#include <gdal_priv.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>

#include <charconv>
#include <cmath>
#include <memory>
#include <set>

#include "network_gis/design_export.h"
#include "network_gis/gdal_handles.h"
#include "network_gis/gpkg_styles.h"
#include "network_gis/qgis_style.h"
#include "network_table/result_table.h"
#include "network_table/result_values.h"

namespace esgotos::network_gis {
namespace {

constexpr const char* kPipeLayer = "trechos";
constexpr const char* kManholeLayer = "pvs";
constexpr const char* kGeometryColumn = "geom";

// The value as the result table writes it, so that a GIS shows the figures
// of the report.
double Rounded(double value, int decimals) {
    // Going through text gives the double nearest to the printed decimal: "1.235" comes back as
    // 1.235. from_chars expects a point whatever the locale, hence the '.' argument, and it leaves
    // its target alone when nothing parses, so the unrounded value is then returned.
    const std::string text = network_table::FormatFixed(value, decimals, '.');
    double rounded = value;
    std::from_chars(text.data(), text.data() + text.size(), rounded);
    return rounded;
}

// Call it right after the failure, before another GDAL call replaces the message. The fallback
// covers a failure that left no text.
std::string LastGdalError() {
    const char* message = CPLGetLastErrorMsg();
    return message != nullptr && *message != '\0' ? message : "erro desconhecido do GDAL";
}

bool AddField(OGRLayer& layer, const char* name, OGRFieldType type) {
    OGRFieldDefn field(name, type);
    return layer.CreateField(&field) == OGRERR_NONE;
}

// The diameters the design uses, as the field stores them.
std::vector<double> DiametersUsed(const network::NetworkDesign& design) {
    // The set drops repeats and sorts: 150, 200 and 150 give 150 and 200. WritePipes rounds
    // integer fields with the same lround, so the style is built from the values stored.
    std::set<long> used;
    for (const network::SegmentResult& r : design.results) used.insert(std::lround(r.diametro));
    return {used.begin(), used.end()};
}

// Fills a new dataset with both layers and their styles. It keeps references only, so the design
// and the placed plan must outlive it; WriteGeoPackage uses it as a temporary while both are
// alive.
class GeoPackageWriter {
public:
    GeoPackageWriter(const DesignForExport& design, const DesignOnPlan& placed) : d_(design), placed_(placed) {}

    std::optional<std::string> Write(GDALDataset& dataset) {
        OGRSpatialReference srs;
        if (d_.plan.coordinateSystem.empty()) {
            // Coordinates in metres of no known system: the GeoPackage's
            // "undefined Cartesian" system rather than its undefined
            // geographic one, which would claim degrees.
            srs.SetLocalCS("Undefined Cartesian SRS");
            srs.SetLinearUnits(SRS_UL_METER, 1.0);
        } else if (srs.importFromWkt(d_.plan.coordinateSystem.c_str()) != OGRERR_NONE) {
            return std::string("o sistema de coordenadas da planta não é válido");
        }
        // Both branches above define the system first. This then makes GDAL take x as easting or
        // longitude, even for a system whose authority lists latitude first.
        srs.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
        OGRLayer* pipes = CreatePipeLayer(dataset, &srs);
        if (pipes == nullptr) return "não foi possível criar a camada trechos: " + LastGdalError();
        OGRLayer* manholes = CreateManholeLayer(dataset, &srs);
        if (manholes == nullptr) return "não foi possível criar a camada pvs: " + LastGdalError();

        // One transaction for every feature: a commit per feature would
        // make ten thousand segments take seconds.
        if (dataset.StartTransaction() != OGRERR_NONE) return LastGdalError();
        // Each step runs only while no error is set, so the first failure is the one reported. Its
        // text is already built when the rollback runs, so a message from the rollback cannot
        // replace it.
        std::optional<std::string> error = WritePipes(*pipes);
        if (!error) error = WriteManholes(*manholes);
        if (!error) error = AddDefaultStyle(dataset, {kPipeLayer, kGeometryColumn, "Rede por diâmetro",
                                                      PipeStyleQml(DiametersUsed(d_.design))});
        if (!error) error = AddDefaultStyle(dataset, {kManholeLayer, kGeometryColumn, "PVs", ManholeStyleQml()});
        if (error) {
            dataset.RollbackTransaction();
            return error;
        }
        if (dataset.CommitTransaction() != OGRERR_NONE) return LastGdalError();
        return std::nullopt;
    }

private:
    static OGRLayer* CreateLayer(GDALDataset& dataset, const char* name, OGRSpatialReference* srs,
                                 OGRwkbGeometryType type) {
        CPLStringList options;
        // Must be the column name passed to AddDefaultStyle, since the style row refers to its
        // layer by table and geometry column.
        options.SetNameValue("GEOMETRY_NAME", kGeometryColumn);
        options.SetNameValue("FID", "fid");
        return dataset.CreateLayer(name, srs, type, options.List());
    }

    OGRLayer* CreatePipeLayer(GDALDataset& dataset, OGRSpatialReference* srs) {
        OGRLayer* layer = CreateLayer(dataset, kPipeLayer, srs, wkbLineString);
        if (layer == nullptr) return nullptr;
        // Fields are created in the order of the result columns, so a field's index is its
        // column's index, and WritePipes relies on that to write by position. Negative decimals
        // mark a text column.
        for (const network_table::ResultColumn& column : network_table::ResultColumns()) {
            const std::string_view name = column.name;
            const OGRFieldType type = column.decimals < 0 ? OFTString
                                      : name == "diametro" ? OFTInteger
                                                           : OFTReal;
            if (!AddField(*layer, column.name, type)) return nullptr;
        }
        return layer;
    }

    static OGRLayer* CreateManholeLayer(GDALDataset& dataset, OGRSpatialReference* srs) {
        OGRLayer* layer = CreateLayer(dataset, kManholeLayer, srs, wkbPoint);
        if (layer == nullptr) return nullptr;
        // The order is fixed here too: WriteManholes sets these fields by the positions 0 to 4.
        const bool created = AddField(*layer, "pv", OFTString) && AddField(*layer, "cota_terreno", OFTReal) &&
                             AddField(*layer, "cota_fundo", OFTReal) && AddField(*layer, "profundidade", OFTReal) &&
                             AddField(*layer, "degrau_maximo", OFTReal);
        return created ? layer : nullptr;
    }

    std::optional<std::string> WritePipes(OGRLayer& layer) {
        // One feature and one line serve every segment, as SetGeometry copies the line. Each pass
        // must therefore set or null every field, or a segment would be stored with the value of
        // the one before it.
        OGRFeature feature(layer.GetLayerDefn());
        OGRLineString line;
        line.setNumPoints(2);
        for (std::size_t s = 0; s < d_.design.results.size() && s < d_.inputs.size(); ++s) {
            const network::SegmentResult& result = d_.design.results[s];
            const std::string situacao = network_table::Situacao(result);
            const network_table::ResultRow row = network_table::ResultRowOf(d_.inputs[s], result, situacao);
            // CreateFeature puts the id it assigned into the feature. Clearing it makes the next
            // segment ask for a new id instead of reusing the last.
            feature.SetFID(OGRNullFID);
            feature.SetField(0, std::string(row.trecho).c_str());
            feature.SetField(1, std::string(row.pvMontante).c_str());
            feature.SetField(2, std::string(row.pvJusante).c_str());
            for (std::size_t k = 0; k < network_table::kNumberColumns; ++k) {
                const std::size_t column = network_table::kFirstNumberColumn + k;
                const int field = static_cast<int>(column);
                // Bit k of row.empty says that number k has no value: with 5 (binary 101), numbers
                // 0 and 2 are stored as null, so a missing figure is not taken for a zero.
                if ((row.empty >> k) & 1) {
                    feature.SetFieldNull(field);
                } else if (feature.GetFieldDefnRef(field)->GetType() == OFTInteger) {
                    feature.SetField(field, static_cast<int>(std::lround(row.numbers[k])));
                } else {
                    feature.SetField(field, Rounded(row.numbers[k], network_table::kResultColumns[column].decimals));
                }
            }
            feature.SetField(static_cast<int>(network_table::kResultColumnCount - 1), situacao.c_str());
            // upstream and downstream hold indexes into the placed manholes, so a segment's ends
            // have exactly the coordinates that WriteManholes gives to the points.
            const MapPoint& from = placed_.manholes[placed_.upstream[s]].at;
            const MapPoint& to = placed_.manholes[placed_.downstream[s]].at;
            line.setPoint(0, from.x, from.y);
            line.setPoint(1, to.x, to.y);
            feature.SetGeometry(&line);
            if (layer.CreateFeature(&feature) != OGRERR_NONE) {
                return "não foi possível gravar o trecho " + d_.inputs[s].trecho + ": " + LastGdalError();
            }
        }
        return std::nullopt;
    }

    std::optional<std::string> WriteManholes(OGRLayer& layer) {
        OGRFeature feature(layer.GetLayerDefn());
        OGRPoint point;
        for (const ExportManhole& m : placed_.manholes) {
            feature.SetFID(OGRNullFID);
            feature.SetField(0, m.name.c_str());
            feature.SetField(1, Rounded(m.ground, 3));
            feature.SetField(2, Rounded(m.bottom, 3));
            feature.SetField(3, Rounded(m.depth(), 2));
            feature.SetField(4, Rounded(m.largestDrop, 2));
            point.setX(m.at.x);
            point.setY(m.at.y);
            feature.SetGeometry(&point);
            if (layer.CreateFeature(&feature) != OGRERR_NONE) {
                return "não foi possível gravar o PV " + m.name + ": " + LastGdalError();
            }
        }
        return std::nullopt;
    }

    const DesignForExport& d_;
    const DesignOnPlan& placed_;
};

}  // namespace

std::optional<std::string> WriteGeoPackage(const std::string& path, const DesignForExport& design) {
    // Placing comes before anything touches the disk, so a design that cannot be placed leaves an
    // existing file as it was.
    const PlacingOutcome placing = PlaceDesign(design);
    if (placing.error) return placing.error;

    RegisterGdalDrivers();
    // GDAL's messages go to the error returned, not to the standard error.
    const GdalErrors quiet;
    const auto failure = [&](const std::string& reason) {
        return "Não foi possível gravar o GeoPackage \"" + path + "\": " + reason;
    };
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GPKG");
    if (driver == nullptr) return failure("o GDAL instalado não grava GeoPackage");

    // A GeoPackage is a database: the old file is replaced, not written into.
    VSIStatBufL stat;
    if (VSIStatL(path.c_str(), &stat) == 0 && VSIUnlink(path.c_str()) != 0) {
        return failure("o arquivo existente não pôde ser substituído");
    }
    // Declared after quiet, so that on every way out the dataset is closed while the handler is
    // still installed.
    DatasetHandle dataset(driver->Create(path.c_str(), 0, 0, 0, GDT_Unknown, nullptr));
    if (!dataset) return failure(LastGdalError());
    std::optional<std::string> error = GeoPackageWriter(design, placing.placed).Write(*dataset);
    // Closing can still write to the file, and reset() returns no status. With GDAL's error state
    // cleared first, a failure found afterwards comes from the close. An error from Write is
    // already held as text and takes precedence.
    CPLErrorReset();
    dataset.reset();
    if (!error && CPLGetLastErrorType() >= CE_Failure) error = LastGdalError();
    if (error) {
        // The dataset is closed by now, so its file can be removed rather than left half written.
        VSIUnlink(path.c_str());
        return failure(*error);
    }
    return std::nullopt;
}

}  // namespace esgotos::network_gis
