// The network design on networks generated from the input bytes, and the
// segment file reader on the bytes themselves. The first byte chooses.
//
// Generated networks (valid by construction, some segments existing) must
// design, and then:
//   flows never decrease downstream; no new pipe starts above an arriving
//   invert; no new pipe's crown above minimum cover at either end, and its
//   downstream end below minimum cover only as far as the minimum slope or
//   the deepening (aprofundamento_maximo, to the millimetre) takes it, and
//   its upstream end lower than the rules' start only where the maximum
//   velocity eased its slope (then from its floor); no new pipe faster than
//   velocidade_maxima where the slope of that velocity exists and is not
//   below the minimum slope, and none eased that runs at or above it; an
//   existing segment keeps its diameter and inverts; a segment without
//   "nenhum diâmetro atende" passes the checks of its diameter; its depth
//   ratios give back its flows through Manning's equation (checked with a
//   plain bisection); the diameter never below the floor of the rules; the
//   depth bands of each new segment add up to its whole trench, and the
//   quantities' excavation to that of all new segments; the budget at the
//   default prices adds up its rows, each its quantity times its price.
// Arbitrary bytes: the reader never crashes or hangs; a file it accepts is
// designed, and the written result table reads back cell for cell; as a
// price table, one accepted is written and read back to the same prices.
// Numbers: FormatFixed against the exact decimal expansion of the double.
// Small networks on a coarse grid, least cost: the design chosen meets every
// constraint of the least-cost design, and costs no more than the rule
// design where that one meets them.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "network/hydraulics.h"
#include "network/network.h"
#include "network_table/budget.h"
#include "network_table/csv.h"
#include "network_table/input_error.h"
#include "network_table/least_cost_run.h"
#include "network_table/network_design.h"
#include "network_table/prices.h"
#include "network_table/quantity_texts.h"
#include "network_table/result_table.h"

using namespace esgotos::network_table;

using namespace esgotos;
using namespace esgotos::network;

namespace {

using fuzz::Bytes;

std::string Text(double value) { return std::to_string(value); }

// θ with Q(θ) = flow by plain bisection, independent of the engine's solver.
double BisectAngle(const Pipe& pipe, double flow) {
    double lo = 0, hi = ThetaOfMaximumFlow();
    for (int i = 0; i < 200; ++i) {
        const double mid = (lo + hi) / 2;
        (FlowAtAngle(pipe, mid) < flow ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

void CheckDepthGivesFlow(const Pipe& pipe, double depthRatio, double flowLs, const char* what) {
    const double expected = std::pow(std::sin(BisectAngle(pipe, flowLs / 1000) / 4), 2);
    if (std::abs(depthRatio - expected) > 1e-7) fuzz::Fail(what, Text(depthRatio) + " vs " + Text(expected));
}

// At the default prices (which cover the default diameters and bands
// only): each row's total is its quantity times its price to the cent, and
// the budget's total the sum of the rows' totals.
void CheckBudgetAddsUp(const std::vector<QuantityLine>& quantities) {
    const BudgetOutcome outcome = PriceQuantities(quantities, DefaultPrices(','));
    if (!outcome.budget) return;
    const Budget& budget = *outcome.budget;
    if (budget.rows.size() != quantities.size()) fuzz::Fail("budget rows", std::to_string(budget.rows.size()));
    long long cents = 0;
    for (const BudgetRow& row : budget.rows) {
        if (std::abs(row.total - row.quantity * row.unitPrice) > 0.005 + 1e-9 * std::max(1.0, row.total)) {
            fuzz::Fail("budget row not quantity × price", row.item + ": " + Text(row.total));
        }
        cents += std::llround(row.total * 100);
    }
    if (cents != std::llround(budget.total * 100)) {
        fuzz::Fail("budget total not the sum of its rows", Text(budget.total) + " vs " + std::to_string(cents));
    }
}

// The slope at which the final flow runs at velocidade_maxima in the pipe
// chosen, where it is one the rules keep to (not below the minimum slope).
std::optional<double> KeptMaximumVelocitySlope(const Parameters& p, const SegmentResult& r) {
    const double finalFlow = std::max(r.vazaoFinalJusante, p.vazaoMinima) / 1000;
    const std::optional<double> slope = SlopeForVelocity(r.diametro / 1000, p.manning, finalFlow, p.velocidadeMaxima);
    if (slope && *slope >= r.declividadeMinima) return slope;
    return std::nullopt;
}

// Whether the rules eased a new pipe to the slope of the maximum velocity:
// its least-excavation slope from `start` to `floor` is steeper than that.
bool Eased(const Parameters& p, const SegmentResult& r, double start, double floor, double length) {
    const std::optional<double> kept = KeptMaximumVelocitySlope(p, r);
    return kept && std::max(r.declividadeMinima, (start - floor) / length) > *kept;
}

// No new pipe runs faster than the maximum where it could be kept to it
// (the velocity at a slope taken for another check may touch it by a
// rounding); one eased runs below it and is not flagged.
void CheckMaximumVelocity(const Parameters& p, const SegmentInput& s, const SegmentResult& r, bool eased) {
    if (s.existente || !r.velocidadeFinal) return;
    const std::optional<double> kept = KeptMaximumVelocitySlope(p, r);
    if (!kept) return;
    if (*r.velocidadeFinal > p.velocidadeMaxima * (1 + 1e-8)) {
        fuzz::Fail("new pipe faster than the maximum", s.trecho + " " + Text(*r.velocidadeFinal));
    }
    if (!eased) return;
    if (r.declividade != *kept * (1 - 1e-9)) fuzz::Fail("eased pipe not at the slope of the maximum", s.trecho);
    const bool flagged = std::find(r.flags.begin(), r.flags.end(), Flag::VelocidadeAcimaDoMaximo) != r.flags.end();
    if (flagged || *r.velocidadeFinal >= p.velocidadeMaxima) fuzz::Fail("eased pipe at the maximum", s.trecho);
}

Parameters GeneratedParameters(Bytes& in) {
    Parameters p;
    p.populacaoInicial = in.Between(0, 20000);
    p.populacaoFinal = p.populacaoInicial * in.Between(0.5, 2);
    p.infiltracao = in.Next() % 4 == 0 ? in.Between(0, 1) : 0;
    p.vazaoMinima = in.Between(0.01, 3);
    p.laminaMaxima = in.Between(0.3, 1);
    p.diametroMinimo = 100 + 50 * (in.Next() % 4);
    p.aprofundamentoMaximo = in.Next() % 4 == 0 ? 0 : in.Between(0, 1.5);
    p.degrauDesprezivel = in.Next() % 2 == 0 ? 0 : in.Between(0, 0.2);
    p.profundidadeMaxima = in.Between(0.5, 6);
    p.larguraAdicionalVala = in.Between(0, 1);
    // Now and then a maximum low enough to ease the slopes of many streets.
    if (in.Next() % 2 == 0) p.velocidadeMaxima = in.Between(0, 6);
    if (in.Next() % 2 == 0) {
        std::vector<double> bands;
        for (int k = 1 + in.Next() % 4; k > 0; --k) bands.push_back(in.Between(0.01, 6));
        std::sort(bands.begin(), bands.end());
        bands.erase(std::unique(bands.begin(), bands.end()), bands.end());
        p.faixasProfundidade = bands;
    }
    if (in.Next() % 4 == 0) {
        std::vector<double> d;
        for (double mm : CommercialDiametersMm()) {
            if (in.Next() % 2) d.push_back(mm);
        }
        if (!d.empty()) p.diametros = d;
    }
    return p;
}

// The optional cells of a generated segment; now and then an existing one.
void GeneratedExtras(Bytes& in, SegmentInput& s) {
    const std::uint8_t extras = in.Next();
    if (extras & 1) s.vazaoConcentradaInicial = in.Between(0, 50);
    if (extras & 2) s.vazaoConcentradaFinal = in.Between(0, 80);
    if ((extras & 12) == 12) s.diametro = in.Between(80, 1200);
    if (extras & 16) s.recobrimentoMinimo = in.Between(0, 3);
    if ((extras & 96) == 96) {
        s.existente = true;
        s.diametro = s.diametro.value_or(100 + 50 * (in.Next() % 8));
        s.cotaFundoMontante = s.cotaMontante - in.Between(0, 4);
        s.cotaFundoJusante = *s.cotaFundoMontante - in.Between(0.001, 3);
    }
}

// A tree (or a few) of segments, each draining into an earlier manhole.
std::vector<SegmentInput> GeneratedSegments(Bytes& in) {
    const int count = 1 + in.Next() % 40;
    std::vector<double> ground{100 + in.Between(0, 10)};  // manhole 0: the first outfall
    std::vector<SegmentInput> segments;
    for (int i = 1; i <= count; ++i) {
        // Drain into an earlier manhole, or now and then into a new outfall.
        int down = static_cast<int>(in.Next() % i);
        if (in.Next() % 8 == 0) {
            down = static_cast<int>(ground.size());
            ground.push_back(100 + in.Between(0, 10));
        }
        const int up = static_cast<int>(ground.size());
        ground.push_back(ground[down] + in.Between(-1, 3));
        SegmentInput s;
        s.trecho = "T" + std::to_string(i);
        s.pvMontante = "PV" + std::to_string(up);
        s.pvJusante = "PV" + std::to_string(down);
        s.comprimento = in.Between(1, 150);
        s.cotaMontante = ground[up];
        s.cotaJusante = ground[down];
        GeneratedExtras(in, s);
        segments.push_back(std::move(s));
    }
    // Any row order.
    for (std::size_t i = segments.size(); i > 1; --i) std::swap(segments[i - 1], segments[in.Next() % i]);
    for (std::size_t i = 0; i < segments.size(); ++i) segments[i].row = static_cast<int>(i) + 2;
    return segments;
}

// What the segments arriving at one share with it.
struct Arriving {
    double largestDiameter = 0;
    double lowestInvert = std::numeric_limits<double>::infinity();
};

// Flows never fall downstream, each drop is measured on its arriving pipe.
Arriving CheckArriving(const std::vector<SegmentInput>& segments, const std::vector<SegmentResult>& results,
                       std::size_t i) {
    const SegmentInput& s = segments[i];
    const SegmentResult& r = results[i];
    Arriving arriving;
    for (std::size_t a : r.arriving) {
        if (results[a].next != i) fuzz::Fail("links disagree", s.trecho);
        if (r.vazaoInicialMontante < results[a].vazaoInicialJusante ||
            r.vazaoFinalMontante < results[a].vazaoFinalJusante) {
            fuzz::Fail("flow decreases downstream", s.trecho);
        }
        if (std::abs(results[a].degrau - (results[a].cotaFundoJusante - r.cotaFundoMontante)) > 1e-9) {
            fuzz::Fail("drop not measured on the arriving pipe", segments[a].trecho);
        }
        arriving.largestDiameter = std::max(arriving.largestDiameter, results[a].diametro);
        arriving.lowestInvert = std::min(arriving.lowestInvert, results[a].cotaFundoJusante);
    }
    return arriving;
}

// A new pipe's inverts against the cover, the minimum slope and the
// deepening; whether the rules eased it to the slope of the maximum velocity.
bool CheckNewInverts(const Parameters& p, const SegmentInput& s, const SegmentResult& r, double lowestArrivingInvert) {
    const double cover = s.recobrimentoMinimo.value_or(p.recobrimentoMinimo);
    const double diameter = r.diametro / 1000;
    const auto millimetres = [](double metres) { return std::llround(metres * 1000); };
    if (r.cotaFundoMontante > lowestArrivingInvert) fuzz::Fail("invert above an arriving one", s.trecho);
    // Crowns at least the cover below the ground at both ends.
    if (millimetres(s.cotaMontante - r.cotaFundoMontante - diameter) < millimetres(cover) ||
        millimetres(s.cotaJusante - r.cotaFundoJusante - diameter) < millimetres(cover)) {
        fuzz::Fail("new crown above the minimum cover", s.trecho);
    }
    // Below the floor downstream only as far as the start's own
    // lowering, the minimum slope or the deepening take it.
    const double highest = std::min(s.cotaMontante - cover - diameter, lowestArrivingInvert);
    const double floor = s.cotaJusante - cover - diameter;
    const bool eased = Eased(p, r, highest, floor, s.comprimento);
    const double start = eased ? floor + r.declividade * s.comprimento : highest;
    const double lowering = start - r.cotaFundoMontante;
    const double belowFloor = floor - (r.cotaFundoJusante + lowering);
    const double byMinimumSlope = std::max(0.0, r.declividadeMinima * s.comprimento - (start - floor));
    // The slope of the least excavation; an eased one is taken as the rules
    // lay it, not worked back from its start: on a short pipe with a high
    // floor, (floor + I·L − floor) / L loses more than the margin below.
    const double laid = eased ? *KeptMaximumVelocitySlope(p, r) * (1 - 1e-9)
                              : std::max(r.declividadeMinima, (start - floor) / s.comprimento);
    const bool deepened = r.declividade > laid * (1 + 1e-12) + 1e-15;
    if (lowering < -1e-9) fuzz::Fail("new pipe starts above its start", s.trecho);
    if (!deepened && std::abs(belowFloor - byMinimumSlope) > 1e-6) {
        fuzz::Fail("new pipe not back to minimum cover", s.trecho);
    }
    if (deepened && millimetres(belowFloor) > millimetres(p.aprofundamentoMaximo) + 1) {
        fuzz::Fail("deepened past aprofundamento_maximo", s.trecho);
    }
    // (A deepened pipe may still fail on its initial flow, larger
    // than the final one when the population falls.)
    if (deepened && r.laminaInicial &&
        std::find(r.flags.begin(), r.flags.end(), Flag::NenhumDiametroAtende) != r.flags.end()) {
        fuzz::Fail("deepened and still not taken", s.trecho);
    }
    return eased;
}

// The bands of a new pipe's trench add up to all of it; its whole volume.
double CheckTrenchBands(const Parameters& p, const SegmentInput& s, const SegmentResult& r) {
    const double width = r.diametro / 1000 + p.larguraAdicionalVala;
    const double up = s.cotaMontante - r.cotaFundoMontante;
    const double down = s.cotaJusante - r.cotaFundoJusante;
    double bands = 0;
    double from = 0;
    for (const double to : p.faixasProfundidade) {
        bands += TrenchVolumeInBand(width, s.comprimento, up, down, from, to);
        from = to;
    }
    bands += TrenchVolumeInBand(width, s.comprimento, up, down, from, std::numeric_limits<double>::infinity());
    const double whole = width * s.comprimento * (up + down) / 2;
    if (std::abs(bands - whole) > 1e-9 * std::max(1.0, whole)) {
        fuzz::Fail("depth bands do not add up to the trench", Text(bands) + " vs " + Text(whole));
    }
    return whole;
}

// The diameter the rules allow, and depths that pass where none was flagged.
void CheckPipeChosen(const Parameters& p, const SegmentInput& s, const SegmentResult& r, double arrivingDiameter) {
    if (s.diametro ? r.diametro != *s.diametro : r.diametro < std::max(p.diametroMinimo, arrivingDiameter)) {
        fuzz::Fail("diameter against the rules", s.trecho);
    }
    const bool none = std::find(r.flags.begin(), r.flags.end(), Flag::NenhumDiametroAtende) != r.flags.end();
    const Pipe pipe{r.diametro / 1000, p.manning, r.declividade};
    if (r.laminaFinal) CheckDepthGivesFlow(pipe, *r.laminaFinal, std::max(r.vazaoFinalJusante, p.vazaoMinima), "final depth");
    if (r.laminaInicial) {
        CheckDepthGivesFlow(pipe, *r.laminaInicial, std::max(r.vazaoInicialJusante, p.vazaoMinima), "initial depth");
    }
    if (!none && !s.existente) {
        if (!r.laminaFinal || !r.laminaInicial) fuzz::Fail("passing segment without depths", s.trecho);
        if (*r.laminaFinal > p.laminaMaxima) fuzz::Fail("passing segment too full", s.trecho);
        if (*r.velocidadeFinal > *r.velocidadeCritica && *r.laminaFinal > 0.5) {
            fuzz::Fail("passing segment above the critical velocity", s.trecho);
        }
    }
}

// The quantities' excavation is that of all new trenches; the budget adds up.
void CheckQuantities(const Parameters& p, const std::vector<SegmentInput>& segments, const NetworkDesign& design,
                     double newTrench) {
    double excavation = 0;
    const std::vector<QuantityLine> quantities = ComputeQuantityLines(p, segments, design, ',');
    for (const QuantityLine& row : quantities) {
        if (row.item.starts_with("escavação")) excavation += row.amount;
    }
    CheckBudgetAddsUp(quantities);
    if (std::abs(excavation - newTrench) > 1e-9 * std::max(1.0, newTrench)) {
        fuzz::Fail("excavation rows do not add up", Text(excavation) + " vs " + Text(newTrench));
    }
}

void GeneratedNetwork(Bytes& in) {
    const Parameters p = GeneratedParameters(in);
    const std::vector<SegmentInput> segments = GeneratedSegments(in);

    const DesignOutcome outcome = DesignNetwork(p, segments);
    if (!outcome.errors.empty()) fuzz::Fail("valid network refused", ErrorText(outcome.errors[0]));
    const std::vector<SegmentResult>& results = outcome.design->results;
    double newTrench = 0;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const SegmentInput& s = segments[i];
        const SegmentResult& r = results[i];
        if (r.existente != s.existente) fuzz::Fail("existence lost", s.trecho);
        if (r.vazaoInicialJusante < r.vazaoInicialMontante || r.vazaoFinalJusante < r.vazaoFinalMontante) {
            fuzz::Fail("flow decreases along a segment", s.trecho);
        }
        const Arriving arriving = CheckArriving(segments, results, i);
        bool eased = false;
        if (s.existente) {
            if (r.diametro != *s.diametro || r.cotaFundoMontante != *s.cotaFundoMontante ||
                r.cotaFundoJusante != *s.cotaFundoJusante) {
                fuzz::Fail("existing segment redesigned", s.trecho);
            }
        } else {
            eased = CheckNewInverts(p, s, r, arriving.lowestInvert);
            newTrench += CheckTrenchBands(p, s, r);
        }
        CheckPipeChosen(p, s, r, arriving.largestDiameter);
        CheckMaximumVelocity(p, s, r, eased);
        if (ResultCells(s, r, ',').size() != ResultColumns().size()) fuzz::Fail("row width", s.trecho);
    }
    CheckQuantities(p, segments, *outcome.design, newTrench);
}

// The same bytes as a price table: one it accepts writes and reads back to
// the same prices, in both dialects.
void CheckPriceTable(std::string_view bytes) {
    const PriceTableReading reading = ReadPriceCsv(bytes);
    if (!reading.errors.empty()) return;
    for (const char decimal : {',', '.'}) {
        const PriceTableReading back = ReadPriceCsv(WritePriceCsv(reading.prices, decimal));
        if (!back.errors.empty()) fuzz::Fail("written price table unreadable", ErrorText(back.errors[0]));
        if (back.prices.size() != reading.prices.size()) {
            fuzz::Fail("written price rows", std::to_string(back.prices.size()));
        }
        for (std::size_t i = 0; i < back.prices.size(); ++i) {
            const UnitPrice &a = reading.prices[i], &b = back.prices[i];
            if (a.item != b.item || a.unit != b.unit || a.price != b.price) {
                fuzz::Fail("price reads back different", a.item);
            }
        }
    }
}

// A file the reader accepts is designed, the one-pass design of the command
// writes the same table and the same quantities, and the table reads back.
// The seven constraints of the least-cost design, checked on a design's
// results; the reason of the first one broken, or empty.
std::string BrokenConstraint(const Parameters& p, const std::vector<SegmentInput>& segments,
                             const std::vector<SegmentResult>& results) {
    const auto mm = [](double metres) { return std::llround(metres * 1000); };
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const SegmentInput& s = segments[i];
        const SegmentResult& r = results[i];
        if (r.existente) continue;
        const double d = r.diametro / 1000, cover = s.recobrimentoMinimo.value_or(p.recobrimentoMinimo);
        if (mm(s.cotaMontante - r.cotaFundoMontante - d) < mm(cover) || mm(s.cotaJusante - r.cotaFundoJusante - d) < mm(cover)) {
            return "cover " + s.trecho;
        }
        if (mm(r.profundidadeMontante) > mm(p.profundidadeMaxima) || mm(r.profundidadeJusante) > mm(p.profundidadeMaxima)) {
            return "depth " + s.trecho;
        }
        if (!(r.declividade >= r.declividadeMinima)) return "minimum slope " + s.trecho;
        if (!r.laminaFinal || !r.laminaInicial || *r.laminaFinal > p.laminaMaxima ||
            (*r.velocidadeFinal > *r.velocidadeCritica && *r.laminaFinal > 0.5)) {
            return "does not pass " + s.trecho;
        }
        const double qf = std::max(r.vazaoFinalJusante, p.vazaoMinima) / 1000;
        const std::optional<double> iv = SlopeForVelocity(d, p.manning, qf, p.velocidadeMaxima);
        if (iv && *iv >= r.declividadeMinima && *r.velocidadeFinal > p.velocidadeMaxima) return "velocity " + s.trecho;
        if (!s.diametro && std::find(p.diametros.begin(), p.diametros.end(), r.diametro) == p.diametros.end()) {
            return "not commercial " + s.trecho;
        }
        for (const std::size_t a : r.arriving) {
            const SegmentResult& up = results[a];
            if (!s.diametro && up.diametro > r.diametro) return "smaller than arriving " + s.trecho;
            if (r.cotaFundoMontante > up.cotaFundoJusante + 1e-9) return "above arriving " + s.trecho;
            const double water = up.cotaFundoJusante + up.alturaFinal.value_or(up.diametro / 1000);
            if (r.cotaFundoMontante + *r.alturaFinal > water + p.degrauDesprezivel + 1e-9) return "water " + s.trecho;
        }
        if (r.next && results[*r.next].existente && mm(r.cotaFundoJusante - results[*r.next].cotaFundoMontante) < 0) {
            return "below existing " + s.trecho;
        }
    }
    return {};
}

// One to four segments, a coarse grid and a shallow limit: the search stays
// fast. The default prices cover the default bands and these diameters.
void LeastCostNetwork(Bytes& in) {
    Parameters p;
    p.populacaoInicial = in.Between(0, 3000);
    p.populacaoFinal = p.populacaoInicial * in.Between(0.5, 2);
    p.passoOtimizacao = in.Between(0.05, 0.3);
    p.profundidadeMaxima = in.Between(1.2, 2.6);
    p.degrauDesprezivel = in.Next() % 2 == 0 ? 0 : in.Between(0, 0.1);
    p.aprofundamentoMaximo = in.Between(0, 0.5);
    if (in.Next() % 2 == 0) p.velocidadeMaxima = in.Between(0.5, 5);
    p.diametros = {150, 200};
    if (in.Next() % 2) p.diametros.push_back(250);
    if (in.Next() % 2) p.diametros.insert(p.diametros.begin(), 100);
    p.diametroMinimo = p.diametros.front();
    const int count = 1 + in.Next() % 4;
    std::vector<double> ground{100};
    std::vector<SegmentInput> segments;
    for (int i = 1; i <= count; ++i) {
        const int down = static_cast<int>(in.Next() % i);
        const int up = static_cast<int>(ground.size());
        ground.push_back(ground[down] + in.Between(-0.5, 2));
        SegmentInput s;
        s.trecho = "T" + std::to_string(i);
        s.pvMontante = "PV" + std::to_string(up);
        s.pvJusante = "PV" + std::to_string(down);
        s.comprimento = in.Between(10, 100);
        s.cotaMontante = ground[up];
        s.cotaJusante = ground[down];
        s.row = i + 1;
        const std::uint8_t extras = in.Next();
        if (extras & 1) s.vazaoConcentradaFinal = in.Between(0, 20);
        if ((extras & 6) == 6) s.diametro = p.diametros.back();
        if ((extras & 24) == 24) {
            s.existente = true;
            s.diametro = 200;
            s.cotaFundoMontante = s.cotaMontante - in.Between(1, 2);
            s.cotaFundoJusante = *s.cotaFundoMontante - in.Between(0.01, 1);
        }
        segments.push_back(std::move(s));
    }
    SearchControl oneThread;
    oneThread.threads = 1;
    const network_table::LeastCostOutcome outcome = DesignLeastCost(p, segments, DefaultPrices(','), oneThread);
    if (!outcome.design) fuzz::Fail("least-cost design refused", outcome.errors.empty() ? "" : ErrorText(outcome.errors[0]));
    const DesignOutcome rules = DesignNetwork(p, segments);
    const std::string rulesBroken = BrokenConstraint(p, segments, rules.design->results);
    if (rulesBroken.empty() != outcome.rulesMeetConstraints) {
        std::string flags;
        for (const SegmentResult& r : rules.design->results) flags += network_table::Situacao(r) + "; ";
        fuzz::Fail("rule design misjudged", rulesBroken + " " + flags);
    }
    if (outcome.searchFound || outcome.rulesMeetConstraints) {
        const std::string broken = BrokenConstraint(p, segments, outcome.design->results);
        if (!broken.empty()) fuzz::Fail("least-cost design breaks a constraint", broken);
    }
    if (outcome.rulesMeetConstraints && outcome.total > outcome.rulesTotal) {
        fuzz::Fail("least-cost design dearer than the rules", Text(outcome.total) + " vs " + Text(outcome.rulesTotal));
    }
}

void ReadAndWrite(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckPriceTable(bytes);
    const NetworkFileReading reading = ReadNetworkCsv(bytes);
    if (!reading.errors.empty()) return;
    Parameters p;
    p.populacaoInicial = p.populacaoFinal = 1000;
    const DesignOutcome outcome = DesignNetwork(p, reading.segments);
    if (!outcome.design) return;  // topology errors
    for (const char decimal : {',', '.'}) {
        const std::string written = WriteResultCsv(reading.segments, *outcome.design, decimal);
        std::string pieces;
        const NetworkFileDesign onePass =
            DesignNetworkFile(p, bytes, decimal, [&](std::string_view piece) { pieces += piece; }, true);
        if (!onePass.figures || pieces != written) fuzz::Fail("one-pass table differs", written);
        const std::string quantities =
            WriteQuantitiesCsv(ComputeQuantityLines(p, reading.segments, *outcome.design, decimal), decimal);
        if (WriteQuantitiesCsv(onePass.quantities, decimal) != quantities) {
            fuzz::Fail("one-pass quantities differ", quantities);
        }
        const CsvReading back = ReadCsv(written);
        if (!back.errors.empty()) fuzz::Fail("written table unreadable", ErrorText(back.errors[0]));
        if (back.delimiter != (decimal == ',' ? ';' : ',')) fuzz::Fail("written delimiter", written);
        if (back.table.records.size() != reading.segments.size()) fuzz::Fail("written rows", written);
        for (std::size_t i = 0; i < reading.segments.size(); ++i) {
            if (back.table.records[i] != ResultCells(reading.segments[i], outcome.design->results[i], decimal)) {
                fuzz::Fail("written row reads back different", reading.segments[i].trecho);
            }
        }
    }
}

// Half away from zero on the exact decimal expansion, which to_chars gives
// when asked for enough digits.
void CheckFormatFixed(Bytes& in) {
    double value = 0;
    std::uint8_t raw[8];
    for (std::uint8_t& b : raw) b = in.Next();
    std::memcpy(&value, raw, sizeof value);
    const int decimals = in.Next() % 8;
    if (!std::isfinite(value) || std::fabs(value) > 1e30) return;
    static char exact[1200];
    const auto [end, error] = std::to_chars(exact, exact + sizeof exact, std::fabs(value), std::chars_format::fixed, 1100);
    if (error != std::errc()) return;
    std::string digits(exact, end);
    const std::size_t point = digits.find('.');
    std::string kept = digits.substr(0, point + 1 + decimals);
    const bool up = digits[point + 1 + decimals] >= '5';
    if (decimals == 0) kept.pop_back();
    if (up) {
        std::size_t i = kept.size();
        while (i-- > 0) {
            if (kept[i] == '.') continue;
            if (kept[i] != '9') {
                ++kept[i];
                break;
            }
            kept[i] = '0';
        }
        if (i == static_cast<std::size_t>(-1)) kept.insert(0, 1, '1');
    }
    if (std::signbit(value) && kept.find_first_not_of("0.") != std::string::npos) kept.insert(0, 1, '-');
    if (FormatFixed(value, decimals, '.') != kept) fuzz::Fail("FormatFixed", kept + " vs " + FormatFixed(value, decimals, '.'));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    Bytes in(data + 1, size - 1);
    switch (data[0] % 4) {
        case 0: GeneratedNetwork(in); break;
        case 1: ReadAndWrite(data + 1, size - 1); break;
        case 3: LeastCostNetwork(in); break;
        default: CheckFormatFixed(in); break;
    }
    return 0;
}
