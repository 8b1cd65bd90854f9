#include "network/profile_path.h"

#include <algorithm>
#include <deque>

namespace esgotos::network {

std::vector<std::size_t> PathThrough(const NetworkDesign& design, std::size_t segment) {
    const auto& results = design.results;
    std::vector<std::size_t> upward{segment};
    // Each step moves to another segment; the bound guards against a
    // design whose links were damaged into a loop.
    for (std::size_t steps = 0, at = segment; steps < results.size(); ++steps) {
        const auto& arriving = results[at].arriving;
        if (arriving.empty()) break;
        at = *std::max_element(arriving.begin(), arriving.end(), [&](std::size_t a, std::size_t b) {
            return results[a].vazaoFinalJusante < results[b].vazaoFinalJusante;
        });
        upward.push_back(at);
    }
    std::vector<std::size_t> path(upward.rbegin(), upward.rend());
    for (std::size_t steps = 0, at = segment; steps < results.size() && results[at].next; ++steps) {
        at = *results[at].next;
        path.push_back(at);
    }
    return path;
}

std::vector<std::vector<std::size_t>> HeadPaths(const NetworkDesign& design) {
    std::vector<std::vector<std::size_t>> paths;
    for (std::size_t s = 0; s < design.results.size(); ++s) {
        if (design.results[s].arriving.empty()) paths.push_back(PathThrough(design, s));
    }
    return paths;
}

namespace {

// Each segment's longest run of pipe from a head down to its downstream end,
// and the arriving segment that run comes through (npos at a head).
struct Reaches {
    std::vector<double> length;
    std::vector<std::size_t> through;
};

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

Reaches LongestRuns(const std::vector<SegmentInput>& inputs, const NetworkDesign& design) {
    const auto& results = design.results;
    const std::size_t count = results.size();
    Reaches reaches{std::vector<double>(count, -1), std::vector<std::size_t>(count, kNone)};
    // Depth-first from every segment, without recursion (a trunk may be
    // thousands of segments long); a segment is done once all that arrive
    // at it are. A design damaged into a loop leaves its loop undone.
    std::vector<unsigned char> state(count, 0);  // 0 new, 1 open, 2 done
    std::vector<std::size_t> stack;
    for (std::size_t start = 0; start < count; ++start) {
        if (state[start] != 0) continue;
        stack.push_back(start);
        while (!stack.empty()) {
            const std::size_t s = stack.back();
            if (state[s] == 0) {
                state[s] = 1;
                for (const std::size_t a : results[s].arriving) {
                    if (state[a] == 0) stack.push_back(a);
                }
                continue;
            }
            stack.pop_back();
            if (state[s] == 2) continue;
            state[s] = 2;
            double upstream = 0;
            for (const std::size_t a : results[s].arriving) {
                if (state[a] == 2 && (reaches.through[s] == kNone || reaches.length[a] > upstream)) {
                    upstream = reaches.length[a];
                    reaches.through[s] = a;
                }
            }
            reaches.length[s] = upstream + inputs[s].comprimento;
        }
    }
    return reaches;
}

}  // namespace

std::vector<std::vector<std::size_t>> CollectorPaths(const std::vector<SegmentInput>& inputs,
                                                     const NetworkDesign& design) {
    const auto& results = design.results;
    const Reaches reaches = LongestRuns(inputs, design);
    std::vector<bool> drawn(results.size(), false);
    std::vector<std::vector<std::size_t>> paths;
    // The collector that ends with segment `last`: up along the longest run.
    const auto collectorEndingAt = [&](std::size_t last) {
        std::vector<std::size_t> path;
        for (std::size_t at = last; at != kNone && !drawn[at]; at = reaches.through[at]) {
            drawn[at] = true;
            path.push_back(at);
        }
        std::reverse(path.begin(), path.end());
        return path;
    };
    std::deque<std::size_t> pending;  // index into paths whose branches are still to list
    for (std::size_t s = 0; s < results.size(); ++s) {
        if (results[s].next || drawn[s]) continue;
        paths.push_back(collectorEndingAt(s));
        pending.push_back(paths.size() - 1);
        while (!pending.empty()) {
            const std::size_t p = pending.front();
            pending.pop_front();
            for (std::size_t i = 0; i < paths[p].size(); ++i) {
                for (const std::size_t a : results[paths[p][i]].arriving) {
                    if (drawn[a]) continue;
                    paths.push_back(collectorEndingAt(a));
                    pending.push_back(paths.size() - 1);
                }
            }
        }
    }
    return paths;
}

Profile BuildProfile(const std::vector<SegmentInput>& inputs, const NetworkDesign& design,
                     const std::vector<std::size_t>& path) {
    Profile profile;
    double distance = 0;
    for (const std::size_t s : path) {
        const auto& input = inputs[s];
        const auto& result = design.results[s];
        ProfileSegment segment;
        segment.name = input.trecho;
        segment.start = distance;
        segment.end = distance + input.comprimento;
        segment.groundStart = result.cotaTerrenoMontante;
        segment.groundEnd = result.cotaTerrenoJusante;
        segment.invertStart = result.cotaFundoMontante;
        segment.invertEnd = result.cotaFundoJusante;
        segment.diameter = result.diametro / 1000.0;
        segment.diameterMm = result.diametro;
        segment.waterDepth = result.alturaFinal;
        segment.slope = result.declividade;
        segment.length = input.comprimento;
        segment.existing = result.existente;
        distance = segment.end;

        // The manhole upstream of this segment: its bottom is the lowest of
        // the invert leaving it and every invert arriving at it.
        double bottom = result.cotaFundoMontante;
        for (const std::size_t a : result.arriving) bottom = std::min(bottom, design.results[a].cotaFundoJusante);
        profile.manholes.push_back({input.pvMontante, segment.start, result.cotaTerrenoMontante, bottom});
        profile.segments.push_back(std::move(segment));
    }
    if (!path.empty()) {
        // A branch ends where it joins a collector: that manhole's bottom is
        // the lowest invert there, as on the collector's own profile.
        const auto& last = profile.segments.back();
        double bottom = last.invertEnd;
        if (const auto& next = design.results[path.back()].next) {
            const SegmentResult& leaving = design.results[*next];
            bottom = std::min(bottom, leaving.cotaFundoMontante);
            for (const std::size_t a : leaving.arriving) bottom = std::min(bottom, design.results[a].cotaFundoJusante);
        }
        profile.manholes.push_back({inputs[path.back()].pvJusante, last.end, last.groundEnd, bottom});
    }
    return profile;
}

}  // namespace esgotos::network
