#include "flow_depth/flow_depth.h"

#include <string>

#include "numeric/float48.h"
#include "numeric/format.h"
#include "numeric/parse.h"
#include "numeric/potencia.h"

namespace esgotos {
namespace {

constexpr Extended kLitresToCubicMetres = 0.001L;
constexpr Extended kMessageThresholdMm = 100;
constexpr Extended kDiameterStep = 0.05L;
constexpr Extended kAngleTolerance = 0.01L;
const Float48 kFirstDiameter = Float48::Store(0.1L);
const Float48 kDiameterExponent = Float48::Store(8.0L / 3.0L);
const Float48 kThree = Float48::Store(3);
const Float48 kFifth = Float48::Store(0.2L);
const Float48 kAngleExponent = Float48::Store(0.4L);

Float48 ManningCoefficient(Material material) {
    const MaterialOption* option = FindMaterial(material);
    return Float48::Store(option != nullptr ? option->manningN : kManningNWithoutMaterial);
}

Float48 StoreNumber(const std::string& text) { return Float48::Store(ParseNumber(text)); }

// E = (n * Qm) / (Dp * sqrt(I)), rounded once.
Float48 FlowFactor(Float48 n, Float48 qm, Float48 dp, Float48 i) {
    return Float48::Store(Div(Mul(n.Value(), qm.Value()), Mul(dp.Value(), Sqrt(i.Value()))));
}

}  // namespace

void CalculateFlowDepth(const FlowDepthInputs& in, const FlowDepthCallbacks& callbacks) {
    const Float48 n = ManningCoefficient(in.material);
    const Float48 q = StoreNumber(in.flow);
    const Float48 qm = Float48::Store(Mul(q.Value(), kLitresToCubicMetres));
    // The diameter typed only decides the message: every run starts at 100 mm.
    const Float48 d = StoreNumber(in.givenDiameter);
    if (d.Value() > kMessageThresholdMm) callbacks.showMessage(kStartMessage);

    Float48 diameter = kFirstDiameter;
    Float48 dp = Potencia(diameter, kDiameterExponent);
    const Float48 slope = StoreNumber(in.slope);
    Float48 e = FlowFactor(n, qm, dp, slope);

    if (const DepthRatioOption* ratio = FindDepthRatio(in.ratio)) {
        Float48 limit;
        if (ratio->limitTyped) {
            limit = StoreNumber(in.typedLimit);
            // E tends to 0 as the diameter grows but never reaches a limit
            // of 0 or below that it exceeds: that search would never end.
            // Within such a limit already (no flow, or a negative one), the
            // search ends at once as for any other limit.
            if (limit.Value() <= 0 && e.Value() > limit.Value()) {
                throw ECalculationLimit("O limite de E digitado em \"outra\" deve ser maior que zero");
            }
        } else {
            limit = Float48::Store(ratio->limit);
        }
        for (int steps = 0; e.Value() > limit.Value(); ++steps) {
            if (steps == kMaxDiameterSteps) {
                throw ECalculationLimit("Nenhum diâmetro até 100 m atende ao limite de E escolhido");
            }
            diameter = Float48::Store(Add(diameter.Value(), kDiameterStep));
            dp = Potencia(diameter, kDiameterExponent);
            e = FlowFactor(n, qm, dp, slope);
        }
    }
    callbacks.write(FlowDepthOutput::FlowFactor, FormatNumber(e, 9, 5));

    const Float48 a = Float48::Store(Mul(Potencia(e, kThree).Value(), 0.25L));
    const Float48 b = Potencia(a, kFifth);
    const Float48 k = Float48::Store(Mul(b.Value(), 8));

    // Fixed point of theta = sin(theta) + k * theta^0.4, from theta = 3.
    Float48 theta = kThree;
    Float48 next;
    for (int pass = 1;; ++pass) {
        if (pass > kMaxAnglePasses) {
            throw ECalculationLimit("O cálculo do ângulo não convergiu em " +
                                    std::to_string(kMaxAnglePasses) + " iterações");
        }
        const Float48 w = Potencia(theta, kAngleExponent);
        next = Float48::Store(Add(Sin(theta.Value()), Mul(k.Value(), w.Value())));
        const Float48 delta = Float48::Store(Abs(Sub(theta.Value(), next.Value())));
        if (delta.Value() <= kAngleTolerance) break;
        theta = next;
    }

    const Extended halfAngle = Div(next.Value(), 2);
    const Float48 h =
        Float48::Store(Mul(Mul(Sub(1, Cos(halfAngle)), diameter.Value()), 0.5L));
    callbacks.write(FlowDepthOutput::Diameter, FormatNumber(diameter, 9, 2));
    callbacks.write(FlowDepthOutput::FlowDepth, FormatNumber(h, 9, 4));
}

}  // namespace esgotos
