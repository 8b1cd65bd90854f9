#pragma once
// The design of a network into flat per-segment values: what DesignOnLinks
// expands into SegmentResult and what the one-pass file design writes
// straight out, each row read from the design in place (CoreDesign::Of),
// without a SegmentResult per segment.
#include <cstdint>
#include <optional>
#include <vector>

#include "network/network.h"
#include "network/topology.h"

namespace esgotos::network {

struct SegmentDesign {
    double vazaoInicialMontante, vazaoInicialJusante, vazaoFinalMontante, vazaoFinalJusante;  // L/s
    double diametro;  // mm
    double declividadeTerreno, declividadeMinima, declividade;
    double cotaFundoMontante, cotaFundoJusante, degrau;
    // Meaningful only where the flow fits the pipe (initialFits, finalFits).
    double laminaInicial, velocidadeInicial, tensaoTrativa;                     // at Qi
    double laminaFinal, alturaFinal, velocidadeFinal, velocidadeCritica;        // at Qf
    bool initialFits, finalFits;
    bool existing;         // checked with the input's diameter and inverts, not designed
    std::uint16_t flags;  // bit k for the Flag of value k
};

// The number of flags, Flag values 0 to kFlagCount − 1.
inline constexpr int kFlagCount = static_cast<int>(Flag::TuboDeQueda) + 1;

struct CoreDesign {
    // In the order they were designed (topology.order), so that the design
    // writes them one after the other; Of(i) finds segment i of the input.
    std::vector<SegmentDesign> designed;
    NetworkFigures figures;
    Links links;
    Topology topology;

    const SegmentDesign& Of(std::size_t i) const { return designed[topology.position[i]]; }
};
struct CoreOutcome {
    std::vector<TopologyFault> faults;  // with any, nothing is designed
    std::optional<CoreDesign> design;
};
CoreOutcome DesignSegments(const Parameters& parameters, const std::vector<SegmentInput>& segments);
// The design of segments whose links have no topology faults.
CoreDesign DesignLinked(const Parameters& parameters, const std::vector<SegmentInput>& segments, Links links);

}  // namespace esgotos::network
