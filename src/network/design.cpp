#include <algorithm>
#include <cstdint>
#include <cmath>
#include <limits>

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
    bool passed;
    std::optional<FlowState> final;
};

// The first candidate that carries Qf within the limits, or the largest one.
Choice ChooseDiameter(const SegmentInput& s, double floorMm, double slope, double finalFlow,
                      const Parameters& p) {
    const auto state = [&](double mm) {
        return PartlyFullFlow(Pipe{mm / 1000.0, p.manning, slope}, finalFlow / 1000.0);
    };
    if (s.diametro) {
        const auto final = state(*s.diametro);
        return {*s.diametro, Passes(final, p), final};
    }
    const auto first = std::lower_bound(p.diametros.begin(), p.diametros.end(), floorMm);
    if (first == p.diametros.end()) {
        const auto final = state(floorMm);
        return {floorMm, Passes(final, p), final};
    }
    Choice choice{0, false, std::nullopt};
    for (auto d = first; d != p.diametros.end(); ++d) {
        choice = {*d, false, state(*d)};
        choice.passed = Passes(choice.final, p);
        if (choice.passed) break;
    }
    return choice;
}

void DesignSegment(const SegmentInput& s, const Parameters& p, double txi, double txf,
                   std::vector<SegmentResult>& results, SegmentResult& r) {
    double arrivingDiameter = 0;
    double lowestArrivingInvert = std::numeric_limits<double>::infinity();
    r.vazaoInicialMontante = s.vazaoConcentradaInicial;
    r.vazaoFinalMontante = s.vazaoConcentradaFinal;
    for (std::size_t a : r.arriving) {
        const SegmentResult& up = results[a];
        r.vazaoInicialMontante += up.vazaoInicialJusante;
        r.vazaoFinalMontante += up.vazaoFinalJusante;
        arrivingDiameter = std::max(arrivingDiameter, up.diametro);
        lowestArrivingInvert = std::min(lowestArrivingInvert, up.cotaFundoJusante);
    }
    r.vazaoInicialJusante = r.vazaoInicialMontante + txi * s.comprimento;
    r.vazaoFinalJusante = r.vazaoFinalMontante + txf * s.comprimento;
    const double initialFlow = std::max(r.vazaoInicialJusante, p.vazaoMinima);  // L/s
    const double finalFlow = std::max(r.vazaoFinalJusante, p.vazaoMinima);

    r.cotaTerrenoMontante = s.cotaMontante;
    r.cotaTerrenoJusante = s.cotaJusante;
    r.declividadeTerreno = (s.cotaMontante - s.cotaJusante) / s.comprimento;
    // A tractive stress of 1 Pa with n = 0.013, Qi in L/s.
    r.declividadeMinima = 0.0055 * std::pow(initialFlow, -0.47);
    r.declividade = std::max(r.declividadeMinima, r.declividadeTerreno);

    const Choice choice = ChooseDiameter(s, std::max(p.diametroMinimo, arrivingDiameter), r.declividade, finalFlow, p);
    r.diametro = choice.diameter;
    const Pipe pipe{choice.diameter / 1000.0, p.manning, r.declividade};
    if (choice.final) {
        r.laminaFinal = choice.final->depthRatio;
        r.alturaFinal = choice.final->depth;
        r.velocidadeFinal = choice.final->velocity;
        r.velocidadeCritica = CriticalVelocity(*choice.final);
    }
    const std::optional<FlowState> initial = PartlyFullFlow(pipe, initialFlow / 1000.0);
    if (initial) {
        r.laminaInicial = initial->depthRatio;
        r.velocidadeInicial = initial->velocity;
        r.tensaoTrativa = kUnitWeight * initial->hydraulicRadius * r.declividade;
    }

    // Inverts: crown under the cover, never above an arriving pipe's bottom,
    // water never rising through the manhole. A flow that does not fit
    // counts as the pipe full.
    const double depth = r.alturaFinal.value_or(pipe.diameter);
    r.cotaFundoMontante = s.cotaMontante - s.recobrimentoMinimo.value_or(p.recobrimentoMinimo) - pipe.diameter;
    for (std::size_t a : r.arriving) {
        const SegmentResult& up = results[a];
        const double upDepth = up.alturaFinal.value_or(up.diametro / 1000.0);
        r.cotaFundoMontante = std::min({r.cotaFundoMontante, up.cotaFundoJusante, up.cotaFundoJusante + upDepth - depth});
    }
    r.cotaFundoJusante = r.cotaFundoMontante - r.declividade * s.comprimento;
    r.profundidadeMontante = s.cotaMontante - r.cotaFundoMontante;
    r.profundidadeJusante = s.cotaJusante - r.cotaFundoJusante;
    r.degrau = r.arriving.empty() ? 0.0 : lowestArrivingInvert - r.cotaFundoMontante;

    // Flags, in the order of the enum; a value that is absent raises none.
    if (r.tensaoTrativa && *r.tensaoTrativa < p.tensaoMinima) r.flags.push_back(Flag::TensaoAbaixoDoMinimo);
    if (r.laminaFinal && *r.laminaFinal > p.laminaMaxima) r.flags.push_back(Flag::LaminaAcimaDoMaximo);
    if (r.velocidadeFinal && *r.velocidadeFinal > *r.velocidadeCritica && *r.laminaFinal > kCriticalVelocityDepth) {
        r.flags.push_back(Flag::VelocidadeAcimaDaCritica);
    }
    if (r.velocidadeFinal && *r.velocidadeFinal > p.velocidadeMaxima) r.flags.push_back(Flag::VelocidadeAcimaDoMaximo);
    if (!choice.passed || !initial) r.flags.push_back(Flag::NenhumDiametroAtende);
    if (s.diametro && *s.diametro < arrivingDiameter) r.flags.push_back(Flag::DiametroMenorQueMontante);
    if (RoundsToAtLeast(r.degrau, 3, kDropPipeMillimetres)) r.flags.push_back(Flag::TuboDeQueda);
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

std::string SegmentResult::Situacao() const {
    if (flags.empty()) return "OK";
    std::string text;
    for (Flag flag : flags) {
        if (!text.empty()) text += ", ";
        text += FlagText(flag);
    }
    return text;
}

DesignOutcome DesignNetwork(const Parameters& parameters, const std::vector<SegmentInput>& segments) {
    DesignOutcome outcome;
    const Links links = LinkSegments(segments);
    outcome.errors = CheckTopology(segments, links);
    if (!outcome.errors.empty()) return outcome;

    Topology topology = BuildTopology(links);
    NetworkDesign design;
    NetworkFigures& figures = design.figures;
    figures.segments = segments.size();
    for (const SegmentInput& s : segments) figures.totalLength += s.comprimento;
    const Parameters& p = parameters;
    const double lt = figures.totalLength;
    if (lt > 0) {
        figures.txi = p.coefRetorno * p.perCapita * p.k2 * p.populacaoInicial / 86400.0 / lt + p.infiltracao / 1000.0;
        figures.txf = p.coefRetorno * p.perCapita * p.k1 * p.k2 * p.populacaoFinal / 86400.0 / lt + p.infiltracao / 1000.0;
    }
    figures.outfalls = topology.outfalls;

    design.results.resize(segments.size());
    for (std::size_t i = 0; i < segments.size(); ++i) {
        design.results[i].arriving = std::move(topology.arriving[i]);
        design.results[i].next = links.next[i];
    }
    // The order jumps around the input, so the rows a few steps ahead are
    // fetched early: the design waits on memory more than on arithmetic.
    const std::vector<std::size_t>& order = topology.order;
    constexpr std::size_t kAhead = 8;
    for (std::size_t k = 0; k < order.size(); ++k) {
        if (k + kAhead < order.size()) {
            const std::size_t ahead = order[k + kAhead];
            Prefetch(&segments[ahead], sizeof(SegmentInput));
            Prefetch(&design.results[ahead], sizeof(SegmentResult));
        }
        if (k + kAhead / 2 < order.size()) {
            for (const std::size_t a : design.results[order[k + kAhead / 2]].arriving) {
                Prefetch(&design.results[a], sizeof(SegmentResult));
            }
        }
        const std::size_t i = order[k];
        DesignSegment(segments[i], p, figures.txi, figures.txf, design.results, design.results[i]);
        if (!design.results[i].flags.empty()) ++figures.flagged;
    }
    outcome.design = std::move(design);
    return outcome;
}

}  // namespace esgotos::network
