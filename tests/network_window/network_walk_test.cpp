// The seeded random walk through the network window (see network_walk.h):
// a few thousand events over a handful of seeds, one test for each seed,
// the whole history undone and redone every hundred events and at the end.
//
// ESGOTOS_REDE_WALK_SEEDS=7,8,9 walks other seeds, ESGOTOS_REDE_WALK_EVENTS=20000
// walks longer, ESGOTOS_REDE_WALK_TRACE=1 prints each event as it happens.
#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <memory>
#include <vector>

#include "common/walk_settings.h"
#include "network_walk.h"
#include "window_fixture.h"

namespace esgotos::network_window::testing {
namespace {

// The sanitizer build runs the same code several times slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kDefaultEvents = 800;
#else
constexpr int kDefaultEvents = 2500;
#endif

constexpr std::uint32_t kSeeds[] = {1201, 2302, 3403};
constexpr int kHistoryEvery = 100;

int Events() { return esgotos::testing::WalkEvents("ESGOTOS_REDE_WALK_EVENTS", kDefaultEvents); }

std::vector<std::uint32_t> Seeds() {
    return esgotos::testing::WalkSeeds("ESGOTOS_REDE_WALK_SEEDS", {std::begin(kSeeds), std::end(kSeeds)});
}

class NetworkRandomWalk : public WindowTest, public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(NetworkRandomWalk, KeepsTheRulesOfTheWindowAfterEveryEvent) {
    OpenExample();
    NetworkWalk walk(GetParam(), *window_, errors_, dir_.path());
    ASSERT_FALSE(HasFailure());
    const int events = Events();
    ASSERT_GT(events, 0);
    for (int event = 1; event <= events && !HasFailure(); ++event) {
        SCOPED_TRACE("seed " + std::to_string(GetParam()) + ", event " + std::to_string(event));
        walk.Step();
        if (event % kHistoryEvery == 0 || event == events) walk.WalkTheHistory();
        if (HasFailure()) {
            ADD_FAILURE() << "The walk stopped at its event " << event << ". Replay: ESGOTOS_REDE_WALK_SEEDS="
                          << GetParam() << " ESGOTOS_REDE_WALK_EVENTS=" << event
                          << " esgotos_network_walk_tests\n"
                          << walk.Where();
        }
    }
    std::cout << walk.Summary() << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Seeds, NetworkRandomWalk, ::testing::ValuesIn(Seeds()));

}  // namespace
}  // namespace esgotos::network_window::testing
