// The drawing reader's own part (features into segments and manholes) on
// GeoJSON text put into GDAL's in-memory files. Most inputs build a layer
// from the bytes, so that the mapping's paths are reached at once: lines
// between points of a small grid that mostly drain into earlier ones (a
// tree), now and then with empty geometries, one vertex, repeated vertices,
// vertices within the tolerance, NaN, infinite or huge coordinates, a vertex
// on the middle of another line, 3D and measured positions, non-line
// geometries, and fields of every JSON type or none, under the engine's or
// QEsg's names, in metres, feet or degrees. An input starting with "{" is
// read as the GeoJSON text itself (so the text seeds mutate as text).
//
// Whatever the input, the reader returns (no crash, no hang) and every error
// reads as a text. A reading without errors gives a table the engine reads
// without errors and designs without topology errors (no cycle, no two
// segments leaving one manhole, no repeated name, one ground per manhole);
// every segment is at least the tolerance long (closer vertices are one
// manhole); the plan names exactly the manholes of the table, once each, at
// vertices of the drawing. In metres with no tolerance the lengths, each to
// the centimetre, add up to the drawn lines' own.
#include <cpl_vsi.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fuzz_support.h"
#include "network/network.h"
#include "network_gis/drawing_reader.h"
#include "network_table/input_error.h"
#include "network_table/network_design.h"
#include "network_table/segments_reading.h"
#include "network_table/topology_errors.h"

using namespace esgotos;
using namespace esgotos::network_gis;

namespace {

using fuzz::Bytes;

std::string Number(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// Where the grid lies, in the layer's units.
struct Placement {
    const char* crs;      // GeoJSON "crs" name; nullptr: none (GeoJSON's WGS 84)
    double x0, y0, step;  // the grid's origin and spacing (about 10 m)
    double metresPerUnit; // 0 for degrees
};

constexpr Placement kPlacements[] = {
    {nullptr, -46.63, -23.55, 0.0001, 0},
    {"urn:ogc:def:crs:EPSG::31983", 330000, 7390000, 10, 1},
    {"urn:ogc:def:crs:EPSG::4674", -43.2, -22.9, 0.0001, 0},
    {"urn:ogc:def:crs:EPSG::2263", 1000000, 200000, 30, 1200.0 / 3937},
};

constexpr double kTolerances[] = {0.05, 0, 0.5, 3};

constexpr int kGrid = 8;

struct GridPoint {
    int x = 0, y = 0;
    bool operator<(const GridPoint& o) const { return std::pair(x, y) < std::pair(o.x, o.y); }
    bool operator==(const GridPoint& o) const { return x == o.x && y == o.y; }
};

double Ground(GridPoint p) { return 100 + 0.25 * ((p.x * 3 + p.y * 5) % 11); }
std::string ManholeName(GridPoint p) { return "PV" + std::to_string(p.x) + "-" + std::to_string(p.y); }

// A field: its name under the engine's columns or QEsg's, and the column
// whose meaning its good values take.
enum class Meaning { Trecho, PvUp, PvDown, GroundUp, GroundDown, Length, InflowStart, InflowEnd, Diameter, Cover,
                     Existing, InvertUp, InvertDown, Other };

struct FieldName {
    const char* engine;
    const char* spaced;
    const char* qesg;
    Meaning meaning;
};

constexpr FieldName kFields[] = {
    {"trecho", "Trecho", "DC_ID", Meaning::Trecho},
    {"pv_montante", "PV Montante", "PVM", Meaning::PvUp},
    {"pv_jusante", "Pv Jusante ", "PVJ", Meaning::PvDown},
    {"cota_montante", "Cóta Montante", "CTM", Meaning::GroundUp},
    {"cota_jusante", "COTA JUSANTE", "CTJ", Meaning::GroundDown},
    {"comprimento", "Comprimento", "LENGTH", Meaning::Length},
    {"vazao_concentrada_inicial", "Vazão Concentrada Inicial", "Q_CONC_INI", Meaning::InflowStart},
    {"vazao_concentrada_final", "Vazao concentrada final", "Q_CONC_FIM", Meaning::InflowEnd},
    {"diametro", "Diâmetro", "DIAMETER", Meaning::Diameter},
    {"recobrimento_minimo", "Recobrimento Mínimo", "REC_MIN", Meaning::Cover},
    {"existente", "Existente", "ETAPA", Meaning::Existing},
    {"cota_fundo_montante", "Cota Fundo Montante", "CCM", Meaning::InvertUp},
    {"cota_fundo_jusante", "Cota fundo jusante", "CCJ", Meaning::InvertDown},
    {"obs", "Observação", "ID", Meaning::Other},
};
constexpr std::size_t kFieldCount = sizeof kFields / sizeof kFields[0];

struct Position {
    double x = 0, y = 0;
    GridPoint grid;  // the grid point it stands for (ground, names)
};

class LayerBuilder {
public:
    explicit LayerBuilder(Bytes& in) : in_(in) {}

    std::string Build() {
        placement_ = kPlacements[in_.Next() % 4];
        tolerance = kTolerances[in_.Next() % 4];
        const std::uint8_t naming = in_.Next();
        // Ground fields are there more often than not: without them (or Z)
        // the reading stops early.
        const std::uint16_t mask = static_cast<std::uint16_t>(in_.Next() | (in_.Next() << 8)) | (naming & 4 ? 0 : 0x1f);
        for (std::size_t f = 0; f < kFieldCount; ++f) {
            if (!(mask & (1u << f))) continue;
            const FieldName& field = kFields[f];
            const bool qesg = naming % 4 == 1;
            fields_.push_back({qesg ? field.qesg : naming % 4 == 2 ? field.spaced : field.engine, field.meaning, qesg});
            // Both names at once: the engine's win.
            if (naming % 4 == 3 && f % 2 == 0) fields_.push_back({field.qesg, field.meaning, true});
        }
        dimensions_ = in_.Next() % 5;  // 2, 3 with Z, 3 with Z = 0, 4 (Z and M), mixed
        metres = placement_.metresPerUnit == 1;

        std::string text = "{\"type\":\"FeatureCollection\",";
        if (in_.Next() % 8 == 0) text += "\"name\":\"rede\",";
        if (placement_.crs) {
            text += std::string("\"crs\":{\"type\":\"name\",\"properties\":{\"name\":\"") + placement_.crs + "\"}},";
        }
        text += "\"features\":[";
        const int features = 1 + in_.Next() % 12;
        for (int f = 0; f < features; ++f) {
            if (f > 0) text += ",";
            text += Feature(f);
        }
        return text + "]}";
    }

    double tolerance = 0;
    bool metres = false;
    double drawnLength = 0;                          // m, when metres and no tolerance
    std::set<std::pair<double, double>> vertices;    // every finite vertex drawn

private:
    Position At(GridPoint p) const {
        return {placement_.x0 + placement_.step * p.x, placement_.y0 + placement_.step * p.y, p};
    }

    GridPoint Fresh() {
        int cell = in_.Next() % (kGrid * kGrid);
        for (int tries = 0; tries < kGrid * kGrid; ++tries, cell = (cell + 1) % (kGrid * kGrid)) {
            const GridPoint p{cell % kGrid, cell / kGrid};
            if (!used_.count(p)) return p;
        }
        return {cell % kGrid, cell / kGrid};
    }
    GridPoint Existing() {
        if (manholes_.empty()) return Fresh();
        return manholes_[in_.Next() % manholes_.size()];
    }

    // One vertex, now and then a hostile one.
    Position Vertex(Position p, const std::vector<Position>& line) {
        if (in_.Next() % 32 != 0) return p;
        const std::uint8_t special = in_.Next();
        const double unit = placement_.metresPerUnit > 0 ? 1 / placement_.metresPerUnit : 1 / 111000.0;
        switch (special % 12) {
            case 0: p.x = NAN; break;
            case 1: p.y = INFINITY; break;
            case 2: p.x = -1e308; break;
            case 3: p.x = 1e15, p.y = -1e15; break;
            case 4: p.y = 1e-310; break;
            case 5: if (!line.empty()) p = line.back(); break;  // repeated
            case 6: p.x += 0.4 * tolerance * unit; break;        // one manhole with p
            case 7: p.y -= 0.45 * tolerance * unit, p.x += 0.45 * tolerance * unit; break;
            case 8:
            case 9:
                // On the middle (or a third) of a line drawn before.
                if (!pieces_.empty()) {
                    const auto& [a, b] = pieces_[in_.Next() % pieces_.size()];
                    const double t = special % 12 == 8 ? 0.5 : 1.0 / 3;
                    p = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.grid};
                }
                break;
            case 10: p.x = 1e9 * (special / 12 % 2 ? 1 : -1); break;
            default: p.x += 1.5 * tolerance * unit; break;       // just beyond the tolerance
        }
        return p;
    }

    std::string Coordinates(const std::vector<Position>& line, bool mixed) {
        std::string text = "[";
        for (std::size_t v = 0; v < line.size(); ++v) {
            const Position& p = line[v];
            if (v > 0) text += ",";
            text += "[" + Number(p.x) + "," + Number(p.y);
            const int dims = mixed ? (v % 2 ? 3 : 2) : dimensions_ == 0 ? 2 : dimensions_ == 3 ? 4 : 3;
            if (dims >= 3) text += "," + Number(dimensions_ == 2 ? 0.0 : Ground(p.grid));
            if (dims == 4) text += "," + Number(in_.Next());
            text += "]";
            if (std::isfinite(p.x) && std::isfinite(p.y)) vertices.insert({p.x, p.y});
        }
        for (std::size_t v = 1; v < line.size(); ++v) {
            const double dx = line[v].x - line[v - 1].x, dy = line[v].y - line[v - 1].y;
            drawnLength += std::hypot(dx, dy);
            pieces_.push_back({line[v - 1], line[v]});
        }
        return text + "]";
    }

    // A line of grid points: from a fresh point (now and then one already
    // drawn), through fresh points, into one already drawn (now and then a
    // new outfall).
    std::vector<Position> Line() {
        const std::uint8_t shape = in_.Next();
        int count = shape % 8 == 0 ? 3 : shape % 8 == 1 ? 4 : 2;
        if (shape / 8 % 32 == 0) count = 1;
        std::vector<GridPoint> grid;
        grid.push_back(in_.Next() % 8 == 0 ? Existing() : Fresh());
        used_.insert(grid.back());
        for (int v = 1; v + 1 < count; ++v) {
            grid.push_back(Fresh());
            used_.insert(grid.back());
        }
        if (count >= 2) {
            grid.push_back(manholes_.empty() || in_.Next() % 8 == 0 ? Fresh() : Existing());
            used_.insert(grid.back());
        }
        for (const GridPoint& p : grid) {
            if (std::find(manholes_.begin(), manholes_.end(), p) == manholes_.end()) manholes_.push_back(p);
        }
        std::vector<Position> line;
        for (const GridPoint& p : grid) line.push_back(Vertex(At(p), line));
        if (in_.Next() % 16 == 0) std::reverse(line.begin(), line.end());
        return line;
    }

    std::string Geometry() {
        const std::uint8_t kind = in_.Next() % 24;
        const bool mixed = dimensions_ == 4;
        switch (kind) {
            case 0: return "null";
            case 1: return "{\"type\":\"Point\",\"coordinates\":[" + Number(At(Fresh()).x) + "," + Number(At(Fresh()).y) + "]}";
            case 2: return "{\"type\":\"LineString\",\"coordinates\":[]}";
            case 3: return "{\"type\":\"MultiLineString\",\"coordinates\":[]}";
            case 4: {
                std::vector<Position> first = Line();
                std::vector<Position> second = Line();
                first_ = first.empty() ? Position{} : first.front();
                last_ = second.empty() ? Position{} : second.back();
                return "{\"type\":\"MultiLineString\",\"coordinates\":[" + Coordinates(first, mixed) + "," +
                       Coordinates(second, mixed) + "]}";
            }
            case 5: {
                std::vector<Position> line = Line();
                first_ = line.front(), last_ = line.back();
                return "{\"type\":\"GeometryCollection\",\"geometries\":[{\"type\":\"LineString\",\"coordinates\":" +
                       Coordinates(line, mixed) + "}]}";
            }
            case 6: {
                const Position a = At(Fresh()), b = At(Fresh());
                return "{\"type\":\"Polygon\",\"coordinates\":[[[" + Number(a.x) + "," + Number(a.y) + "],[" +
                       Number(b.x) + "," + Number(a.y) + "],[" + Number(b.x) + "," + Number(b.y) + "],[" +
                       Number(a.x) + "," + Number(a.y) + "]]]}";
            }
            default: {
                std::vector<Position> line = Line();
                first_ = line.front(), last_ = line.back();
                return "{\"type\":\"LineString\",\"coordinates\":" + Coordinates(line, mixed) + "}";
            }
        }
    }

    // The value a careful engineer would give the field.
    std::string GoodValue(Meaning meaning, bool qesg, int feature) {
        const double length = std::hypot(last_.x - first_.x, last_.y - first_.y) * std::max(placement_.metresPerUnit, 1.0);
        switch (meaning) {
            case Meaning::Trecho: return "\"T" + std::to_string(feature + 1) + "\"";
            case Meaning::PvUp: return "\"" + ManholeName(first_.grid) + "\"";
            case Meaning::PvDown: return "\"" + ManholeName(last_.grid) + "\"";
            case Meaning::GroundUp: return Number(Ground(first_.grid));
            case Meaning::GroundDown: return "\"" + Number(Ground(last_.grid)) + "\"";
            case Meaning::Length: return Number(length);
            case Meaning::InflowStart: return "1.5";
            case Meaning::InflowEnd: return "\"2,5\"";
            case Meaning::Diameter: return "200";
            case Meaning::Cover: return "\"1.2\"";
            case Meaning::Existing: {
                // QEsg's ETAPA is 0 for an existing pipe.
                const bool existing = in_.Next() % 8 == 0;
                return qesg ? (existing ? "0" : "1") : existing ? "\"sim\"" : "\"não\"";
            }
            case Meaning::InvertUp: return Number(Ground(first_.grid) - 1.5);
            case Meaning::InvertDown: return Number(Ground(last_.grid) - 1.7);
            case Meaning::Other: return "\"rua A\"";
        }
        return "null";
    }

    std::string Value(Meaning meaning, bool qesg, int feature) {
        const std::uint8_t kind = in_.Next();
        if (kind % 4 != 0) return GoodValue(meaning, qesg, feature);
        switch (kind / 4 % 16) {
            case 0: return "null";
            case 1: return "true";
            case 2: return "-7";
            case 3: return "1e308";
            case 4: return "\"\"";
            case 5: return "\"   \"";
            case 6: return "\"x,y\\\"\\u0000z\"";
            case 7: return "[1,\"a\"]";
            case 8: return "{\"a\":1}";
            case 9: return "\"2024-05-06\"";
            case 10: return "\"12:30:00\"";
            case 11: return "\"PV1\"";
            case 12: return "\"T1\"";
            case 13: return "0.0001";
            case 14: return "\"100,5\"";
            default: return "\"ÿ\\ud800€\"";
        }
    }

    std::string Feature(int feature) {
        std::string text = "{\"type\":\"Feature\",";
        if (in_.Next() % 8 == 0) text += "\"id\":" + std::to_string(in_.Next() % 4) + ",";
        text += "\"geometry\":" + Geometry() + ",\"properties\":";
        if (in_.Next() % 16 == 0) return text + "null}";
        text += "{";
        bool first = true;
        for (const Field& field : fields_) {
            if (in_.Next() % 32 == 0) continue;  // absent from this feature
            text += std::string(first ? "" : ",") + "\"" + field.name + "\":" + Value(field.meaning, field.qesg, feature);
            first = false;
        }
        return text + "}}";
    }

    Bytes& in_;
    Placement placement_{};
    int dimensions_ = 0;
    struct Field {
        const char* name;
        Meaning meaning;
        bool qesg;
    };
    std::vector<Field> fields_;
    std::set<GridPoint> used_;
    std::vector<GridPoint> manholes_;
    std::vector<std::pair<Position, Position>> pieces_;
    Position first_, last_;
};

std::string Cells(const std::vector<std::string>& row) {
    std::string text;
    for (const std::string& cell : row) text += "[" + cell + "]";
    return text;
}

void CheckReading(const DrawingReading& reading, const LayerBuilder* built, double tolerance) {
    for (const network_table::InputError& error : reading.errors) {
        if (DrawingErrorText(error).empty() || error.message.empty()) fuzz::Fail("error without a text", error.column);
    }
    if (!reading.errors.empty()) return;
    const network_table::Table& table = reading.table;
    if (table.header != network_table::SegmentColumns()) fuzz::Fail("table header", "");
    if (table.records.empty()) fuzz::Fail("clean reading without segments", reading.summary);
    for (const auto& row : table.records) {
        if (row.size() != table.header.size()) fuzz::Fail("row width", Cells(row));
    }
    const network_table::SegmentsReading segments = network_table::ReadSegments(table, true);
    if (!segments.errors.empty()) fuzz::Fail("clean reading, table with errors", network_table::ErrorText(segments.errors[0]));
    const std::vector<network_table::InputError> topology = network_table::CheckTopology(segments.segments);
    if (!topology.empty()) fuzz::Fail("clean reading, topology error", network_table::ErrorText(topology[0]));
    network::Parameters parameters;
    parameters.populacaoInicial = parameters.populacaoFinal = 1000;
    const network_table::DesignOutcome outcome = network_table::DesignNetwork(parameters, segments.segments);
    if (!outcome.errors.empty()) fuzz::Fail("clean reading, design refused", network_table::ErrorText(outcome.errors[0]));
    if (!outcome.design) fuzz::Fail("clean reading not designed", reading.summary);

    std::set<std::string> named;
    double total = 0;
    for (const network::SegmentInput& s : segments.segments) {
        // Vertices closer than the tolerance are one manhole, so a segment
        // joins two that are at least that far apart.
        if (!(s.comprimento > 0) || !std::isfinite(s.comprimento) || s.comprimento < tolerance * (1 - 1e-9)) {
            fuzz::Fail("segment length", s.trecho + " " + std::to_string(s.comprimento));
        }
        if (s.pvMontante == s.pvJusante) fuzz::Fail("segment from a manhole to itself", s.trecho);
        named.insert(s.pvMontante);
        named.insert(s.pvJusante);
        total += s.comprimento;
    }
    std::set<std::string> planned;
    for (const ManholePlace& m : reading.plan.manholes) {
        if (!planned.insert(m.name).second) fuzz::Fail("manhole twice in the plan", m.name);
        if (!std::isfinite(m.at.x) || !std::isfinite(m.at.y)) fuzz::Fail("manhole off the map", m.name);
        if (built && !built->vertices.count({m.at.x, m.at.y})) fuzz::Fail("manhole not at a drawn vertex", m.name);
    }
    if (planned != named) fuzz::Fail("plan and table name different manholes", reading.summary);
    // Each length is written to the centimetre: off by half a centimetre at most.
    const double rounding = 0.005 * (1 + 1e-9) * static_cast<double>(segments.segments.size());
    if (built && built->metres && tolerance == 0 &&
        std::abs(total - built->drawnLength) > rounding + 1e-9 * std::max(1.0, built->drawnLength)) {
        fuzz::Fail("lengths do not add up to the drawing", std::to_string(total) + " vs " + std::to_string(built->drawnLength));
    }
}

void ReadText(const std::string& text, const LayerBuilder* built, double tolerance, bool named) {
    static const char* const kPath = "/vsimem/fuzz_drawing/rede.geojson";
    VSILFILE* file = VSIFileFromMemBuffer(kPath, reinterpret_cast<GByte*>(const_cast<char*>(text.data())),
                                          static_cast<vsi_l_offset>(text.size()), FALSE);
    if (!file) fuzz::Fail("in-memory file", kPath);
    VSIFCloseL(file);
    DrawingOptions options;
    options.tolerance = tolerance;
    if (named) options.layer = "rede";
    const DrawingReading reading = ReadDrawing(kPath, options);
    VSIUnlink(kPath);
    CheckReading(reading, built, tolerance);
}

}  // namespace

// GDAL has no frame pointers: ASan's fast unwinder reads past them, and the
// stack it records for each allocation, different every time, fills its
// stack store. Without allocation stacks (a report still shows where the
// fault is) this runs about twice as fast in half the memory.
extern "C" const char* __asan_default_options() { return "malloc_context_size=0"; }

// GDAL's drivers and PROJ's database load on the first reading, in about a
// second: done here, outside the time limit of each input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ReadText("{\"type\":\"FeatureCollection\",\"features\":[{\"type\":\"Feature\",\"properties\":{},"
             "\"geometry\":{\"type\":\"LineString\",\"coordinates\":[[-46.63,-23.55,100],[-46.63,-23.5501,99]]}}]}",
             nullptr, 0.05, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    if (data[0] == '{') {
        ReadText(std::string(reinterpret_cast<const char*>(data), size), nullptr, 0.05, false);
        return 0;
    }
    Bytes in(data + 1, size - 1);
    LayerBuilder builder(in);
    const std::string text = builder.Build();
    ReadText(text, &builder, builder.tolerance, data[0] % 8 == 6);
    return 0;
}
