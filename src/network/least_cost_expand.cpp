// A layout of the new segments expanded into the per-segment results, and
// the constraints of the least-cost design read from them. The checks are
// those of the rules (design.cpp), on the inverts given instead of chosen.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "network/least_cost.h"
#include "network/least_cost_core.h"
#include "network/millimetres.h"

namespace esgotos::network {
namespace {

using least_cost::kCriticalVelocityDepth;

// Slack of the invert and water-level comparisons of constraints 5 and 6:
// the rules lower a pipe to a water level by one subtraction.
constexpr double kLevelSlack = 1e-9;

// Adds a flag at most once, at the end; the enum order is restored later by SortFlags.
void Raise(SegmentResult& r, Flag flag) {
    if (std::find(r.flags.begin(), r.flags.end(), flag) == r.flags.end()) r.flags.push_back(flag);
}
void Lower(SegmentResult& r, Flag flag) { std::erase(r.flags, flag); }

// A new segment laid at the given diameter and inverts: its hydraulics and
// the flags of its own (drops come later).
void Lay(const Parameters& p, const SegmentInput& s, const LaidSegment& laid, double arrivingDiameter,
         SegmentResult& r) {
    r.diametro = laid.diameter;
    r.cotaFundoMontante = laid.invertUp;
    r.cotaFundoJusante = laid.invertDown;
    // Inverts 98.50 and 98.00 over 50 m give 0.01 m/m.
    r.declividade = (laid.invertUp - laid.invertDown) / s.comprimento;
    r.profundidadeMontante = s.cotaMontante - r.cotaFundoMontante;
    r.profundidadeJusante = s.cotaJusante - r.cotaFundoJusante;
    const Pipe pipe{r.diametro / 1000.0, p.manning, r.declividade};
    // Flows under the minimum are raised to it before solving; MeetsConstraints does the same, so
    // both judge the same final flow.
    const double finalFlow = std::max(r.vazaoFinalJusante, p.vazaoMinima);
    const double initialFlow = std::max(r.vazaoInicialJusante, p.vazaoMinima);
    const std::optional<FlowState> final = PartlyFullFlow(pipe, finalFlow / 1000.0);
    // Equal flows, as when both are raised to the minimum, share one solution.
    const std::optional<FlowState> initial =
        initialFlow == finalFlow ? final : PartlyFullFlow(pipe, initialFlow / 1000.0);
    // The result starts as a copy of the rule design's, so these are cleared first: a flow that
    // does not fit the new pipe must not keep the old pipe's values.
    r.laminaFinal = r.alturaFinal = r.velocidadeFinal = r.velocidadeCritica = std::nullopt;
    r.laminaInicial = r.velocidadeInicial = r.tensaoTrativa = std::nullopt;
    if (final) {
        r.laminaFinal = final->depthRatio;
        r.alturaFinal = final->depth;
        r.velocidadeFinal = final->velocity;
        r.velocidadeCritica = 6.0 * std::sqrt(kGravity * final->hydraulicRadius);
    }
    if (initial) {
        r.laminaInicial = initial->depthRatio;
        r.velocidadeInicial = initial->velocity;
        r.tensaoTrativa = kUnitWeight * initial->hydraulicRadius * r.declividade;
    }
    // One bit per flag, at its enum value, so a flag cannot be entered twice.
    unsigned flags = 0;
    const auto raise = [&](Flag f) { flags |= 1u << static_cast<int>(f); };
    // The maximum velocity is left out here. It gets its own flag below, and MeetsConstraints
    // decides whether that flag counts.
    const bool passes = final && *r.laminaFinal <= p.laminaMaxima &&
                        (*r.velocidadeFinal <= *r.velocidadeCritica || *r.laminaFinal <= kCriticalVelocityDepth);
    if (initial && *r.tensaoTrativa < p.tensaoMinima) raise(Flag::TensaoAbaixoDoMinimo);
    if (final && *r.laminaFinal > p.laminaMaxima) raise(Flag::LaminaAcimaDoMaximo);
    if (final && *r.velocidadeFinal > *r.velocidadeCritica && *r.laminaFinal > kCriticalVelocityDepth) {
        raise(Flag::VelocidadeAcimaDaCritica);
    }
    if (final && *r.velocidadeFinal > p.velocidadeMaxima) raise(Flag::VelocidadeAcimaDoMaximo);
    // Also the only hydraulic flag raised when neither flow fits, since the checks above need a
    // solved state.
    if (!passes || !initial) raise(Flag::NenhumDiametroAtende);
    if (s.diametro && *s.diametro < arrivingDiameter) raise(Flag::DiametroMenorQueMontante);
    const double d = r.diametro / 1000.0;
    // A segment's own minimum cover replaces the general one. Cover runs from the ground to the
    // pipe's crown: ground 100.00, invert 98.50 and a 0.20 m pipe leave 1.30 m.
    const std::int64_t cover = Millimetres(s.recobrimentoMinimo.value_or(p.recobrimentoMinimo));
    if (Millimetres(s.cotaMontante - r.cotaFundoMontante - d) < cover ||
        Millimetres(s.cotaJusante - r.cotaFundoJusante - d) < cover) {
        raise(Flag::RecobrimentoAbaixoDoMinimo);
    }
    const std::int64_t depth = Millimetres(p.profundidadeMaxima);
    if (Millimetres(r.profundidadeMontante) > depth || Millimetres(r.profundidadeJusante) > depth) {
        raise(Flag::ProfundidadeAcimaDoMaximo);
    }
    r.flags.clear();
    // Rebuilds the list in enum order. A flag valued above TuboDeQueda would be lost here, so the
    // loop's end must follow the enum.
    for (int k = 0; k <= static_cast<int>(Flag::TuboDeQueda); ++k) {
        if ((flags >> k) & 1) r.flags.push_back(static_cast<Flag>(k));
    }
}

void SortFlags(SegmentResult& r) { std::sort(r.flags.begin(), r.flags.end()); }

}  // namespace

NetworkDesign ExpandDesign(const Parameters& p, const std::vector<SegmentInput>& segments,
                           const NetworkDesign& rules, const std::vector<LaidSegment>& laid) {
    // Starting from the rule design keeps what the layout does not change: flows, minimum slopes,
    // links between segments and the existing segments' own data.
    NetworkDesign design = rules;
    std::vector<SegmentResult>& results = design.results;
    const std::size_t n = results.size();
    // The arriving diameters are those of the new layout: laid first
    // (hydraulics do not depend on them), flagged against them after.
    for (std::size_t i = 0; i < n; ++i) {
        // Needs its own pass: an arriving segment may come later in the list, and the next loop
        // would then read its old diameter.
        if (!results[i].existente) results[i].diametro = laid[i].diameter;
    }
    for (std::size_t i = 0; i < n; ++i) {
        SegmentResult& r = results[i];
        double arrivingDiameter = 0;
        for (const std::size_t a : r.arriving) arrivingDiameter = std::max(arrivingDiameter, results[a].diametro);
        if (r.existente) {
            // An existing pipe stays as it is, but the pipes arriving at it may have changed size,
            // so this flag is judged again.
            Lower(r, Flag::DiametroMenorQueMontante);
            if (r.diametro < arrivingDiameter) Raise(r, Flag::DiametroMenorQueMontante);
        } else {
            Lay(p, segments[i], laid[i], arrivingDiameter, r);
        }
    }
    // Drops, each on the segment that arrives.
    for (std::size_t i = 0; i < n; ++i) {
        SegmentResult& r = results[i];
        // Cleared on existing segments too, because the next segment's upstream invert may have
        // moved.
        Lower(r, Flag::ChegaAbaixoDoExistente);
        Lower(r, Flag::TuboDeQueda);
        r.degrau = 0;
        if (!r.next) continue;
        const SegmentResult& next = results[*r.next];
        // Positive when the segment arrives above the next one: 97.80 over 97.20 is 0.60 m, which
        // asks for a drop pipe.
        r.degrau = r.cotaFundoJusante - next.cotaFundoMontante;
        const std::int64_t drop = Millimetres(r.degrau);
        // Between two new segments a negative drop raises no flag; MeetsConstraints rejects it by
        // comparing the inverts.
        if (next.existente && !r.existente && drop < 0) Raise(r, Flag::ChegaAbaixoDoExistente);
        if (drop >= least_cost::kDropPipeMillimetres) Raise(r, Flag::TuboDeQueda);
    }
    // The copied count belongs to the rule design, so it is taken afresh.
    design.figures.flagged = 0;
    for (SegmentResult& r : results) {
        SortFlags(r);
        design.figures.flagged += !r.flags.empty();
    }
    return design;
}

bool MeetsConstraints(const Parameters& p, const NetworkDesign& design) {
    const std::vector<SegmentResult>& results = design.results;
    for (const SegmentResult& r : results) {
        // Existing segments are not judged themselves, but still count below as arriving ones.
        if (r.existente) continue;
        const auto has = [&](Flag f) { return std::find(r.flags.begin(), r.flags.end(), f) != r.flags.end(); };
        if (has(Flag::NenhumDiametroAtende) || has(Flag::RecobrimentoAbaixoDoMinimo) ||
            has(Flag::ProfundidadeAcimaDoMaximo) || has(Flag::ChegaAbaixoDoExistente)) {
            return false;
        }
        // Written as a negation so that a NaN slope fails as well.
        if (!(r.declividade >= r.declividadeMinima)) return false;
        const double finalFlow = std::max(r.vazaoFinalJusante, p.vazaoMinima);
        // The velocity flag alone does not reject a design: it counts only if this diameter could
        // run at the maximum velocity on a slope no flatter than the minimum.
        if (has(Flag::VelocidadeAcimaDoMaximo) &&
            least_cost::VelocityBinds(r.diametro, finalFlow, r.declividadeMinima, p)) {
            return false;
        }
        if (!r.alturaFinal) return false;
        const double water = r.cotaFundoMontante + *r.alturaFinal;
        for (const std::size_t a : r.arriving) {
            const SegmentResult& up = results[a];
            if (r.cotaFundoMontante > up.cotaFundoJusante + kLevelSlack) return false;
            // An arriving pipe without a solved depth is taken as full, its water at the crown.
            const double upWater = up.cotaFundoJusante + up.alturaFinal.value_or(up.diametro / 1000.0);
            // Arriving water at 98.00 + 0.10 and water here at 97.98 + 0.12 are level at 98.10,
            // which passes.
            if (water > upWater + p.degrauDesprezivel + kLevelSlack) return false;
        }
    }
    return true;
}

}  // namespace esgotos::network
