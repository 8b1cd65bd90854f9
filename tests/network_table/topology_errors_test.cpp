// Which segments a cycle report names: a slip of one comparison or one step
// in following the next links still gives plausible output.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../common/case_name.h"
#include "network/network.h"
#include "network_table/input_error.h"
#include "network_table/network_design.h"
#include "network_table/topology_errors.h"

using namespace esgotos::network_table;

namespace esgotos::network {
namespace {

// Rows are given by hand because the expected errors name them. The length is the same 10
// throughout, and fields not set here keep the defaults of SegmentInput.
SegmentInput Segment(int row, std::string name, std::string up, std::string down, double groundUp,
                     double groundDown) {
    SegmentInput s;
    s.row = row;
    s.trecho = std::move(name);
    s.pvMontante = std::move(up);
    s.pvJusante = std::move(down);
    s.comprimento = 10;
    s.cotaMontante = groundUp;
    s.cotaJusante = groundDown;
    return s;
}

// The texts keep the order of the errors, so comparing the vectors fails on a missing, extra or
// reordered error.
std::vector<std::string> Texts(const std::vector<InputError>& errors) {
    std::vector<std::string> texts;
    for (const InputError& e : errors) texts.push_back(ErrorText(e));
    return texts;
}

// The manhole is the downstream one of the segment reported: T1 from PV1 to PV2 is expected with
// PV2.
std::string OnCycle(int row, const std::string& manhole) {
    return ErrorText(InputError{row, "pv_jusante", manhole, "o trecho faz parte de um ciclo"});
}

struct CycleCase {
    const char* name;
    std::vector<SegmentInput> segments;
    std::vector<std::string> errors;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// raw bytes of the struct.
void PrintTo(const CycleCase& c, std::ostream* os) { *os << c.name; }

class Cycles : public ::testing::TestWithParam<CycleCase> {};

// Only the segments of the loop are on the cycle; those that merely drain
// into it are not, whichever comes first in the table.
TEST_P(Cycles, NameOnlyTheSegmentsOfTheLoop) {
    EXPECT_EQ(Texts(CheckTopology(GetParam().segments)), GetParam().errors);
    // The same errors must come through the full design, which then gives no result.
    const DesignOutcome outcome = DesignNetwork(Parameters{}, GetParam().segments);
    EXPECT_EQ(Texts(outcome.errors), GetParam().errors);
    EXPECT_FALSE(outcome.design);
}

// In the first case the links from T0 run T1, T2, T1: the walk closes on T1, not on its start, so
// row 2 stays out and rows 3 and 4 are named. The last case has three segments of tail, rows 2 to
// 4, before the loop of rows 5 to 7.
INSTANTIATE_TEST_SUITE_P(
    Topology, Cycles,
    ::testing::Values(
        CycleCase{"TailBeforeTheLoop",
                  {Segment(2, "T0", "PV0", "PV1", 105, 104), Segment(3, "T1", "PV1", "PV2", 104, 103),
                   Segment(4, "T2", "PV2", "PV1", 103, 104)},
                  {OnCycle(3, "PV2"), OnCycle(4, "PV1")}},
        CycleCase{"TailAfterTheLoop",
                  {Segment(2, "T1", "PV1", "PV2", 104, 103), Segment(3, "T2", "PV2", "PV1", 103, 104),
                   Segment(4, "T0", "PV0", "PV1", 105, 104)},
                  {OnCycle(2, "PV2"), OnCycle(3, "PV1")}},
        CycleCase{"LongTailEnteringMidLoop",
                  {Segment(2, "A", "PVA", "PVB", 107, 106), Segment(3, "B", "PVB", "PV0", 106, 105),
                   Segment(4, "T0", "PV0", "PV1", 105, 104), Segment(5, "T1", "PV1", "PV2", 104, 103),
                   Segment(6, "T2", "PV2", "PV3", 103, 102), Segment(7, "T3", "PV3", "PV1", 102, 104)},
                  {OnCycle(5, "PV2"), OnCycle(6, "PV3"), OnCycle(7, "PV1")}}),
    esgotos::testing::CaseName());

}  // namespace
}  // namespace esgotos::network
