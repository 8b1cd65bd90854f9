#include "network/topology.h"

#include <string_view>
#include <unordered_map>

#include "network/number_text.h"

namespace esgotos::network {
namespace {

// For each manhole, the first segment leaving it (by input order).
std::unordered_map<std::string_view, std::size_t> FirstLeaving(const std::vector<SegmentInput>& segments) {
    std::unordered_map<std::string_view, std::size_t> leaving;
    leaving.reserve(segments.size() * 2);
    for (std::size_t i = 0; i < segments.size(); ++i) leaving.emplace(segments[i].pvMontante, i);
    return leaving;
}

std::vector<std::optional<std::size_t>> NextSegments(
    const std::vector<SegmentInput>& segments,
    const std::unordered_map<std::string_view, std::size_t>& leaving) {
    std::vector<std::optional<std::size_t>> next(segments.size());
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const auto found = leaving.find(segments[i].pvJusante);
        if (found != leaving.end()) next[i] = found->second;
    }
    return next;
}

struct Mention {
    double elevation;
    std::string text;
    int row;
};

void CheckElevation(std::unordered_map<std::string_view, Mention>& first, const SegmentInput& s,
                    const std::string& manhole, double elevation, const std::string& text,
                    const char* column, std::vector<InputError>& errors) {
    const auto [at, inserted] = first.try_emplace(manhole, Mention{elevation, text, s.row});
    if (inserted || at->second.elevation == elevation) return;
    errors.push_back({s.row, column, text,
                      "a cota de " + manhole + " difere da linha " + std::to_string(at->second.row) + " (\"" +
                          at->second.text + "\")"});
}

}  // namespace

std::vector<InputError> CheckTopology(const std::vector<SegmentInput>& segments) {
    std::vector<InputError> errors;
    std::unordered_map<std::string_view, int> names;
    std::unordered_map<std::string_view, int> leavingRow;
    std::unordered_map<std::string_view, Mention> elevations;
    names.reserve(segments.size() * 2);
    leavingRow.reserve(segments.size() * 2);
    elevations.reserve(segments.size() * 2);
    for (const SegmentInput& s : segments) {
        const auto [name, newName] = names.try_emplace(s.trecho, s.row);
        if (!newName) {
            errors.push_back({s.row, "trecho", s.trecho, "trecho repetido (já está na linha " +
                                                             std::to_string(name->second) + ")"});
        }
        const auto [leaving, first] = leavingRow.try_emplace(s.pvMontante, s.row);
        if (!first) {
            errors.push_back({s.row, "pv_montante", s.pvMontante,
                              "segundo trecho saindo deste PV (o primeiro está na linha " +
                                  std::to_string(leaving->second) + ")"});
        }
        const std::string textMontante =
            s.textCotaMontante.empty() ? std::to_string(s.cotaMontante) : s.textCotaMontante;
        const std::string textJusante =
            s.textCotaJusante.empty() ? std::to_string(s.cotaJusante) : s.textCotaJusante;
        CheckElevation(elevations, s, s.pvMontante, s.cotaMontante, textMontante, "cota_montante", errors);
        CheckElevation(elevations, s, s.pvJusante, s.cotaJusante, textJusante, "cota_jusante", errors);
    }

    // Cycles: follow next links with three colours, iteratively. A walk
    // that meets its own path has found a cycle; only the segments from the
    // meeting point on are on it, not those that drain into it.
    const auto leaving = FirstLeaving(segments);
    const auto next = NextSegments(segments, leaving);
    enum : unsigned char { kNew, kOnPath, kDone };
    std::vector<unsigned char> state(segments.size(), kNew);
    std::vector<bool> onCycle(segments.size(), false);
    std::vector<std::size_t> path;
    for (std::size_t start = 0; start < segments.size(); ++start) {
        if (state[start] != kNew) continue;
        path.clear();
        std::optional<std::size_t> at = start;
        while (at && state[*at] == kNew) {
            state[*at] = kOnPath;
            path.push_back(*at);
            at = next[*at];
        }
        if (at && state[*at] == kOnPath) {
            for (std::size_t k = path.size(); k-- > 0;) {
                onCycle[path[k]] = true;
                if (path[k] == *at) break;
            }
        }
        for (std::size_t i : path) state[i] = kDone;
    }
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (onCycle[i]) {
            errors.push_back({segments[i].row, "pv_jusante", segments[i].pvJusante, "o trecho faz parte de um ciclo"});
        }
    }
    SortByRow(errors);
    return errors;
}

Topology BuildTopology(const std::vector<SegmentInput>& segments) {
    Topology t;
    const auto leaving = FirstLeaving(segments);
    t.next = NextSegments(segments, leaving);
    t.arriving.resize(segments.size());
    std::vector<std::size_t> pending(segments.size(), 0);
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (t.next[i]) {
            t.arriving[*t.next[i]].push_back(i);
            ++pending[*t.next[i]];
        }
    }
    // Several segments may end at one outfall: count the manholes.
    std::unordered_map<std::string_view, bool> outfallManholes;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (!t.next[i]) outfallManholes.emplace(segments[i].pvJusante, true);
    }
    t.outfalls = outfallManholes.size();
    // Heads first, then each segment once all its arriving ones are done.
    t.order.reserve(segments.size());
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (pending[i] == 0) t.order.push_back(i);
    }
    for (std::size_t k = 0; k < t.order.size(); ++k) {
        const std::optional<std::size_t> n = t.next[t.order[k]];
        if (n && --pending[*n] == 0) t.order.push_back(*n);
    }
    return t;
}

}  // namespace esgotos::network
