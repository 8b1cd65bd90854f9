/*
 * Evaluates the velocity formula from two texts, flow converted first, and returns the result as
 * text with two decimals.
 */
#include "segment/velocity.h"

#include "numeric/format.h"
#include "numeric/parse.h"
#include "numeric/potencia.h"

namespace esgotos {
namespace {

constexpr Extended kMacedoCoefficient = 15.8L;
const Float48 kFlowExponent = Float48::Store(0.25L);    // exact
const Float48 kSlopeExponent = Float48::Store(0.375L);  // exact

}  // namespace

std::string CalculateVelocity(std::string_view flow, std::string_view slope) {
    const Float48 qv = Float48::Store(ParseNumber(flow));
    const Float48 iv = Float48::Store(ParseNumber(slope));
    // (15.8 * Qv^0.25) * Iv^0.375, rounded once.
    const Extended a = Mul(kMacedoCoefficient, Potencia(qv, kFlowExponent).Value());
    const Float48 b = Potencia(iv, kSlopeExponent);
    // Flow 0.05 and slope 0.02 give about 7.47 * 0.2306 = 1.72 m/s; a stays Extended until this
    // store.
    const Float48 v = Float48::Store(Mul(a, b.Value()));
    return FormatNumber(v, 8, 2);
}

}  // namespace esgotos
