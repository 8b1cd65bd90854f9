// An edge of the network checks where a slip of one comparison still gives
// plausible output: a fixed diameter meeting the one that arrives.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../common/case_name.h"
#include "network/network.h"
#include "network_table/input_error.h"
#include "network_table/network_design.h"
#include "network_table/result_table.h"

using namespace esgotos::network_table;

namespace esgotos::network {
namespace {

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

std::vector<std::string> Texts(const std::vector<InputError>& errors) {
    std::vector<std::string> texts;
    for (const InputError& e : errors) texts.push_back(ErrorText(e));
    return texts;
}

struct FixedDiameterCase {
    const char* name;
    double fixedMm;
    bool smallerThanUpstream;
};

void PrintTo(const FixedDiameterCase& c, std::ostream* os) { *os << c.name; }

class FixedDiameterMeetingTheArriving : public ::testing::TestWithParam<FixedDiameterCase> {};

// T1 is designed at the smallest diameter, 150 mm; T2 below it is fixed.
// Only a pipe narrower than the arriving one is flagged: equal is fine.
TEST_P(FixedDiameterMeetingTheArriving, IsFlaggedOnlyWhenNarrower) {
    SegmentInput up = Segment(2, "T1", "PV1", "PV2", 100, 99.5);
    SegmentInput down = Segment(3, "T2", "PV2", "PV3", 99.5, 99);
    down.diametro = GetParam().fixedMm;
    const DesignOutcome outcome = DesignNetwork(Parameters{}, {up, down});
    ASSERT_TRUE(outcome.errors.empty()) << Texts(outcome.errors)[0];
    ASSERT_TRUE(outcome.design);
    const std::vector<SegmentResult>& results = outcome.design->results;
    ASSERT_EQ(results[0].diametro, 150);
    ASSERT_EQ(results[1].diametro, GetParam().fixedMm);
    const std::vector<Flag>& flags = results[1].flags;
    EXPECT_EQ(std::count(flags.begin(), flags.end(), Flag::DiametroMenorQueMontante),
              GetParam().smallerThanUpstream ? 1 : 0);
    EXPECT_EQ(network_table::Situacao(results[1]).find("diâmetro menor que o de montante") != std::string::npos,
              GetParam().smallerThanUpstream)
        << network_table::Situacao(results[1]);
}

INSTANTIATE_TEST_SUITE_P(Flags, FixedDiameterMeetingTheArriving,
                         ::testing::Values(FixedDiameterCase{"Narrower", 100, true},
                                           FixedDiameterCase{"Equal", 150, false},
                                           FixedDiameterCase{"Wider", 200, false}),
                         esgotos::testing::CaseName());

}  // namespace
}  // namespace esgotos::network
