// The design rules one at a time on small networks whose flows are set by
// point inflows alone (no population), so each check can be driven to its
// limit.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "../common/case_name.h"
#include "network/hydraulics.h"
#include "network/network.h"
#include "network_table/input_error.h"
#include "network_table/network_design.h"
#include "network_table/quantity_texts.h"
#include "network_table/result_table.h"

using namespace esgotos::network_table;

namespace esgotos::network {
namespace {

SegmentInput Segment(std::string name, std::string up, std::string down, double length, double groundUp,
                     double groundDown) {
    SegmentInput s;
    s.trecho = std::move(name);
    s.pvMontante = std::move(up);
    s.pvJusante = std::move(down);
    s.comprimento = length;
    s.cotaMontante = groundUp;
    s.cotaJusante = groundDown;
    return s;
}

Parameters NoPopulation() { return Parameters{}; }

NetworkDesign Design(const std::vector<SegmentInput>& segments, const Parameters& p = NoPopulation()) {
    DesignOutcome outcome = DesignNetwork(p, segments);
    for (const InputError& e : outcome.errors) ADD_FAILURE() << ErrorText(e);
    return outcome.design ? std::move(*outcome.design) : NetworkDesign{};
}

// The flow in L/s that fills a pipe to y/D at slope I.
double FlowAtDepthRatio(double diameterMm, double slope, double depthRatio) {
    const double theta = 4 * std::asin(std::sqrt(depthRatio));
    return 1000 * FlowAtAngle(Pipe{diameterMm / 1000, 0.013, slope}, theta);
}

// One segment of 100 m falling `fall` m with a final point inflow (L/s).
SegmentInput Single(double fall, double finalInflow, std::optional<double> diameter = std::nullopt) {
    SegmentInput s = Segment("T1", "PV1", "PV2", 100, 100, 100 - fall);
    s.vazaoConcentradaFinal = finalInflow;
    s.diametro = diameter;
    return s;
}

TEST(Flags, TractiveStressBelowTheMinimum) {
    Parameters p = NoPopulation();
    p.tensaoMinima = 2.0;  // a flat street at Imin gives about 1 Pa
    const SegmentResult r = Design({Single(0, 0)}, p).results[0];
    ASSERT_TRUE(r.tensaoTrativa);
    EXPECT_LT(*r.tensaoTrativa, 2.0);
    EXPECT_EQ(network_table::Situacao(r), "tensão trativa abaixo do mínimo");
    p.tensaoMinima = *r.tensaoTrativa;  // equality meets the limit
    EXPECT_EQ(network_table::Situacao(Design({Single(0, 0)}, p).results[0]), "OK");
}

// A steep street is laid at the slope of the maximum velocity; where that
// slope lies below the minimum one (1,5 L/s runs faster than 0,3 m/s even at
// the minimum slope) the velocity is only flagged.
TEST(Flags, VelocityAboveTheMaximum) {
    Parameters p = NoPopulation();
    p.velocidadeMaxima = 0.3;
    const SegmentResult r = Design({Single(5, 1.5)}, p).results[0];  // 5 % slope, 1,5 L/s
    ASSERT_TRUE(r.velocidadeFinal);
    EXPECT_GT(*r.velocidadeFinal, 0.3);
    EXPECT_LE(*r.laminaFinal, 0.5);
    EXPECT_EQ(r.declividade, 0.05);
    EXPECT_EQ(network_table::Situacao(r), "velocidade acima do máximo");
    p.velocidadeMaxima = *r.velocidadeFinal;
    EXPECT_EQ(network_table::Situacao(Design({Single(5, 1.5)}, p).results[0]), "OK");
}

// Parameters under which a pipe that fails is never laid steeper instead.
Parameters NoDeepening() {
    Parameters p = NoPopulation();
    p.aprofundamentoMaximo = 0;
    return p;
}

// A fixed 150 mm pipe at y/D 0.85 carries the flow but not within 0.75.
TEST(Flags, DepthAboveTheMaximumOnAFixedDiameter) {
    const double q = FlowAtDepthRatio(150, 0.005, 0.85);
    const SegmentResult r = Design({Single(0.5, q, 150)}, NoDeepening()).results[0];
    EXPECT_NEAR(*r.laminaFinal, 0.85, 1e-9);
    EXPECT_EQ(network_table::Situacao(r), "lâmina acima do máximo, nenhum diâmetro atende");
    // Left free, the design moves up to the next diameter that passes.
    const SegmentResult free = Design({Single(0.5, q)}, NoDeepening()).results[0];
    EXPECT_EQ(free.diametro, 200);
    EXPECT_EQ(network_table::Situacao(free), "OK");
}

// Steep and above half full: faster than the critical velocity.
TEST(Flags, VelocityAboveTheCritical) {
    const double q = FlowAtDepthRatio(150, 0.2, 0.6);
    const SegmentResult r = Design({Single(20, q, 150)}).results[0];
    EXPECT_GT(*r.velocidadeFinal, *r.velocidadeCritica);
    EXPECT_LE(*r.velocidadeFinal, 5.0);
    EXPECT_EQ(network_table::Situacao(r), "velocidade acima da crítica, nenhum diâmetro atende");
    // Free, a larger pipe runs at most half full and passes.
    const SegmentResult free = Design({Single(20, q)}).results[0];
    EXPECT_LE(*free.laminaFinal, 0.5);
    EXPECT_EQ(network_table::Situacao(free), "OK");
}

TEST(Flags, TheLargestFlowOfAFixedPipeIsAtThetaStar) {
    const double qMax = 1000 * MaximumFlow(Pipe{0.15, 0.013, 0.005});
    const SegmentResult at = Design({Single(0.5, qMax, 150)}, NoDeepening()).results[0];
    ASSERT_TRUE(at.laminaFinal);
    EXPECT_NEAR(*at.laminaFinal, std::pow(std::sin(ThetaOfMaximumFlow() / 4), 2), 1e-6);
    EXPECT_EQ(network_table::Situacao(at), "lâmina acima do máximo, nenhum diâmetro atende");
    const SegmentResult beyond = Design({Single(0.5, qMax * (1 + 1e-9), 150)}, NoDeepening()).results[0];
    EXPECT_FALSE(beyond.laminaFinal);
    EXPECT_EQ(network_table::Situacao(beyond), "nenhum diâmetro atende");
}

// 2 m³/s cannot pass through 200 mm: the largest candidate is kept, the
// cells that depend on the flow stay empty, and downstream the pipe counts
// as running full for the water level through the manhole.
TEST(Flags, FlowTooBigForTheLargestDiameter) {
    Parameters p = NoPopulation();
    p.diametros = {150, 200};
    SegmentInput up = Single(0.5, 2000);
    SegmentInput down = Segment("T2", "PV2", "PV3", 100, 99.5, 99);
    const NetworkDesign d = Design({up, down}, p);
    const SegmentResult& r = d.results[0];
    EXPECT_EQ(r.diametro, 200);
    EXPECT_FALSE(r.laminaFinal || r.alturaFinal || r.velocidadeFinal || r.velocidadeCritica);
    EXPECT_EQ(network_table::Situacao(r), "nenhum diâmetro atende");
    const std::vector<std::string> cells = ResultCells(up, r, ',');
    EXPECT_EQ(cells[20], "");  // lamina_final
    EXPECT_EQ(cells[22], "");  // velocidade_final
    EXPECT_EQ(cells[23], "");  // velocidade_critica
    EXPECT_EQ(cells[25], "nenhum diâmetro atende");
    const SegmentResult& next = d.results[1];
    EXPECT_EQ(next.diametro, 200);  // never smaller than upstream
    EXPECT_DOUBLE_EQ(next.cotaFundoMontante, r.cotaFundoJusante + 0.2 - next.alturaFinal.value_or(0.2));
}

TEST(Flags, FixedDiameterSmallerThanUpstream) {
    SegmentInput up = Single(2, 5, 200);
    SegmentInput down = Segment("T2", "PV2", "PV3", 100, 98, 96);
    down.diametro = 150;
    const NetworkDesign d = Design({up, down});
    EXPECT_EQ(network_table::Situacao(d.results[0]), "OK");
    EXPECT_EQ(d.results[1].diametro, 150);
    EXPECT_EQ(network_table::Situacao(d.results[1]), "diâmetro menor que o de montante");
}

// The drop is rounded to the millimetre before it is compared with 0.50 m:
// 0.4996 m asks for a drop pipe, 0.4994 m does not, and both show "0,50".
// The drop belongs to the segment that arrives.
TEST(Flags, DropPipeFromHalfAMetreRoundedToTheMillimetre) {
    const SegmentInput up = Single(1, 0);
    const double arrivingInvert = Design({up}).results[0].cotaFundoJusante;
    for (const auto& [drop, situation] :
         {std::pair{0.4996, "tubo de queda"}, std::pair{0.4994, "OK"}, std::pair{0.8, "tubo de queda"}}) {
        SegmentInput down = Segment("T2", "PV2", "PV3", 100, 99, 98);
        // The cover rule sets the invert: 99 − cover − 0.15 = invert − drop.
        down.recobrimentoMinimo = 99 - 0.15 - (arrivingInvert - drop);
        const NetworkDesign d = Design({up, down});
        EXPECT_NEAR(d.results[0].degrau, drop, 1e-9);
        EXPECT_EQ(ResultCells(up, d.results[0], ',')[18], drop < 0.5 ? "0,50" : "0,80");
        EXPECT_EQ(network_table::Situacao(d.results[0]), situation) << drop;
        EXPECT_EQ(network_table::Situacao(d.results[1]), "OK") << drop;
        EXPECT_EQ(d.results[1].degrau, 0);  // at the outfall
    }
}

TEST(Flags, AllOfANewSegmentInTheirOrder) {
    // A fixed 100 mm pipe under a 200 mm one, too small for its flow on a
    // steep drop with a deep start, arriving well above the next pipe:
    // every flag a new segment can carry (a new pipe keeps its cover, and it
    // cannot arrive both below and far above the next one).
    Parameters p = NoDeepening();
    p.velocidadeMaxima = 1.0;
    p.tensaoMinima = 1000;
    p.profundidadeMaxima = 2;
    SegmentInput up = Single(2, 0, 200);
    SegmentInput down = Segment("T2", "PV2", "PV3", 100, 98, 78);
    down.diametro = 100;
    down.vazaoConcentradaFinal = FlowAtDepthRatio(100, 0.2, 0.8) - up.vazaoConcentradaFinal;
    down.recobrimentoMinimo = 3;
    SegmentInput deeper = Segment("T3", "PV3", "PV4", 100, 78, 77);
    deeper.recobrimentoMinimo = 5;
    const SegmentResult r = Design({up, down, deeper}, p).results[1];
    EXPECT_EQ(network_table::Situacao(r),
              "tensão trativa abaixo do mínimo, lâmina acima do máximo, velocidade acima da crítica, "
              "velocidade acima do máximo, nenhum diâmetro atende, diâmetro menor que o de montante, "
              "profundidade acima do máximo, tubo de queda");
}

// A single chain, listed from the outfall up: the order of design comes
// from the links, nothing recurses along the chain, and flows and inverts
// only go down the chain as they should.
TEST(Topology, LongChainListedFromTheOutfallUp) {
    constexpr int kLength = 5000;
    std::vector<SegmentInput> chain;
    for (int i = kLength; i-- > 0;) {
        chain.push_back(Segment("T" + std::to_string(i), "PV" + std::to_string(i), "PV" + std::to_string(i + 1), 50,
                                1000 - 0.1 * i, 1000 - 0.1 * (i + 1)));
        chain.back().row = kLength - i + 1;
    }
    Parameters p = NoPopulation();
    p.populacaoInicial = p.populacaoFinal = 50000;
    const NetworkDesign d = Design(chain, p);
    ASSERT_EQ(d.results.size(), chain.size());
    EXPECT_EQ(d.figures.outfalls, 1u);
    EXPECT_EQ(d.results[0].next, std::nullopt);
    EXPECT_TRUE(d.results.back().arriving.empty());
    for (std::size_t k = 0; k + 1 < chain.size(); ++k) {
        const SegmentResult& down = d.results[k];
        const SegmentResult& up = d.results[k + 1];
        ASSERT_EQ(up.next, std::optional<std::size_t>(k));
        ASSERT_EQ(down.arriving, std::vector<std::size_t>{k + 1});
        ASSERT_DOUBLE_EQ(down.vazaoFinalMontante, up.vazaoFinalJusante);
        ASSERT_LE(down.cotaFundoMontante, up.cotaFundoJusante);
        ASSERT_GE(down.diametro, up.diametro);
    }
    EXPECT_NEAR(d.results[0].vazaoFinalJusante, 0.8 * 150 * 1.2 * 1.5 * 50000 / 86400, 1e-9);
}

}  // namespace
}  // namespace esgotos::network

// ---- Least excavation -----------------------------------------------------

namespace esgotos::network {
namespace {

// T1 runs uphill from PV1 (ground 100) to PV2 (101) on the minimum slope and
// arrives deep; T2 leaves PV2 from T1's invert towards PV3.
struct ClimbCase {
    const char* name;
    double groundAtPv3;
    bool reachesCover;  // T2's fall lets it climb back to minimum cover at PV3
};
void PrintTo(const ClimbCase& c, std::ostream* os) { *os << c.name; }

class StartsDeep : public ::testing::TestWithParam<ClimbCase> {};

TEST_P(StartsDeep, ClimbsBackToMinimumCoverAsFastAsTheMinimumSlopeAllows) {
    const ClimbCase& c = GetParam();
    const NetworkDesign d =
        Design({Segment("T1", "PV1", "PV2", 100, 100, 101), Segment("T2", "PV2", "PV3", 100, 101, c.groundAtPv3)});
    const SegmentResult& t1 = d.results[0];
    const SegmentResult& t2 = d.results[1];
    ASSERT_EQ(t2.diametro, 150);
    EXPECT_DOUBLE_EQ(t1.declividade, t1.declividadeMinima);
    EXPECT_DOUBLE_EQ(t2.cotaFundoMontante, t1.cotaFundoJusante);  // starts at T1's invert
    const double floor = c.groundAtPv3 - 0.9 - 0.15;
    if (c.reachesCover) {
        // The slope from the start down to the floor: steeper than the
        // minimum, flatter than the ground.
        EXPECT_DOUBLE_EQ(t2.declividade, (t1.cotaFundoJusante - floor) / 100);
        EXPECT_GT(t2.declividade, t2.declividadeMinima);
        EXPECT_LT(t2.declividade, t2.declividadeTerreno);
        EXPECT_EQ(FormatFixed(t2.profundidadeJusante, 3, ','), "1,050");
    } else {
        EXPECT_DOUBLE_EQ(t2.declividade, t2.declividadeMinima);
        EXPECT_LT(t2.cotaFundoJusante, floor);
    }
    EXPECT_EQ(network_table::Situacao(t2), "OK");
}

INSTANTIATE_TEST_SUITE_P(
    LeastExcavation, StartsDeep,
    ::testing::Values(ClimbCase{"FallEnoughToReachCover", 99, true},
                      ClimbCase{"FallTooSmallKeepsTheMinimumSlope", 100.9, false}),
    esgotos::testing::CaseName());

// 150 mm cannot carry y/D 0.85's flow within 0.75 on the ground's 0.005:
// laid steeper, its downstream end goes below minimum cover by
// (I_0.75 − 0.005)·100 m, which aprofundamento_maximo allows to the
// millimetre or refuses (then 200 mm).
TEST(LeastExcavation, DeepeningTakenAtTheLimitAndRefusedJustPast) {
    const double q = FlowAtDepthRatio(150, 0.005, 0.85);
    const double atLimit = 0.005 * std::pow(q / FlowAtDepthRatio(150, 0.005, 0.75), 2);
    const double deepening = (atLimit - 0.005) * 100;
    const double limitMm = std::round(deepening * 1000) / 1000;
    ASSERT_GT(limitMm, 0.05);
    Parameters p = NoPopulation();
    p.diametros = {150, 200};
    struct Case {
        double aprofundamento;
        double diameter;
    };
    for (const Case& c : {Case{limitMm, 150}, Case{limitMm + 0.001, 150}, Case{limitMm - 0.001, 200}, Case{0, 200}}) {
        SCOPED_TRACE(c.aprofundamento);
        p.aprofundamentoMaximo = c.aprofundamento;
        const SegmentResult r = Design({Single(0.5, q)}, p).results[0];
        EXPECT_EQ(r.diametro, c.diameter);
        EXPECT_EQ(network_table::Situacao(r), "OK");
        if (c.diameter == 150) {
            EXPECT_NEAR(r.declividade, atLimit * (1 + 1e-9), 1e-15);
            EXPECT_NEAR(*r.laminaFinal, 0.75, 1e-8);
            EXPECT_LE(*r.laminaFinal, 0.75);
            EXPECT_NEAR(r.profundidadeJusante, 1.05 + deepening, 1e-9);
        } else {
            EXPECT_DOUBLE_EQ(r.declividade, 0.005);
        }
    }
}

// Where the critical velocity decides, the least passing slope is the one
// of y/D = 0.50: failing on it alone, or failing on the depth with the
// critical velocity exceeded at y/D = lamina_maxima too. 10 m at 0.2.
struct HalfFullCase {
    const char* name;
    double depthRatioAtGround;
};
void PrintTo(const HalfFullCase& c, std::ostream* os) { *os << c.name; }

class HalfFull : public ::testing::TestWithParam<HalfFullCase> {};

TEST_P(HalfFull, LeastPassingSlopeRunsHalfFull) {
    const double q = FlowAtDepthRatio(150, 0.2, GetParam().depthRatioAtGround);
    Parameters p = NoPopulation();
    p.diametros = {150, 200};
    p.aprofundamentoMaximo = 10;
    p.velocidadeMaxima = 100;
    p.profundidadeMaxima = 20;
    SegmentInput s = Segment("T1", "PV1", "PV2", 10, 100, 98);
    s.vazaoConcentradaFinal = q;
    // At y/D = 0.75 and any slope from 0.2 up, V > Vc: the ratio only grows.
    const Pipe atGround{0.15, 0.013, 0.2};
    const FlowState limit = StateAtAngle(atGround, 4 * std::asin(std::sqrt(0.75)), FlowAtDepthRatio(150, 0.2, 0.75) / 1000);
    ASSERT_GT(limit.velocity, 6 * std::sqrt(kGravity * limit.hydraulicRadius));
    const SegmentResult r = Design({s}, p).results[0];
    const double half = 0.2 * std::pow(q / FlowAtDepthRatio(150, 0.2, 0.5), 2);
    EXPECT_EQ(r.diametro, 150);
    EXPECT_NEAR(r.declividade, half * (1 + 1e-9), 1e-14);
    EXPECT_NEAR(*r.laminaFinal, 0.5, 1e-8);
    EXPECT_LE(*r.laminaFinal, 0.5);
    EXPECT_EQ(network_table::Situacao(r), "OK");
}

INSTANTIATE_TEST_SUITE_P(LeastExcavation, HalfFull,
                         ::testing::Values(HalfFullCase{"OnlyTheCriticalVelocityFails", 0.6},
                                           HalfFullCase{"TooFullAndCriticalAtTheLimit", 0.85}),
                         esgotos::testing::CaseName());

// T2 carries 20 L/s from PV2 and starts at T1's invert: its water would
// stand above T1's. Lowered by that rise, unless degrau_desprezivel
// tolerates it.
TEST(WaterLevel, RiseWithinTheToleranceKeepsTheStart) {
    SegmentInput t2 = Segment("T2", "PV2", "PV3", 100, 100, 99);
    t2.vazaoConcentradaFinal = 20;
    t2.recobrimentoMinimo = 0.5;  // its cover start lies above T1's invert
    const std::vector<SegmentInput> network{Segment("T1", "PV1", "PV2", 100, 101, 100), t2};
    const NetworkDesign lowered = Design(network);
    const double start = lowered.results[0].cotaFundoJusante;
    const double rise = start - lowered.results[1].cotaFundoMontante;
    ASSERT_GT(rise, 0.01);
    // The water levels meet: T1's level is T2's.
    EXPECT_NEAR(lowered.results[1].cotaFundoMontante + *lowered.results[1].alturaFinal,
                start + *lowered.results[0].alturaFinal, 1e-12);
    struct Case {
        double tolerance;
        bool lowers;
    };
    for (const Case& c : {Case{rise - 1e-4, true}, Case{rise + 1e-4, false}}) {
        SCOPED_TRACE(c.tolerance);
        Parameters p = NoPopulation();
        p.degrauDesprezivel = c.tolerance;
        const NetworkDesign d = Design(network, p);
        EXPECT_DOUBLE_EQ(d.results[1].cotaFundoMontante, c.lowers ? start - rise : start);
        EXPECT_DOUBLE_EQ(d.results[0].degrau, c.lowers ? rise : 0);
        // The slope is not chosen again.
        EXPECT_DOUBLE_EQ(d.results[1].declividade, lowered.results[1].declividade);
    }
}

// ---- Existing segments ----------------------------------------------------

// T1 (new, 101 → 100) arrives at PV2, where the existing 200 mm T2 leaves
// (ground 100 → 99,5, its own minimum cover 0,80 m); the new T3 leaves PV3
// (99,5 → 99). T1 at minimum cover ends at 98,95.
struct ExistingCase {
    const char* name;
    double invertUp, invertDown;  // of T2
    const char* t1, *t2;          // situacao
};
void PrintTo(const ExistingCase& c, std::ostream* os) { *os << c.name; }

class Existing : public ::testing::TestWithParam<ExistingCase> {};

std::vector<SegmentInput> ExistingInTheMiddle(double invertUp, double invertDown) {
    SegmentInput t2 = Segment("T2", "PV2", "PV3", 100, 100, 99.5);
    t2.existente = true;
    t2.diametro = 200;
    t2.cotaFundoMontante = invertUp;
    t2.cotaFundoJusante = invertDown;
    t2.recobrimentoMinimo = 0.8;  // its own minimum cover
    return {Segment("T1", "PV1", "PV2", 100, 101, 100), t2, Segment("T3", "PV3", "PV4", 100, 99.5, 99)};
}

TEST_P(Existing, IsCheckedNotDesignedAndCountsDownstream) {
    const ExistingCase& c = GetParam();
    Parameters p = NoPopulation();
    p.populacaoInicial = p.populacaoFinal = 1000;
    const NetworkDesign d = Design(ExistingInTheMiddle(c.invertUp, c.invertDown), p);
    const SegmentResult& t1 = d.results[0];
    const SegmentResult& t2 = d.results[1];
    const SegmentResult& t3 = d.results[2];
    EXPECT_TRUE(t2.existente);
    EXPECT_FALSE(t1.existente || t3.existente);
    EXPECT_EQ(t2.diametro, 200);
    EXPECT_EQ(t2.cotaFundoMontante, c.invertUp);
    EXPECT_EQ(t2.cotaFundoJusante, c.invertDown);
    EXPECT_DOUBLE_EQ(t2.declividade, (c.invertUp - c.invertDown) / 100);
    EXPECT_DOUBLE_EQ(t2.vazaoFinalMontante, t1.vazaoFinalJusante);
    EXPECT_DOUBLE_EQ(t3.vazaoFinalMontante, t2.vazaoFinalJusante);
    EXPECT_GE(t3.diametro, 200);                               // never below the existing pipe
    EXPECT_LE(t3.cotaFundoMontante, c.invertDown);             // nor above its invert
    EXPECT_DOUBLE_EQ(t1.degrau, t1.cotaFundoJusante - c.invertUp);
    EXPECT_EQ(network_table::Situacao(t1), c.t1);
    EXPECT_EQ(network_table::Situacao(t2), c.t2);
    EXPECT_EQ(network_table::Situacao(t3), "OK");
}

INSTANTIATE_TEST_SUITE_P(
    Network, Existing,
    ::testing::Values(
        ExistingCase{"Sound", 98.8, 98.3, "OK", "existente"},
        // Cover 100 − 99,3 − 0,2 = 0,5 m; T1 arrives 0,35 m below it; T3
        // starts at cover, 98,4, 0,6 m below T2's end; 0,003 is too flat
        // for its flow.
        ExistingCase{"ShallowAndHigh", 99.3, 99.0, "chega abaixo do trecho existente",
                     "existente, tensão trativa abaixo do mínimo, recobrimento abaixo do mínimo, tubo de queda"},
        // To the millimetre: −0,0004 m is level, −0,0006 m is below.
        ExistingCase{"ArrivesLevelToTheMillimetre", 98.9504, 98.3, "OK", "existente"},
        ExistingCase{"ArrivesBelowByAMillimetre", 98.9506, 98.3, "chega abaixo do trecho existente", "existente"}),
    esgotos::testing::CaseName());

// One existing 150 mm segment alone, 100 m from ground 100 to 100, Rmin 0,90,
// profundidade_maxima 4,50: covers and depths judged to the millimetre.
struct MillimetreCase {
    const char* name;
    double invertUp, invertDown;
    const char* situacao;
};
void PrintTo(const MillimetreCase& c, std::ostream* os) { *os << c.name; }

class Millimetre : public ::testing::TestWithParam<MillimetreCase> {};

TEST_P(Millimetre, CoverAndDepthRounded) {
    SegmentInput s = Segment("T1", "PV1", "PV2", 100, 100, 100);
    s.existente = true;
    s.diametro = 150;
    s.cotaFundoMontante = GetParam().invertUp;
    s.cotaFundoJusante = GetParam().invertDown;
    EXPECT_EQ(network_table::Situacao(Design({s}).results[0]), GetParam().situacao);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, Millimetre,
    ::testing::Values(
        MillimetreCase{"CoverRoundsToTheMinimum", 100 - 0.15 - 0.8996, 98, "existente"},
        MillimetreCase{"CoverAMillimetreShort", 100 - 0.15 - 0.8994, 98, "existente, recobrimento abaixo do mínimo"},
        MillimetreCase{"DepthRoundsToTheMaximum", 97, 100 - 4.5004, "existente"},
        MillimetreCase{"DepthAMillimetreOver", 97, 100 - 4.5006, "existente, profundidade acima do máximo"},
        MillimetreCase{"BothFlags", 99.5, 95, "existente, recobrimento abaixo do mínimo, profundidade acima do máximo"}),
    esgotos::testing::CaseName());

// An existing pipe too small for its flow is "nenhum diâmetro atende", and
// one that carries it past y/D 0.75 only "lâmina acima do máximo".
TEST(Existing, TooSmallForItsFlow) {
    SegmentInput s = Segment("T1", "PV1", "PV2", 100, 100, 99.5);
    s.existente = true;
    s.diametro = 150;
    s.cotaFundoMontante = 98.9;
    s.cotaFundoJusante = 98.4;  // 0.005
    s.vazaoConcentradaFinal = FlowAtDepthRatio(150, 0.005, 0.85);
    EXPECT_EQ(network_table::Situacao(Design({s}).results[0]), "existente, lâmina acima do máximo");
    s.vazaoConcentradaFinal = 1000 * MaximumFlow(Pipe{0.15, 0.013, 0.005}) * 1.01;
    EXPECT_EQ(network_table::Situacao(Design({s}).results[0]), "existente, nenhum diâmetro atende");
}

}  // namespace
}  // namespace esgotos::network

// ---- Quantities -----------------------------------------------------------

namespace esgotos::network {
namespace {

// A trench 1 m wide and 30 m long, 1 m deep at one end and 4 m at the other:
// h = 1 + 0,1·x. Below 1,5 m (x < 5): 5 · (1 + 1,5)/2 + 25 · 1,5 = 43,75;
// from 1,5 to 3,0 (x from 5 to 20): 15 · 1,5/2 + 10 · 1,5 = 26,25; from 3,0
// to 4,5 (x from 20): 10 · 1/2 = 5; above 4,5: none. 75 = 30 · (1 + 4)/2.
TEST(Quantities, TrenchSplitAcrossThreeBandsByHand) {
    struct Band {
        double from, to, volume;
    };
    const double inf = std::numeric_limits<double>::infinity();
    for (const auto& [up, down] : {std::pair{1.0, 4.0}, std::pair{4.0, 1.0}}) {
        double total = 0;
        for (const Band& b : {Band{0, 1.5, 43.75}, Band{1.5, 3, 26.25}, Band{3, 4.5, 5}, Band{4.5, inf, 0}}) {
            const double volume = TrenchVolumeInBand(1, 30, up, down, b.from, b.to);
            EXPECT_NEAR(volume, b.volume, 1e-12) << b.from;
            total += volume;
        }
        EXPECT_NEAR(total, 75, 1e-12);
    }
    EXPECT_NEAR(TrenchVolumeInBand(0.75, 10, 2, 2, 1.5, 3), 0.75 * 10 * 0.5, 1e-12);  // level: a rectangle
}

// A design written by hand: the new T1 (150 mm, 30 m, 1 → 4 m deep) drops
// 0,50 m into the existing T2 (200 mm), which drops 0,70 m into the new T3
// (122,5 mm, 20 m, 5,2 → 3,0 m deep).
TEST(Quantities, FromTheNewSegmentsOnly) {
    const auto segment = [](const char* name, const char* up, const char* down, double length, double groundUp,
                            double groundDown) {
        SegmentInput s;
        s.trecho = name;
        s.pvMontante = up;
        s.pvJusante = down;
        s.comprimento = length;
        s.cotaMontante = groundUp;
        s.cotaJusante = groundDown;
        return s;
    };
    const std::vector<SegmentInput> inputs{segment("T1", "PV1", "PV2", 30, 101, 100),
                                           segment("T2", "PV2", "PV3", 50, 100, 99.5),
                                           segment("T3", "PV3", "PV4", 20, 99.5, 97)};
    NetworkDesign design;
    design.results.resize(3);
    const auto set = [&](std::size_t i, bool existing, double diameter, double invertUp, double invertDown) {
        SegmentResult& r = design.results[i];
        r.existente = existing;
        r.diametro = diameter;
        r.cotaFundoMontante = invertUp;
        r.cotaFundoJusante = invertDown;
        if (i + 1 < 3) r.next = i + 1;
        if (i > 0) design.results[i - 1].degrau = design.results[i - 1].cotaFundoJusante - invertUp;
    };
    set(0, false, 150, 100, 96);
    set(1, true, 200, 95.5, 95.0);
    set(2, false, 122.5, 94.3, 94.0);
    const Parameters p;
    // T1 in 0,15 + 0,6 = 0,75 m: 43,75, 26,25 and 5 · 0,75. T3 in 0,7225 m,
    // h = 5,2 − 0,11·x, 4,5 m at x = 6,364 and 3,0 m at x = 20: 30 and 30 in
    // the first two bands, 6,364 · 1,5 + 13,636 · 1,5/2 = 19,773 in the third
    // and 6,364 · 0,7/2 = 2,227 above 4,5 m (82 = 20 · 8,2/2 in all).
    // Mean depths: T1 2,5 m, shored 2 · 30 · 2,5 = 150 m² in 1,5–3,0; T3
    // 4,1 m, 2 · 20 · 4,1 = 164 m² in 3,0–4,5. Backfill: 0,75 · 30 · 2,5 −
    // π · 0,15²/4 · 30 = 55,7199 and 0,7225 · 20 · 4,1 − π · 0,1225²/4 · 20 =
    // 59,0093, 114,73 in all.
    // Manholes: PV1 1,0; PV2 100 − 95,5 = 4,5 (a boundary: the band above);
    // PV3 99,5 − 94,3 = 5,2; PV4 3,0; 13,7 m deep in all.
    EXPECT_EQ(WriteQuantitiesCsv(ComputeQuantityLines(p, inputs, design, ','), ','),
              "item;unidade;quantidade\n"
              "tubo DN 122,5;m;20,00\n"
              "tubo DN 150;m;30,00\n"
              "escavação 0,0 a 1,5 m;m³;54,49\n"     // 32,8125 + 21,675
              "escavação 1,5 a 3,0 m;m³;41,36\n"     // 19,6875 + 21,675
              "escavação 3,0 a 4,5 m;m³;18,04\n"     // 3,75 + 14,286
              "escavação acima de 4,5 m;m³;1,61\n"   // 1,609
              "escoramento 0,0 a 1,5 m;m²;0,00\n"
              "escoramento 1,5 a 3,0 m;m²;150,00\n"
              "escoramento 3,0 a 4,5 m;m²;164,00\n"
              "escoramento acima de 4,5 m;m²;0,00\n"
              "reaterro;m³;114,73\n"
              "poço de visita 0,0 a 1,5 m;un;1\n"
              "poço de visita 1,5 a 3,0 m;un;0\n"
              "poço de visita 3,0 a 4,5 m;un;1\n"
              "poço de visita acima de 4,5 m;un;2\n"
              "poço de visita, profundidade total;m;13,70\n"
              "tubo de queda;un;2\n"
              "tubo de queda, altura total;m;1,20\n");
    // Bands of the user's, names to the decimals they need; with a point the
    // item that holds a comma is quoted.
    Parameters bands;
    bands.faixasProfundidade = {1.25, 3};
    const std::string point = WriteQuantitiesCsv(ComputeQuantityLines(bands, inputs, design, '.'), '.');
    for (const char* line : {"item,unidade,quantidade\n", "tubo DN 122.5,m,20.00\n", "escavação 0.0 a 1.25 m,m³,",
                             "escavação 1.25 a 3.0 m,m³,", "poço de visita acima de 3.0 m,un,3\n",
                             "\"tubo de queda, altura total\",m,1.20\n"}) {
        EXPECT_NE(point.find(line), std::string::npos) << line << "\n" << point;
    }
}

}  // namespace
}  // namespace esgotos::network
