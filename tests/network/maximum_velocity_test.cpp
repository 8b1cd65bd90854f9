// The maximum velocity: a pipe on a street steeper than the slope at which
// its final flow runs at velocidade_maxima is laid at that slope from
// minimum cover downstream, and the pipes arriving drop into its manhole.
// Flows come from point inflows alone (no population), so that each case
// sits on the limit it tests.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "network/hydraulics.h"
#include "network/network.h"
#include "network_table/input_error.h"
#include "network_table/network_design.h"
#include "network_table/result_table.h"

using namespace esgotos::network_table;

namespace esgotos::network {
namespace {

SegmentInput Segment(std::string name, std::string up, std::string down, double length, double groundUp,
                     double groundDown, double inflow = 0) {
    SegmentInput s;
    s.trecho = std::move(name);
    s.pvMontante = std::move(up);
    s.pvJusante = std::move(down);
    s.comprimento = length;
    s.cotaMontante = groundUp;
    s.cotaJusante = groundDown;
    s.vazaoConcentradaInicial = inflow;
    s.vazaoConcentradaFinal = inflow;
    return s;
}

NetworkDesign Design(const std::vector<SegmentInput>& segments, const Parameters& p = Parameters{}) {
    DesignOutcome outcome = DesignNetwork(p, segments);
    for (const InputError& e : outcome.errors) ADD_FAILURE() << ErrorText(e);
    return outcome.design ? std::move(*outcome.design) : NetworkDesign{};
}

bool Has(const SegmentResult& r, Flag flag) {
    for (const Flag f : r.flags) {
        if (f == flag) return true;
    }
    return false;
}

// 20 L/s in 150 mm runs at 5 m/s on a slope of about 0,609.
double SlopeOfTheMaximum(double diameterMm, double flowLs, double velocity = 5.0) {
    return *SlopeForVelocity(diameterMm / 1000, 0.013, flowLs / 1000, velocity);
}

// A head of 50 m carrying 20 L/s down a street a hair flatter or steeper
// than the slope of 5 m/s in 150 mm, and one 5 % steeper. On the flatter
// one the pipe follows the ground from minimum cover; on the steeper ones it
// is laid at the slope of 5 m/s, its downstream end at minimum cover and its
// upstream end the deeper for it (1,5 m deeper on the steepest).
TEST(MaximumVelocity, SteeperStreetsLaidAtTheSlopeOfTheMaximumFromMinimumCover) {
    const double iv = SlopeOfTheMaximum(150, 20);
    ASSERT_GT(iv, 0.6);
    ASSERT_LT(iv, 0.62);
    struct Case {
        double streetSlope;
        bool eased;
    };
    for (const Case c : {Case{iv * (1 - 1e-6), false}, Case{iv * (1 + 1e-6), true}, Case{1.05 * iv, true}}) {
        const SegmentResult r = Design({Segment("T1", "PV1", "PV2", 50, 150, 150 - c.streetSlope * 50, 20)}).results[0];
        ASSERT_EQ(r.diametro, 150) << c.streetSlope;
        ASSERT_TRUE(r.velocidadeFinal);
        EXPECT_EQ(network_table::Situacao(r), "OK") << c.streetSlope;
        EXPECT_LE(*r.velocidadeFinal, 5.0);
        const double floor = r.cotaTerrenoJusante - 0.90 - 0.15;
        EXPECT_NEAR(r.cotaFundoJusante, floor, 1e-9);
        if (c.eased) {
            EXPECT_EQ(r.declividade, iv * (1 - 1e-9));
            EXPECT_GT(*r.velocidadeFinal, 5.0 * (1 - 1e-8));
            EXPECT_DOUBLE_EQ(r.cotaFundoMontante, floor + r.declividade * 50);
            EXPECT_LT(r.cotaFundoMontante, 150 - 0.90 - 0.15);
            EXPECT_NEAR(r.cotaFundoMontante, 150 - 1.05 - (c.streetSlope - iv) * 50, 1e-6);
        } else {
            EXPECT_DOUBLE_EQ(r.declividade, c.streetSlope);
            EXPECT_DOUBLE_EQ(r.cotaFundoMontante, 150 - 0.90 - 0.15);
        }
    }
}

// T1 (200 mm at 0,01 with 20 L/s) arrives at PV2, where T2 drops 34,4 m in
// 50 m: T2 keeps 200 mm (the arriving diameter) at the slope of 5 m/s in
// 200 mm, 0,66551, from its floor 75 − 0,9 − 0,2 = 73,900 at PV3, so it
// starts at 73,900 + 0,66551 · 50 = 107,175, 1,125 m below T1's end at
// 108,300: T1 drops into it through a drop pipe.
TEST(MaximumVelocity, ArrivingPipeDropsIntoTheManholeOfTheEasedSegment) {
    const NetworkDesign design = Design(
        {Segment("T1", "PV1", "PV2", 60, 110, 109.4, 20), Segment("T2", "PV2", "PV3", 50, 109.4, 75)});
    const SegmentResult& t1 = design.results[0];
    const SegmentResult& t2 = design.results[1];
    ASSERT_EQ(t1.diametro, 200);
    ASSERT_EQ(t2.diametro, 200);
    const double iv = SlopeOfTheMaximum(200, 20);
    EXPECT_NEAR(iv, 0.66551, 5e-6);
    EXPECT_EQ(t2.declividade, iv * (1 - 1e-9));
    EXPECT_NEAR(t2.cotaFundoJusante, 73.900, 1e-9);
    EXPECT_NEAR(t2.cotaFundoMontante, 107.175, 5e-4);
    EXPECT_NEAR(t1.cotaFundoJusante, 108.300, 1e-9);
    EXPECT_DOUBLE_EQ(t1.degrau, t1.cotaFundoJusante - t2.cotaFundoMontante);
    EXPECT_NEAR(t1.degrau, 1.125, 5e-4);
    EXPECT_EQ(network_table::Situacao(t1), "tubo de queda");
    EXPECT_EQ(network_table::Situacao(t2), "OK");
    EXPECT_LE(*t2.velocidadeFinal, 5.0);
    // Without the maximum the pipe would follow the street at 0,688.
    Parameters free;
    free.velocidadeMaxima = 100;
    const NetworkDesign followed = Design(
        {Segment("T1", "PV1", "PV2", 60, 110, 109.4, 20), Segment("T2", "PV2", "PV3", 50, 109.4, 75)}, free);
    EXPECT_DOUBLE_EQ(followed.results[1].declividade, (108.300 - 73.900) / 50);
    EXPECT_GT(*followed.results[1].velocidadeFinal, 5.0);
}

// Where the slope of the maximum velocity lies below the minimum slope the
// pipe is not eased (the minimum comes first) and the velocity is only
// flagged; where the flow runs within the maximum on its street there is
// nothing to ease; and where no slope carries the flow that slowly (Q/V not
// below the section of the largest flow) the street's slope stays, flagged.
TEST(MaximumVelocity, NotEasedWhereTheSlopeOfTheMaximumIsBelowTheMinimumOrAbsent) {
    // 1,5 L/s on a flat street at Imin = 0,00455 runs at about 0,4 m/s.
    const SegmentInput flat = Segment("T1", "PV1", "PV2", 100, 100, 100, 1.5);
    Parameters slow;
    slow.velocidadeMaxima = 0.3;
    ASSERT_LT(SlopeOfTheMaximum(150, 1.5, 0.3), 0.0055 * std::pow(1.5, -0.47));
    const SegmentResult atMinimum = Design({flat}, slow).results[0];
    EXPECT_DOUBLE_EQ(atMinimum.declividade, atMinimum.declividadeMinima);
    EXPECT_EQ(network_table::Situacao(atMinimum), "velocidade acima do máximo");
    // The same on a steep street: the ground's slope is kept, still flagged.
    const SegmentInput steep = Segment("T1", "PV1", "PV2", 100, 100, 95, 1.5);
    const SegmentResult onGround = Design({steep}, slow).results[0];
    EXPECT_DOUBLE_EQ(onGround.declividade, 0.05);
    EXPECT_EQ(network_table::Situacao(onGround), "velocidade acima do máximo");
    slow.velocidadeMaxima = *atMinimum.velocidadeFinal;  // equality meets the limit
    EXPECT_EQ(network_table::Situacao(Design({flat}, slow).results[0]), "OK");

    // 1,5 L/s down a street of 50 %: about 2,1 m/s, within 5 m/s.
    const SegmentInput slowOnSteep = Segment("T1", "PV1", "PV2", 100, 100, 50, 1.5);
    const SegmentResult within = Design({slowOnSteep}).results[0];
    EXPECT_DOUBLE_EQ(within.declividade, 0.5);
    EXPECT_LT(*within.velocidadeFinal, 5.0);
    EXPECT_EQ(network_table::Situacao(within), "OK");

    // 20 L/s at no more than 1 m/s needs 0,02 m² of water, more than a
    // 150 mm pipe holds: every slope that carries it is faster.
    Parameters crawling;
    crawling.velocidadeMaxima = 1.0;
    crawling.diametros = {150};
    ASSERT_FALSE(SlopeForVelocity(0.15, 0.013, 0.02, 1.0));
    const SegmentResult faster = Design({Segment("T1", "PV1", "PV2", 50, 150, 140, 20)}, crawling).results[0];
    EXPECT_DOUBLE_EQ(faster.declividade, 0.2);
    EXPECT_EQ(network_table::Situacao(faster), "velocidade acima do máximo");
}

// A pipe too full at its slope is laid steeper only up to the slope of the
// maximum velocity: 8 L/s fills 150 mm beyond y/D 0,75 on the street's
// 0,0025, and the steeper slope that makes it pass (0,034 m deeper at PV2)
// runs at about 0,7 m/s; with the maximum just below that velocity 200 mm
// is taken instead, on the street's slope.
TEST(MaximumVelocity, SteeperSlopeForASmallerDiameterOnlyUpToTheSlopeOfTheMaximum) {
    const SegmentInput gentle = Segment("T1", "PV1", "PV2", 40, 100, 99.9, 8);
    const SegmentResult steeper = Design({gentle}).results[0];
    ASSERT_EQ(steeper.diametro, 150);
    ASSERT_GT(steeper.declividade, 0.0025);
    ASSERT_EQ(network_table::Situacao(steeper), "OK");
    Parameters p;
    p.velocidadeMaxima = *steeper.velocidadeFinal;  // equality: the slope needed is within the maximum
    EXPECT_EQ(Design({gentle}, p).results[0].diametro, 150);
    p.velocidadeMaxima = *steeper.velocidadeFinal * (1 - 1e-6);
    const SegmentResult larger = Design({gentle}, p).results[0];
    EXPECT_EQ(larger.diametro, 200);
    EXPECT_NEAR(larger.declividade, 0.1 / 40, 1e-15);
    EXPECT_EQ(network_table::Situacao(larger), "OK");
}

// A fixed diameter is eased the same way.
TEST(MaximumVelocity, FixedDiameterEasedToo) {
    const double iv = SlopeOfTheMaximum(250, 20);
    SegmentInput s = Segment("T1", "PV1", "PV2", 50, 150, 150 - 1.05 * iv * 50, 20);
    s.diametro = 250;
    const SegmentResult r = Design({s}).results[0];
    EXPECT_EQ(r.diametro, 250);
    EXPECT_EQ(r.declividade, iv * (1 - 1e-9));
    EXPECT_NEAR(r.cotaFundoJusante, s.cotaJusante - 0.90 - 0.25, 1e-9);
    EXPECT_EQ(network_table::Situacao(r), "OK");
    EXPECT_FALSE(Has(r, Flag::VelocidadeAcimaDoMaximo));
}

}  // namespace
}  // namespace esgotos::network
