#pragma once
// What the least-cost search and the expansion of its result share: the
// checks of a pipe at a slope as the rules make them, and the unit costs of
// one segment's trench and of a manhole and a drop.
#include <cstdint>
#include <optional>
#include <vector>

#include "network/hydraulics.h"
#include "network/least_cost.h"
#include "network/network.h"

namespace esgotos::network::least_cost {

// Above half full the velocity must stay below the critical one.
inline constexpr double kCriticalVelocityDepth = 0.50;
// A drop this high or higher, to the millimetre, asks for a drop pipe.
inline constexpr std::int64_t kDropPipeMillimetres = 500;

// The final flow's state in a pipe of `diameterMm` at `slope`, when the pipe
// meets constraints 3 (velocity part) and 4 there, and carries the initial
// flow too (larger than the final one where the population falls); none
// otherwise.
// `velocityBound`: the pipe has a slope of the maximum velocity at or above
// Imin, so V must not pass velocidade_maxima.
std::optional<FlowState> AcceptedFlow(double diameterMm, double slope, double finalFlow, double initialFlow,
                                      bool velocityBound,
                                      const Parameters& p);

// Whether D has a slope I_v (the final flow at velocidade_maxima) at or
// above the minimum slope: then constraint 3 bounds the velocity.
bool VelocityBinds(double diameterMm, double finalFlow, double minimumSlope, const Parameters& p);

// The costs of what a segment builds, from its depths; of a manhole, from
// its depth; of a drop.
struct CostModel {
    const Parameters* p;
    const UnitCosts* costs;
    std::vector<double> bandFrom;          // 0, b1 ... bk
    std::vector<std::int64_t> boundaryMm;  // b1 ... bk to the millimetre
    std::int64_t shoringFromMm;
    double shoringFrom;
    std::vector<double> fullBands;  // per band: the price of digging every band above it whole, per m² of plan

    CostModel(const Parameters& parameters, const UnitCosts& unitCosts);
    // Pipe, excavation by band, shoring by mean-depth band, backfill.
    double Trench(double pipePrice, double diameterMm, double length, double depthUp, double depthDown) const;
    // Trench less the shoring: a lower bound of Trench that only grows
    // with the depths.
    double Dig(double pipePrice, double diameterMm, double length, double depthUp, double depthDown) const;
    double Manhole(double depth) const;
    double Drop(double drop) const;  // 0 below a drop pipe
    std::size_t BandOfMillimetres(std::int64_t depthMm) const;
};

}  // namespace esgotos::network::least_cost
