// The design rules one at a time on small networks whose flows are set by
// point inflows alone (no population), so each check can be driven to its
// limit.
#include <gtest/gtest.h>

#include <cmath>

#include "network/hydraulics.h"
#include "network/network.h"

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
    for (const InputError& e : outcome.errors) ADD_FAILURE() << e.ToString();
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
    EXPECT_EQ(r.Situacao(), "tensão trativa abaixo do mínimo");
    p.tensaoMinima = *r.tensaoTrativa;  // equality meets the limit
    EXPECT_EQ(Design({Single(0, 0)}, p).results[0].Situacao(), "OK");
}

TEST(Flags, VelocityAboveTheMaximum) {
    Parameters p = NoPopulation();
    const SegmentResult r = Design({Single(50, 60)}, p).results[0];  // 50 % slope
    ASSERT_TRUE(r.velocidadeFinal);
    EXPECT_GT(*r.velocidadeFinal, 5.0);
    EXPECT_LE(*r.laminaFinal, 0.5);
    EXPECT_EQ(r.Situacao(), "velocidade acima do máximo");
    p.velocidadeMaxima = *r.velocidadeFinal;
    EXPECT_EQ(Design({Single(50, 60)}, p).results[0].Situacao(), "OK");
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
    EXPECT_EQ(r.Situacao(), "lâmina acima do máximo, nenhum diâmetro atende");
    // Left free, the design moves up to the next diameter that passes.
    const SegmentResult free = Design({Single(0.5, q)}, NoDeepening()).results[0];
    EXPECT_EQ(free.diametro, 200);
    EXPECT_EQ(free.Situacao(), "OK");
}

// Steep and above half full: faster than the critical velocity.
TEST(Flags, VelocityAboveTheCritical) {
    const double q = FlowAtDepthRatio(150, 0.2, 0.6);
    const SegmentResult r = Design({Single(20, q, 150)}).results[0];
    EXPECT_GT(*r.velocidadeFinal, *r.velocidadeCritica);
    EXPECT_LE(*r.velocidadeFinal, 5.0);
    EXPECT_EQ(r.Situacao(), "velocidade acima da crítica, nenhum diâmetro atende");
    // Free, a larger pipe runs at most half full and passes.
    const SegmentResult free = Design({Single(20, q)}).results[0];
    EXPECT_LE(*free.laminaFinal, 0.5);
    EXPECT_EQ(free.Situacao(), "OK");
}

TEST(Flags, TheLargestFlowOfAFixedPipeIsAtThetaStar) {
    const double qMax = 1000 * MaximumFlow(Pipe{0.15, 0.013, 0.005});
    const SegmentResult at = Design({Single(0.5, qMax, 150)}, NoDeepening()).results[0];
    ASSERT_TRUE(at.laminaFinal);
    EXPECT_NEAR(*at.laminaFinal, std::pow(std::sin(ThetaOfMaximumFlow() / 4), 2), 1e-6);
    EXPECT_EQ(at.Situacao(), "lâmina acima do máximo, nenhum diâmetro atende");
    const SegmentResult beyond = Design({Single(0.5, qMax * (1 + 1e-9), 150)}, NoDeepening()).results[0];
    EXPECT_FALSE(beyond.laminaFinal);
    EXPECT_EQ(beyond.Situacao(), "nenhum diâmetro atende");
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
    EXPECT_EQ(r.Situacao(), "nenhum diâmetro atende");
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
    EXPECT_EQ(d.results[0].Situacao(), "OK");
    EXPECT_EQ(d.results[1].diametro, 150);
    EXPECT_EQ(d.results[1].Situacao(), "diâmetro menor que o de montante");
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
        EXPECT_EQ(d.results[0].Situacao(), situation) << drop;
        EXPECT_EQ(d.results[1].Situacao(), "OK") << drop;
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
    EXPECT_EQ(r.Situacao(),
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
