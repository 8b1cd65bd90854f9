// A seeded random walk through the windows (see window_walk.h), several
// thousand events over a handful of fixed seeds, one test for each seed.
//
// ESGOTOS_WALK_SEEDS=7,8,9 walks other seeds, ESGOTOS_WALK_EVENTS=5000 walks
// longer, ESGOTOS_WALK_TRACE=1 prints each event as it happens (for a walk
// that crashes or hangs).
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <cstdint>
#include <iostream>
#include <memory>

#include "common/walk_settings.h"
#include "window_test.h"
#include "window_walk.h"

namespace esgotos::testing {
namespace {

// The sanitizer build runs the same code several times slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kDefaultEventsPerSeed = 400;
#else
constexpr int kDefaultEventsPerSeed = 1500;
#endif

constexpr std::uint32_t kSeeds[] = {1101, 2202, 3303, 4404, 5505, 6606, 7707, 8808};

int EventsPerSeed() { return WalkEvents("ESGOTOS_WALK_EVENTS", kDefaultEventsPerSeed); }

std::vector<std::uint32_t> Seeds() { return WalkSeeds("ESGOTOS_WALK_SEEDS", {std::begin(kSeeds), std::end(kSeeds)}); }

class RandomWalk : public WindowTest, public ::testing::WithParamInterface<std::uint32_t> {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        walk_ = std::make_unique<WindowWalk>(GetParam(), errorBoxes_, programEnds_);
    }

    void TearDown() override {
        walk_.reset();
        WindowTest::TearDown();
    }

    std::unique_ptr<WindowWalk> walk_;
};

TEST_P(RandomWalk, KeepsTheRulesOfTheWindowsAfterEveryEvent) {
    const int events = EventsPerSeed();
    ASSERT_GT(events, 0);
    for (int event = 1; event <= events; ++event) {
        {
            SCOPED_TRACE("seed " + std::to_string(GetParam()) + ", event " + std::to_string(event));
            walk_->Step();
        }
        if (HasFailure()) {
            ADD_FAILURE() << "The walk stopped at its event " << event << ". Replay: ESGOTOS_WALK_SEEDS="
                          << GetParam() << " ESGOTOS_WALK_EVENTS=" << event
                          << " esgotos_ui_tests --gtest_filter='Seeds/RandomWalk.*'\n"
                          << walk_->Where();
            return;
        }
    }
    std::cout << walk_->Summary() << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomWalk, ::testing::ValuesIn(Seeds()),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

}  // namespace
}  // namespace esgotos::testing
