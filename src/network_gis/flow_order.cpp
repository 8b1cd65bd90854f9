/*
 * Orders segments from the heads down and names each manhole when a taken segment first meets it.
 * A count of arriving segments not yet taken holds each junction back until its last one is in.
 * Segments never reached this way are added at the end, so each appears exactly once.
 */
#include "network_gis/flow_order.h"


namespace esgotos::network_gis {

FlowOrder OrderFromHeads(const std::vector<std::size_t>& from, const std::vector<std::size_t>& to,
                         std::size_t manholeCount) {
    std::vector<std::vector<std::size_t>> leaving(manholeCount);
    std::vector<std::size_t> arrivingLeft(manholeCount, 0);
    for (std::size_t s = 0; s < from.size(); ++s) {
        leaving[from[s]].push_back(s);
        ++arrivingLeft[to[s]];
    }
    FlowOrder order;
    std::vector<bool> segmentTaken(from.size(), false), manholeNamed(manholeCount, false);
    const auto take = [&](std::size_t s) {
        segmentTaken[s] = true;
        order.segments.push_back(s);
        // The upstream manhole comes first. A manhole without segments never enters the order.
        for (const std::size_t m : {from[s], to[s]}) {
            if (!manholeNamed[m]) {
                manholeNamed[m] = true;
                order.manholes.push_back(m);
            }
        }
    };
    // Heads in the order of their manhole numbers, which follow the drawing.
    std::vector<std::size_t> stack;
    for (std::size_t head = 0; head < manholeCount; ++head) {
        // A junction already passed also has a count of zero here; its segments are taken, so
        // visiting it again adds nothing.
        if (arrivingLeft[head] != 0 || leaving[head].empty()) continue;
        stack.push_back(head);
        while (!stack.empty()) {
            const std::size_t m = stack.back();
            stack.pop_back();
            // Several leaving segments (an input error) are all taken, in drawing order.
            for (const std::size_t s : leaving[m]) {
                if (segmentTaken[s]) continue;
                take(s);
                // With segments 0: A→C, 1: B→C and 2: C→D, head A takes 0 and C waits; head B
                // takes 1, C reaches zero, and 2 follows.
                if (--arrivingLeft[to[s]] == 0) stack.push_back(to[s]);
            }
        }
    }
    // In a cycle each manhole waits for another, so no count there reaches zero; these segments
    // follow in index order.
    for (std::size_t s = 0; s < from.size(); ++s) {
        if (!segmentTaken[s]) take(s);
    }
    return order;
}

}  // namespace esgotos::network_gis
