// A drawn network of 10 000 segments with a terrain model, the way an
// engineer brings one: reading it (one feature per segment in a GeoPackage,
// ground from a GeoTIFF), designing it and writing the design's GeoPackage.
// Target: the three together under 2 s. Built with the project, run by hand:
// build/bench/gis_bench
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>

#include <gdal_priv.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>

#include "network/network.h"
#include "network_gis/design_export.h"
#include "network_gis/drawing_reader.h"
#include "network_gis/gdal_handles.h"
#include "network_table/network_design.h"
#include "network_table/segments_reading.h"

namespace esgotos::network_gis {
namespace {

// Builds a synthetic drawing and terrain in a temporary folder, then times reading them, designing
// the network, writing the result, and all three in a row. The files are made once per process, on
// the first call of BenchFiles, which the benchmarks reach before their timed loops. Data passes
// from Read to Design to Write, and the single-stage benchmarks prepare the earlier stages
// untimed. A failure in a stage becomes an exception, so it cannot pass for a fast result.
constexpr int kBranches = 100;          // rows flowing west into the trunk
constexpr int kBranchSegments = 99;     // 100 × 99 + a trunk of 100 = 10 000
constexpr double kSpacing = 50;         // m between manholes
constexpr double kEast = 300000, kNorth = 7400000;

// Falling to the west and to the south, as the network drains.
double Ground(double x, double y) { return 100 + 0.004 * (x - kEast) + 0.003 * (y - kNorth); }

// Keeps coordinates as easting then northing, the order used by the line points and the raster
// transform below.
std::unique_ptr<OGRSpatialReference> Utm23S() {
    auto system = std::make_unique<OGRSpatialReference>();
    system->importFromEPSG(31983);
    system->SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    return system;
}

void WriteNetwork(const std::filesystem::path& path) {
    RegisterGdalDrivers();
    // The zero sizes, zero bands and GDT_Unknown ask for a dataset without a raster, as a vector
    // GeoPackage needs.
    const DatasetHandle dataset(
        GetGDALDriverManager()->GetDriverByName("GPKG")->Create(path.c_str(), 0, 0, 0, GDT_Unknown, nullptr));
    if (!dataset) throw std::runtime_error("cannot write " + path.string());
    const auto system = Utm23S();
    OGRLayer* layer = dataset->CreateLayer("rede", system.get(), wkbLineString, nullptr);
    // One transaction around all the inserts; otherwise SQLite, which underlies a GeoPackage,
    // would commit line by line and make the setup far slower.
    dataset->StartTransaction();
    // Takes offsets in metres from the south-west corner. The first point is the upstream end, so
    // each line is drawn in the direction of flow.
    const auto add = [&](double x0, double y0, double x1, double y1) {
        OGRFeature feature(layer->GetLayerDefn());
        OGRLineString line;
        line.addPoint(kEast + x0, kNorth + y0);
        line.addPoint(kEast + x1, kNorth + y1);
        feature.SetGeometry(&line);
        if (layer->CreateFeature(&feature) != OGRERR_NONE) throw std::runtime_error("cannot write a line");
    };
    // Each row starts at x = 4950 and ends at x = 0 on the trunk, falling 0.004 × 50 = 0.2 m per
    // segment. Offsets are whole multiples of 50, so neighbouring end points coincide exactly.
    for (int row = 0; row < kBranches; ++row) {
        const double y = (row + 1) * kSpacing;
        for (int i = kBranchSegments; i >= 1; --i) add(i * kSpacing, y, (i - 1) * kSpacing, y);
    }
    // The trunk runs from y = 5000 down to the outfall at y = 0, and has a manhole at each height
    // where a row arrives.
    for (int row = kBranches; row >= 1; --row) add(0, row * kSpacing, 0, (row - 1) * kSpacing);
    dataset->CommitTransaction();
}

// 5 m cells over the whole network.
void WriteTerrain(const std::filesystem::path& path) {
    const double cell = 5;
    // 101 × 50 / 5 = 1010 columns and 102 × 50 / 5 = 1020 rows, which leaves 50 m of ground beyond
    // the network on all four sides.
    const int width = static_cast<int>((kBranchSegments + 2) * kSpacing / cell);
    const int height = static_cast<int>((kBranches + 2) * kSpacing / cell);
    RegisterGdalDrivers();
    const DatasetHandle dataset(GetGDALDriverManager()->GetDriverByName("GTiff")->Create(
        path.c_str(), width, height, 1, GDT_Float32, nullptr));
    if (!dataset) throw std::runtime_error("cannot write " + path.string());
    const double top = kNorth + (kBranches + 1) * kSpacing;
    // The origin is the outer corner of the north-west cell. The negative cell height makes rows
    // advance southwards, so row 0 is the northernmost.
    double transform[6] = {kEast - kSpacing, cell, 0, top, 0, -cell};
    dataset->SetGeoTransform(transform);
    dataset->SetSpatialRef(Utm23S().get());
    // Row after row from the north, the layout RasterIO expects with its default spacings; about a
    // million floats, or 4 MB.
    std::vector<float> cells(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            // Sampled at the cell's centre, hence the 0.5. Cell (0, 0) lies at x = -47.5 and y =
            // 5047.5 from the origin, giving 100 - 0.19 + 15.1425 = 114.9525 m.
            cells[static_cast<std::size_t>(r) * static_cast<std::size_t>(width) + static_cast<std::size_t>(c)] =
                static_cast<float>(Ground(transform[0] + (c + 0.5) * cell, top - (r + 0.5) * cell));
        }
    }
    if (dataset->GetRasterBand(1)->RasterIO(GF_Write, 0, 0, width, height, cells.data(), width, height, GDT_Float32,
                                            0, 0, nullptr) != CE_None) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

// Members are initialised in declaration order, so folder must stay first: the other paths are
// built from it. The constructor deletes whatever an earlier run left there, and the new files
// remain after the program ends.
struct Files {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "esgotos_gis_bench";
    std::filesystem::path network = folder / "rede.gpkg";
    std::filesystem::path terrain = folder / "mdt.tif";
    std::filesystem::path output = folder / "projeto.gpkg";
    Files() {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        WriteNetwork(network);
        WriteTerrain(terrain);
    }
};

// The static is built on the first call and shared afterwards. If building throws, the next call
// tries again.
const Files& BenchFiles() {
    static const Files files;
    return files;
}

// Reports the first error and drops the rest, since one is enough to stop the benchmark.
DrawingReading Read() {
    DrawingOptions options;
    options.terrainPath = BenchFiles().terrain;
    DrawingReading reading = ReadDrawing(BenchFiles().network, options);
    if (!reading.errors.empty()) throw std::runtime_error(DrawingErrorText(reading.errors.front()));
    return reading;
}

// About 15 people per segment at the start and 20 at the end; the other parameters keep their
// defaults.
network::Parameters Parameters() {
    network::Parameters parameters;
    parameters.populacaoInicial = 150000;
    parameters.populacaoFinal = 200000;
    return parameters;
}

// Keeps the inputs beside their design, because the writer needs both.
struct Designed {
    std::vector<network::SegmentInput> inputs;
    network::NetworkDesign design;
};

Designed Design(const DrawingReading& reading) {
    network_table::SegmentsReading segments = network_table::ReadSegments(reading.table, true);
    network_table::DesignOutcome outcome = network_table::DesignNetwork(Parameters(), segments.segments);
    if (!outcome.design) throw std::runtime_error("the network did not design");
    // The inputs are moved out only here, after the design has been computed from them.
    return {std::move(segments.segments), std::move(*outcome.design)};
}

// A returned value means failure and holds the message. Passes share one output path, so later
// ones meet the file left by the one before.
void Write(const DrawingReading& reading, const Designed& designed) {
    const network::Parameters parameters = Parameters();
    if (const auto error = WriteGeoPackage(BenchFiles().output,
                                           {parameters, designed.inputs, designed.design, reading.plan, ','})) {
        throw std::runtime_error(*error);
    }
}

void ReadDrawingWithTerrain(benchmark::State& state) {
    // Called for its effect: the files are created here rather than inside the first timed pass.
    BenchFiles();
    for (auto _ : state) benchmark::DoNotOptimize(Read());
    // One more read, outside the timing, to report how many records the table holds.
    state.counters["segments"] = static_cast<double>(Read().table.records.size());
}

void DesignDrawnNetwork(benchmark::State& state) {
    const DrawingReading reading = Read();
    for (auto _ : state) benchmark::DoNotOptimize(Design(reading));
}

void WriteDesignGeoPackage(benchmark::State& state) {
    const DrawingReading reading = Read();
    const Designed designed = Design(reading);
    for (auto _ : state) Write(reading, designed);
}

// The target: under 2 s.
void ReadDesignWrite(benchmark::State& state) {
    BenchFiles();
    for (auto _ : state) {
        const DrawingReading reading = Read();
        Write(reading, Design(reading));
    }
}

// Wall-clock time is what the target is about: it includes waiting for the disk, which processor
// time would leave out.
BENCHMARK(ReadDrawingWithTerrain)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DesignDrawnNetwork)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(WriteDesignGeoPackage)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ReadDesignWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace esgotos::network_gis

BENCHMARK_MAIN();
