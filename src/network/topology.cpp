#include "network/topology.h"

#include "network/huge_pages.h"
#include "network/name_ids.h"

namespace esgotos::network {
namespace {

// The first readable mention of a manhole's ground elevation, found again
// by the segment and the end it was read at (one record per manhole: kept
// small).
struct Mention {
    double elevation = 0;
    std::uint32_t at = 0;  // 2·segment + end (0 upstream, 1 downstream) + 1; 0 before any
};

// End 0 is the upstream manhole of segment i, end 1 the downstream one.
void CheckElevation(std::vector<Mention>& first, std::uint32_t manhole, const SegmentInput& s, std::size_t i,
                    int end, std::vector<TopologyFault>& faults) {
    const double elevation = end == 0 ? s.cotaMontante : s.cotaJusante;
    Mention& m = first[manhole];
    if (m.at == 0) {
        m = {elevation, static_cast<std::uint32_t>(2 * i + static_cast<std::size_t>(end) + 1)};
        return;
    }
    if (m.elevation == elevation) return;
    faults.push_back({TopologyFaultKind::DifferingElevation, static_cast<unsigned char>(end),
                      static_cast<unsigned char>((m.at - 1) % 2), static_cast<std::uint32_t>(i), (m.at - 1) / 2});
}

}  // namespace

Links LinkSegments(const std::vector<SegmentInput>& segments) {
    Links links;
    NameIds manholes(segments.size() + 1);
    links.upstream.resize(segments.size());
    links.downstream.resize(segments.size());
    for (std::size_t i = 0; i < segments.size(); ++i) {
        links.upstream[i] = manholes.Intern(segments[i].pvMontante);
        links.downstream[i] = manholes.Intern(segments[i].pvJusante);
    }
    links.manholes = manholes.size();
    std::vector<std::uint32_t> leaving(links.manholes, kNoSegment);
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (leaving[links.upstream[i]] == kNoSegment) leaving[links.upstream[i]] = static_cast<std::uint32_t>(i);
    }
    links.next.resize(segments.size());
    for (std::size_t i = 0; i < segments.size(); ++i) links.next[i] = leaving[links.downstream[i]];
    return links;
}

std::vector<TopologyFault> FindTopologyFaults(const std::vector<SegmentInput>& segments, const Links& links) {
    std::vector<TopologyFault> faults;
    NameIds names(segments.size());
    std::vector<std::uint32_t> firstNamed;  // by name: the first segment with it
    firstNamed.reserve(segments.size());
    std::vector<std::uint32_t> firstLeaving(links.manholes, kNoSegment);
    std::vector<Mention> elevations;
    ReserveLarge(elevations, links.manholes);
    elevations.resize(links.manholes);
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const SegmentInput& s = segments[i];
        const auto segment = static_cast<std::uint32_t>(i);
        const std::uint32_t name = names.Intern(s.trecho);
        if (name == firstNamed.size()) {
            firstNamed.push_back(segment);
        } else {
            faults.push_back({TopologyFaultKind::RepeatedName, 0, 0, segment, firstNamed[name]});
        }
        std::uint32_t& leaving = firstLeaving[links.upstream[i]];
        if (leaving == kNoSegment) {
            leaving = segment;
        } else {
            faults.push_back({TopologyFaultKind::SecondLeaving, 0, 0, segment, leaving});
        }
        CheckElevation(elevations, links.upstream[i], s, i, 0, faults);
        CheckElevation(elevations, links.downstream[i], s, i, 1, faults);
    }

    // Cycles: follow next links with three colours, iteratively. A walk
    // that meets its own path has found a cycle; only the segments from the
    // meeting point on are on it, not those that drain into it.
    enum : unsigned char { kNew, kOnPath, kDone };
    std::vector<unsigned char> state(segments.size(), kNew);
    std::vector<bool> onCycle(segments.size(), false);
    std::vector<std::size_t> path;
    for (std::size_t start = 0; start < segments.size(); ++start) {
        if (state[start] != kNew) continue;
        path.clear();
        std::uint32_t at = static_cast<std::uint32_t>(start);
        while (at != kNoSegment && state[at] == kNew) {
            state[at] = kOnPath;
            path.push_back(at);
            at = links.next[at];
        }
        if (at != kNoSegment && state[at] == kOnPath) {
            for (std::size_t k = path.size(); k-- > 0;) {
                onCycle[path[k]] = true;
                if (path[k] == at) break;
            }
        }
        for (std::size_t i : path) state[i] = kDone;
    }
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (onCycle[i]) {
            faults.push_back({TopologyFaultKind::OnCycle, 0, 0, static_cast<std::uint32_t>(i), kNoSegment});
        }
    }
    return faults;
}

Topology BuildTopology(const Links& links) {
    const std::size_t count = links.next.size();
    Topology t;
    // Arriving lists by counting: sizes, starts, then each segment in input
    // order into its next one's list.
    t.arrivingStart.assign(count + 1, 0);
    std::vector<bool> outfall(links.manholes, false);
    for (std::size_t i = 0; i < count; ++i) {
        if (links.next[i] != kNoSegment) {
            ++t.arrivingStart[links.next[i] + 1];
        } else if (!outfall[links.downstream[i]]) {
            outfall[links.downstream[i]] = true;
            ++t.outfalls;
        }
    }
    for (std::size_t i = 0; i < count; ++i) t.arrivingStart[i + 1] += t.arrivingStart[i];
    t.arriving.resize(t.arrivingStart[count]);
    std::vector<std::uint32_t> filled(t.arrivingStart.begin(), t.arrivingStart.end() - 1);
    for (std::size_t i = 0; i < count; ++i) {
        if (links.next[i] != kNoSegment) t.arriving[filled[links.next[i]]++] = static_cast<std::uint32_t>(i);
    }

    // From each head down its branch while the segment reached has no
    // arriving one left to design: a segment then mostly follows the one
    // arriving at it, whose values are still in the cache.
    std::vector<std::uint32_t> pending(count);
    for (std::size_t i = 0; i < count; ++i) pending[i] = t.arrivingStart[i + 1] - t.arrivingStart[i];
    t.order.reserve(count);
    for (std::size_t head = 0; head < count; ++head) {
        if (pending[head] != 0) continue;
        for (std::uint32_t at = static_cast<std::uint32_t>(head);;) {
            t.order.push_back(at);
            pending[at] = kNoSegment;  // done: not a head for the outer loop
            at = links.next[at];
            if (at == kNoSegment || --pending[at] != 0) break;
        }
    }
    t.position.resize(count);
    for (std::size_t k = 0; k < t.order.size(); ++k) t.position[t.order[k]] = static_cast<std::uint32_t>(k);
    return t;
}

}  // namespace esgotos::network
