/*
 * Builds random network files from a seedable-style source of draws and runs the calculator on a
 * project's table. The files share one generator, a random tree of segments, written either as a
 * delimited table or as 3D lines; the table may then get faulty cells or ragged lines. Each choice
 * is drawn from the caller's WalkRandom, so adding or reordering a draw changes the files that
 * follow. RunCalcRede goes the other way: it writes the project's rows to a CSV, turns its
 * parameters into options and collects the program's exit status and output.
 */
#include "walk_files.h"

#include <QFile>
#include <QProcess>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <vector>

#include "drawing_fixtures.h"
#include "network/network.h"
#include "network/worked_example.h"
#include "network_table/parameter_texts.h"
#include "network_table/segments_reading.h"

namespace esgotos::network_window::testing {
namespace {

namespace fixtures = network_gis::fixtures;

// A tree of segments draining to one outfall, every manhole with one
// segment out of it: sound as a network, whatever its elevations.
struct TreeSegment {
    // Indices into the vectors of Tree, so they hold only for the tree the segment belongs to.
    int up = 0, down = 0;
    double length = 0;
};
// The vectors ground, x and y run in parallel, one entry per manhole, with the outfall at index 0.
// There is one manhole more than there are segments.
struct Tree {
    std::vector<double> ground;  // per manhole
    std::vector<double> x, y;
    std::vector<TreeSegment> segments;
};

// Draws in steps of a ten-thousandth of the range, both ends included: between 95 and 105, a draw
// of 5000 gives 100.
double Uniform(WalkRandom& random, double low, double high) {
    return low + (high - low) * random.Below(10001) / 10000.0;
}

// Grows the tree from the outfall outwards. Segment s leaves the new manhole s + 1 for one that
// already exists, so no loop can form and each path ends at manhole 0.
Tree RandomTree(WalkRandom& random, int count) {
    Tree tree;
    tree.ground.push_back(Uniform(random, 95, 105));
    tree.x.push_back(330000 + Uniform(random, 0, 1000));
    tree.y.push_back(7390000 + Uniform(random, 0, 1000));
    for (int s = 0; s < count; ++s) {
        const int down = random.Below(static_cast<int>(tree.ground.size()));
        // The index the new manhole is about to get; it must be read before the push_back on
        // ground below.
        const int up = static_cast<int>(tree.ground.size());
        const double length = Uniform(random, 20, 120);
        const double angle = Uniform(random, 0, 6.283);
        // Mostly falling towards the outfall, now and then against it.
        tree.ground.push_back(tree.ground[static_cast<std::size_t>(down)] + Uniform(random, -0.6, 2.5));
        // The new manhole lies exactly one length away in plan, so drawn lines and the table's
        // lengths agree.
        tree.x.push_back(tree.x[static_cast<std::size_t>(down)] + length * std::cos(angle));
        tree.y.push_back(tree.y[static_cast<std::size_t>(down)] + length * std::sin(angle));
        tree.segments.push_back({up, down, length});
    }
    return tree;
}

// Formats with a fixed number of decimals, then swaps the point for the separator: 12.5 with 2
// decimals and a comma gives "12,50".
std::string Fixed(double value, int decimals, char separator) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string out = text;
    std::replace(out.begin(), out.end(), '.', separator);
    return out;
}

// A cell in quotes, a quote inside doubled.
std::string Quoted(const std::string& cell) {
    std::string quoted = "\"";
    for (const char c : cell) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// Adds no quotes of its own: a cell that may hold the delimiter must come already quoted.
std::string Joined(const std::vector<std::string>& cells, char delimiter) {
    std::string line;
    for (std::size_t c = 0; c < cells.size(); ++c) {
        if (c > 0) line += delimiter;
        line += cells[c];
    }
    return line + "\n";
}

// One header line and one line per segment. Rows are filled in the order of SegmentColumns and
// only rearranged when written, so the fixed indices below hold whatever order the file has.
std::string SoundTable(WalkRandom& random, bool withFault) {
    static const std::vector<std::pair<char, char>> styles = {{';', ','}, {',', '.'}, {'\t', ','}, {'\t', '.'}};
    // In each style the decimal sign differs from the delimiter, so a plain number never needs
    // quotes.
    const auto [delimiter, decimal] = random.Pick(styles);
    const Tree tree = RandomTree(random, 1 + random.Below(40));
    std::vector<std::string> header = network_table::SegmentColumns();
    std::vector<int> order(header.size());
    std::iota(order.begin(), order.end(), 0);
    // One file in four has its columns shuffled. order[c] is the column of SegmentColumns written
    // at place c: with order starting 2, 0, the file begins with the lower manhole, then the
    // segment's name.
    if (random.OneIn(4)) {
        for (std::size_t i = order.size() - 1; i > 0; --i) {
            std::swap(order[i], order[static_cast<std::size_t>(random.Below(static_cast<int>(i) + 1))]);
        }
    }
    std::vector<std::string> cells(header.size());
    for (std::size_t c = 0; c < order.size(); ++c) cells[c] = header[static_cast<std::size_t>(order[c])];
    std::string file = Joined(cells, delimiter);
    for (std::size_t s = 0; s < tree.segments.size(); ++s) {
        const TreeSegment& segment = tree.segments[s];
        std::vector<std::string> row(header.size());
        row[0] = "T" + std::to_string(s + 1);
        row[1] = "PV" + std::to_string(segment.up);
        row[2] = "PV" + std::to_string(segment.down);
        row[3] = Fixed(segment.length, 2, decimal);
        row[4] = Fixed(tree.ground[static_cast<std::size_t>(segment.up)], 3, decimal);
        row[5] = Fixed(tree.ground[static_cast<std::size_t>(segment.down)], 3, decimal);
        if (random.OneIn(8)) {
            row[6] = Fixed(Uniform(random, 0, 3), 2, decimal);
            row[7] = Fixed(Uniform(random, 0, 4), 2, decimal);
        }
        if (random.OneIn(10)) row[8] = random.OneIn(2) ? "150" : "200";
        if (random.OneIn(12)) row[9] = Fixed(Uniform(random, 0.6, 1.5), 2, decimal);
        if (random.OneIn(15)) {
            row[10] = "sim";
            // The upper level lies 0.8 to 2.0 below the ground and the lower one follows from a
            // falling slope: 98.500 over a length of 100 at 0.01 gives 97.500.
            const double up = tree.ground[static_cast<std::size_t>(segment.up)] - Uniform(random, 0.8, 2.0);
            row[11] = Fixed(up, 3, decimal);
            row[12] = Fixed(up - segment.length * Uniform(random, 0.002, 0.02), 3, decimal);
        }
        // Drawn row by row, so a table asked for with faults may have several or none.
        if (withFault && random.OneIn(3)) {
            switch (random.Below(4)) {
                case 0: row[2] = "PV" + std::to_string(segment.up); break;  // a segment onto itself
                // The first six cells are the ones filled in for each segment, so clearing one
                // always takes a value away.
                case 1: row[static_cast<std::size_t>(random.Below(6))].clear(); break;
                case 2: row[3] = "-" + row[3]; break;
                // Text with a semicolon, quotes and a tab, which also puts the quoting below to
                // work.
                default: row[static_cast<std::size_t>(random.Below(13))] = "x;\"y\"\tz"; break;
            }
        }
        for (std::size_t c = 0; c < order.size(); ++c) cells[c] = row[static_cast<std::size_t>(order[c])];
        // Quoted where the delimiter or a quote would break the cell.
        for (std::string& cell : cells) {
            if (cell.find_first_of(std::string("\"\n") + delimiter) != std::string::npos) cell = Quoted(cell);
        }
        file += Joined(cells, delimiter);
    }
    return file;
}

std::string RaggedTable(WalkRandom& random) {
    std::string file = SoundTable(random, false);
    std::string out;
    std::size_t start = 0;
    while (start < file.size()) {
        std::size_t end = file.find('\n', start);
        if (end == std::string::npos) end = file.size();
        std::string line = file.substr(start, end - start);
        // The header stays whole; about a third of the other lines are cut to half their bytes,
        // perhaps inside a cell, or made longer.
        if (start > 0 && random.OneIn(3)) {
            line = random.OneIn(2) ? line.substr(0, line.size() / 2) : line + ";extra;;";
        }
        out += line + "\n";
        start = end + 1;
    }
    return out;
}

}  // namespace

std::string RandomNetworkFile(WalkRandom& random) {
    // The weights add up to 100, so each is the percentage of its case, in the order of the cases.
    switch (random.Weighted({55, 15, 12, 8, 5, 5})) {
        case 0: return SoundTable(random, false);
        case 1: return SoundTable(random, true);
        case 2: return network::kExampleInput;
        case 3: return RaggedTable(random);
        case 4: return random.OneIn(2) ? std::string() : Joined(network_table::SegmentColumns(), ';');
        // Between 1 and 400 bytes of any value, zero included; the string keeps its length
        // regardless.
        default: {
            std::string junk(static_cast<std::size_t>(1 + random.Below(400)), '\0');
            for (char& c : junk) c = static_cast<char>(random.Below(256));
            return junk;
        }
    }
}

void WriteRandomDrawing(WalkRandom& random, const std::filesystem::path& path) {
    if (random.OneIn(2)) {
        fixtures::WriteLines(path, "GeoJSON",
                             {fixtures::WorkedExampleLayer(300000 + Uniform(random, 0, 90000),
                                                           7300000 + Uniform(random, 0, 90000))});
        return;
    }
    const Tree tree = RandomTree(random, 1 + random.Below(25));
    fixtures::LineLayer layer;
    layer.threeD = true;
    for (const TreeSegment& segment : tree.segments) {
        // Segments that meet at a manhole take the same stored coordinates, so their ends coincide
        // exactly.
        const auto at = [&](int node) {
            const auto n = static_cast<std::size_t>(node);
            return fixtures::Xyz{tree.x[n], tree.y[n], tree.ground[n]};
        };
        // Each line is drawn from the upper manhole to the lower one.
        layer.lines.push_back({at(segment.up), at(segment.down)});
    }
    fixtures::WriteLines(path, "GeoJSON", {layer});
}

std::string ProjectTableCsv(const network_project::Project& project) {
    std::string csv = Joined(network_table::SegmentColumns(), ';');
    for (const auto& row : project.rows) {
        std::vector<std::string> cells;
        for (const std::string& text : row) cells.push_back(Quoted(text));
        csv += Joined(cells, ';');
    }
    return csv;
}

// An exitStatus still at -1 means no result: the table could not be written, or the program did
// not start, crashed or ran out of time.
CalcRun RunCalcRede(const network_project::Project& project, char decimalSeparator, const QString& folder) {
    const QString table = folder + QStringLiteral("/tabela_da_janela.csv");
    QFile file(table);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
    file.write(QByteArray::fromStdString(ProjectTableCsv(project)));
    // Closed before the program starts, so that the whole table is on disk when it reads it.
    file.close();

    QStringList arguments{QStringLiteral("rede"), QStringLiteral("--decimal"), QString(QLatin1Char(decimalSeparator))};
    for (const network_table::ParameterInfo& info : network_table::ParameterTable()) {
        const auto text = project.parameters.find(info.key);
        // A blank text in the project stands for the default: no option.
        if (text == project.parameters.end() || text->second.find_first_not_of(" \t") == std::string::npos) continue;
        arguments << QString::fromLatin1(info.option) << QString::fromStdString(text->second);
    }
    // By convention "--" ends the options, so the path after it is taken as a file.
    arguments << QStringLiteral("--") << table;
    QProcess process;
    process.start(QStringLiteral(ESGOTOS_CALC_PATH), arguments);
    CalcRun run;
    // Waits up to two minutes. If the program is still running then, the QProcess destructor ends
    // it on return.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) return run;
    run.exitStatus = process.exitCode();
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

}  // namespace esgotos::network_window::testing
