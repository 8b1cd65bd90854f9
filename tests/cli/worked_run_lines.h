/*
 * Turns the tables of worked runs into pairs of tab-separated text: the line handed to the batch
 * program and the line expected back. Each table gets its own command word, followed by the inputs
 * in the order its loop joins them. Materials and depth ratios pass through their option tables
 * first, and one that has no option there becomes an empty field.
 */
#pragma once
// The worked runs as lines of esgotos-calc and the lines it answers.
#include <string>
#include <utility>
#include <vector>

#include "common/worked_runs.h"

namespace esgotos::worked {

// Each worked run: the input line (without its end) and the answer.
inline std::vector<std::pair<std::string, std::string>> BatchLines() {
    std::vector<std::pair<std::string, std::string>> lines;
    // The tab is left out while the line is still empty, so the first field must have text; the
    // command word sees to that. Later empty fields keep their place: an empty typed limit leaves
    // the line ending in a tab.
    const auto join = [](std::initializer_list<std::string> fields) {
        std::string line;
        for (const std::string& field : fields) line += (line.empty() ? "" : "\t") + field;
        return line;
    };
    for (const SegmentRun& run : kSegmentRuns) {
        std::string answer;
        for (const char* text : run.outputs) answer += (answer.empty() ? "" : "\t") + std::string(text);
        lines.emplace_back(join({"segmento", run.population, run.segmentLength,
                                 run.upstreamGroundElevation, run.downstreamGroundElevation,
                                 run.networkLength}),
                           answer);
    }
    for (const VelocityRun& run : kVelocityRuns) {
        lines.emplace_back(join({"velocidade", run.flow, run.slope}), run.velocity);
    }
    for (const FlowDepthRun& run : kFlowDepthRuns) {
        const MaterialOption* material = FindMaterial(run.material);
        const DepthRatioOption* ratio = FindDepthRatio(run.ratio);
        std::string answer = join({run.flowFactor, run.diameter, run.flowDepth});
        if (run.startMessage) answer = std::string(kStartMessage) + "\t" + answer;
        lines.emplace_back(join({"tirante", material ? material->batchName : "",
                                 ratio ? ratio->batchName : "", run.flow, run.givenDiameter,
                                 run.slope, run.typedLimit}),
                           answer);
    }
    return lines;
}

}  // namespace esgotos::worked
