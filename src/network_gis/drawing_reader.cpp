// A drawn network into the segment table: manholes where the vertices are,
// segments between them in the direction each line is drawn, names and
// values from the fields, ground elevations from the first source that has
// them. The engine's own reader then checks the table as it checks a CSV.
#include "network_gis/drawing_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>

#include "network_gis/drawing_fields.h"
#include "network_gis/drawing_lines.h"
#include "network_gis/drawing_numbers.h"
#include "network_gis/feature_errors.h"
#include "network_gis/flow_order.h"
#include "network_gis/gdal_handles.h"
#include "network_gis/ground_sources.h"
#include "network_gis/loose_ends.h"
#include "network_gis/manhole_clusters.h"
#include "network_gis/measuring_plane.h"
#include "network_gis/mid_line_vertices.h"
#include "network_table/checked_input.h"
#include "network_table/input_error.h"
#include "network_table/number_text.h"
#include "network_table/result_table.h"
#include "network_table/segments_reading.h"

namespace esgotos::network_gis {
namespace {

// Takes the place of a field name in errors and row origins when the value came from the drawn
// shape.
constexpr const char* kGeometry = "geometria";

// One group of vertices that lie within the tolerance of one another. Its place and z are those of
// the group's first vertex in drawing order, not an average. givenName comes from the drawing and
// may stay empty; name is the final one, set by NameEverything. givenNameFeature means something
// only while givenName is not empty.
struct Manhole {
    std::size_t feature = 0;  // index of the first feature reaching it
    MapPoint layerPoint;
    MapPoint planePoint;
    double z = 0;
    std::string givenName;
    std::size_t givenNameFeature = 0;
    std::string name;
    std::string groundText;  // "" until a source gives it
};

// A pipe between two different manholes, from and to being indices into manholes_. alongStart and
// indexInFeature run on through all the lines of a feature: if its first line gives three
// segments, the second line starts at index 3.
struct Segment {
    std::size_t feature = 0;
    std::size_t from = 0, to = 0;
    double length = 0;       // m
    double alongStart = 0;   // m from the feature's first vertex
    bool firstOfFeature = false, lastOfFeature = false;
    bool firstOfLine = false, lastOfLine = false;
    std::size_t indexInFeature = 0;
};

// Totals over all the lines of one feature, without the gaps between them. With several lines,
// firstManhole starts the first line and lastManhole ends the last one. SIZE_MAX marks a manhole
// not yet set.
struct FeatureSpan {
    std::size_t segments = 0;
    double length = 0;
    std::size_t firstManhole = SIZE_MAX, lastManhole = SIZE_MAX;
};

std::string CoordinateText(MapPoint p, bool geographic) {
    char text[80];
    // A coordinate out of reach is quoted as a short exponent, not hundreds of digits.
    const char* format = !InReach(p) ? "%.7g %.7g" : geographic ? "%.7f %.7f" : "%.2f %.2f";
    // Seven decimals of a degree are about a centimetre on the ground, close to what two decimals
    // give for coordinates in metres.
    std::snprintf(text, sizeof text, format, p.x, p.y);
    return text;
}

// Lengths in warnings, as the engineer reads them: "52,00".
std::string MetresText(double value) { return network_table::FormatFixed(value, 2, ','); }

// Works once, through Run, each step leaving its results in members for the next. Vertices become
// manholes_, neighbouring vertices become segments_, and spans_ sums them up by feature. The
// layer, options and reading are held by reference and must outlive the object.
class Reader {
public:
    Reader(const DrawnLayer& layer, const DrawingOptions& options, DrawingReading& reading)
        : layer_(layer), options_(options), reading_(reading), fields_(MapFields(layer.fieldNames)) {}

    void Run() {
        // Nothing later can run without the measuring plane and the converted points, so a fault
        // here ends the reading.
        if (!TakeVertices()) return;
        MakeSegments();
        CheckVerticesOnLines();
        TakeGivenManholeNames();
        // A manhole without ground would leave blank cells, and the engine
        // would report them again; any other fault still leaves a table whose
        // own errors are listed with it.
        const std::size_t before = reading_.errors.size();
        // The order matters from here on. The point layer is handed the names the lines gave,
        // NameEverything uses the names that layer returns, and the two steps after it quote
        // manhole names in their messages.
        ReadManholePoints();
        NameEverything();
        WarnOfLooseEnds();
        FindGround();
        // Only errors added since the count was taken stop the run. A manhole name used twice,
        // found earlier, is already in the count, so the table is still made and checked.
        if (reading_.errors.size() != before) return;
        MakeTable();
        CheckLengthFields();
        CheckWithEngine();
        Summarize();
    }

private:
    // A negative index gives the empty text, so callers can ask for a field the layer lacks
    // without testing first. The string is static because a reference to it is returned.
    const std::string& Field(std::size_t feature, int field) const {
        static const std::string kNone;
        return field < 0 ? kNone : layer_.features[feature].fields[static_cast<std::size_t>(field)];
    }
    // Two lookups, column to field and field to text; either may end in -1 and both then give "".
    const std::string& FieldOfColumn(std::size_t feature, int column) const {
        return column < 0 ? Field(feature, -1) : Field(feature, fields_.column[static_cast<std::size_t>(column)]);
    }
    std::string FieldName(int column) const {
        const int field = column < 0 ? -1 : fields_.column[static_cast<std::size_t>(column)];
        return field < 0 ? kGeometry : layer_.fieldNames[static_cast<std::size_t>(field)];
    }
    long long Number(std::size_t feature) const { return layer_.features[feature].number; }
    // The feature argument is an index into the layer; the error carries the feature's own number,
    // which is what the user can find in the drawing.
    void Error(std::size_t feature, std::string field, std::string text, std::string message) {
        reading_.errors.push_back(
            {static_cast<int>(Number(feature)), std::move(field), std::move(text), std::move(message)});
    }
    bool Geographic() const { return plane_ && plane_->Geographic(); }

    // Goes over the vertices twice: the plane is centred on the middle of the drawing, so the full
    // extent must be known before a vertex can be converted.
    bool TakeVertices() {
        // Starting at opposite infinities lets the first vertex set all four bounds.
        double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
        for (std::size_t f = 0; f < layer_.features.size(); ++f) {
            for (const std::vector<Vertex>& line : layer_.features[f].lines) {
                if (line.size() < 2) {
                    Error(f, kGeometry, "", "linha com menos de dois vértices");
                    // Goes on to the next line so that all the short lines are reported in one
                    // run.
                    continue;
                }
                for (const Vertex& v : line) {
                    minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
                    minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
                }
            }
        }
        if (layer_.features.empty()) {
            reading_.errors.push_back({0, "", "", "a camada \"" + layer_.name + "\" não tem linhas"});
        }
        // Also keeps an empty layer, whose bounds are still infinite, from reaching the centre
        // computation, where it would give NaN.
        if (!reading_.errors.empty()) return false;
        plane_.emplace(layer_.coordinateSystem, MapPoint{(minX + maxX) / 2, (minY + maxY) / 2});
        if (!plane_->Warning().empty()) reading_.warnings.push_back(plane_->Warning());

        for (std::size_t f = 0; f < layer_.features.size(); ++f) {
            for (const std::vector<Vertex>& line : layer_.features[f].lines) {
                for (const Vertex& v : line) {
                    const MapPoint planePoint = plane_->ToPlane({v.x, v.y});
                    // The vertex is reported and still stored, so the loop lists the other bad
                    // ones too; the return value then stops the run.
                    if (!InReach(planePoint)) {
                        Error(f, kGeometry, CoordinateText({v.x, v.y}, true),
                              "coordenada que não se converte para metros na Terra");
                    }
                    // These four vectors grow together, one entry for each vertex, in feature,
                    // line and vertex order. MakeSegments relies on exactly that order.
                    pointFeature_.push_back(f);
                    layerPoints_.push_back({v.x, v.y});
                    planePoints_.push_back(planePoint);
                    z_.push_back(v.z);
                }
            }
        }
        return reading_.errors.empty();
    }

    // Turns the vertices into manholes and the steps between them into segments, keeping the
    // direction in which each line is drawn.
    void MakeSegments() {
        const std::vector<std::size_t> manholeOfPoint = ClusterPoints(planePoints_, options_.tolerance);
        std::size_t count = 0;
        // The groups are numbered from 0, so the highest number plus one is the count of manholes.
        for (const std::size_t m : manholeOfPoint) count = std::max(count, m + 1);
        manholes_.resize(count);
        std::vector<bool> placed(count, false);
        for (std::size_t p = 0; p < manholeOfPoint.size(); ++p) {
            Manhole& m = manholes_[manholeOfPoint[p]];
            // The first vertex of a group decides the manhole's place, z and feature; later ones
            // are skipped.
            if (placed[manholeOfPoint[p]]) continue;
            placed[manholeOfPoint[p]] = true;
            m = {pointFeature_[p], layerPoints_[p], planePoints_[p], z_[p], {}, 0, {}, {}};
        }
        spans_.resize(layer_.features.size());
        // A running index into the vertex vectors, never reset between lines. It must advance by
        // exactly line.size() for each line: with three vertices the inner loop moves it by two
        // and the increment after the loop adds the third.
        std::size_t point = 0;
        for (std::size_t f = 0; f < layer_.features.size(); ++f) {
            FeatureSpan& span = spans_[f];
            for (const std::vector<Vertex>& line : layer_.features[f].lines) {
                const std::size_t lineStart = segments_.size();
                // Two entries for each line, its start and then its end. WarnOfLooseEnds gets
                // indices into this vector back.
                lineEnds_.push_back({f, manholeOfPoint[point]});
                // No underflow here, since TakeVertices refused lines with fewer than two
                // vertices.
                lineEnds_.push_back({f, manholeOfPoint[point + line.size() - 1]});
                for (std::size_t v = 0; v + 1 < line.size(); ++v, ++point) {
                    const std::size_t from = manholeOfPoint[point], to = manholeOfPoint[point + 1];
                    // Set before the test for repeated vertices, so the ends are known even when
                    // the first or last step is dropped.
                    if (span.firstManhole == SIZE_MAX) span.firstManhole = from;
                    span.lastManhole = to;
                    // The loop still advances point, so the index stays in step; the tiny distance
                    // is left out of the feature's length.
                    if (from == to) continue;  // a vertex repeated within the tolerance
                    // Measured between the vertices as drawn, not between the manholes' places, so
                    // joining ends within the tolerance does not change a length.
                    const double length = std::hypot(planePoints_[point + 1].x - planePoints_[point].x,
                                                      planePoints_[point + 1].y - planePoints_[point].y);
                    // The span's running totals are used before this segment is added to them.
                    // Steps of 50 m and 30 m get alongStart 0 and 50 and indices 0 and 1, and
                    // leave the span with 80 m and two segments.
                    segments_.push_back({f, from, to, length, span.length, false, false, false, false, span.segments});
                    span.length += length;
                    ++span.segments;
                }
                // A line whose steps were all dropped added nothing, and back() would then mark a
                // segment of another line.
                if (segments_.size() > lineStart) {
                    segments_[lineStart].firstOfLine = true;
                    segments_.back().lastOfLine = true;
                }
                ++point;  // the line's last vertex
            }
        }
        for (std::size_t f = 0; f < spans_.size(); ++f) {
            // Judged by feature: one line without length passes if another line of the same
            // feature gave a segment.
            if (spans_[f].segments == 0) {
                Error(f, kGeometry, "", "linha sem comprimento (todos os vértices a menos que a tolerância)");
            }
        }
        // A separate pass, because the last segment of a feature is known only once its segments
        // are counted. With a single segment both flags are true.
        for (std::size_t s = 0; s < segments_.size(); ++s) {
            const Segment& segment = segments_[s];
            segments_[s].firstOfFeature = segment.indexInFeature == 0;
            segments_[s].lastOfFeature = segment.indexInFeature + 1 == spans_[segment.feature].segments;
        }
    }

    void CheckVerticesOnLines() {
        std::vector<MapPoint> places(manholes_.size());
        for (std::size_t m = 0; m < manholes_.size(); ++m) places[m] = manholes_[m].planePoint;
        std::vector<PlaneSegment> planeSegments(segments_.size());
        for (std::size_t s = 0; s < segments_.size(); ++s) {
            planeSegments[s] = {segments_[s].from, segments_[s].to, places[segments_[s].from], places[segments_[s].to]};
        }
        // The error goes to the feature that first reaches the manhole, and its text names the
        // feature whose line passes under it. It does not stop the run.
        for (const VertexOnSegment& found : FindVerticesOnSegments(places, planeSegments, options_.tolerance)) {
            const Manhole& m = manholes_[found.manhole];
            Error(m.feature, kGeometry, CoordinateText(m.layerPoint, Geographic()),
                  "vértice sobre o meio da linha da feição " + std::to_string(Number(segments_[found.segment].feature)) +
                      ", sem PV ali (as linhas devem se encontrar num vértice comum)");
        }
    }

    // Ends that miss another line by a little more than the tolerance: the
    // drawing reads as separate networks there, which is seldom meant.
    void WarnOfLooseEnds() {
        std::vector<MapPoint> places(manholes_.size());
        for (std::size_t m = 0; m < manholes_.size(); ++m) places[m] = manholes_[m].planePoint;
        std::vector<FeatureSegment> drawn(segments_.size());
        for (std::size_t s = 0; s < segments_.size(); ++s) {
            const Segment& g = segments_[s];
            // The line flags, not the feature flags, are passed on, because each line of a feature
            // has loose ends of its own.
            drawn[s] = {g.feature, {g.from, g.to, places[g.from], places[g.to]}, g.firstOfLine, g.lastOfLine};
        }
        // Ten tolerances, but at least one metre: a tolerance of 0.05 looks 1 m around, one of 0.5
        // looks 5 m.
        const double reach = std::max(10 * options_.tolerance, 1.0);
        for (const LooseEnd& loose : FindLooseEnds(places, drawn, lineEnds_, options_.tolerance, reach)) {
            const LineEnd& end = lineEnds_[loose.end];
            const Manhole& m = manholes_[end.manhole];
            reading_.warnings.push_back(
                "a ponta da feição " + std::to_string(Number(end.feature)) + " no PV " + m.name + " (" +
                CoordinateText(m.layerPoint, Geographic()) + ") está a " + MetresText(loose.gap) + " m " +
                (loose.toAnEnd ? "da ponta" : "do meio da linha") + " da feição " + std::to_string(Number(loose.other)) +
                ", sem se ligar a ela (tolerância de " + ToleranceText() + " m)");
        }
    }

    std::string ToleranceText() const {
        // NumberText keeps the digits that MetresText would round away: 0.001 stays "0,001"
        // instead of "0,00".
        std::string text = NumberText(options_.tolerance);
        std::replace(text.begin(), text.end(), '.', ',');
        return text;
    }

    // Keeps two rules: a manhole has one name, and a name belongs to one manhole. A name that
    // breaks either is reported and dropped, and the manhole keeps the name it had or stays
    // unnamed until NameEverything. Blank text is no name and no error.
    void GiveManholeName(std::size_t manhole, std::size_t feature, int column) {
        const std::string name(network_table::TrimBlanks(FieldOfColumn(feature, column)));
        if (name.empty()) return;
        Manhole& m = manholes_[manhole];
        if (!m.givenName.empty() && m.givenName != name) {
            Error(feature, FieldName(column), name,
                  "o PV já se chama \"" + m.givenName + "\" na feição " + std::to_string(Number(m.givenNameFeature)));
            return;
        }
        // emplace leaves an existing entry alone, so the test below tells a name met again at the
        // same manhole, which is normal where lines meet, from one that belongs to another.
        const auto [other, inserted] = manholeOfName_.emplace(name, manhole);
        if (!inserted && other->second != manhole) {
            const Manhole& first = manholes_[other->second];
            Error(feature, FieldName(column), name,
                  "nome de outro PV, em " + CoordinateText(first.layerPoint, Geographic()) + " na feição " +
                      std::to_string(Number(first.givenNameFeature)));
            return;
        }
        m.givenName = name;
        m.givenNameFeature = feature;
    }

    // The fields name only the two ends of a feature. Manholes at its inner vertices get a name
    // from another feature, from the point layer or from the counter.
    void TakeGivenManholeNames() {
        for (std::size_t f = 0; f < spans_.size(); ++f) {
            if (spans_[f].segments == 0) continue;
            GiveManholeName(spans_[f].firstManhole, f, fields_.pvMontante);
            GiveManholeName(spans_[f].lastManhole, f, fields_.pvJusante);
        }
    }

    // The point layer of manholes, read once: names for the manholes the
    // line layer leaves unnamed, ground for those it leaves without.
    void ReadManholePoints() {
        if (options_.manholesPath.empty()) return;
        std::vector<ManholeToPlace> places;
        // Filled in the order of manholes_, so that the answer can later be read with the same
        // index, as points_->manholes[m].
        for (const Manhole& m : manholes_) places.push_back({m.givenName, m.layerPoint, m.planePoint});
        points_ = ReadPointLayer(options_.manholesPath, *plane_, places, options_.tolerance);
        if (!points_->error.empty()) {
            reading_.errors.push_back({0, "", "", points_->error});
            // Later steps then behave as if no point layer had been given; the error itself makes
            // Run stop before the table.
            points_.reset();
            return;
        }
        if (!points_->warning.empty()) reading_.warnings.push_back(points_->warning);
    }

    // Names the point layer gives to manholes without a name of the line
    // layer, unless another manhole has it already.
    void TakePointNames() {
        if (!points_) return;
        // In flow order, so when two manholes would take the same name the one met first keeps it.
        for (const std::size_t m : order_.manholes) {
            Manhole& manhole = manholes_[m];
            const std::string& name = points_->manholes[m].name;
            if (!manhole.givenName.empty() || name.empty()) continue;
            // Only a warning, unlike a clash between names in the line layer: the manhole stays
            // unnamed here and gets a generated name.
            if (!manholeOfName_.emplace(name, m).second) {
                reading_.warnings.push_back("o ponto \"" + name + "\" da camada de PVs, junto ao PV em " +
                                            CoordinateText(manhole.layerPoint, Geographic()) +
                                            ", tem o nome de outro PV; este PV recebeu outro nome");
                continue;
            }
            manhole.givenName = name;
            manhole.givenNameFeature = manhole.feature;
        }
    }

    // Finds the flow order first, since the generated numbers follow it. Given names are all
    // registered before any is generated, so that a generated name cannot take one the drawing
    // uses.
    void NameEverything() {
        std::vector<std::size_t> from(segments_.size()), to(segments_.size());
        for (std::size_t s = 0; s < segments_.size(); ++s) from[s] = segments_[s].from, to[s] = segments_[s].to;
        order_ = OrderFromHeads(from, to, manholes_.size());
        TakePointNames();

        segmentNames_.resize(segments_.size());
        std::unordered_set<std::string> usedSegmentNames;
        for (std::size_t s = 0; s < segments_.size(); ++s) {
            const std::string given(network_table::TrimBlanks(FieldOfColumn(segments_[s].feature, fields_.trecho)));
            if (given.empty()) continue;
            // One name on a feature of several segments is numbered along it: "A" over three
            // segments gives A-1, A-2 and A-3.
            segmentNames_[s] = spans_[segments_[s].feature].segments == 1
                                   ? given
                                   : given + "-" + std::to_string(segments_[s].indexInFeature + 1);
            usedSegmentNames.insert(segmentNames_[s]);
        }
        std::size_t next = 0;
        for (const std::size_t s : order_.segments) {
            if (!segmentNames_[s].empty()) continue;
            // The counter never goes back, so generated names differ from one another as well. If
            // the drawing already uses T2, the unnamed segments become T1, T3 and so on.
            do segmentNames_[s] = "T" + std::to_string(++next);
            while (usedSegmentNames.count(segmentNames_[s]) != 0);
        }
        next = 0;
        for (const std::size_t m : order_.manholes) {
            Manhole& manhole = manholes_[m];
            if (!manhole.givenName.empty()) {
                manhole.name = manhole.givenName;
                continue;
            }
            // The same scheme as for segments, checked against the names given by the lines and by
            // the point layer.
            do manhole.name = "PV" + std::to_string(++next);
            while (manholeOfName_.count(manhole.name) != 0);
        }
    }

    // The first text among the fields that reads as a number.
    void GroundFromFields() {
        // The first readable number wins and is not compared with later ones here. Text that is
        // not a number leaves the manhole open for another feature or a later source.
        const auto take = [&](std::size_t manhole, std::size_t feature, int column) {
            const std::string& text = FieldOfColumn(feature, column);
            if (manholes_[manhole].groundText.empty() && network_table::ParseDecimal(text, true)) {
                manholes_[manhole].groundText = ElevationFieldText(std::string(network_table::TrimBlanks(text)));
                ++groundFrom_[0];
            }
        };
        for (std::size_t f = 0; f < spans_.size(); ++f) {
            if (spans_[f].segments == 0) continue;
            take(spans_[f].firstManhole, f, fields_.cotaMontante);
            take(spans_[f].lastManhole, f, fields_.cotaJusante);
        }
    }

    // Returns a list of its own, in flow order, so callers can fill in groundText while they walk
    // it.
    std::vector<std::size_t> WithoutGround() const {
        std::vector<std::size_t> left;
        for (const std::size_t m : order_.manholes) {
            if (manholes_[m].groundText.empty()) left.push_back(m);
        }
        return left;
    }

    void ManholeError(std::size_t m, const std::string& why) {
        const Manhole& manhole = manholes_[m];
        Error(manhole.feature, kGeometry, CoordinateText(manhole.layerPoint, Geographic()),
              "PV " + manhole.name + " " + why);
    }

    // Tries the sources in a fixed order: line fields, point layer, terrain model, vertex Z. Each
    // one looks only at manholes still without ground, so an earlier source is never overwritten
    // and groundFrom_ counts a manhole once.
    void FindGround() {
        GroundFromFields();
        if (points_) {
            for (const std::size_t m : WithoutGround()) {
                const ManholePoint& point = points_->manholes[m];
                if (point.ground) {
                    manholes_[m].groundText = ElevationText(*point.ground);
                    ++groundFrom_[1];
                } else if (point.groundError) {
                    // Copied so that the note on its origin can be added. The manhole still goes
                    // on to the later sources, but the error already keeps Run from making the
                    // table.
                    network_table::InputError error = *point.groundError;
                    error.message += " (camada de PVs)";
                    reading_.errors.push_back(std::move(error));
                }
            }
        }
        if (!options_.terrainPath.empty()) {
            // The terrain's answers are matched by position in this list, not by manhole index, so
            // the list must stay as it is until they are read.
            const std::vector<std::size_t> left = WithoutGround();
            std::vector<MapPoint> points;
            for (const std::size_t m : left) points.push_back(manholes_[m].layerPoint);
            // The points go in the layer's own coordinates together with its system, not in the
            // measuring plane.
            const TerrainGround terrain = SampleTerrain(options_.terrainPath, plane_->LayerSystem(), points);
            if (!terrain.error.empty()) {
                reading_.errors.push_back({0, "", "", terrain.error});
                // A failure of the whole model is reported once, not again for each manhole.
                return;
            }
            for (std::size_t i = 0; i < left.size(); ++i) {
                if (terrain.ground[i]) {
                    manholes_[left[i]].groundText = ElevationText(*terrain.ground[i]);
                    ++groundFrom_[2];
                } else if (terrain.problems[i] == TerrainProblem::Outside) {
                    ManholeError(left[i], "fora do modelo do terreno");
                } else {
                    ManholeError(left[i], "numa célula sem dado do modelo do terreno");
                }
            }
        }
        // With a terrain model every manhole left has its ground or an error.
        if (!options_.terrainPath.empty()) return;
        for (const std::size_t m : WithoutGround()) {
            // hasZ speaks for the whole layer, so a manhole whose own z is 0 gets "0.000" once
            // some other vertex has an elevation.
            if (layer_.hasZ) {
                manholes_[m].groundText = ElevationText(manholes_[m].z);
                ++groundFrom_[3];
            } else {
                ManholeError(m, "sem cota do terreno (nem campo da camada, nem --pvs, nem --terreno, nem Z dos vértices)");
            }
        }
    }

    // True only for a stage that reads as exactly 0. A layer without a stage field, a blank and an
    // unreadable text all count as not existing.
    bool Existing(std::size_t feature) const {
        if (fields_.stage < 0) return false;
        const auto stage = network_table::ParseDecimal(Field(feature, fields_.stage), true);
        return stage && *stage == 0;
    }

    // The cells of one row and where each came from.
    void MakeRow(std::size_t s) {
        const Segment& segment = segments_[s];
        const std::size_t f = segment.feature;
        const std::size_t width = network_table::SegmentColumns().size();
        std::vector<std::string> cells(width);
        // Origins start as the geometry, so a cell that nothing sets is still attributed to the
        // drawn line if an error points at it.
        RowOrigin origin{Number(f), std::vector<std::string>(width, kGeometry)};
        const auto set = [&](int column, std::string text, std::string from) {
            // A column the table lacks is passed over, so the calls below need no test of their
            // own.
            if (column < 0) return;
            cells[static_cast<std::size_t>(column)] = std::move(text);
            origin.fields[static_cast<std::size_t>(column)] = std::move(from);
        };
        const auto fromField = [&](int column) { set(column, FieldOfColumn(f, column), FieldName(column)); };

        set(fields_.trecho, segmentNames_[s], FieldName(fields_.trecho));
        set(fields_.pvMontante, manholes_[segment.from].name, segment.firstOfFeature ? FieldName(fields_.pvMontante) : kGeometry);
        set(fields_.pvJusante, manholes_[segment.to].name, segment.lastOfFeature ? FieldName(fields_.pvJusante) : kGeometry);
        set(fields_.comprimento, LengthText(segment.length), kGeometry);
        // A ground field on the row where the drawing gives it, so that the
        // engine compares differing values; the manhole's ground elsewhere.
        const auto ground = [&](int column, std::size_t manhole, bool atFeatureEnd) {
            // Inner manholes of a feature always take the second branch, because the fields
            // describe only its two ends.
            if (atFeatureEnd && !network_table::TrimBlanks(FieldOfColumn(f, column)).empty()) {
                set(column, ElevationFieldText(FieldOfColumn(f, column)), FieldName(column));
            } else {
                set(column, manholes_[manhole].groundText, kGeometry);
            }
        };
        ground(fields_.cotaMontante, segment.from, segment.firstOfFeature);
        ground(fields_.cotaJusante, segment.to, segment.lastOfFeature);
        const bool existing = Existing(f);
        // Copies the remaining columns, repeating a field on all the segments of its feature. The
        // skipped columns are set elsewhere in the row. The measured length is not overwritten,
        // because MapFields never gives the length column a field.
        for (std::size_t c = 0; c < width; ++c) {
            const int column = static_cast<int>(c);
            if (fields_.column[c] < 0 || column == fields_.trecho || column == fields_.pvMontante ||
                column == fields_.pvJusante || column == fields_.cotaMontante || column == fields_.cotaJusante ||
                column == fields_.fundoMontante || column == fields_.fundoJusante) {
                continue;
            }
            // For a new pipe the cell stays blank, so that a result of another design is not read
            // as input.
            if (fields_.onlyWhereExisting[c] && !existing) continue;
            // A point inflow enters at the feature's first manhole.
            if ((column == fields_.vazaoInicial || column == fields_.vazaoFinal) && !segment.firstOfFeature) continue;
            fromField(column);
        }
        // A stage of 0 writes "sim", another number "não", and a blank leaves the cell empty. The
        // loop above cannot have filled this cell, since a stage is mapped only when no field
        // feeds it.
        if (fields_.stage >= 0) {
            const std::string stage(network_table::TrimBlanks(Field(f, fields_.stage)));
            const auto value = network_table::ParseDecimal(stage, true);
            if (!stage.empty() && !value) {
                Error(f, layer_.fieldNames[static_cast<std::size_t>(fields_.stage)], stage,
                      "a etapa deve ser um número (0 para trecho existente)");
            }
            set(fields_.existente, value ? (*value == 0 ? "sim" : "não") : "", layer_.fieldNames[static_cast<std::size_t>(fields_.stage)]);
        }
        Inverts(segment, existing, set);
        // The row and its origin are added together: CheckWithEngine uses origins_ to trace an
        // error in a row back to its feature.
        table_.records.push_back(std::move(cells));
        origins_.push_back(std::move(origin));
    }

    // An existing line of several segments: inverts at its ends from the
    // fields, between them along the line's length.
    template <class Set>
    void Inverts(const Segment& segment, bool existing, const Set& set) {
        const int up = fields_.fundoMontante, down = fields_.fundoJusante;
        // The bottom elevations are written only when both ends have a column in the table.
        if (up < 0 || down < 0) return;
        const bool onlyWhereExisting = fields_.onlyWhereExisting[static_cast<std::size_t>(up)];
        if (onlyWhereExisting && !existing) return;
        const std::size_t f = segment.feature;
        const auto given = [&](int column) { set(column, ElevationFieldText(FieldOfColumn(f, column)), FieldName(column)); };
        // The texts go through as given, without first testing that they are numbers, so the check
        // of the table sees what the field holds.
        if (spans_[f].segments == 1) {
            given(up);
            given(down);
            return;
        }
        const auto first = network_table::ParseDecimal(FieldOfColumn(f, up), true);
        const auto last = network_table::ParseDecimal(FieldOfColumn(f, down), true);
        const auto along = [&](double at) {
            // A straight line between the two ends. From 100.000 to 98.000 over 80 m, the point at
            // 50 m gets 100 - 2 * 50 / 80 = "98.750". If either end is not a number, the cell is
            // left blank.
            return first && last ? ElevationText(*first + (*last - *first) * at / spans_[f].length) : std::string();
        };
        if (segment.firstOfFeature) {
            given(up);
        } else {
            set(up, along(segment.alongStart), FieldName(up));
        }
        if (segment.lastOfFeature) {
            given(down);
        } else {
            set(down, along(segment.alongStart + segment.length), FieldName(down));
        }
    }

    // Rows and plan both follow the flow order. The plan keeps the layer's coordinates, which is
    // why the coordinate system goes with them, and uses the same manhole names as the rows.
    void MakeTable() {
        table_.header = network_table::SegmentColumns();
        for (const std::size_t s : order_.segments) MakeRow(s);
        reading_.plan.coordinateSystem = layer_.coordinateSystem;
        for (const std::size_t m : order_.manholes) {
            reading_.plan.manholes.push_back({manholes_[m].name, manholes_[m].layerPoint});
        }
    }

    // Compares a length field with the whole drawn feature, not with single segments. It only
    // warns; the table keeps the measured lengths.
    void CheckLengthFields() {
        if (fields_.length < 0) return;
        std::string listed;
        std::size_t count = 0;
        for (std::size_t f = 0; f < spans_.size(); ++f) {
            const auto given = network_table::ParseDecimal(Field(f, fields_.length), true);
            const double drawn = spans_[f].length;
            if (!given || spans_[f].segments == 0) continue;
            const double difference = std::fabs(*given - drawn);
            // Both limits must be passed. Against 100 m drawn, 100.8 is within 1 %; against 20 m,
            // 20.4 is within half a metre; against 50 m, 52 is listed.
            if (difference > 0.01 * drawn && difference > 0.5) {
                std::string names;
                for (std::size_t s = 0; s < segments_.size(); ++s) {
                    // A feature split into segments is listed by their names joined, as in
                    // "A-1+A-2".
                    if (segments_[s].feature == f) names += (names.empty() ? "" : "+") + segmentNames_[s];
                }
                listed += (count++ == 0 ? "" : "; ") + names + " (campo " + MetresText(*given) + " m, geometria " +
                          MetresText(drawn) + " m)";
            }
        }
        if (count > 0) {
            reading_.warnings.push_back(
                std::string(count == 1 ? "um trecho tem" : std::to_string(count) + " trechos têm") + " o campo " +
                layer_.fieldNames[static_cast<std::size_t>(fields_.length)] +
                " diferente do comprimento da geometria em mais de 1 % e 0,5 m; usado o da geometria: " + listed);
        }
    }

    void CheckWithEngine() {
        // The parameters come later, from the command or the window: only the
        // table is checked here.
        const network_table::CheckedInput input = network_table::CheckInput({{"populacao_inicial", "0"}}, table_, true);
        // Translated from table rows to features with origins_, so these errors can be sorted
        // together with those found while reading.
        for (const network_table::InputError& error : input.errors) reading_.errors.push_back(FeatureError(error, origins_));
        network_table::SortByRow(reading_.errors);
        // Moved last, after the check has read it; table_ is not used again. The table is handed
        // over even when there are errors.
        reading_.table = std::move(table_);
    }

    void Summarize() {
        std::size_t lines = 0;
        for (const DrawnFeature& feature : layer_.features) lines += feature.lines.size();
        std::string summary = "desenho: camada \"" + layer_.name + "\" (" + layer_.driver + "), " +
                              std::to_string(lines) + (lines == 1 ? " linha, " : " linhas, ") +
                              std::to_string(segments_.size()) + (segments_.size() == 1 ? " trecho, " : " trechos, ") +
                              std::to_string(manholes_.size()) + (manholes_.size() == 1 ? " PV" : " PVs") + "; " +
                              plane_->Description();
        static const char* const kSources[] = {"campos da camada", "camada de PVs", "modelo do terreno", "Z dos vértices"};
        std::string ground;
        // The order of kSources must match the indices used with groundFrom_; sources that gave
        // nothing are left out.
        for (int i = 0; i < 4; ++i) {
            if (groundFrom_[i] > 0) ground += (ground.empty() ? "" : ", ") + std::to_string(groundFrom_[i]) + " de " + kSources[i];
        }
        if (!ground.empty()) summary += "; cotas do terreno: " + ground;
        reading_.summary = summary;
        if (layer_.otherFeatures > 0) {
            reading_.warnings.push_back(std::to_string(layer_.otherFeatures) +
                                        " feições que não são linhas (pontos, textos, polígonos) foram ignoradas");
        }
    }

    const DrawnLayer& layer_;
    const DrawingOptions& options_;
    DrawingReading& reading_;
    const FieldMap fields_;
    // Optional because its centre is known only after the first pass of TakeVertices.
    std::optional<MeasuringPlane> plane_;
    std::vector<std::size_t> pointFeature_;
    std::vector<MapPoint> layerPoints_, planePoints_;
    std::vector<double> z_;
    std::vector<Manhole> manholes_;
    std::vector<Segment> segments_;
    std::vector<FeatureSpan> spans_;
    std::vector<LineEnd> lineEnds_;
    // Empty when no point layer was asked for or when it could not be read.
    std::optional<PointLayerReading> points_;
    // Holds the names the drawing gives, not the generated ones.
    std::unordered_map<std::string, std::size_t> manholeOfName_;
    // Empty until NameEverything; the steps that walk it must come after.
    FlowOrder order_;
    // By index in segments_, not in the order of the table's rows.
    std::vector<std::string> segmentNames_;
    std::size_t groundFrom_[4] = {0, 0, 0, 0};  // fields, point layer, terrain, Z
    network_table::Table table_;
    std::vector<RowOrigin> origins_;
};

}  // namespace

DrawingReading ReadDrawing(const std::string& path, const DrawingOptions& options) {
    // GDAL's complaints reach the user inside the reading's own messages.
    const GdalErrors quiet;
    DrawingReading reading;
    const DrawnLayerReading drawn = ReadDrawnLines(path, options.layer);
    if (!drawn.layer) {
        // Row 0 with no field name marks an error of the whole drawing, which DrawingErrorText
        // shows as the bare message.
        reading.errors.push_back({0, "", "", drawn.error});
        return reading;
    }
    // The Reader lives only for this call, while the layer and options it refers to last until the
    // function returns.
    Reader(*drawn.layer, options, reading).Run();
    return reading;
}

}  // namespace esgotos::network_gis
