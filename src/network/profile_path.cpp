#include "network/profile_path.h"

#include <algorithm>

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
        std::vector<ProfileDrop> drops;
        for (const std::size_t a : result.arriving) {
            const SegmentResult& up = design.results[a];
            bottom = std::min(bottom, up.cotaFundoJusante);
            if (std::find(up.flags.begin(), up.flags.end(), Flag::TuboDeQueda) == up.flags.end()) continue;
            const bool alongPath = !profile.segments.empty() && a == path[profile.segments.size() - 1];
            drops.push_back({inputs[a].trecho, up.cotaFundoJusante, result.cotaFundoMontante, up.diametro / 1000.0,
                             alongPath});
        }
        profile.manholes.push_back({input.pvMontante, segment.start, result.cotaTerrenoMontante, bottom, std::move(drops)});
        profile.segments.push_back(std::move(segment));
    }
    if (!path.empty()) {
        const auto& last = profile.segments.back();
        profile.manholes.push_back({inputs[path.back()].pvJusante, last.end, last.groundEnd, last.invertEnd, {}});
    }
    return profile;
}

}  // namespace esgotos::network
