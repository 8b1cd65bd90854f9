#include <algorithm>
#include <cstdint>
#include <cmath>
#include <limits>
#include <numbers>

#include "network/design_core.h"
#include "network/huge_pages.h"
#include "network/hydraulics.h"
#include "network/millimetres.h"
#include "network/network.h"
#include "network/topology.h"

namespace esgotos::network {
namespace {

// A drop this high or higher, to the millimetre, asks for a drop pipe.
constexpr std::int64_t kDropPipeMillimetres = 500;
// Above half full the velocity must stay below the critical one.
constexpr double kCriticalVelocityDepth = 0.50;
// A slope worked out to carry a flow at a given depth is taken this much
// steeper, so that rounding does not fail the check it was made for.
constexpr double kSlopeMargin = 1 + 1e-9;
// A slope eased to the one of the maximum velocity is taken this much
// flatter, so that rounding does not raise the flag it was eased to avoid.
constexpr double kEasedSlopeMargin = 1 - 1e-9;

void Prefetch(const void* start, std::size_t size) {
    const char* bytes = static_cast<const char*>(start);
    for (std::size_t offset = 0; offset < size; offset += 64) __builtin_prefetch(bytes + offset);
}

double CriticalVelocity(const FlowState& state) { return 6.0 * std::sqrt(kGravity * state.hydraulicRadius); }

bool Passes(const std::optional<FlowState>& state, const Parameters& p) {
    return state && state->depthRatio <= p.laminaMaxima &&
           (state->velocity <= CriticalVelocity(*state) || state->depthRatio <= kCriticalVelocityDepth);
}

// The section at a fixed depth ratio x, for a pipe of 1 m: what the closed
// form of the slope that carries a flow at y/D = x needs.
struct SectionAt {
    double ratio;      // y/D
    double area;       // m², for D = 1 m
    double radius;     // Rh, m, for D = 1 m
    double conveyance; // A·Rh^(2/3), for D = 1 m
};
SectionAt SectionAtRatio(double ratio) {
    const double theta = ratio >= 1 ? 2 * std::numbers::pi : 2 * std::acos(1 - 2 * ratio);
    const double area = (theta - std::sin(theta)) / 8;
    const double radius = area / (theta / 2);
    return {ratio, area, radius, area * std::cbrt(radius * radius)};
}

// What every segment's design shares, worked out once per network.
struct NetworkConstants {
    double logManning;
    std::vector<double> logDiameters;  // ln D (D in m) of Parameters::diametros
    SectionAt atLimit;                 // y/D = the smaller of lamina_maxima and that of the largest flow
    SectionAt atHalf;                  // y/D = 0.50
};

NetworkConstants ConstantsOf(const Parameters& p) {
    NetworkConstants c{std::log(p.manning), {}, {}, SectionAtRatio(kCriticalVelocityDepth)};
    for (const double d : p.diametros) c.logDiameters.push_back(std::log(d / 1000.0));
    const double largestFlowRatio = std::pow(std::sin(ThetaOfMaximumFlow() / 4), 2);
    c.atLimit = SectionAtRatio(std::min(p.laminaMaxima, largestFlowRatio));
    if (p.laminaMaxima >= largestFlowRatio) {
        // The very angle of the largest flow, not one recovered from its ratio.
        const double theta = ThetaOfMaximumFlow();
        c.atLimit.area = (theta - std::sin(theta)) / 8;
        c.atLimit.radius = c.atLimit.area / (theta / 2);
        c.atLimit.conveyance = c.atLimit.area * std::cbrt(c.atLimit.radius * c.atLimit.radius);
    }
    return c;
}

// The slope at which `flow` (m³/s) runs at the section's depth ratio in a
// pipe of `diameter` m: (n·Q / (A·Rh^(2/3)))².
double SlopeForRatio(const SectionAt& section, double diameter, double flow, double manning) {
    const double conveyance = section.conveyance * std::pow(diameter, 8.0 / 3.0);
    const double root = manning * flow / conveyance;
    return root * root;
}

// Whether the flow at the section's depth ratio meets the critical velocity
// (or runs at most half full).
bool PassesAtRatio(const SectionAt& section, double diameter, double flow) {
    if (section.ratio <= kCriticalVelocityDepth) return true;
    const double velocity = flow / (section.area * diameter * diameter);
    return velocity <= 6.0 * std::sqrt(kGravity * section.radius * diameter);
}

struct Choice {
    double diameter;  // mm
    double slope;
    double start;     // S: the invert the pipe starts at before the water rule (below CFm0 where eased)
    ScaledPipe pipe;
    bool taken;
    std::optional<FlowState> final;
};

// Where a candidate pipe starts and how it is laid: never above an arriving
// pipe's invert, its crown at least the cover below the ground, climbing back
// to minimum cover downstream as fast as the minimum slope allows.
struct Ends {
    double groundUp, groundDown, cover, length, lowestArrivingInvert, minimumSlope;
};

// The slope at which the final flow runs at velocidade_maxima in the pipe,
// worked out only where it can matter: a pipe whose flow runs clearly below
// the maximum (or does not fit) lies flatter than that slope.
std::optional<double> MaximumVelocitySlope(const std::optional<FlowState>& final, double diameter,
                                           double finalFlow, const Parameters& p) {
    if (!final || final->velocity <= p.velocidadeMaxima * (1 - 1e-6)) return std::nullopt;
    return SlopeForVelocity(diameter, p.manning, finalFlow, p.velocidadeMaxima);
}

// A candidate tried by the rules of the least excavation: on its slope,
// eased to the slope of the maximum velocity from its floor where it runs
// steeper than that, else on the least steeper slope that makes it pass when
// that keeps both its velocity within the maximum and its downstream end
// within aprofundamento_maximo below minimum cover.
Choice TryCandidate(double mm, double logDiameter, const Ends& e, double finalFlow, const Parameters& p,
                    const NetworkConstants& c) {
    const double diameter = mm / 1000.0;
    const double highest = std::min(e.groundUp - e.cover - diameter, e.lowestArrivingInvert);
    const double floor = e.groundDown - e.cover - diameter;
    const double slope = std::max(e.minimumSlope, (highest - floor) / e.length);
    const auto at = [&](double s, double start) {
        Choice choice{mm, s, start, Scaled(Pipe{diameter, p.manning, s}, std::log(s), logDiameter, c.logManning),
                      false, {}};
        choice.final = PartlyFullFlow(choice.pipe, finalFlow);
        return choice;
    };
    Choice choice = at(slope, highest);
    if (slope > e.minimumSlope) {
        const std::optional<double> eased = MaximumVelocitySlope(choice.final, diameter, finalFlow, p);
        if (eased && slope > *eased && *eased >= e.minimumSlope) {
            // Laid from its floor: the arriving pipes drop into its manhole.
            const double capped = *eased * kEasedSlopeMargin;
            choice = at(capped, floor + capped * e.length);
        }
    }
    choice.taken = Passes(choice.final, p);
    if (choice.taken || !(p.aprofundamentoMaximo > 0)) return choice;

    const bool failsOnDepth = !choice.final || choice.final->depthRatio > p.laminaMaxima;
    // Between y/D = the limit and 0.50 the ratio V/Vc only grows with the
    // slope: a pipe that fails on the critical velocity must run half full.
    const SectionAt& target = failsOnDepth && PassesAtRatio(c.atLimit, diameter, finalFlow) ? c.atLimit : c.atHalf;
    const double needed = SlopeForRatio(target, diameter, finalFlow, p.manning);
    // The deepening below the floor that slope asks, judged to the millimetre.
    const double deepening = floor - (choice.start - needed * e.length);
    if (Millimetres(deepening) > Millimetres(p.aprofundamentoMaximo)) return choice;
    Choice steeper = at(needed * kSlopeMargin, choice.start);
    // The steeper slope may not run the flow faster than the maximum.
    const std::optional<double> eased = MaximumVelocitySlope(steeper.final, diameter, finalFlow, p);
    if (eased && needed > *eased) return choice;
    steeper.taken = Passes(steeper.final, p);
    return steeper.taken ? steeper : choice;
}

// The first candidate taken, or the largest one on its own slope.
Choice ChooseDiameter(const std::optional<double>& fixed, double floorMm, const Ends& ends, double finalFlow,
                      const Parameters& p, const NetworkConstants& c) {
    if (fixed) return TryCandidate(*fixed, std::log(*fixed / 1000.0), ends, finalFlow, p, c);
    const auto first = std::lower_bound(p.diametros.begin(), p.diametros.end(), floorMm);
    if (first == p.diametros.end()) return TryCandidate(floorMm, std::log(floorMm / 1000.0), ends, finalFlow, p, c);
    Choice choice{};
    for (auto d = first; d != p.diametros.end(); ++d) {
        choice = TryCandidate(*d, c.logDiameters[static_cast<std::size_t>(d - p.diametros.begin())], ends, finalFlow,
                              p, c);
        if (choice.taken) break;
    }
    return choice;
}

// The final water depth a segment hands to the ones it arrives at, m: the
// pipe full when the flow does not fit.
double CarriedDepth(const SegmentDesign& d) { return d.finalFits ? d.alturaFinal : d.diametro / 1000.0; }

unsigned Bit(Flag flag) { return 1u << static_cast<int>(flag); }

// What the segments arriving at a segment's upstream manhole hand it.
struct Arrivals {
    double diameter = 0;  // mm, the largest arriving pipe's
    double lowestInvert = std::numeric_limits<double>::infinity();
    double lowestWaterLevel = std::numeric_limits<double>::infinity();
};

// The segment's flows, L/s: its point inflows and what its arriving segments
// carry at its start, its length's contribution added at its end.
Arrivals AddFlows(const SegmentInput& input, double txi, double txf, const std::uint32_t* arriving,
                  const std::uint32_t* arrivingEnd, const SegmentDesign* designed, SegmentDesign& r) {
    Arrivals from;
    r.vazaoInicialMontante = input.vazaoConcentradaInicial;
    r.vazaoFinalMontante = input.vazaoConcentradaFinal;
    for (const std::uint32_t* a = arriving; a != arrivingEnd; ++a) {
        const SegmentDesign& up = designed[*a];
        r.vazaoInicialMontante += up.vazaoInicialJusante;
        r.vazaoFinalMontante += up.vazaoFinalJusante;
        from.diameter = std::max(from.diameter, up.diametro);
        from.lowestInvert = std::min(from.lowestInvert, up.cotaFundoJusante);
        from.lowestWaterLevel = std::min(from.lowestWaterLevel, up.cotaFundoJusante + CarriedDepth(up));
    }
    r.vazaoInicialJusante = r.vazaoInicialMontante + txi * input.comprimento;
    r.vazaoFinalJusante = r.vazaoFinalMontante + txf * input.comprimento;
    return from;
}

// The pipe a segment is laid with and how its final flow runs in it.
struct LaidPipe {
    ScaledPipe pipe;
    std::optional<FlowState> final;
    bool taken;    // whether the rules' choice passed (an existing pipe is not judged so)
    double start;  // a new pipe's invert at its start before the water rule, m
};

// Checked, not designed: the existing segment's own diameter and inverts.
LaidPipe CheckExisting(const SegmentInput& input, double finalFlow, const Parameters& p, SegmentDesign& r) {
    r.diametro = *input.diametro;
    r.cotaFundoMontante = *input.cotaFundoMontante;
    r.cotaFundoJusante = *input.cotaFundoJusante;
    r.declividade = (r.cotaFundoMontante - r.cotaFundoJusante) / input.comprimento;
    const ScaledPipe pipe = Scaled(Pipe{r.diametro / 1000.0, p.manning, r.declividade});
    return {pipe, PartlyFullFlow(pipe, finalFlow / 1000.0), true, 0};
}

// A new segment's diameter and slope, by the rules of the least excavation.
LaidPipe LayNew(const SegmentInput& input, double cover, const Arrivals& arrivals, double finalFlow,
                const Parameters& p, const NetworkConstants& constants, SegmentDesign& r) {
    const Ends ends{input.cotaMontante, input.cotaJusante, cover, input.comprimento, arrivals.lowestInvert,
                    r.declividadeMinima};
    const Choice choice = ChooseDiameter(input.diametro, std::max(p.diametroMinimo, arrivals.diameter), ends,
                                         finalFlow / 1000.0, p, constants);
    r.diametro = choice.diameter;
    r.declividade = choice.slope;
    return {choice.pipe, choice.final, choice.taken, choice.start};
}

// Depth, velocity and tractive stress of both flows in the laid pipe, where
// each fits it.
void RunFlows(const LaidPipe& laid, double initialFlow, double finalFlow, SegmentDesign& r) {
    r.finalFits = laid.final.has_value();
    if (laid.final) {
        r.laminaFinal = laid.final->depthRatio;
        r.alturaFinal = laid.final->depth;
        r.velocidadeFinal = laid.final->velocity;
        r.velocidadeCritica = CriticalVelocity(*laid.final);
    }
    // Near the heads both flows are the minimum flow: the same solve.
    const std::optional<FlowState> initial =
        initialFlow == finalFlow ? laid.final : PartlyFullFlow(laid.pipe, initialFlow / 1000.0);
    r.initialFits = initial.has_value();
    if (initial) {
        r.laminaInicial = initial->depthRatio;
        r.velocidadeInicial = initial->velocity;
        r.tensaoTrativa = kUnitWeight * initial->hydraulicRadius * r.declividade;
    }
}

// The water never rises through the manhole, unless by no more than
// degrau_desprezivel: the pipe is then lowered on its own slope. A flow that
// does not fit counts as the pipe full.
void LayInverts(const LaidPipe& laid, double lowestWaterLevel, double length, const Parameters& p,
                SegmentDesign& r) {
    const double depth = r.finalFits ? r.alturaFinal : laid.pipe.pipe.diameter;
    const double water = lowestWaterLevel - depth;
    r.cotaFundoMontante = water < laid.start - p.degrauDesprezivel ? water : laid.start;
    r.cotaFundoJusante = r.cotaFundoMontante - r.declividade * length;
}

// Flags, in the order of the enum; a value that is absent raises none.
// Depths and covers are judged to the millimetre.
std::uint16_t FlagsOf(const SegmentInput& input, const Parameters& p, double cover, bool taken,
                      double arrivingDiameter, const SegmentDesign& r) {
    unsigned flags = 0;
    const auto raise = [&](Flag flag) { flags |= Bit(flag); };
    if (r.initialFits && r.tensaoTrativa < p.tensaoMinima) raise(Flag::TensaoAbaixoDoMinimo);
    if (r.finalFits && r.laminaFinal > p.laminaMaxima) raise(Flag::LaminaAcimaDoMaximo);
    if (r.finalFits && r.velocidadeFinal > r.velocidadeCritica && r.laminaFinal > kCriticalVelocityDepth) {
        raise(Flag::VelocidadeAcimaDaCritica);
    }
    if (r.finalFits && r.velocidadeFinal > p.velocidadeMaxima) raise(Flag::VelocidadeAcimaDoMaximo);
    if (!taken || !r.finalFits || !r.initialFits) raise(Flag::NenhumDiametroAtende);
    if (input.diametro && *input.diametro < arrivingDiameter) raise(Flag::DiametroMenorQueMontante);
    const double diameter = r.diametro / 1000.0;
    const std::int64_t coverLimit = Millimetres(cover);
    if (Millimetres(input.cotaMontante - r.cotaFundoMontante - diameter) < coverLimit ||
        Millimetres(input.cotaJusante - r.cotaFundoJusante - diameter) < coverLimit) {
        raise(Flag::RecobrimentoAbaixoDoMinimo);
    }
    const std::int64_t depthLimit = Millimetres(p.profundidadeMaxima);
    if (Millimetres(input.cotaMontante - r.cotaFundoMontante) > depthLimit ||
        Millimetres(input.cotaJusante - r.cotaFundoJusante) > depthLimit) {
        raise(Flag::ProfundidadeAcimaDoMaximo);
    }
    return static_cast<std::uint16_t>(flags);
}

// The drops into this segment, each on the segment that arrives.
void MarkDrops(const std::uint32_t* arriving, const std::uint32_t* arrivingEnd, SegmentDesign* designed,
               const SegmentDesign& r) {
    for (const std::uint32_t* a = arriving; a != arrivingEnd; ++a) {
        SegmentDesign& up = designed[*a];
        up.degrau = up.cotaFundoJusante - r.cotaFundoMontante;
        const std::int64_t drop = Millimetres(up.degrau);
        if (r.existing && !up.existing && drop < 0) up.flags |= Bit(Flag::ChegaAbaixoDoExistente);
        if (drop >= kDropPipeMillimetres) up.flags |= Bit(Flag::TuboDeQueda);
    }
}

// One segment, from the designs of its arriving segments (their positions
// in `designed`, in [arriving, arrivingEnd), in input order): what a segment
// hands downstream is read from its own design, no copy of it kept. The
// drop of each arriving segment, measured against this one's start, is
// written into that segment's design.
void DesignSegment(const SegmentInput& input, const Parameters& p, const NetworkConstants& constants, double txi,
                   double txf, const std::uint32_t* arriving, const std::uint32_t* arrivingEnd,
                   SegmentDesign* designed, SegmentDesign& r) {
    const double cover = input.recobrimentoMinimo.value_or(p.recobrimentoMinimo);
    const Arrivals arrivals = AddFlows(input, txi, txf, arriving, arrivingEnd, designed, r);
    const double initialFlow = std::max(r.vazaoInicialJusante, p.vazaoMinima);  // L/s
    const double finalFlow = std::max(r.vazaoFinalJusante, p.vazaoMinima);

    r.declividadeTerreno = (input.cotaMontante - input.cotaJusante) / input.comprimento;
    // A tractive stress of 1 Pa with n = 0.013, Qi in L/s.
    r.declividadeMinima = 0.0055 * std::pow(initialFlow, -0.47);
    // The reading makes sure an existing segment has its pipe; one built
    // without it is designed as new.
    r.existing = input.existente && input.diametro && input.cotaFundoMontante && input.cotaFundoJusante;
    r.degrau = 0;  // until the segment leaving its downstream manhole is designed

    const LaidPipe laid = r.existing ? CheckExisting(input, finalFlow, p, r)
                                     : LayNew(input, cover, arrivals, finalFlow, p, constants, r);
    RunFlows(laid, initialFlow, finalFlow, r);
    if (!r.existing) LayInverts(laid, arrivals.lowestWaterLevel, input.comprimento, p, r);
    r.flags = FlagsOf(input, p, cover, laid.taken, arrivals.diameter, r);
    MarkDrops(arriving, arrivingEnd, designed, r);
}

}  // namespace

CoreOutcome DesignSegments(const Parameters& parameters, const std::vector<SegmentInput>& segments) {
    CoreOutcome outcome;
    Links links = LinkSegments(segments);
    outcome.faults = FindTopologyFaults(segments, links);
    if (!outcome.faults.empty()) return outcome;
    outcome.design = DesignLinked(parameters, segments, std::move(links));
    return outcome;
}

CoreDesign DesignLinked(const Parameters& parameters, const std::vector<SegmentInput>& segments, Links links) {
    CoreDesign core;
    core.topology = BuildTopology(links);
    NetworkFigures& figures = core.figures;
    figures.segments = segments.size();
    const Parameters& p = parameters;
    for (const SegmentInput& s : segments) figures.totalLength += s.comprimento;
    const double lt = figures.totalLength;
    if (lt > 0) {
        figures.txi = p.coefRetorno * p.perCapita * p.k2 * p.populacaoInicial / 86400.0 / lt + p.infiltracao / 1000.0;
        figures.txf = p.coefRetorno * p.perCapita * p.k1 * p.k2 * p.populacaoFinal / 86400.0 / lt + p.infiltracao / 1000.0;
    }
    figures.outfalls = core.topology.outfalls;

    // The designs are laid out in design order, the arriving segments by
    // their positions: a segment mostly follows the one arriving at it.
    // The input, visited in that order, is prefetched a few segments ahead.
    const std::vector<std::uint32_t>& order = core.topology.order;
    const std::vector<std::uint32_t>& position = core.topology.position;
    const std::size_t count = order.size();
    // The arriving segments of each, by their positions, in design order.
    std::vector<std::uint32_t> arrivingFrom(count + 1);
    std::vector<std::uint32_t> arrivingAt;
    arrivingAt.reserve(core.topology.arriving.size());
    for (std::size_t k = 0; k < count; ++k) {
        arrivingFrom[k] = static_cast<std::uint32_t>(arrivingAt.size());
        const std::uint32_t i = order[k];
        for (std::uint32_t j = core.topology.arrivingStart[i]; j < core.topology.arrivingStart[i + 1]; ++j) {
            arrivingAt.push_back(position[core.topology.arriving[j]]);
        }
    }
    arrivingFrom[count] = static_cast<std::uint32_t>(arrivingAt.size());

    const NetworkConstants constants = ConstantsOf(p);

    ReserveLarge(core.designed, count);
    core.designed.resize(count);
    constexpr std::size_t kAhead = 8;
    for (std::size_t k = 0; k < count; ++k) {
        // The numbers of the segment, from comprimento to its inverts.
        if (k + kAhead < count) {
            const SegmentInput& ahead = segments[order[k + kAhead]];
            const char* const from = reinterpret_cast<const char*>(&ahead.comprimento);
            const char* const to = reinterpret_cast<const char*>(&ahead.cotaFundoJusante + 1);
            Prefetch(from, static_cast<std::size_t>(to - from));
        }
        SegmentDesign& r = core.designed[k];
        DesignSegment(segments[order[k]], p, constants, figures.txi, figures.txf,
                      arrivingAt.data() + arrivingFrom[k], arrivingAt.data() + arrivingFrom[k + 1],
                      core.designed.data(), r);
    }
    // Flags come from downstream too (drops): counted once all are designed.
    for (const SegmentDesign& r : core.designed) figures.flagged += r.flags != 0;
    core.links = std::move(links);
    return core;
}


namespace {

// The per-segment results of a core design, in input order.
NetworkDesign ExpandCore(const CoreDesign& c, const std::vector<SegmentInput>& segments) {
    NetworkDesign design;
    design.figures = c.figures;
    design.results.resize(segments.size());
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const SegmentDesign& d = c.Of(i);
        SegmentResult& r = design.results[i];
        r.vazaoInicialMontante = d.vazaoInicialMontante;
        r.vazaoInicialJusante = d.vazaoInicialJusante;
        r.vazaoFinalMontante = d.vazaoFinalMontante;
        r.vazaoFinalJusante = d.vazaoFinalJusante;
        r.existente = d.existing;
        r.diametro = d.diametro;
        r.declividadeTerreno = d.declividadeTerreno;
        r.declividadeMinima = d.declividadeMinima;
        r.declividade = d.declividade;
        r.cotaTerrenoMontante = segments[i].cotaMontante;
        r.cotaTerrenoJusante = segments[i].cotaJusante;
        r.cotaFundoMontante = d.cotaFundoMontante;
        r.cotaFundoJusante = d.cotaFundoJusante;
        r.profundidadeMontante = segments[i].cotaMontante - d.cotaFundoMontante;
        r.profundidadeJusante = segments[i].cotaJusante - d.cotaFundoJusante;
        r.degrau = d.degrau;
        if (d.initialFits) {
            r.laminaInicial = d.laminaInicial;
            r.velocidadeInicial = d.velocidadeInicial;
            r.tensaoTrativa = d.tensaoTrativa;
        }
        if (d.finalFits) {
            r.laminaFinal = d.laminaFinal;
            r.alturaFinal = d.alturaFinal;
            r.velocidadeFinal = d.velocidadeFinal;
            r.velocidadeCritica = d.velocidadeCritica;
        }
        for (int k = 0; k < kFlagCount; ++k) {
            if ((d.flags >> k) & 1) r.flags.push_back(static_cast<Flag>(k));
        }
        const std::uint32_t* const from = c.topology.arriving.data() + c.topology.arrivingStart[i];
        const std::uint32_t* const to = c.topology.arriving.data() + c.topology.arrivingStart[i + 1];
        r.arriving.assign(from, to);
        if (c.links.next[i] != kNoSegment) r.next = c.links.next[i];
    }
    return design;
}

}  // namespace

NetworkDesign DesignOnLinks(const Parameters& parameters, const std::vector<SegmentInput>& segments, Links links) {
    return ExpandCore(DesignLinked(parameters, segments, std::move(links)), segments);
}

}  // namespace esgotos::network
