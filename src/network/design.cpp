#include <algorithm>
#include <cstdint>
#include <cmath>
#include <limits>

#include "network/design_core.h"
#include "network/huge_pages.h"
#include "network/hydraulics.h"
#include "network/number_format.h"
#include "network/network.h"
#include "network/topology.h"

namespace esgotos::network {
namespace {

// A drop this high or higher, after rounding to the millimetre, asks for a
// drop pipe at the manhole.
constexpr std::uint64_t kDropPipeMillimetres = 500;
// Above half full the velocity must stay below the critical one.
constexpr double kCriticalVelocityDepth = 0.50;

void Prefetch(const void* start, std::size_t size) {
    const char* bytes = static_cast<const char*>(start);
    for (std::size_t offset = 0; offset < size; offset += 64) __builtin_prefetch(bytes + offset);
}

double CriticalVelocity(const FlowState& state) { return 6.0 * std::sqrt(kGravity * state.hydraulicRadius); }

bool Passes(const std::optional<FlowState>& state, const Parameters& p) {
    return state && state->depthRatio <= p.laminaMaxima &&
           (state->velocity <= CriticalVelocity(*state) || state->depthRatio <= kCriticalVelocityDepth);
}

struct Choice {
    double diameter;  // mm
    ScaledPipe pipe;
    bool passed;
    std::optional<FlowState> final;
};

// ln n and ln D of the list's diameters (D in m), worked out once per network.
struct NetworkLogs {
    double manning;
    std::vector<double> diameters;  // as Parameters::diametros
};

// The first candidate that carries Qf within the limits, or the largest one.
Choice ChooseDiameter(const std::optional<double>& fixed, double floorMm, double slope, double finalFlow,
                      const Parameters& p, const NetworkLogs& logs) {
    const double logSlope = std::log(slope);
    const auto choice = [&](double mm, double logDiameter) {
        Choice c{mm, Scaled(Pipe{mm / 1000.0, p.manning, slope}, logSlope, logDiameter, logs.manning), false, {}};
        c.final = PartlyFullFlow(c.pipe, finalFlow / 1000.0);
        c.passed = Passes(c.final, p);
        return c;
    };
    if (fixed) return choice(*fixed, std::log(*fixed / 1000.0));
    const auto first = std::lower_bound(p.diametros.begin(), p.diametros.end(), floorMm);
    if (first == p.diametros.end()) return choice(floorMm, std::log(floorMm / 1000.0));
    Choice c{};
    for (auto d = first; d != p.diametros.end(); ++d) {
        c = choice(*d, logs.diameters[static_cast<std::size_t>(d - p.diametros.begin())]);
        if (c.passed) break;
    }
    return c;
}

// The final water depth a segment hands to the ones it arrives at, m: the
// pipe full when the flow does not fit.
double CarriedDepth(const SegmentDesign& d) { return d.finalFits ? d.alturaFinal : d.diametro / 1000.0; }

// One segment, from the designs of its arriving segments (their positions
// in `designed`, in [arriving, arrivingEnd), in input order): what a segment
// hands downstream is read from its own design, no copy of it kept.
template <class Segment>
void DesignSegment(const Segment& input, const Parameters& p, const NetworkLogs& logs, double txi,
                   double txf, const std::uint32_t* arriving, const std::uint32_t* arrivingEnd,
                   const SegmentDesign* designed, SegmentDesign& r) {
    const double length = input.comprimento;
    const double groundUp = input.cotaMontante;
    const double cover = input.recobrimentoMinimo.value_or(p.recobrimentoMinimo);
    double arrivingDiameter = 0;
    double lowestArrivingInvert = std::numeric_limits<double>::infinity();
    r.vazaoInicialMontante = input.vazaoConcentradaInicial;
    r.vazaoFinalMontante = input.vazaoConcentradaFinal;
    for (const std::uint32_t* a = arriving; a != arrivingEnd; ++a) {
        const SegmentDesign& up = designed[*a];
        r.vazaoInicialMontante += up.vazaoInicialJusante;
        r.vazaoFinalMontante += up.vazaoFinalJusante;
        arrivingDiameter = std::max(arrivingDiameter, up.diametro);
        lowestArrivingInvert = std::min(lowestArrivingInvert, up.cotaFundoJusante);
    }
    r.vazaoInicialJusante = r.vazaoInicialMontante + txi * length;
    r.vazaoFinalJusante = r.vazaoFinalMontante + txf * length;
    const double initialFlow = std::max(r.vazaoInicialJusante, p.vazaoMinima);  // L/s
    const double finalFlow = std::max(r.vazaoFinalJusante, p.vazaoMinima);

    r.declividadeTerreno = (groundUp - input.cotaJusante) / length;
    // A tractive stress of 1 Pa with n = 0.013, Qi in L/s.
    r.declividadeMinima = 0.0055 * std::pow(initialFlow, -0.47);
    r.declividade = std::max(r.declividadeMinima, r.declividadeTerreno);

    const std::optional<double>& fixed = input.diametro;
    const Choice choice =
        ChooseDiameter(fixed, std::max(p.diametroMinimo, arrivingDiameter), r.declividade, finalFlow, p, logs);
    r.diametro = choice.diameter;
    const Pipe& pipe = choice.pipe.pipe;
    r.finalFits = choice.final.has_value();
    if (choice.final) {
        r.laminaFinal = choice.final->depthRatio;
        r.alturaFinal = choice.final->depth;
        r.velocidadeFinal = choice.final->velocity;
        r.velocidadeCritica = CriticalVelocity(*choice.final);
    }
    // Near the heads both flows are the minimum flow: the same solve.
    const std::optional<FlowState> initial =
        initialFlow == finalFlow ? choice.final : PartlyFullFlow(choice.pipe, initialFlow / 1000.0);
    r.initialFits = initial.has_value();
    if (initial) {
        r.laminaInicial = initial->depthRatio;
        r.velocidadeInicial = initial->velocity;
        r.tensaoTrativa = kUnitWeight * initial->hydraulicRadius * r.declividade;
    }

    // Inverts: crown under the cover, never above an arriving pipe's bottom,
    // water never rising through the manhole. A flow that does not fit
    // counts as the pipe full.
    const double depth = r.finalFits ? r.alturaFinal : pipe.diameter;
    r.cotaFundoMontante = groundUp - cover - pipe.diameter;
    for (const std::uint32_t* a = arriving; a != arrivingEnd; ++a) {
        const SegmentDesign& up = designed[*a];
        const double invert = up.cotaFundoJusante;
        r.cotaFundoMontante = std::min({r.cotaFundoMontante, invert, invert + CarriedDepth(up) - depth});
    }
    r.cotaFundoJusante = r.cotaFundoMontante - r.declividade * length;
    r.degrau = arriving == arrivingEnd ? 0.0 : lowestArrivingInvert - r.cotaFundoMontante;

    // Flags, in the order of the enum; a value that is absent raises none.
    unsigned flags = 0;
    const auto raise = [&](Flag flag) { flags |= 1u << static_cast<int>(flag); };
    if (r.initialFits && r.tensaoTrativa < p.tensaoMinima) raise(Flag::TensaoAbaixoDoMinimo);
    if (r.finalFits && r.laminaFinal > p.laminaMaxima) raise(Flag::LaminaAcimaDoMaximo);
    if (r.finalFits && r.velocidadeFinal > r.velocidadeCritica && r.laminaFinal > kCriticalVelocityDepth) {
        raise(Flag::VelocidadeAcimaDaCritica);
    }
    if (r.finalFits && r.velocidadeFinal > p.velocidadeMaxima) raise(Flag::VelocidadeAcimaDoMaximo);
    if (!choice.passed || !initial) raise(Flag::NenhumDiametroAtende);
    if (fixed && *fixed < arrivingDiameter) raise(Flag::DiametroMenorQueMontante);
    if (RoundsToAtLeast(r.degrau, 3, kDropPipeMillimetres)) raise(Flag::TuboDeQueda);
    r.flags = static_cast<std::uint8_t>(flags);
}

}  // namespace

const char* FlagText(Flag flag) {
    switch (flag) {
        case Flag::TensaoAbaixoDoMinimo: return "tensão trativa abaixo do mínimo";
        case Flag::LaminaAcimaDoMaximo: return "lâmina acima do máximo";
        case Flag::VelocidadeAcimaDaCritica: return "velocidade acima da crítica";
        case Flag::VelocidadeAcimaDoMaximo: return "velocidade acima do máximo";
        case Flag::NenhumDiametroAtende: return "nenhum diâmetro atende";
        case Flag::DiametroMenorQueMontante: return "diâmetro menor que o de montante";
        case Flag::TuboDeQueda: return "tubo de queda";
    }
    return "";
}

std::string SituacaoText(std::uint8_t flags) {
    if (flags == 0) return "OK";
    std::string text;
    for (int k = 0; k < 8; ++k) {
        if (!((flags >> k) & 1)) continue;
        if (!text.empty()) text += ", ";
        text += FlagText(static_cast<Flag>(k));
    }
    return text;
}

std::string SegmentResult::Situacao() const {
    if (flags.empty()) return "OK";
    std::string text;
    for (Flag flag : flags) {
        if (!text.empty()) text += ", ";
        text += FlagText(flag);
    }
    return text;
}

namespace {

template <class Segment>
CoreOutcome DesignSegmentsOf(const Parameters& parameters, const std::vector<Segment>& segments) {
    CoreOutcome outcome;
    Links links = LinkSegments(segments);
    outcome.errors = CheckTopology(segments, links);
    if (!outcome.errors.empty()) return outcome;

    CoreDesign core;
    core.topology = BuildTopology(links);
    NetworkFigures& figures = core.figures;
    figures.segments = segments.size();
    const Parameters& p = parameters;
    for (const Segment& s : segments) figures.totalLength += s.comprimento;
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

    NetworkLogs logs{std::log(p.manning), {}};
    for (const double d : p.diametros) logs.diameters.push_back(std::log(d / 1000.0));

    ReserveLarge(core.designed, count);
    core.designed.resize(count);
    constexpr std::size_t kAhead = 8;
    for (std::size_t k = 0; k < count; ++k) {
        // The numbers of the segment, from comprimento to recobrimentoMinimo.
        constexpr std::size_t kNumbers = 5 * sizeof(double) + 2 * sizeof(segments[0].diametro);
        if (k + kAhead < count) Prefetch(&segments[order[k + kAhead]].comprimento, kNumbers);
        SegmentDesign& r = core.designed[k];
        DesignSegment(segments[order[k]], p, logs, figures.txi, figures.txf, arrivingAt.data() + arrivingFrom[k],
                      arrivingAt.data() + arrivingFrom[k + 1], core.designed.data(), r);
        if (r.flags != 0) ++figures.flagged;
    }
    core.links = std::move(links);
    outcome.design = std::move(core);
    return outcome;
}

}  // namespace

CoreOutcome DesignSegments(const Parameters& parameters, const std::vector<SegmentInput>& segments) {
    return DesignSegmentsOf(parameters, segments);
}
CoreOutcome DesignSegments(const Parameters& parameters, const std::vector<SegmentCells>& segments) {
    return DesignSegmentsOf(parameters, segments);
}

DesignOutcome DesignNetwork(const Parameters& parameters, const std::vector<SegmentInput>& segments) {
    CoreOutcome core = DesignSegments(parameters, segments);
    DesignOutcome outcome;
    outcome.errors = std::move(core.errors);
    if (!core.design) return outcome;

    const CoreDesign& c = *core.design;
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
        for (int k = 0; k < 8; ++k) {
            if ((d.flags >> k) & 1) r.flags.push_back(static_cast<Flag>(k));
        }
        const std::uint32_t* const from = c.topology.arriving.data() + c.topology.arrivingStart[i];
        const std::uint32_t* const to = c.topology.arriving.data() + c.topology.arrivingStart[i + 1];
        r.arriving.assign(from, to);
        if (c.links.next[i] != kNoSegment) r.next = c.links.next[i];
    }
    outcome.design = std::move(design);
    return outcome;
}

}  // namespace esgotos::network
