// The engine's topology check by kind: which segment, which end, and the
// earlier segment each fault conflicts with, as the table layer words them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../common/case_name.h"
#include "network/network.h"
#include "network/topology.h"

namespace esgotos::network {
namespace {

// The cases vary names, manholes and ground elevations, so the length is the same 10 m throughout.
// No row is set, since a fault points at a segment by its index in the list.
SegmentInput Segment(std::string name, std::string up, std::string down, double groundUp, double groundDown) {
    SegmentInput s;
    s.trecho = std::move(name);
    s.pvMontante = std::move(up);
    s.pvJusante = std::move(down);
    s.comprimento = 10;
    s.cotaMontante = groundUp;
    s.cotaJusante = groundDown;
    return s;
}

void PrintTo(const TopologyFault& f, std::ostream* os) {
    *os << "{kind " << static_cast<int>(f.kind) << ", segment " << f.segment << " end " << int(f.end) << ", earlier "
        << f.earlier << " end " << int(f.earlierEnd) << "}";
}

using K = TopologyFaultKind;

// The braces of a fault read kind, end, earlierEnd, segment, earlier, with end 0 upstream and 1
// downstream. {DifferingElevation, 1, 0, 3, 0} is thus the downstream end of segment 3 against the
// upstream end of segment 0. Segments count from 0 in the order of the list.
struct FaultCase {
    const char* name;
    std::vector<SegmentInput> segments;
    std::vector<TopologyFault> faults;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class TopologyFaults : public ::testing::TestWithParam<FaultCase> {};

// The lists are compared whole, so a missing or extra fault, or the right ones in another order,
// fails the case.
TEST_P(TopologyFaults, NameTheSegmentTheEndAndTheEarlierOne) {
    const std::vector<SegmentInput>& segments = GetParam().segments;
    EXPECT_EQ(FindTopologyFaults(segments, LinkSegments(segments)), GetParam().faults);
}

// In ElevationAtEitherEnd, T4 ends at PV1 at 10,5 m while T1 left it at 10 m, so a downstream end
// is checked against an upstream one. A third segment leaving PV1 is reported against T1, not T2.
// In the last case the cycle is PV1, PV2, PV1: segment 1 leaves it for PV3 and gets no OnCycle,
// and a cycle fault has no earlier segment.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TopologyFaults,
    ::testing::Values(
        FaultCase{"None", {Segment("T1", "PV1", "PV2", 10, 9), Segment("T2", "PV2", "PV3", 9, 8)}, {}},
        FaultCase{"RepeatedNameOfTheFirst",
                  {Segment("T1", "PV1", "PV2", 10, 9), Segment("T2", "PV3", "PV2", 11, 9),
                   Segment("T1", "PV4", "PV3", 12, 11)},
                  {{K::RepeatedName, 0, 0, 2, 0}}},
        FaultCase{"SecondLeavingAfterTheFirst",
                  {Segment("T1", "PV1", "PV2", 10, 9), Segment("T2", "PV1", "PV3", 10, 8),
                   Segment("T3", "PV1", "PV4", 10, 7)},
                  {{K::SecondLeaving, 0, 0, 1, 0}, {K::SecondLeaving, 0, 0, 2, 0}}},
        // The first mention of a manhole is the one compared with, at whichever end it was read.
        FaultCase{"ElevationAtEitherEnd",
                  {Segment("T1", "PV1", "PV2", 10, 9), Segment("T2", "PV2", "PV3", 9.5, 8),
                   Segment("T3", "PV4", "PV3", 9, 8.5), Segment("T4", "PV5", "PV1", 11, 10.5)},
                  {{K::DifferingElevation, 0, 1, 1, 0},
                   {K::DifferingElevation, 1, 1, 2, 1},
                   {K::DifferingElevation, 1, 0, 3, 0}}},
        // One segment's faults in the order of the kinds; the cycle's segments last.
        FaultCase{"SeveralOnOneSegmentThenTheCycle",
                  {Segment("T1", "PV1", "PV2", 10, 9), Segment("T1", "PV1", "PV3", 10.5, 8),
                   Segment("T3", "PV2", "PV1", 9, 10)},
                  {{K::RepeatedName, 0, 0, 1, 0},
                   {K::SecondLeaving, 0, 0, 1, 0},
                   {K::DifferingElevation, 0, 0, 1, 0},
                   {K::OnCycle, 0, 0, 0, kNoSegment},
                   {K::OnCycle, 0, 0, 2, kNoSegment}}}),
    esgotos::testing::CaseName());

}  // namespace
}  // namespace esgotos::network
