// Line ends that miss another line by a little more than the tolerance:
// read as separate networks, and warned of with both features and the gap.
#include <gtest/gtest.h>

#include "../common/case_name.h"
#include "drawing_fixtures.h"
#include "network_gis/drawing_reader.h"
#include "network_gis/loose_ends.h"

namespace esgotos::network_gis {
namespace {

using fixtures::Xyz;

// One drawing and the exact warnings expected of it; an empty list means that the drawing must
// raise none about loose ends.
struct LooseCase {
    const char* name;
    std::vector<std::vector<Xyz>> lines;  // offsets from (330000, 7390000)
    double tolerance;
    std::vector<std::string> warnings;  // those about loose ends
};

class LooseEnds : public ::testing::TestWithParam<LooseCase> {};

// Writes the case's lines to a GeoPackage and reads it back as a drawing, so the warnings are
// tested with the manhole names and feature numbers the reader gives them.
TEST_P(LooseEnds, AreWarnedOf) {
    const LooseCase& c = GetParam();
    fixtures::LineLayer layer;
    layer.threeD = true;
    for (auto line : c.lines) {
        // Moves the offsets to map coordinates and gives each vertex a ground elevation falling 1
        // m per 100 m eastwards: 100 at offset 0, 99 at offset 100. The loop works on a copy of
        // the line, so the case itself is unchanged.
        for (Xyz& v : line) v = {330000 + v.x, 7390000 + v.y, 100 - v.x / 100};
        layer.lines.push_back(line);
    }
    const auto path = fixtures::TestFolder() / "rede.gpkg";
    fixtures::WriteLines(path, "GPKG", {layer});
    DrawingOptions options;
    options.tolerance = c.tolerance;
    const DrawingReading reading = ReadDrawing(path, options);
    ASSERT_TRUE(reading.errors.empty()) << DrawingErrorText(reading.errors.front());
    std::vector<std::string> warnings;
    for (const std::string& w : reading.warnings) {
        // Keeps the warnings with the phrase that the loose end texts share, so a warning on
        // another subject does not fail a case.
        if (w.find("sem se ligar") != std::string::npos) warnings.push_back(w);
    }
    EXPECT_EQ(warnings, c.warnings);
}

// A gap within the tolerance joins the ends (0.04 m against 0.05), and a larger one is warned of
// up to a reach of 1 m or ten tolerances, whichever is more. At 0.05 the reach is 1 m, so 1.2 m
// goes unmentioned; at 0.2 it is 2 m, so 1.5 m is reported. Manholes 0.6 m apart but joined by a
// short segment are not loose.
INSTANTIATE_TEST_SUITE_P(
    Cases, LooseEnds,
    ::testing::Values(
        LooseCase{"EndsTenCentimetresApart",
                  {{{0, 0}, {50, 0}}, {{50.1, 0}, {100, 0}}},
                  0.05,
                  {"a ponta da feição 1 no PV PV2 (330050.00 7390000.00) está a 0,10 m da ponta da feição 2, sem se "
                   "ligar a ela (tolerância de 0,05 m)"}},
        LooseCase{"EndBesideTheMiddleOfAnotherLine",
                  {{{0, 0}, {100, 0}}, {{50, 30}, {50, 0.3}}},
                  0.05,
                  {"a ponta da feição 2 no PV PV4 (330050.00 7390000.30) está a 0,30 m do meio da linha da feição 1, "
                   "sem se ligar a ela (tolerância de 0,05 m)"}},
        LooseCase{"EndsWithinTheToleranceJoin", {{{0, 0}, {50, 0}}, {{50.04, 0}, {100, 0}}}, 0.05, {}},
        LooseCase{"EndNearAVertexOfAnotherLine", {{{0, 0}, {50, 0}, {100, 0}}, {{50, 0.5}, {50, 40}}}, 0.05,
                  {"a ponta da feição 2 no PV PV4 (330050.00 7390000.50) está a 0,50 m do meio da linha da feição 1, "
                   "sem se ligar a ela (tolerância de 0,05 m)"}},
        LooseCase{"BranchEndingOnAVertex", {{{0, 0}, {50, 0}, {100, 0}}, {{50, 40}, {50, 0}}}, 0.05, {}},
        LooseCase{"NearAManholeJoinedThroughAShortSegment",
                  {{{0, 0}, {50, 0}}, {{50, 0}, {50.6, 0}}, {{50.6, 0}, {100, 0}}},
                  0.05,
                  {}},
        LooseCase{"BeyondOneMetre", {{{0, 0}, {50, 0}}, {{51.2, 0}, {100, 0}}}, 0.05, {}},
        LooseCase{"TenTolerancesWhenThatIsMore",
                  {{{0, 0}, {50, 0}}, {{51.5, 0}, {100, 0}}},
                  0.2,
                  {"a ponta da feição 1 no PV PV2 (330050.00 7390000.00) está a 1,50 m da ponta da feição 2, sem se "
                   "ligar a ela (tolerância de 0,2 m)"}}),
    esgotos::testing::CaseName());

// Thousands of lines, a few loose ends among them: found through the grid,
// each pair of features once.
TEST(LooseEndsGrid, FindsThePlantedOnesAmongThousandsOfLines) {
    // The three lists refer to each other by index: segments and ends name their manholes by
    // position in the first, and line i owns manholes 2i and 2i + 1.
    std::vector<MapPoint> manholes;
    std::vector<FeatureSegment> segments;
    std::vector<LineEnd> ends;
    // 3000 separate lines of 30 m on a grid of streets 40 m apart.
    for (std::size_t i = 0; i < 3000; ++i) {
        // Sixty lines to a street and fifty streets. Neighbours in a street are 40 - 30 = 10 m
        // apart, far beyond the 1 m searched, so no loose end arises by chance.
        const double x = static_cast<double>(i % 60) * 40, y = static_cast<double>(i / 60) * 40;
        manholes.push_back({x, y});
        manholes.push_back({x + 30, y});
        segments.push_back({i, {2 * i, 2 * i + 1, manholes[2 * i], manholes[2 * i + 1]}, true, true});
        ends.push_back({i, 2 * i});
        ends.push_back({i, 2 * i + 1});
    }
    // Line 3000 starts 0.2 m past the end of line 7; line 3001 ends 0.5 m
    // beside the middle of line 100.
    const std::size_t first = manholes.size();
    const MapPoint end7 = manholes[15], middle100 = {manholes[200].x + 15, manholes[200].y};
    manholes.insert(manholes.end(), {{end7.x + 0.2, end7.y}, {end7.x + 5, end7.y},
                                     {middle100.x, middle100.y + 20}, {middle100.x, middle100.y + 0.5}});
    segments.push_back({3000, {first, first + 1, manholes[first], manholes[first + 1]}, true, true});
    segments.push_back({3001, {first + 2, first + 3, manholes[first + 2], manholes[first + 3]}, true, true});
    for (std::size_t m = first; m < first + 4; ++m) ends.push_back({3000 + (m - first) / 2, m});

    std::vector<std::string> found;
    for (const LooseEnd& loose : FindLooseEnds(manholes, segments, ends, 0.05, 1.0)) {
        // to_string rounds to six decimals before the cut, so a gap computed a hair below 0.2
        // still gives "0.20".
        found.push_back(std::to_string(ends[loose.end].feature) + "-" + std::to_string(loose.other) + " " +
                        std::to_string(loose.gap).substr(0, 4) + (loose.toAnEnd ? " ponta" : " meio"));
    }
    EXPECT_EQ(found, (std::vector<std::string>{"7-3000 0.20 ponta", "3001-100 0.50 meio"}));
}

}  // namespace
}  // namespace esgotos::network_gis
