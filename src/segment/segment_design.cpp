/*
 * Works out one segment in a single pass: ground slope, flow and slope limits come first, and the
 * slope chosen from them fixes the downstream levels. Intermediate results are stored as Float48
 * before later steps use them, so the places of those stores affect the digits. Results leave
 * through the sink in a fixed order.
 */
#include "segment/segment_design.h"

#include "numeric/float48.h"
#include "numeric/format.h"
#include "numeric/parse.h"

namespace esgotos {
namespace {

// Design flow: P * 1.44 * 150 / 86400 L/s, with a floor of 1.5 L/s.
constexpr Extended kPeakFactor = 1.44L;
constexpr Extended kPerCapita = 150;
constexpr Extended kPerSecond = 1.0L / 86400.0L;
constexpr Extended kMinimumFlow = 1.5L;
// Admissible slopes: Imin = 0.0055 Q^-0.47, Imax = 4.65 Q^-0.67.
constexpr Extended kMinSlopeCoefficient = 0.0055L;
constexpr Extended kMinSlopeExponent = -0.47L;
constexpr Extended kMaxSlopeCoefficient = 4.65L;
constexpr Extended kMaxSlopeExponent = -0.67L;
constexpr Extended kUpstreamCover = 1;

Float48 StoreNumber(const std::string& text) { return Float48::Store(ParseNumber(text)); }

// coefficient * exp(exponent * ln q), rounded once at the store.
Float48 PowerLawSlope(Extended coefficient, Extended exponent, Float48 q) {
    return Float48::Store(Mul(coefficient, Exp(Mul(exponent, Ln(q.Value())))));
}

}  // namespace

void CalculateSegment(const SegmentInputs& in, const SegmentSink& write) {
    // All five texts are converted before the first write, so one that fails to convert leaves no
    // output at all.
    const std::int32_t p = ParseInteger(in.population);
    const Float48 l = StoreNumber(in.segmentLength);
    const Float48 cm = StoreNumber(in.upstreamGroundElevation);
    const Float48 cj = StoreNumber(in.downstreamGroundElevation);
    const Float48 lt = StoreNumber(in.networkLength);

    // Abs drops the direction: ground levels 100 and 99 over 100 m give 0.01 either way round.
    const Float48 it = Float48::Store(Div(Abs(Sub(cm.Value(), cj.Value())), l.Value()));
    // 1000 people give 1000 * 1.44 * 150 / 86400 = 2.5 L/s.
    Float48 q = Float48::Store(
        Mul(Mul(Mul(static_cast<Extended>(p), kPeakFactor), kPerCapita), kPerSecond));
    // Txi uses the flow before the floor.
    const Float48 txi = Float48::Store(Div(q.Value(), lt.Value()));
    // Raised before the power laws, so Ln gets at least 1.5. 100 people give 0.25, which becomes
    // 1.5 here while txi keeps 0.25 / lt.
    if (q.Value() < kMinimumFlow) q = Float48::Store(kMinimumFlow);
    const Float48 imin = PowerLawSlope(kMinSlopeCoefficient, kMinSlopeExponent, q);
    const Float48 imax = PowerLawSlope(kMaxSlopeCoefficient, kMaxSlopeExponent, q);

    const std::string itText = FormatNumber(it, 9, 5);
    const std::string iminText = FormatNumber(imin, 9, 5);
    const std::string imaxText = FormatNumber(imax, 9, 5);
    write(SegmentOutput::TerrainSlope, itText);
    write(SegmentOutput::DesignFlow, FormatNumber(q, 8, 3));
    write(SegmentOutput::MinimumSlope, iminText);
    write(SegmentOutput::MaximumSlope, imaxText);

    // It equal to Imin is shown as "It = ": the two texts show the same number.
    Float48 iu = it;
    // The stored values are compared, not the rounded texts. For 2.5 L/s the limits are about
    // 0.0036 and 2.52, so a ground slope of 0.01 is used as it is.
    if (it.Value() < imin.Value()) {
        iu = imin;
        write(SegmentOutput::UsedSlope, "Imin = " + iminText);
    } else if (it.Value() >= imax.Value()) {
        iu = imax;
        write(SegmentOutput::UsedSlope, "Imax = " + imaxText);
    } else {
        write(SegmentOutput::UsedSlope, "It = " + itText);
    }

    const Float48 cfi = Float48::Store(Sub(cm.Value(), kUpstreamCover));
    write(SegmentOutput::UpstreamInvert, FormatNumber(cfi, 8, 2));
    write(SegmentOutput::UpstreamCover, "1 m");
    // With cm 100, l 100 and iu 0.01 the invert falls from 99 to 98; cj 99 then leaves 1 m of
    // cover.
    const Float48 cfj = Float48::Store(Sub(cfi.Value(), Mul(l.Value(), iu.Value())));
    write(SegmentOutput::DownstreamInvert, FormatNumber(cfj, 8, 2));
    const Float48 rj = Float48::Store(Sub(cj.Value(), cfj.Value()));
    write(SegmentOutput::DownstreamCover, FormatNumber(rj, 8, 2));
    write(SegmentOutput::FlowPerMetre, FormatNumber(txi, 8, 5));
    write(SegmentOutput::FinalFlowPerMetre, "Idêntica à de Cima");
}

}  // namespace esgotos
