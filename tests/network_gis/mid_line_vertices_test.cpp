// The grids that find near points: manholes within the tolerance, and a
// manhole on the middle of a segment, among short and very long segments.
#include <gtest/gtest.h>

#include "../common/case_name.h"
#include "network_gis/manhole_clusters.h"
#include "network_gis/mid_line_vertices.h"

namespace esgotos::network_gis {
namespace {

TEST(ManholeClusters, ClosenessChainsWhateverTheOrder) {
    // 0.04 apart in a chain of three: one manhole, though the ends are 0.08 apart.
    EXPECT_EQ(ClusterPoints({{0, 0}, {10, 0}, {0.08, 0}, {0.04, 0}}, 0.05),
              (std::vector<std::size_t>{0, 1, 0, 0}));
    EXPECT_EQ(ClusterPoints({{0, 0}, {0.05, 0}, {0, 0}}, 0.05), (std::vector<std::size_t>{0, 1, 0}));
    EXPECT_EQ(ClusterPoints({{1e7, -1e7}, {1e7, -1e7}, {1e7 + 1e-9, -1e7}}, 0), (std::vector<std::size_t>{0, 0, 1}));
}

struct OnSegmentCase {
    const char* name;
    std::vector<MapPoint> manholes;
    std::vector<std::pair<std::size_t, std::size_t>> segments;  // manholes
    std::vector<std::pair<std::size_t, std::size_t>> found;  // manhole, segment
};

class VerticesOnSegments : public ::testing::TestWithParam<OnSegmentCase> {};

TEST_P(VerticesOnSegments, AreFound) {
    const OnSegmentCase& c = GetParam();
    std::vector<PlaneSegment> segments;
    for (const auto& [from, to] : c.segments) segments.push_back({from, to, c.manholes[from], c.manholes[to]});
    std::vector<std::pair<std::size_t, std::size_t>> found;
    for (const VertexOnSegment& v : FindVerticesOnSegments(c.manholes, segments, 0.05)) {
        found.emplace_back(v.manhole, v.segment);
    }
    EXPECT_EQ(found, c.found);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VerticesOnSegments,
    ::testing::Values(
        OnSegmentCase{"EndOnTheMiddle", {{0, 0}, {100, 0}, {50, 20}, {50, 0.04}}, {{0, 1}, {2, 3}}, {{3, 0}}},
        OnSegmentCase{"EndBesideTheLine", {{0, 0}, {100, 0}, {50, 20}, {50, 0.06}}, {{0, 1}, {2, 3}}, {}},
        OnSegmentCase{"JunctionAtAVertex", {{0, 0}, {50, 0}, {100, 0}, {50, 20}}, {{0, 1}, {1, 2}, {3, 1}}, {}}),
    esgotos::testing::CaseName());

// Among two thousand metre-long segments, one of 280 km would cover millions
// of cells: it is tested against every manhole instead.
TEST(VerticesOnSegments, OnAVeryLongSegmentAmongShortOnes) {
    std::vector<MapPoint> manholes;
    std::vector<PlaneSegment> segments;
    for (int i = 0; i <= 2000; ++i) manholes.push_back({static_cast<double>(i), -100});
    for (std::size_t i = 0; i < 2000; ++i) segments.push_back({i, i + 1, manholes[i], manholes[i + 1]});
    manholes.insert(manholes.end(), {{0, 0}, {200000, 200000}, {1000, 1000.03}, {1001, 1001}});
    segments.push_back({2001, 2002, manholes[2001], manholes[2002]});
    segments.push_back({2003, 2004, manholes[2003], manholes[2004]});
    std::vector<std::pair<std::size_t, std::size_t>> found;
    for (const VertexOnSegment& v : FindVerticesOnSegments(manholes, segments, 0.05)) {
        found.emplace_back(v.manhole, v.segment);
    }
    EXPECT_EQ(found, (std::vector<std::pair<std::size_t, std::size_t>>{{2003, 2000}, {2004, 2000}}));
}

}  // namespace
}  // namespace esgotos::network_gis
