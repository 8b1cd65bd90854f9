#include "network/least_cost_core.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "network/number_format.h"

namespace esgotos::network::least_cost {
namespace {

// ∫₀ᴸ max(h(x) − t, 0) dx for h linear from h0 to h1.
double AreaAbove(double length, double h0, double h1, double t) {
    const double g0 = h0 - t;
    const double g1 = h1 - t;
    if (g0 >= 0 && g1 >= 0) return length * (g0 + g1) / 2;
    if (g0 <= 0 && g1 <= 0) return 0;
    const double positive = std::max(g0, g1);
    const double negative = std::min(g0, g1);
    return length * positive * positive / (2 * (positive - negative));
}

}  // namespace

std::optional<FlowState> AcceptedFlow(double diameterMm, double slope, double finalFlow, bool velocityBound,
                                      const Parameters& p) {
    std::optional<FlowState> state = PartlyFullFlow(Pipe{diameterMm / 1000.0, p.manning, slope}, finalFlow / 1000.0);
    if (!state || state->depthRatio > p.laminaMaxima) return std::nullopt;
    const double critical = 6.0 * std::sqrt(kGravity * state->hydraulicRadius);
    if (!(state->velocity <= critical || state->depthRatio <= kCriticalVelocityDepth)) return std::nullopt;
    if (velocityBound && state->velocity > p.velocidadeMaxima) return std::nullopt;
    return state;
}

bool VelocityBinds(double diameterMm, double finalFlow, double minimumSlope, const Parameters& p) {
    const std::optional<double> slope =
        SlopeForVelocity(diameterMm / 1000.0, p.manning, finalFlow / 1000.0, p.velocidadeMaxima);
    return slope && *slope >= minimumSlope;
}

CostModel::CostModel(const Parameters& parameters, const UnitCosts& unitCosts)
    : p(&parameters), costs(&unitCosts), bandFrom{0} {
    for (const double b : parameters.faixasProfundidade) {
        bandFrom.push_back(b);
        boundaryMm.push_back(Millimetres(b));
    }
    shoringFromMm = Millimetres(parameters.profundidadeEscoramento);
}

std::size_t CostModel::BandOfMillimetres(std::int64_t depthMm) const {
    return static_cast<std::size_t>(std::upper_bound(boundaryMm.begin(), boundaryMm.end(), depthMm) -
                                    boundaryMm.begin());
}

double CostModel::Dig(double pipePrice, double diameterMm, double length, double depthUp, double depthDown) const {
    const double d = diameterMm / 1000.0;
    const double width = d + p->larguraAdicionalVala;
    double cost = pipePrice * length;
    double above = AreaAbove(length, depthUp, depthDown, 0);
    for (std::size_t j = 0; j < bandFrom.size(); ++j) {
        const double next = j + 1 < bandFrom.size() ? AreaAbove(length, depthUp, depthDown, bandFrom[j + 1]) : 0;
        cost += costs->excavation[j] * width * (above - next);
        above = next;
    }
    const double mean = (depthUp + depthDown) / 2;
    return cost + costs->backfill * (width * length * mean - std::numbers::pi * d * d / 4 * length);
}

double CostModel::Trench(double pipePrice, double diameterMm, double length, double depthUp,
                         double depthDown) const {
    double cost = Dig(pipePrice, diameterMm, length, depthUp, depthDown);
    const double mean = (depthUp + depthDown) / 2;
    const std::int64_t meanMm = Millimetres(mean);
    if (meanMm >= shoringFromMm) cost += costs->shoring[BandOfMillimetres(meanMm)] * 2 * length * mean;
    return cost;
}

double CostModel::Manhole(double depth) const {
    return costs->manhole[BandOfMillimetres(Millimetres(depth))] + costs->manholeDepth * depth;
}

double CostModel::Drop(double drop) const {
    return Millimetres(drop) >= kDropPipeMillimetres ? costs->dropPipe + costs->dropHeight * drop : 0;
}

}  // namespace esgotos::network::least_cost
