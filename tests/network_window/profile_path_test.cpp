// Paths for the profile: up along the largest final flow, down to the outfall.
#include <gtest/gtest.h>

#include "network/profile_path.h"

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

}  // namespace
}  // namespace esgotos::network
