/*
 * Finds manhole elevations in two kinds of GDAL source. ReadPointLayer picks a point layer and its
 * name and elevation fields, brings the points into the measuring plane, indexes them and looks
 * each manhole up by name or by distance. SampleTerrain instead carries the points asked into the
 * raster's grid and interpolates among the cells around them. A trouble with the whole file fills
 * error and ends the reading. Otherwise the results follow the order of the request, and a trouble
 * with one entry is recorded there while the others go on.
 */
#include "network_gis/ground_sources.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include <cpl_error.h>
#include <ogrsf_frmts.h>

#include "network_gis/gdal_handles.h"
#include "network_gis/grid_cells.h"
#include "network_table/input_error.h"
#include "network_table/number_text.h"

namespace esgotos::network_gis {
namespace {

// A point kept for matching. The number and the elevation's text are held so that ReadPointLayer
// can quote them when elevation is empty, either because the field was blank or because it did not
// parse.
struct PointFeature {
    long long number = 0;
    std::string name;
    std::string elevationText;
    std::optional<double> elevation;
    MapPoint planePoint;
};

// The order of the names sets the priority, not the order of the fields: a layer with both
// cota_terreno and cota uses cota. Returns -1 when none is there.
int FirstField(OGRFeatureDefn& definition, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (const int index = definition.GetFieldIndex(name); index >= 0) return index;
    }
    return -1;
}

OGRLayer* FirstPointLayer(GDALDataset& dataset) {
    for (OGRLayer* layer : dataset.GetLayers()) {
        // Flattening drops Z and M from the type, so a layer of 3D points is accepted too.
        const OGRwkbGeometryType type = wkbFlatten(layer->GetGeomType());
        if (type == wkbPoint || type == wkbMultiPoint) return layer;
    }
    return nullptr;
}

// Returns null when either system is unknown or both are the same, and the callers then use the
// coordinates unchanged. The copies get the same axis order before they are compared, so a mere
// difference in axis mapping does not call for a transformation.
TransformationHandle TransformBetween(const OGRSpatialReference* from, const OGRSpatialReference* to) {
    if (from == nullptr || to == nullptr) return nullptr;
    const auto source = TraditionalOrder(*from);
    const auto target = TraditionalOrder(*to);
    if (source->IsSame(target.get())) return nullptr;
    return Transformation(*source, *target);
}

struct PointsRead {
    std::vector<PointFeature> points;
    std::string elevationName;  // "" when the layer has no elevation field
};

// The layer's points in the measuring plane, with their names and elevations.
PointsRead ReadPoints(OGRLayer& layer, const MeasuringPlane& plane, int nameField, int elevationField) {
    PointsRead read;
    OGRFeatureDefn& definition = *layer.GetLayerDefn();
    if (elevationField >= 0) read.elevationName = definition.GetFieldDefn(elevationField)->GetNameRef();
    const OGRFieldType elevationType = elevationField >= 0 ? definition.GetFieldDefn(elevationField)->GetType() : OFTString;
    const auto toLayer = TransformBetween(layer.GetSpatialRef(), plane.LayerSystem());
    long long ordinal = 0;
    for (const auto& feature : layer) {
        // Counts skipped features as well, so that a feature without an id is numbered by its
        // position in the layer.
        ++ordinal;
        const OGRGeometry* geometry = feature->GetGeometryRef();
        if (geometry == nullptr || wkbFlatten(geometry->getGeometryType()) != wkbPoint) continue;
        PointFeature point;
        point.number = feature->GetFID() == OGRNullFID ? ordinal : feature->GetFID();
        if (nameField >= 0) point.name = network_table::TrimBlanks(feature->GetFieldAsString(nameField));
        if (elevationField >= 0 && feature->IsFieldSetAndNotNull(elevationField)) {
            point.elevationText = feature->GetFieldAsString(elevationField);
            // Real and integer fields give their value directly. Other types are parsed from their
            // text, and an unreadable text leaves the point without elevation but still able to
            // match and give its name.
            point.elevation = elevationType == OFTReal || elevationType == OFTInteger
                                  ? std::optional<double>(feature->GetFieldAsDouble(elevationField))
                                  : network_table::ParseDecimal(point.elevationText, true);
        }
        double x = geometry->toPoint()->getX(), y = geometry->toPoint()->getY();
        // The point goes to the line layer's system first, because ToPlane starts from that
        // layer's coordinates. One that cannot be transformed is left out and so matches no
        // manhole.
        if (toLayer && !toLayer->Transform(1, &x, &y)) continue;
        point.planePoint = plane.ToPlane({x, y});
        // A point far off the Earth is no manhole's.
        if (!InReach(point.planePoint)) continue;
        read.points.push_back(std::move(point));
    }
    return read;
}

// Points found by name, else by a grid of cells the size of the tolerance.
class PointIndex {
public:
    // The index refers to the vector by position, so the vector must outlive it unchanged. The
    // lower bound on the cell size keeps a tolerance of 0 from dividing by zero in CellIndex.
    PointIndex(const std::vector<PointFeature>& points, double tolerance)
        : points_(points), tolerance_(tolerance), cells_(std::max(tolerance, 1e-6)) {
        for (std::size_t p = 0; p < points.size(); ++p) {
            // emplace keeps the first point of a repeated name; later ones, like unnamed points,
            // can be found only by distance.
            if (!points[p].name.empty()) byName_.emplace(points[p].name, p);
            cells_.Add(points[p].planePoint, p);
        }
    }

    std::optional<std::size_t> Find(const ManholeToPlace& manhole) const {
        // A match by name wins at any distance. A given name that no point has falls through to
        // the search by distance.
        if (const auto named = byName_.find(manhole.givenName); !manhole.givenName.empty() && named != byName_.end()) {
            return named->second;
        }
        const MapPoint at = manhole.planePoint;
        std::optional<std::size_t> match;
        // Distances are compared squared. With a tolerance of 0.5 the limit starts at 0.25; a
        // point 0.3 away lowers it to 0.09, and one 0.4 away (0.16) is then refused. Equal
        // distances keep the point visited first. With a tolerance of 0 nothing is below the
        // limit, so the second condition accepts a point at the very same place.
        double best = tolerance_ * tolerance_;
        cells_.ForEachNear(at, [&](std::size_t p) {
            const double dx = points_[p].planePoint.x - at.x, dy = points_[p].planePoint.y - at.y;
            if (dx * dx + dy * dy < best || (tolerance_ == 0 && dx == 0 && dy == 0)) {
                best = dx * dx + dy * dy;
                match = p;
            }
        });
        return match;
    }

private:
    const std::vector<PointFeature>& points_;
    double tolerance_;
    std::unordered_map<std::string, std::size_t> byName_;
    PointCells cells_;
};

}  // namespace

PointLayerReading ReadPointLayer(const std::string& path, const MeasuringPlane& plane,
                                 const std::vector<ManholeToPlace>& manholes, double tolerance) {
    PointLayerReading result;
    const GdalErrors errors;
    const DatasetHandle dataset = OpenDataset(path.c_str(), GDAL_OF_VECTOR);
    if (!dataset) {
        result.error = "não foi possível abrir a camada de PVs \"" + path + "\" (" + errors.Reason() + ")";
        return result;
    }
    OGRLayer* layer = FirstPointLayer(*dataset);
    if (layer == nullptr) {
        result.error = "o arquivo de PVs \"" + path + "\" não tem camada de pontos";
        return result;
    }
    OGRFeatureDefn& definition = *layer->GetLayerDefn();
    const int elevationField = FirstField(definition, {"cota", "cota_terreno", "COTA_TN"});
    const int nameField = FirstField(definition, {"pv", "nome", "DC_ID"});
    if (elevationField < 0 && nameField < 0) {
        result.error = "a camada de PVs \"" + path + "\" não tem campo cota, cota_terreno ou COTA_TN";
        return result;
    }
    if (elevationField < 0) {
        result.warning = "a camada de PVs \"" + path +
                         "\" não tem campo cota, cota_terreno ou COTA_TN: dela vieram só os nomes dos PVs";
    }
    const PointsRead read = ReadPoints(*layer, plane, nameField, elevationField);
    const PointIndex index(read.points, tolerance);
    // Sized up front, so a manhole without a match keeps an empty entry and the indexes stay those
    // of the request.
    result.manholes.resize(manholes.size());
    for (std::size_t m = 0; m < manholes.size(); ++m) {
        const std::optional<std::size_t> match = index.Find(manholes[m]);
        if (!match) continue;
        const PointFeature& point = read.points[*match];
        ManholePoint& found = result.manholes[m];
        found.name = point.name;
        if (elevationField < 0) continue;
        if (point.elevation) {
            found.ground = point.elevation;
        } else {
            found.groundError = network_table::InputError{static_cast<int>(point.number), read.elevationName,
                                                    point.elevationText,
                                                    point.elevationText.empty() ? "ponto sem cota" : "a cota não é um número"};
        }
    }
    return result;
}

namespace {

// The first band of a terrain model, with what reading a height needs.
struct TerrainBand {
    GDALRasterBand& band;
    const double* inverse;  // map to raster (column, row)
    int columns;
    int rows;
    int hasNoData;
    double noData;

    bool IsNoData(double v) const {
        // The relative margin absorbs the rounding of a marker stored in another precision: for
        // -9999 it is about 0.01. For a marker of 0 the margin is 0 and only an exact zero counts.
        return std::isnan(v) || (hasNoData && (v == noData || std::fabs(v - noData) <= 1e-6 * std::fabs(noData)));
    }
};

// Between cell centres; the half cell along the edge takes the edge's cells.
TerrainProblem InterpolateHeight(const TerrainBand& terrain, double column, double row,
                                 std::optional<double>& height) {
    const int width = terrain.columns;
    const int rows = terrain.rows;
    // The centre of cell k lies at k + 0.5, hence the shift. With 100 columns, column 10.2 gives u
    // = 9.7: cells 9 and 10, with fu = 0.7 in favour of 10. Column 99.8 gives 99.3, clamped to 99,
    // so c0 and c1 are both 99 and fu is 0.
    const double u = std::clamp(column - 0.5, 0.0, width - 1.0), v = std::clamp(row - 0.5, 0.0, rows - 1.0);
    const int c0 = std::min(static_cast<int>(u), width - 1), r0 = std::min(static_cast<int>(v), rows - 1);
    const int c1 = std::min(c0 + 1, width - 1), r1 = std::min(r0 + 1, rows - 1);
    const double fu = u - c0, fv = v - r0;
    double cells[4] = {0, 0, 0, 0};  // (c0,r0) (c1,r0) (c0,r1) (c1,r1)
    double window[4];
    if (terrain.band.RasterIO(GF_Read, c0, r0, c1 - c0 + 1, r1 - r0 + 1, window, c1 - c0 + 1, r1 - r0 + 1,
                              GDT_Float64, 0, 0, nullptr) != CE_None) {
        return TerrainProblem::NoData;
    }
    // The window holds only the cells read, packed row by row. In the last column it is one cell
    // wide, so the second row starts at window[1] rather than window[2], and the edge cell stands
    // in for its absent neighbour.
    const int stride = c1 - c0 + 1;
    cells[0] = window[0];
    cells[1] = window[c1 - c0];
    cells[2] = window[(r1 - r0) * stride];
    cells[3] = window[(r1 - r0) * stride + (c1 - c0)];
    const double weights[4] = {(1 - fu) * (1 - fv), fu * (1 - fv), (1 - fu) * fv, fu * fv};
    double value = 0;
    bool missing = false;
    for (int k = 0; k < 4; ++k) {
        // A cell of no weight is skipped before its test, so a point exactly on a cell's centre
        // keeps its height beside a cell without data. A weighted cell without data leaves the
        // whole point without height.
        if (weights[k] == 0) continue;
        if (terrain.IsNoData(cells[k])) missing = true;
        value += weights[k] * cells[k];
    }
    if (missing) return TerrainProblem::NoData;
    height = value;
    return TerrainProblem::None;
}

}  // namespace

TerrainGround SampleTerrain(const std::string& path, const OGRSpatialReference* layerSystem,
                            const std::vector<MapPoint>& layerPoints) {
    TerrainGround result;
    result.ground.resize(layerPoints.size());
    result.problems.assign(layerPoints.size(), TerrainProblem::None);
    const GdalErrors errors;
    const DatasetHandle dataset = OpenDataset(path.c_str(), GDAL_OF_RASTER);
    if (!dataset || dataset->GetRasterCount() < 1) {
        result.error = "não foi possível abrir o modelo do terreno \"" + path + "\" (" + errors.Reason() + ")";
        return result;
    }
    double transform[6];
    double inverse[6];
    if (dataset->GetGeoTransform(transform) != CE_None || !GDALInvGeoTransform(transform, inverse)) {
        result.error = "o modelo do terreno \"" + path + "\" não tem georreferência";
        return result;
    }
    const auto toRaster = TransformBetween(layerSystem, dataset->GetSpatialRef());
    GDALRasterBand& band = *dataset->GetRasterBand(1);
    int hasNoData = FALSE;
    const double noData = band.GetNoDataValue(&hasNoData);
    const TerrainBand terrain{band, inverse, dataset->GetRasterXSize(), dataset->GetRasterYSize(), hasNoData, noData};

    for (std::size_t i = 0; i < layerPoints.size(); ++i) {
        double x = layerPoints[i].x, y = layerPoints[i].y;
        if (toRaster && !toRaster->Transform(1, &x, &y)) {
            result.problems[i] = TerrainProblem::Outside;
            continue;
        }
        double column = 0, row = 0;
        GDALApplyGeoTransform(inverse, x, y, &column, &row);
        // Written as a negated test so that NaN, which fails every comparison, counts as outside.
        // The outer edge itself is inside, and the clamp in InterpolateHeight deals with it.
        if (!(column >= 0 && row >= 0 && column <= terrain.columns && row <= terrain.rows)) {
            result.problems[i] = TerrainProblem::Outside;
            continue;
        }
        // The height is assigned only when the outcome is None; for the other problems ground[i]
        // stays empty.
        result.problems[i] = InterpolateHeight(terrain, column, row, result.ground[i]);
    }
    return result;
}

}  // namespace esgotos::network_gis
