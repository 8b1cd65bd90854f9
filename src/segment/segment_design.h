#pragma once
// Design of one sewer segment from its five input texts.
#include <functional>
#include <string>

#include "numeric/exceptions.h"

namespace esgotos {

// Input texts, in the order they are read and converted.
struct SegmentInputs {
    std::string population;                 // P, current population (integer)
    std::string segmentLength;              // L, m
    std::string upstreamGroundElevation;    // CM, m
    std::string downstreamGroundElevation;  // CJ, m
    std::string networkLength;              // LT, total length of the network, m
};

// In the order they are written.
enum class SegmentOutput {
    TerrainSlope,         // It
    DesignFlow,           // Q, L/s, after the 1.5 L/s floor
    MinimumSlope,         // Imin
    MaximumSlope,         // Imax
    UsedSlope,            // prefix and the text of Imin, It or Imax
    UpstreamInvert,       // CFi, m
    UpstreamCover,        // the standard "1 m"
    DownstreamInvert,     // CFj, m
    DownstreamCover,      // Rj, m
    FlowPerMetre,         // Txi, L/s per metre of network
    FinalFlowPerMetre,    // Txf: "Idêntica à de Cima"
};
inline constexpr int kSegmentOutputCount = 11;

using SegmentSink = std::function<void(SegmentOutput, const std::string& text)>;

// Writes each output through the sink as soon as it is computed. A failing
// step throws (esgotos::Exception) and leaves the outputs written before it.
void CalculateSegment(const SegmentInputs& inputs, const SegmentSink& write);

}  // namespace esgotos
