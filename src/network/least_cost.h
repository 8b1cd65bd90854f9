#pragma once
// The least-cost design (dimensionamento de menor custo): the network of
// least budget total among the designs that meet the constraints below, with
// inverts on a grid of passo_otimizacao at each end of each new segment, and
// the result the cheaper of that design and the rule design.
//
// The constraints, for every new segment (existing ones stay as given):
//   1. D a candidate (commercial, at least diametro_minimo and every arriving
//      diameter; a fixed diameter the only candidate);
//   2. cover at both ends at least Rmin, depth at most profundidade_maxima
//      (to the millimetre);
//   3. Imin <= I, and V <= velocidade_maxima where D has an I_v >= Imin;
//   4. D passes at I (y/D <= lamina_maxima, V <= Vc or y/D <= 0.50);
//   5. the upstream invert at or below every arriving downstream invert;
//   6. the upstream water level at or below every arriving one plus
//      degrau_desprezivel;
//   7. a new segment draining into an existing one arrives at or above it.
#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "network/network.h"
#include "network/quantities.h"

namespace esgotos::network {

// The unit prices the search needs, by item (R$ per m, m³, m², unit); the
// table layer resolves them from a price table (ResolveUnitCosts).
struct UnitCosts {
    std::vector<double> diameters;    // mm, ascending: the diameters that have a pipe price
    std::vector<double> pipe;         // per m, one per diameter
    std::vector<double> excavation;   // per m³, one per depth band (0 to the first, ..., above the last)
    std::vector<double> shoring;      // per m², by the band of the mean depth
    double backfill = 0;              // per m³
    std::vector<double> manhole;      // each, by the band of its depth
    double manholeDepth = 0;          // per m of manhole depth
    double dropPipe = 0;              // each
    double dropHeight = 0;            // per m of drop
    // The price of a pipe of this diameter, or none.
    std::optional<double> PipePrice(double diameterMm) const;
    // The price of a row's item, or none (a pipe of a diameter without one).
    std::optional<double> PriceOf(const QuantityItem& item) const;
};

// The diameters a new segment could take (the list, the minimum, the fixed
// ones of the network), ascending: the pipes the search needs prices of.
std::vector<double> CandidateDiameters(const Parameters& parameters, const std::vector<SegmentInput>& segments);

// The budget total of a design from its unrounded quantities.
double DesignCost(const Parameters& parameters, const std::vector<SegmentInput>& segments,
                  const NetworkDesign& design, const UnitCosts& costs);

// Whether a design (new segments) meets the constraints above, read from its
// flags as the rules' checks raise them.
bool MeetsConstraints(const Parameters& parameters, const NetworkDesign& design);

// How a new segment is laid: what the search chooses.
struct LaidSegment {
    double diameter = 0;  // mm
    double invertUp = 0, invertDown = 0;
};

// The per-segment results of the given layout of the new segments (existing
// ones as in `rules`), with the flows and flags as the rules compute them.
// `rules` is the rule design of the same input (it gives the flows).
NetworkDesign ExpandDesign(const Parameters& parameters, const std::vector<SegmentInput>& segments,
                           const NetworkDesign& rules, const std::vector<LaidSegment>& laid);

struct SearchControl {
    unsigned threads = 0;                // 0: the machine's cores
    // Room for the search's tables, bytes (0: no bound, the search exact on
    // the grid). Tables beyond their share keep fewer water levels.
    std::size_t memory = std::size_t{256} << 20;
    const std::atomic<bool>* cancel = nullptr;  // set from elsewhere to stop the search
    // Segments done of the total; called from the search's threads, one at a time.
    std::function<void(std::size_t done, std::size_t total)> progress;
};

struct SearchResult {
    bool found = false;      // a design on the grid meets every constraint
    bool cancelled = false;
    double total = 0;        // its budget total, unrounded quantities
    std::vector<LaidSegment> laid;  // per input segment (existing ones as given)
    std::size_t thinned = 0;  // segments whose tables kept fewer water levels (SearchControl::memory)
    std::size_t entries = 0;  // states kept, all tables
    std::size_t cells = 0;    // (diameter, downstream invert) pairs kept, all tables
};
// The least-cost design on the grid (plus, at each end, the inverts the rule
// design takes there). `rules` is the rule design of the same input.
SearchResult SearchLeastCost(const Parameters& parameters, const std::vector<SegmentInput>& segments,
                             const NetworkDesign& rules, const UnitCosts& costs, const SearchControl& control = {});

// Whether the grid holds more inverts at one end of a segment than a search
// ends with: passo_otimizacao too small for profundidade_maxima.
bool GridTooFine(const Parameters& parameters);

struct LeastCostOutcome {
    std::optional<NetworkDesign> design;  // the design chosen (none when cancelled)
    bool leastCostChosen = false;         // the search's design, not the rules'
    bool searchFound = false;             // the grid holds a design meeting every constraint
    bool rulesMeetConstraints = false;
    bool cancelled = false;
    double total = 0;       // the chosen design's budget total (unrounded quantities)
    double rulesTotal = 0;  // the rule design's
    std::size_t states = 0;   // the search's, all tables (SearchResult::entries)
    std::size_t thinned = 0;  // segments whose tables kept fewer water levels
};
// The cheaper of the least-cost design and the rule design among those
// meeting every constraint; the rule design where the search finds none.
// `rules` is the rule design of the same input; the grid not too fine.
LeastCostOutcome DesignLeastCost(const Parameters& parameters, const std::vector<SegmentInput>& segments,
                                 NetworkDesign rules, const UnitCosts& costs, const SearchControl& control = {});

}  // namespace esgotos::network
