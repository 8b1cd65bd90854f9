#pragma once
// The random walk's one source of chance. Everything the walk does follows
// from the seed, so a seed replays the same walk.
#include <cstdint>
#include <initializer_list>
#include <random>
#include <vector>

namespace esgotos::testing {

class WalkRandom {
public:
    explicit WalkRandom(std::uint32_t seed) : engine_(seed) {}

    // 0 <= result < count. (mt19937's output is fixed by the standard,
    // unlike the standard distributions: the same on every library.)
    int Below(int count) {
        return static_cast<int>(engine_() % static_cast<std::uint32_t>(count));
    }
    bool OneIn(int count) { return Below(count) == 0; }

    template <class T>
    const T& Pick(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(Below(static_cast<int>(items.size())))];
    }

    // The index of the weight chosen, each in proportion to its weight.
    int Weighted(std::initializer_list<int> weights) { return WeightedIndex(weights); }
    template <class Weights>
    int WeightedIndex(const Weights& weights) {
        int total = 0;
        for (int weight : weights) total += weight;
        int roll = Below(total);
        int index = 0;
        for (int weight : weights) {
            if (roll < weight) return index;
            roll -= weight;
            ++index;
        }
        return index - 1;
    }

private:
    std::mt19937 engine_;
};

}  // namespace esgotos::testing
