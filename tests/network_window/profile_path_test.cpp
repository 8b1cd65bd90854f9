// Paths for the profile: up along the largest final flow, down to the outfall.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QSvgGenerator>
#include <QPainter>

#include "network/profile_path.h"
#include "network_table/network_design.h"
#include "network_table/parameter_texts.h"
#include "network_table/segments_reading.h"
#include "network_table/table.h"
#include "network_window/drawing/profile_drawing.h"

using namespace esgotos::network_table;

namespace esgotos::network {
namespace {

// A hand-made design: links and final flows only.
//   0 ─┐
//   1 ─┼─> 3 ──> 4        (1 carries the most into 3)
//   2 ─┘          ^
//         5 ──────┘       (5 carries more into 4 than 3 does)
network::NetworkDesign Junctions() {
    network::NetworkDesign design;
    design.results.resize(6);
    const double flows[] = {1.0, 3.0, 2.0, 6.5, 9.0, 7.0};
    for (std::size_t i = 0; i < 6; ++i) design.results[i].vazaoFinalJusante = flows[i];
    design.results[3].arriving = {0, 1, 2};
    design.results[4].arriving = {3, 5};
    for (std::size_t i : {0, 1, 2}) design.results[i].next = 3;
    design.results[3].next = 4;
    design.results[5].next = 4;
    return design;
}

TEST(ProfilePath, GoesUpAlongTheLargestFinalFlowAndDownToTheOutfall) {
    const auto design = Junctions();
    EXPECT_EQ(PathThrough(design, 3), (std::vector<std::size_t>{1, 3, 4}));
    EXPECT_EQ(PathThrough(design, 4), (std::vector<std::size_t>{5, 4}));
    EXPECT_EQ(PathThrough(design, 2), (std::vector<std::size_t>{2, 3, 4}));
}

TEST(ProfilePath, OnePathFromEachHead) {
    EXPECT_EQ(HeadPaths(Junctions()), (std::vector<std::vector<std::size_t>>{{0, 3, 4}, {1, 3, 4}, {2, 3, 4}, {5, 4}}));
}

std::vector<SegmentInput> OfLengths(std::initializer_list<double> lengths) {
    std::vector<SegmentInput> inputs;
    for (const double length : lengths) {
        inputs.emplace_back();
        inputs.back().comprimento = length;
    }
    return inputs;
}

// Which head is farthest decides the main collector; each branch stops at
// the collector it joins, and every segment is drawn once.
TEST(ProfilePath, OnePathPerCollector) {
    const struct {
        const char* why;
        std::vector<SegmentInput> inputs;
        std::vector<std::vector<std::size_t>> paths;
    } cases[] = {
        {"5 is the farthest head", OfLengths({10, 10, 10, 10, 10, 30}), {{5, 4}, {0, 3}, {1}, {2}}},
        {"2 is the farthest, through 3", OfLengths({10, 10, 40, 10, 10, 30}), {{2, 3, 4}, {0}, {1}, {5}}},
        {"a tie goes to the first arriving", OfLengths({10, 10, 10, 10, 10, 20}), {{0, 3, 4}, {1}, {2}, {5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(CollectorPaths(c.inputs, Junctions()), c.paths);
    }
}

// Branches of branches, and two outfalls: every segment in one path.
TEST(ProfilePath, CollectorsCoverEverySegmentOnce) {
    //  0 -> 1 -> 2 -> 3      outfall 3; 4 -> 5 -> 2; 6 -> 5; 7 -> 8 (outfall 8)
    network::NetworkDesign design;
    design.results.resize(9);
    const auto link = [&](std::size_t from, std::size_t to) {
        design.results[from].next = to;
        design.results[to].arriving.push_back(from);
    };
    link(0, 1), link(1, 2), link(2, 3), link(4, 5), link(5, 2), link(6, 5), link(7, 8);
    const auto paths = CollectorPaths(OfLengths({10, 10, 10, 10, 30, 10, 5, 10, 10}), design);
    EXPECT_EQ(paths, (std::vector<std::vector<std::size_t>>{{4, 5, 2, 3}, {6}, {0, 1}, {7, 8}}));
}

TEST(ProfilePath, ALongChainNeedsNoRecursion) {
    network::NetworkDesign design;
    const std::size_t count = 100000;
    design.results.resize(count);
    for (std::size_t i = 0; i + 1 < count; ++i) {
        design.results[i].next = i + 1;
        design.results[i + 1].arriving = {i};
    }
    const auto path = PathThrough(design, count / 2);
    ASSERT_EQ(path.size(), count);
    EXPECT_EQ(path.front(), 0u);
    EXPECT_EQ(path.back(), count - 1);
    const auto collectors = CollectorPaths(std::vector<SegmentInput>(count), design);
    ASSERT_EQ(collectors.size(), 1u);
    EXPECT_EQ(collectors.front(), path);
}

// The profile carries, per segment, whether the pipe is already built, so
// that the drawings tell existing pipes from new ones.
TEST(ProfilePath, SegmentsKeepWhetherTheyAreExisting) {
    auto design = Junctions();
    design.results[1].existente = true;
    std::vector<SegmentInput> inputs(6);
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        inputs[i].trecho = "T" + std::to_string(i);
        inputs[i].comprimento = 10;
    }
    const Profile profile = BuildProfile(inputs, design, PathThrough(design, 3));
    ASSERT_EQ(profile.segments.size(), 3u);
    EXPECT_EQ(profile.segments[0].name, "T1");
    EXPECT_TRUE(profile.segments[0].existing);
    EXPECT_FALSE(profile.segments[1].existing);
    EXPECT_FALSE(profile.segments[2].existing);
}

// T2 leaves PV2 under 2,0 m of cover: T1 and T3 arrive 1,10 m above its
// invert, each through a drop pipe; T1 is the path's own arriving pipe, T3
// comes from the side. T4 leaves PV3 at T2's level: no drop there.
TEST(ProfilePath, ManholesHoldTheDropPipesOfTheirArrivingPipes) {
    Table table;
    table.header = {"trecho", "pv_montante", "pv_jusante", "comprimento", "cota_montante", "cota_jusante",
                    "recobrimento_minimo"};
    table.records = {{"T1", "PV1", "PV2", "80", "104,2", "103,1", ""},
                     {"T3", "PV4", "PV2", "60", "103,5", "103,1", ""},
                     {"T2", "PV2", "PV3", "75", "103,1", "102,2", "2,0"},
                     {"T4", "PV3", "PV5", "75", "102,2", "101,4", ""}};
    const SegmentsReading segments = ReadSegments(table, true);
    ASSERT_TRUE(segments.errors.empty());
    const ParametersReading parameters = ReadParameters({{"populacao_inicial", "2000"}, {"populacao_final", "3000"}});
    const DesignOutcome outcome = DesignNetwork(parameters.parameters, segments.segments);
    ASSERT_TRUE(outcome.design);
    const Profile profile = BuildProfile(segments.segments, *outcome.design, PathThrough(*outcome.design, 2));
    ASSERT_EQ(profile.manholes.size(), 4u);
    EXPECT_TRUE(profile.manholes[0].drops.empty());
    const auto& drops = profile.manholes[1].drops;
    ASSERT_EQ(drops.size(), 2u);
    EXPECT_EQ(drops[0].segment, "T1");
    EXPECT_TRUE(drops[0].alongPath);
    EXPECT_EQ(drops[1].segment, "T3");
    EXPECT_FALSE(drops[1].alongPath);
    for (const ProfileDrop& drop : drops) {
        EXPECT_NEAR(drop.top - drop.bottom, 1.10, 0.0005) << drop.segment;
        EXPECT_EQ(drop.bottom, outcome.design->results[2].cotaFundoMontante);
        EXPECT_EQ(drop.diameter, 0.15);
    }
    EXPECT_TRUE(profile.manholes[2].drops.empty());

    // Drawn: each drop pipe with its height, named when it comes from the
    // side, and the legend says what they are.
    const auto drawnText = [](const Profile& drawn) {
        QBuffer svg;
        QSvgGenerator generator;
        generator.setOutputDevice(&svg);
        generator.setSize(QSize(900, 420));
        QPainter painter(&generator);
        esgotos::network_window::DrawProfile(painter, QRectF(0, 0, 900, 420), drawn, QStringLiteral("Perfil"), ',');
        painter.end();
        return QString::fromUtf8(svg.data());
    };
    Profile without = profile;
    for (ProfileManhole& manhole : without.manholes) manhole.drops.clear();
    const QString with = drawnText(profile), plain = drawnText(without);
    for (const QString& text : {QStringLiteral("TQ 1,10 m"), QStringLiteral("TQ T3: 1,10 m"), QStringLiteral("Tubo de queda")}) {
        EXPECT_TRUE(with.contains(text)) << text.toStdString();
        EXPECT_FALSE(plain.contains(text)) << text.toStdString();
    }
}

}  // namespace
}  // namespace esgotos::network
