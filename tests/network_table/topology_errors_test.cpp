// Which segments a cycle report names: a slip of one comparison or one step
// in following the next links still gives plausible output.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../common/case_name.h"
#include "../common/network_inputs.h"
#include "network/network.h"
#include "network_table/input_error.h"
#include "network_table/network_design.h"
#include "network_table/topology_errors.h"

using namespace esgotos::network_table;

namespace esgotos::network {
namespace {

using esgotos::testing::TestSegment;
using esgotos::testing::ErrorTexts;

std::string OnCycle(int row, const std::string& manhole) {
    return ErrorText(InputError{row, "pv_jusante", manhole, "o trecho faz parte de um ciclo"});
}

struct CycleCase {
    const char* name;
    std::vector<SegmentInput> segments;
    std::vector<std::string> errors;
};

void PrintTo(const CycleCase& c, std::ostream* os) { *os << c.name; }

class Cycles : public ::testing::TestWithParam<CycleCase> {};

// Only the segments of the loop are on the cycle; those that merely drain
// into it are not, whichever comes first in the table.
TEST_P(Cycles, NameOnlyTheSegmentsOfTheLoop) {
    EXPECT_EQ(ErrorTexts(CheckTopology(GetParam().segments)), GetParam().errors);
    const DesignOutcome outcome = DesignNetwork(Parameters{}, GetParam().segments);
    EXPECT_EQ(ErrorTexts(outcome.errors), GetParam().errors);
    EXPECT_FALSE(outcome.design);
}

INSTANTIATE_TEST_SUITE_P(
    Topology, Cycles,
    ::testing::Values(
        CycleCase{"TailBeforeTheLoop",
                  {TestSegment(2, "T0", "PV0", "PV1", 105, 104), TestSegment(3, "T1", "PV1", "PV2", 104, 103),
                   TestSegment(4, "T2", "PV2", "PV1", 103, 104)},
                  {OnCycle(3, "PV2"), OnCycle(4, "PV1")}},
        CycleCase{"TailAfterTheLoop",
                  {TestSegment(2, "T1", "PV1", "PV2", 104, 103), TestSegment(3, "T2", "PV2", "PV1", 103, 104),
                   TestSegment(4, "T0", "PV0", "PV1", 105, 104)},
                  {OnCycle(2, "PV2"), OnCycle(3, "PV1")}},
        CycleCase{"LongTailEnteringMidLoop",
                  {TestSegment(2, "A", "PVA", "PVB", 107, 106), TestSegment(3, "B", "PVB", "PV0", 106, 105),
                   TestSegment(4, "T0", "PV0", "PV1", 105, 104), TestSegment(5, "T1", "PV1", "PV2", 104, 103),
                   TestSegment(6, "T2", "PV2", "PV3", 103, 102), TestSegment(7, "T3", "PV3", "PV1", 102, 104)},
                  {OnCycle(5, "PV2"), OnCycle(6, "PV3"), OnCycle(7, "PV1")}}),
    esgotos::testing::CaseName());

}  // namespace
}  // namespace esgotos::network
