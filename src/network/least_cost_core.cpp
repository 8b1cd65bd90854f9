/*
 * Judges one pipe at one slope and prices one segment's trench, manhole and drop. AcceptedFlow
 * returns the final flow's state only if the limits hold, and takes from its caller whether the
 * maximum velocity applies, which VelocityBinds decides. CostModel builds its band tables once in
 * the constructor; Trench then adds shoring to what Dig returns. The model keeps pointers to the
 * parameters and prices, so both must outlive it.
 */
#include "network/least_cost_core.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "network/millimetres.h"
#include "network/quantities.h"

namespace esgotos::network::least_cost {

std::optional<FlowState> AcceptedFlow(double diameterMm, double slope, double finalFlow, double initialFlow,
                                      bool velocityBound, const Parameters& p) {
    const Pipe pipe{diameterMm / 1000.0, p.manning, slope};
    std::optional<FlowState> state = PartlyFullFlow(pipe, finalFlow / 1000.0);
    if (!state || state->depthRatio > p.laminaMaxima) return std::nullopt;
    const double critical = 6.0 * std::sqrt(kGravity * state->hydraulicRadius);
    if (!(state->velocity <= critical || state->depthRatio <= kCriticalVelocityDepth)) return std::nullopt;
    if (velocityBound && state->velocity > p.velocidadeMaxima) return std::nullopt;
    // Only a larger initial flow needs this test: a smaller one fits wherever the final flow did.
    // It has to fit, but is not held to the depth and velocity limits.
    if (initialFlow > finalFlow && !PartlyFullFlow(pipe, initialFlow / 1000.0)) return std::nullopt;
    return state;
}

bool VelocityBinds(double diameterMm, double finalFlow, double minimumSlope, const Parameters& p) {
    const std::optional<double> slope =
        SlopeForVelocity(diameterMm / 1000.0, p.manning, finalFlow / 1000.0, p.velocidadeMaxima);
    // With no such slope, every slope that carries the flow is already faster than the maximum, so
    // the limit is not imposed.
    return slope && *slope >= minimumSlope;
}

CostModel::CostModel(const Parameters& parameters, const UnitCosts& unitCosts)
    : p(&parameters), costs(&unitCosts), bandFrom{0} {
    for (const double b : parameters.faixasProfundidade) {
        bandFrom.push_back(b);
        boundaryMm.push_back(Millimetres(b));
    }
    shoringFromMm = Millimetres(parameters.profundidadeEscoramento);
    shoringFrom = parameters.profundidadeEscoramento;
    fullBands.assign(bandFrom.size(), 0);
    // Running sum over whole bands: boundaries 1.5 and 3 with prices 10, 20 and 30 give 0, 15 and
    // 45 per m² of plan.
    for (std::size_t j = 1; j < bandFrom.size(); ++j) {
        fullBands[j] = fullBands[j - 1] + unitCosts.excavation[j - 1] * (bandFrom[j] - bandFrom[j - 1]);
    }
}

// A depth exactly on a boundary belongs to the deeper band; anything above the first boundary,
// negative depths included, is band 0.
std::size_t CostModel::BandOfMillimetres(std::int64_t depthMm) const {
    std::size_t band = 0;
    while (band < boundaryMm.size() && depthMm >= boundaryMm[band]) ++band;
    return band;
}

double CostModel::Dig(double pipePrice, double diameterMm, double length, double depthUp, double depthDown) const {
    const double d = diameterMm / 1000.0;
    const double width = d + p->larguraAdicionalVala;
    const double mean = (depthUp + depthDown) / 2;
    double cost = pipePrice * length + costs->backfill * (width * length * mean - std::numbers::pi * d * d / 4 * length);
    // Most trenches lie within one band: their volume at its price.
    std::size_t up = 0, down = 0;
    while (up + 1 < bandFrom.size() && depthUp >= bandFrom[up + 1]) ++up;
    while (down + 1 < bandFrom.size() && depthDown >= bandFrom[down + 1]) ++down;
    // Both ends in band j: every band above it dug whole, band j to the mean depth.
    if (up == down && depthUp >= 0 && depthDown >= 0) {
        // With those prices, depths 2.0 and 2.4 average 2.2, so each m² costs 15 + 20 · 0.7 = 29.
        return cost + width * length * (fullBands[up] + costs->excavation[up] * (mean - bandFrom[up]));
    }
    // The ends differ in band: each band gets the difference between two successive areas, and the
    // last one has nothing below to subtract.
    double above = AreaAbove(length, depthUp, depthDown, 0);
    for (std::size_t j = 0; j < bandFrom.size(); ++j) {
        const double next = j + 1 < bandFrom.size() ? AreaAbove(length, depthUp, depthDown, bandFrom[j + 1]) : 0;
        cost += costs->excavation[j] * width * (above - next);
        above = next;
    }
    return cost;
}

double CostModel::Trench(double pipePrice, double diameterMm, double length, double depthUp,
                         double depthDown) const {
    double cost = Dig(pipePrice, diameterMm, length, depthUp, depthDown);
    const double mean = (depthUp + depthDown) / 2;
    // Judged to the millimetre, which only matters near the limit.
    if (!(mean >= shoringFrom - 0.001)) return cost;
    const std::int64_t meanMm = Millimetres(mean);
    // Both trench walls are shored over the full mean depth, at the single price of that depth's
    // band.
    if (meanMm >= shoringFromMm) cost += costs->shoring[BandOfMillimetres(meanMm)] * 2 * length * mean;
    return cost;
}

double CostModel::Manhole(double depth) const {
    return costs->manhole[BandOfMillimetres(Millimetres(depth))] + costs->manholeDepth * depth;
}

double CostModel::Drop(double drop) const {
    // From the limit on, the whole drop is paid for, not just the part above it.
    return Millimetres(drop) >= kDropPipeMillimetres ? costs->dropPipe + costs->dropHeight * drop : 0;
}

}  // namespace esgotos::network::least_cost
