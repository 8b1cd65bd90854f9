// The network window with a 10 000-segment network: open the project file,
// design it and show the table with its results and the profile. Target:
// well under a second for the whole.
// The project file of 50 000 segments with their manholes' coordinates:
// saved and opened in under 0.3 s each; beside them, the same through Qt's
// JSON classes (the reference the file is tested against).
// Run by hand: build/bench/esgotos_network_window_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLocale>
#include <QTableView>
#include <QTemporaryDir>

#include <random>
#include <string>

#include "network_project/project_file.h"
#include "network_project/project_json.h"
#include "network_window/shell/network_window.h"

namespace {

// Generates a random but repeatable network project, saves or serialises it, and times the window
// and the project file on it. Numbers go into the rows as text with a decimal comma, so 12.5 with
// two decimals becomes "12,50". GeneratedNetwork makes the rows, and DrawnNetwork adds a position
// for each manhole. Projects are prepared before the timed loops, and main creates the
// QApplication before the benchmarks run, because widgets cannot exist without one.
std::string Decimal(double value, int decimals) {
    std::string text = QString::number(value, 'f', decimals).toStdString();
    for (char& ch : text) {
        if (ch == '.') ch = ',';
    }
    return text;
}

// Trees of long branches, each new manhole upstream of a recent one, ground
// rising upstream with an uphill stretch now and then. Deterministic.
esgotos::network_project::Project GeneratedNetwork(int segments) {
    esgotos::network_project::Project project;
    project.parameters["populacao_inicial"] = "60000";
    project.parameters["populacao_final"] = "90000";
    // The fixed seed repeats the same network from run to run, which keeps timings comparable. The
    // distributions may give other values under another standard library.
    std::mt19937 random(12345);
    std::uniform_real_distribution<double> rise(-0.3, 1.2), length(30, 100);
    // Mean 1 / 0.2 = 5, so a new manhole usually joins one of the latest few.
    std::exponential_distribution<double> back(0.2);
    // Indexed by manhole number: PV0, the outfall, stands at 100 m.
    std::vector<double> ground{100.0};
    for (int i = 1; i <= segments; ++i) {
        // Steps back from the newest manhole by the draw cut to a whole number. With 11 manholes
        // the newest is PV10: a draw of 3.7 gives PV7, and one of 14 is held at PV0. The parent is
        // always an earlier manhole, so no loop can form.
        const int parent = std::max(0, static_cast<int>(ground.size()) - 1 - static_cast<int>(back(random)));
        ground.push_back(ground[static_cast<std::size_t>(parent)] + rise(random));
        // Flow goes from the new manhole to its parent, so the new one's ground level comes before
        // the parent's.
        project.rows.push_back({"T" + std::to_string(i), "PV" + std::to_string(i), "PV" + std::to_string(parent),
                                Decimal(length(random), 2), Decimal(ground.back(), 3),
                                Decimal(ground[static_cast<std::size_t>(parent)], 3), "", "", "", ""});
    }
    return project;
}

void BM_OpenDesignShow10000(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rede.esgrede"));
    // SaveProjectFile returns an error text, and an empty one means success.
    if (!esgotos::network_project::SaveProjectFile(path, GeneratedNetwork(10000)).isEmpty()) {
        state.SkipWithError("could not write the project");
        return;
    }
    for (auto _ : state) {
        // A new window for each pass, so building and destroying it are part of the measured time.
        esgotos::network_window::NetworkWindow window;
        window.resize(1280, 820);
        // Design runs only if the file opened, as it works on the loaded rows.
        if (!window.OpenFile(path) || !window.Design()) {
            state.SkipWithError("the generated network did not design");
            return;
        }
        window.show();
        // Selecting a middle row and then scrolling to the end makes the table handle rows far
        // from the first screen.
        window.table()->setCurrentIndex(window.model()->index(5000, 0));
        window.table()->scrollToBottom();
        // Delivers the events queued by showing and scrolling, which would otherwise wait for an
        // event loop that never runs here.
        QApplication::processEvents();
        // Renders the whole window into a pixmap, so painting is timed even with no screen.
        benchmark::DoNotOptimize(window.grab());
    }
}
BENCHMARK(BM_OpenDesignShow10000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

esgotos::network_project::Project DrawnNetwork(int segments) {
    esgotos::network_project::Project project = GeneratedNetwork(segments);
    // Inclusive bound: n segments join n + 1 manholes, PV0 to PVn. They stand on a straight line,
    // PV2 at 330074.5 and 7389977.75, without regard to the segment lengths.
    for (int m = 0; m <= segments; ++m) {
        project.plan.manholes.push_back({"PV" + std::to_string(m), {330000.0 + 37.25 * m, 7390000.0 - 11.125 * m}});
    }
    project.plan.coordinateSystem = "EPSG:31983";
    return project;
}

void BM_SaveProject50000(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rede.esgrede"));
    // Built once outside the loop, so only saving is timed; each pass writes to the same path.
    const esgotos::network_project::Project project = DrawnNetwork(50000);
    for (auto _ : state) {
        if (!esgotos::network_project::SaveProjectFile(path, project).isEmpty()) state.SkipWithError("not saved");
    }
}
BENCHMARK(BM_SaveProject50000)->Unit(benchmark::kMillisecond);

void BM_OpenProject50000(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rede.esgrede"));
    if (!esgotos::network_project::SaveProjectFile(path, DrawnNetwork(50000)).isEmpty()) {
        state.SkipWithError("not saved");
        return;
    }
    for (auto _ : state) {
        const esgotos::network_project::ProjectParse parse = esgotos::network_project::LoadProjectFile(path);
        if (!parse.project) state.SkipWithError("not opened");
        // Marks the project as used, so the load cannot be optimised away.
        benchmark::DoNotOptimize(parse.project);
    }
}
BENCHMARK(BM_OpenProject50000)->Unit(benchmark::kMillisecond);

void BM_SerializeProject50000WithQt(benchmark::State& state) {
    const esgotos::network_project::Project project = DrawnNetwork(50000);
    for (auto _ : state) {
        benchmark::DoNotOptimize(esgotos::network_project::SerializeProjectWithQt(project, 1));
    }
}
BENCHMARK(BM_SerializeProject50000WithQt)->Unit(benchmark::kMillisecond);

void BM_ParseProject50000WithQt(benchmark::State& state) {
    // The application's own serialiser prepares the bytes once; the loop then times Qt's parsing
    // with no file access.
    const QByteArray bytes = esgotos::network_project::SerializeProject(DrawnNetwork(50000));
    for (auto _ : state) {
        benchmark::DoNotOptimize(esgotos::network_project::ParseProjectWithQt(bytes, 1));
    }
}
BENCHMARK(BM_ParseProject50000WithQt)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Must come before the QApplication, which picks its platform when constructed. A value
    // already set by the user is kept, so the benchmark can also run on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Qt takes its own options out of argv first, and the benchmark library then reads what is
    // left.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
