// The least-cost design against an enumeration of every design on a coarse
// grid (step 0.10 m, two or three diameters, shallow depth limits), checked
// against the seven constraints and priced here, independently of the
// search; and the levers it pulls, one small network each.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <numbers>

#include "network/hydraulics.h"
#include "network/network.h"
#include "network_table/budget.h"
#include "network_table/csv.h"
#include "network_table/input_error.h"
#include "network_table/least_cost_run.h"
#include "network_table/network_design.h"
#include "network_table/number_format.h"
#include "network_table/parameter_texts.h"
#include "network_table/prices.h"
#include "network_table/quantity_texts.h"
#include "network_table/result_table.h"
#include "network_table/segments_reading.h"
#include "worked_example.h"

using namespace esgotos::network_table;

namespace esgotos::network {
namespace {

// Stands for "no design": Total returns it for a broken constraint, Least starts from it, and a
// result still equal to it means that no combination is valid. Own also uses it as the open lower
// end of the deepest excavation band.
constexpr double kInf = std::numeric_limits<double>::infinity();

// Levels and length are in metres and the inflow in L/s. The initial inflow is half the final one,
// so an inflow of 3 gives 1.5 at the start of the plan and 3 at its end.
SegmentInput Segment(std::string name, std::string up, std::string down, double length, double groundUp,
                     double groundDown, double finalInflow = 0) {
    SegmentInput s;
    s.trecho = std::move(name);
    s.pvMontante = std::move(up);
    s.pvJusante = std::move(down);
    s.comprimento = length;
    s.cotaMontante = groundUp;
    s.cotaJusante = groundDown;
    s.vazaoConcentradaInicial = finalInflow / 2;
    s.vazaoConcentradaFinal = finalInflow;
    return s;
}

// Sets the diameter (mm) and both inverts together, because the enumeration dereferences all three
// for an existing segment without checking them.
SegmentInput Existing(SegmentInput s, double diameter, double invertUp, double invertDown) {
    s.existente = true;
    s.diametro = diameter;
    s.cotaFundoMontante = invertUp;
    s.cotaFundoJusante = invertDown;
    return s;
}

// Point inflows only, a coarse grid and shallow limits keep the enumeration small.
Parameters Coarse(std::vector<double> diameters = {150, 200}, double deepest = 1.9) {
    // The step and the deepest level set the size of the enumeration: the number of levels at each
    // end grows with depth over step, and the pairs of levels with its square.
    Parameters p;
    p.diametros = std::move(diameters);
    p.passoOtimizacao = 0.10;
    p.profundidadeMaxima = deepest;
    return p;
}

// ---- The enumeration ------------------------------------------------------

std::map<std::string, double> Prices() {
    // Keyed by the item text. The decimal comma given here must be the one given to PipeItem and
    // BandItem below, since the lookups use at(), which throws on a text that differs.
    std::map<std::string, double> byItem;
    for (const UnitPrice& u : DefaultPrices(',')) byItem[u.item] = u.price;
    return byItem;
}

// One way of laying one segment. The diameter d is in millimetres, as in the input; the inverts up
// and down and the water depth are in metres.
struct Option {
    double d = 0, up = 0, down = 0;
    double water = 0;  // final depth y; the pipe full where the flow does not fit (existing)
    double own = 0;    // pipe, trench, shoring, backfill
};

// Holds references, so the parameters, the segments and the rule design must outlive it. From the
// rule design it takes what it does not search for: flows, minimum slopes, which segments exist
// and how they connect. Results and segments share the same index.
struct Enumeration {
    const Parameters& p;
    const std::vector<SegmentInput>& segments;
    const NetworkDesign& rules;
    std::map<std::string, double> price = Prices();
    std::vector<std::vector<Option>> options = {};

    // Counts the limits at or above which the depth lies, so a depth equal to a limit belongs to
    // the deeper band: with limits 1.25 and 1.75, a depth of 1.25 gives band 1. Beyond the last
    // limit the result is the number of limits, which is the open band.
    std::size_t Band(double depth) const {
        std::size_t band = 0;
        while (band < p.faixasProfundidade.size() && Millimetres(depth) >= Millimetres(p.faixasProfundidade[band])) {
            ++band;
        }
        return band;
    }
    // The cost of one segment that depends on its own diameter and inverts alone. Manholes and
    // drop pipes depend on the neighbours too and are left to Total, which lets Least bound a
    // partial design by the sum of these costs.
    double Own(const SegmentInput& s, double d, double up, double down) {
        const double width = d / 1000 + p.larguraAdicionalVala;
        const double hu = s.cotaMontante - up, hd = s.cotaJusante - down, mean = (hu + hd) / 2;
        const std::vector<double>& b = p.faixasProfundidade;
        double cost = price.at(PipeItem(d, ',')) * s.comprimento;
        // Runs one past the last limit, because n limits make n + 1 bands: the first starts at the
        // ground and the last has no bottom.
        for (std::size_t j = 0; j <= b.size(); ++j) {
            const double from = j == 0 ? 0 : b[j - 1], to = j == b.size() ? kInf : b[j];
            cost += price.at(BandItem("escavação", b, j, ',')) *
                    TrenchVolumeInBand(width, s.comprimento, hu, hd, from, to);
        }
        // Shoring is priced on both walls of the trench, hence the 2, over the whole length and at
        // the band of the mean depth, not split by band as the excavation is.
        if (Millimetres(mean) >= Millimetres(p.profundidadeEscoramento)) {
            cost += price.at(BandItem("escoramento", b, Band(mean), ',')) * 2 * s.comprimento * mean;
        }
        // Millimetres squared to square metres: 150 mm gives π · 22500 / 4e6 = 0.0177 m² of pipe.
        // Backfill is the trench volume less this pipe volume.
        const double pipe = std::numbers::pi * d * d / 4e6 * s.comprimento;
        return cost + price.at("reaterro") * (width * s.comprimento * mean - pipe);
    }
    // Constraints 2, 3 and 4 and the diameter list of one new segment.
    void Local(std::size_t i) {
        const SegmentInput& s = segments[i];
        const SegmentResult& r = rules.results[i];
        std::vector<Option>& list = options[i];
        // An existing segment has exactly one option, as it lies, at no cost of its own. It still
        // takes part in the combinations, so that its neighbours are checked against its inverts
        // and water level.
        if (r.existente) {
            list.push_back({*s.diametro, *s.cotaFundoMontante, *s.cotaFundoJusante,
                            r.alturaFinal.value_or(*s.diametro / 1000), 0});
            return;
        }
        // The flow at the downstream end at the final stage, raised to the minimum flow and turned
        // from L/s into m³/s. It does not depend on the diameter, so it can come from the rule
        // design.
        const double qf = std::max(r.vazaoFinalJusante, p.vazaoMinima) / 1000;
        const double cover = s.recobrimentoMinimo.value_or(p.recobrimentoMinimo);
        // A diameter fixed in the input is the sole candidate, even where it is not in the list or
        // is below the minimum diameter. Otherwise each listed diameter from the minimum up is
        // tried.
        std::vector<double> ds = s.diametro ? std::vector<double>{*s.diametro} : std::vector<double>{};
        for (const double d : p.diametros) {
            if (!s.diametro && d >= p.diametroMinimo) ds.push_back(d);
        }
        // Inverts from minimum cover downwards, one step apart, while the depth stays within the
        // limit. With cover 0.90, 200 mm and a limit of 1.90 the depths are 1.10, 1.20 and so on
        // to 1.90. The comparison in millimetres keeps that last one, which rounding in the
        // subtraction could otherwise push past the limit.
        const auto grid = [&](double ground, double d) {
            std::vector<double> values;
            for (int k = 0; Millimetres(ground - (ground - cover - d / 1000 - k * p.passoOtimizacao)) <=
                            Millimetres(p.profundidadeMaxima);
                 ++k) {
                values.push_back(ground - cover - d / 1000 - k * p.passoOtimizacao);
            }
            return values;
        };
        for (const double d : ds) {
            // The slope at which this flow runs at the maximum velocity; empty where no slope
            // carries the flow that slowly. It depends on the diameter but not on the inverts, so
            // it is found once per diameter.
            const std::optional<double> iv = SlopeForVelocity(d / 1000, p.manning, qf, p.velocidadeMaxima);
            for (const double up : grid(s.cotaMontante, d)) {
                for (const double down : grid(s.cotaJusante, d)) {
                    const double slope = (up - down) / s.comprimento;
                    // A segment must fall at least at the minimum slope and never run flat or
                    // uphill, whatever the minimum is. Most pairs of levels on a flat street end
                    // here, before the flow is solved.
                    if (!(slope >= r.declividadeMinima) || !(slope > 0)) continue;
                    const std::optional<FlowState> f = PartlyFullFlow(Pipe{d / 1000, p.manning, slope}, qf);
                    // An empty state means that the pipe cannot carry the flow at this slope. This
                    // has to be tested first, as the checks below read the state.
                    if (!f || f->depthRatio > p.laminaMaxima) continue;
                    // A flow faster than 6√(g · Rh) may fill the pipe to half at most. With a
                    // hydraulic radius of 0.0375 m the threshold is 6 · √(9.81 · 0.0375) = 3.64
                    // m/s.
                    if (f->velocity > 6 * std::sqrt(9.81 * f->hydraulicRadius) && f->depthRatio > 0.5) continue;
                    // The maximum velocity rejects an option only where some slope meets both it
                    // and the minimum slope. Where that slope is absent or below the minimum, a
                    // faster flow is accepted, since the minimum slope comes first.
                    if (iv && *iv >= r.declividadeMinima && f->velocity > p.velocidadeMaxima) continue;
                    list.push_back({d, up, down, f->depth, Own(s, d, up, down)});
                }
            }
        }
    }
    // Constraints 1, 5, 6 and 7, and the manholes and drops, of a whole design.
    double Total(const std::vector<const Option*>& at) const {
        // Expects one option per segment, in input order, and returns infinity at the first broken
        // constraint. Each pipe is checked against the one it flows into and against those
        // arriving at it, so all options must be chosen before the call.
        double total = 0;
        std::map<std::string, std::pair<double, double>> manholes;  // ground, lowest invert
        std::map<std::string, bool> touched;
        const std::vector<double>& b = p.faixasProfundidade;
        for (std::size_t i = 0; i < segments.size(); ++i) {
            const SegmentInput& s = segments[i];
            const SegmentResult& r = rules.results[i];
            const Option& o = *at[i];
            total += o.own;
            for (const auto& [name, ground, invert] : {std::tuple{s.pvMontante, s.cotaMontante, o.up},
                                                      std::tuple{s.pvJusante, s.cotaJusante, o.down}}) {
                // The first segment to name a manhole sets its ground level; later ones can only
                // lower its invert. The depth paid for is thus that of the deepest pipe end in it.
                auto [it, fresh] = manholes.try_emplace(name, ground, invert);
                if (!fresh) it->second.second = std::min(it->second.second, invert);
                // One new segment is enough to make the manhole a cost of this design. Those that
                // join existing segments alone are already built and are skipped in the sum below.
                touched[name] = touched[name] || !r.existente;
            }
            if (r.next) {
                const Option& next = *at[*r.next];
                const bool nextExisting = rules.results[*r.next].existente;
                const double drop = o.down - next.up;
                // A new pipe may not arrive below the invert of an existing one, which cannot be
                // lowered to meet it. Between new pipes the same condition is checked from the
                // downstream side, in the loop over the arriving segments.
                if (!r.existente && nextExisting && Millimetres(drop) < 0) return kInf;
                // From 500 mm on, the drop needs a drop pipe, priced as one unit plus its height:
                // a drop of 0.60 m costs the unit price and 0.60 times the price per metre. A drop
                // between two existing pipes is not charged.
                if ((!r.existente || !nextExisting) && Millimetres(drop) >= 500) {
                    total += price.at("tubo de queda") + price.at("tubo de queda, altura total") * drop;
                }
            }
            if (r.existente) continue;
            for (const std::size_t a : r.arriving) {
                const Option& up = *at[a];
                // Diameters may not shrink downstream, unless the engineer has fixed this one.
                if (!s.diametro && up.d > o.d) return kInf;
                if (o.up > up.down + 1e-9) return kInf;
                // The water of the outgoing pipe may not stand above that of an arriving one by
                // more than the negligible step. If the arriving water is 0.06 deep and the
                // outgoing 0.10, the outgoing invert must lie 0.04 lower, less that step. The 1e-9
                // absorbs the rounding of levels computed along different paths.
                if (o.up + o.water > up.down + up.water + p.degrauDesprezivel + 1e-9) return kInf;
            }
        }
        for (const auto& [name, m] : manholes) {
            if (!touched.at(name)) continue;
            const double depth = m.first - m.second;
            total += price.at(BandItem("poço de visita", b, Band(depth), ',')) +
                     price.at("poço de visita, profundidade total") * depth;
        }
        return total;
    }
    // A depth-first search over the options of each segment, cut by the best total so far. A
    // segment without options ends every branch at its level, and the result stays infinite.
    double Least() {
        options.assign(segments.size(), {});
        for (std::size_t i = 0; i < segments.size(); ++i) {
            Local(i);
            // The cheapest first: the loop below may stop at the first option that is too dear
            // only because those after it cost at least as much. It also tends to find a good
            // design early, which cuts more.
            std::sort(options[i].begin(), options[i].end(), [](const Option& a, const Option& b) { return a.own < b.own; });
        }
        // Points into the option lists, which must therefore be complete and sorted by now and
        // stay unchanged during the recursion.
        std::vector<const Option*> at(segments.size());
        double best = kInf;
        // Every combination, but those whose pipes and trenches alone cost
        // more than the best whole design found (manholes and drops only add).
        const std::function<void(std::size_t, double)> each = [&](std::size_t i, double own) {
            if (i == segments.size()) {
                best = std::min(best, Total(at));
                return;
            }
            for (const Option& o : options[i]) {
                // With a best of 1000 and 700 already spent, an option of 300 ends the loop: at
                // best it would equal what is known.
                if (own + o.own >= best) break;
                at[i] = &o;
                each(i + 1, own + o.own);
            }
        };
        each(0, 0);
        return best;
    }
};

// When the rules give no design, everything here keeps its defaults; when the search finds none,
// laid stays empty and search.found tells so.
struct Searched {
    NetworkDesign rules;
    SearchResult search;
    double rulesTotal = 0;
    bool rulesMeet = false;
    NetworkDesign laid;
};

// The rule design comes first because the search, its pricing and its expansion all take it as
// input. Failures are reported with EXPECT, since ASSERT can only be used in a function that
// returns void.
Searched Search(const Parameters& p, const std::vector<SegmentInput>& segments) {
    Searched s;
    DesignOutcome rules = DesignNetwork(p, segments);
    EXPECT_TRUE(rules.design) << (rules.errors.empty() ? "" : ErrorText(rules.errors[0]));
    if (!rules.design) return s;
    s.rules = *rules.design;
    const UnitCostsReading costs = ResolveUnitCosts(p, segments, DefaultPrices(','));
    EXPECT_TRUE(costs.costs);
    SearchControl exact;
    exact.memory = 0;
    s.search = SearchLeastCost(p, segments, s.rules, *costs.costs, exact);
    s.rulesTotal = DesignCost(p, segments, s.rules, *costs.costs);
    s.rulesMeet = MeetsConstraints(p, s.rules);
    if (s.search.found) {
        s.laid = ExpandDesign(p, segments, s.rules, s.search.laid);
        EXPECT_TRUE(MeetsConstraints(p, s.laid));
        // The search's own total is the budget of the quantities of its design.
        EXPECT_NEAR(DesignCost(p, segments, s.laid, *costs.costs), s.search.total, 1e-6 * s.search.total);
    }
    return s;
}

// Whether every new segment of the design lies on the enumeration's grid.
bool OnGrid(const Parameters& p, const std::vector<SegmentInput>& segments, const NetworkDesign& d) {
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const SegmentResult& r = d.results[i];
        if (r.existente) continue;
        // The depth of the invert at minimum cover, where the grid starts. With 0.90 of cover and
        // 150 mm it is 1.05: a depth of 1.35 is 3 steps of 0.10 below and on the grid, one of 1.37
        // is 3.2 steps and off it.
        const double top = p.recobrimentoMinimo + r.diametro / 1000;
        for (const double depth : {r.profundidadeMontante, r.profundidadeJusante}) {
            const double steps = (depth - top) / p.passoOtimizacao;
            if (std::abs(steps - std::round(steps)) > 1e-6) return false;
        }
    }
    return true;
}

bool Has(const SegmentResult& r, Flag flag) { return std::find(r.flags.begin(), r.flags.end(), flag) != r.flags.end(); }
// The level of the water surface at one end. A segment without a final depth counts as full, the
// same convention as Option::water.
double Water(const SegmentResult& r, bool upstream) {
    return (upstream ? r.cotaFundoMontante : r.cotaFundoJusante) + r.alturaFinal.value_or(r.diametro / 1000);
}

struct Case {
    const char* name;
    Parameters parameters;
    std::vector<SegmentInput> segments;
    // What shows the lever: the rule design and the search's, in input order.
    std::function<void(const std::vector<SegmentResult>& rules, const std::vector<SegmentResult>& laid)> lever = {};
};

std::vector<Case> Cases() {
    std::vector<Case> cases;
    // An uphill segment where 150 mm fills beyond y/D 0.75 at the minimum
    // slope: laid deeper upstream and steeper instead of at 200 mm.
    Case uphill{"SmallerDiameterOnASteeperSlope", Coarse({150, 200}, 2.2),
                {Segment("T1", "PV1", "PV2", 60, 101.0, 100.7, 8), Segment("T2", "PV2", "PV3", 70, 100.7, 100.9)}};
    // The enumeration does not read this limit. At zero the rules are expected to take 200 mm,
    // while the search can still go down to the depth limit of 2.2 m and keep 150 mm.
    uphill.parameters.aprofundamentoMaximo = 0;
    uphill.lever = [](const auto& rules, const auto& laid) {
        EXPECT_EQ(rules[1].diametro, 200);
        EXPECT_EQ(laid[1].diametro, 150);
        EXPECT_GT(laid[0].profundidadeMontante, rules[0].profundidadeMontante + 0.05);
    };
    // Added once all fields are set, as the vector stores a copy.
    cases.push_back(uphill);
    // A short pipe arriving a little over half a metre above a deep one: laid
    // deeper rather than with a drop pipe.
    cases.push_back({"DropPipeAvoided", Coarse({150, 200}, 1.8),
                     {Segment("T1", "PV1", "PV2", 20, 101.56, 101.0, 2), Segment("T2", "PV3", "PV2", 60, 100.7, 101.0, 3),
                      Segment("T3", "PV2", "PV4", 60, 101.0, 100.8)},
                     [](const auto& rules, const auto& laid) {
                         // T2 runs uphill: at 150 mm it starts at 100.7 − 1.05 = 99.65 and falls
                         // about 0.27 in 60 m at the minimum slope, to 99.38. T1 at minimum cover
                         // ends at 99.95, some 0.57 higher, just over the 0.50 that calls for a
                         // drop pipe.
                         EXPECT_TRUE(Has(rules[0], Flag::TuboDeQueda));
                         EXPECT_FALSE(Has(laid[0], Flag::TuboDeQueda));
                     }});
    // Two branches joining: the outgoing pipe's water level below both.
    cases.push_back({"JunctionWaterLevel", Coarse({150, 200}, 1.9),
                     {Segment("T1", "PV1", "PV3", 50, 101.0, 100.6, 4), Segment("T2", "PV2", "PV3", 40, 100.9, 100.6, 1),
                      Segment("T3", "PV3", "PV4", 60, 100.6, 100.4)},
                     [](const auto&, const auto& laid) {
                         // The outgoing pipe, fuller than the arriving ones, starts
                         // well below both so that its water stays below theirs.
                         const double invert = std::min(laid[0].cotaFundoJusante, laid[1].cotaFundoJusante);
                         EXPECT_LT(laid[2].cotaFundoMontante, invert - 0.02);
                         EXPECT_LE(Water(laid[2], true), std::min(Water(laid[0], false), Water(laid[1], false)) + 1e-9);
                     }});
    // New pipes reaching an existing one at or above its invert.
    cases.push_back({"ExistingDownstream", Coarse({150, 200}, 2.0),
                     {Segment("T1", "PV1", "PV2", 100, 100.3, 100.0, 10),
                      Existing(Segment("T2", "PV2", "PV3", 60, 100.0, 99.7), 200, 98.8, 98.5)},
                     [](const auto& rules, const auto& laid) {
                         // The rules arrive below it; the search at or above.
                         EXPECT_TRUE(Has(rules[0], Flag::ChegaAbaixoDoExistente));
                         // At PV2 a 150 mm pipe can end at 98.95 or one step lower at 98.85, both
                         // above the existing 98.80; the next step, 98.75, is already below it.
                         EXPECT_GE(laid[0].cotaFundoJusante, laid[1].cotaFundoMontante);
                     }});
    // A diameter fixed by the engineer.
    Case fixed{"FixedDiameter", Coarse({150, 200, 250}, 1.9),
               {Segment("T1", "PV1", "PV2", 60, 101.0, 100.6, 5), Segment("T2", "PV2", "PV3", 60, 100.6, 100.3)}};
    fixed.segments[1].diametro = 250;
    fixed.lever = [](const auto&, const auto& laid) { EXPECT_EQ(laid[1].diametro, 250); };
    cases.push_back(fixed);
    // A steep street: the velocity bounds the slope.
    Case steep{"SteepStreet", Coarse({150, 200}, 2.4),
               {Segment("T1", "PV1", "PV2", 50, 110.0, 106.0, 12), Segment("T2", "PV2", "PV3", 50, 106.0, 105.5)}};
    // The street falls 4 m in 50, a slope of 0.08, too steep for 12 L/s at this maximum, so the
    // pipe has to be laid flatter and therefore deeper upstream.
    steep.parameters.velocidadeMaxima = 2.0;
    steep.lever = [](const auto&, const auto& laid) {
        EXPECT_LT(laid[0].declividade, laid[0].declividadeTerreno);
        EXPECT_LE(*laid[0].velocidadeFinal, 2.0);
    };
    cases.push_back(steep);
    // A plain slope where the rules lay the cheapest pipe already.
    cases.push_back({"RulesAlreadyCheapest", Coarse({150, 200}, 1.9),
                     {Segment("T1", "PV1", "PV2", 60, 101.0, 100.4, 1), Segment("T2", "PV2", "PV3", 60, 100.4, 99.8)},
                     [](const auto& rules, const auto& laid) {
                         for (std::size_t i = 0; i < rules.size(); ++i) {
                             EXPECT_EQ(laid[i].diametro, rules[i].diametro);
                             EXPECT_NEAR(laid[i].cotaFundoMontante, rules[i].cotaFundoMontante, 1e-9);
                             EXPECT_NEAR(laid[i].cotaFundoJusante, rules[i].cotaFundoJusante, 1e-9);
                         }
                     }});
    return cases;
}

// Found by GoogleTest through argument-dependent lookup, so it must stay in the namespace of Case.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class LeastCost : public testing::TestWithParam<Case> {};

// Runs the search and the enumeration on the same rule design, compares their totals, checks the
// lever of the case, and then checks the choice DesignLeastCost makes between the two designs.
TEST_P(LeastCost, IsTheLeastOfEveryDesignOnTheGrid) {
    const Case& c = GetParam();
    const Searched s = Search(c.parameters, c.segments);
    Enumeration e{c.parameters, c.segments, s.rules};
    const double least = e.Least();
    // Set the environment variable LC_DEBUG to print the totals and both designs as CSV, which
    // helps when choosing the numbers of a new case.
    if (std::getenv("LC_DEBUG")) {
        std::printf("%s: rules %.2f meet %d search %.4f least %.4f grid %d\n%s%s", c.name, s.rulesTotal, s.rulesMeet,
                    s.search.total, least, OnGrid(c.parameters, c.segments, s.laid),
                    WriteResultCsv(c.segments, s.rules, ',').c_str(), WriteResultCsv(c.segments, s.laid, ',').c_str());
    }
    ASSERT_EQ(s.search.found, least < kInf);
    if (!s.search.found) return;
    // The search may place inverts between grid levels, so it can be cheaper than the enumeration
    // but must not be dearer. Equality is required only when its design happens to lie on the
    // grid.
    EXPECT_LE(s.search.total, least + 1e-6);
    if (OnGrid(c.parameters, c.segments, s.laid)) {
        EXPECT_NEAR(s.search.total, least, 1e-6);
    }
    if (c.lever) c.lever(s.rules.results, s.laid.results);
    const network_table::LeastCostOutcome chosen = DesignLeastCost(c.parameters, c.segments, DefaultPrices(','));
    ASSERT_TRUE(chosen.design);
    EXPECT_EQ(chosen.rulesMeetConstraints, s.rulesMeet);
    if (s.rulesMeet) {
        EXPECT_LE(chosen.total, s.rulesTotal);
    }
    // The search's design is taken when the rules break a constraint, even if it costs more, or
    // when it is strictly cheaper. On a tie the rule design stays.
    EXPECT_EQ(chosen.leastCostChosen, !s.rulesMeet || s.search.total < s.rulesTotal);
    EXPECT_TRUE(MeetsConstraints(c.parameters, *chosen.design));
}

INSTANTIATE_TEST_SUITE_P(SmallNetworks, LeastCost, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace esgotos::network

namespace esgotos::network {
namespace {

// Where the search finds nothing, the rule design stands with its flags: a
// flat street whose new pipe cannot fall at the minimum slope and still
// reach the existing one at or above its invert.
TEST(LeastCostOutcomes, NoDesignOnTheGridLeavesTheRuleDesign) {
    // T1 at 150 mm starts no higher than 100.0 − 1.05 = 98.95 and needs a fall of about 0.455 in
    // 100 m at the minimum slope for 1.5 L/s. It would arrive near 98.50, below the existing
    // invert of 98.85.
    const std::vector<SegmentInput> segments{Segment("T1", "PV1", "PV2", 100, 100.0, 100.0, 3),
                                             Existing(Segment("T2", "PV2", "PV3", 60, 100.0, 99.7), 200, 98.85, 98.5)};
    const network_table::LeastCostOutcome outcome = DesignLeastCost(Coarse(), segments, DefaultPrices(','));
    ASSERT_TRUE(outcome.design);
    EXPECT_FALSE(outcome.searchFound);
    EXPECT_FALSE(outcome.leastCostChosen);
    EXPECT_FALSE(outcome.rulesMeetConstraints);
    EXPECT_EQ(network_table::Situacao(outcome.design->results[0]), "chega abaixo do trecho existente");
}

// The worked example at the default step: the least budget on the grid
// against the rule design's, as the budget writes them; T5 and T6 stay at
// 150 mm.
TEST(LeastCostOutcomes, WorkedExample) {
    const CsvReading csv = ReadCsv(kExampleInput);
    // The capitals and the double space are deliberate input: the criterion must be recognised all
    // the same.
    const ParametersReading parameters =
        ReadParameters({{"populacao_inicial", "2000"}, {"populacao_final", "3000"}, {"criterio", "Menor  Custo"}});
    ASSERT_TRUE(parameters.errors.empty());
    EXPECT_TRUE(parameters.parameters.menorCusto);
    const SegmentsReading segments = ReadSegments(csv.table, true);
    const network_table::LeastCostOutcome outcome = DesignLeastCost(parameters.parameters, segments.segments, DefaultPrices(','));
    ASSERT_TRUE(outcome.design);
    EXPECT_TRUE(outcome.leastCostChosen);
    // Prices the design through its quantity lines, so the totals compared are those of the
    // written budget and not the search's internal sum.
    const auto written = [&](const NetworkDesign& d) {
        return PriceQuantities(ComputeQuantityLines(parameters.parameters, segments.segments, d, ','), DefaultPrices(','))
            .budget->total;
    };
    // An upper bound, so that a search that finds a cheaper design still passes. The rule total
    // below is expected to the cent.
    EXPECT_LE(written(*outcome.design), 98197.10 + 1e-9);
    EXPECT_NEAR(written(*DesignNetwork(parameters.parameters, segments.segments).design), 111347.06, 1e-9);
    EXPECT_EQ(outcome.design->results[4].diametro, 150);
    EXPECT_EQ(outcome.design->results[5].diametro, 150);
    EXPECT_EQ(LeastCostLine(98197.10, 111347.06, ','), "orçamento: R$ 98197,10 (regras: R$ 111347,06; 11,8 % menos)");
    // The least-cost design can be the dearer one, when the rules break a constraint. The
    // percentage is relative to the rules: (23390.51 − 16405.11) / 16405.11 = 42.6 %, and above
    // (111347.06 − 98197.10) / 111347.06 = 11.8 %.
    EXPECT_EQ(LeastCostLine(23390.51, 16405.11, '.'), "orçamento: R$ 23390.51 (regras: R$ 16405.11; 42.6 % mais)");
}

TEST(LeastCostOutcomes, CriterionTexts) {
    // Case and surrounding spaces do not matter, an underscore counts as a space, and an empty
    // text means the rules.
    for (const auto& [text, leastCost] : std::vector<std::pair<std::string, bool>>{
             {"regras", false}, {" REGRAS ", false}, {"menor custo", true}, {"menor_custo", true}, {"", false}}) {
        const ParametersReading r = ReadParameters({{"populacao_inicial", "1"}, {"criterio", text}});
        EXPECT_TRUE(r.errors.empty()) << text;
        EXPECT_EQ(r.parameters.menorCusto, leastCost) << text;
    }
    // An unknown text gives exactly one error, which quotes the value as written and names the two
    // accepted ones.
    const ParametersReading bad = ReadParameters({{"populacao_inicial", "1"}, {"criterio", "barato"}});
    ASSERT_EQ(bad.errors.size(), 1u);
    EXPECT_EQ(ErrorText(bad.errors[0]), "parâmetro criterio, \"barato\": o critério deve ser \"regras\" ou \"menor custo\"");
}

}  // namespace
}  // namespace esgotos::network
