// The quantities the depth of a trench costs: its walls shored by the band
// of its mean depth, its backfill and the depth of its manholes, on designs
// written by hand so that each mean depth sits where the case needs it.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "network/network.h"
#include "network_table/quantity_texts.h"

using namespace esgotos::network_table;

namespace esgotos::network {
namespace {

// One new segment of `length` m and `diameter` mm under flat ground at 100 m,
// `depthUp` and `depthDown` m deep to its invert.
struct OneTrench {
    std::vector<SegmentInput> inputs;
    NetworkDesign design;
};
OneTrench Trench(double length, double diameter, double depthUp, double depthDown) {
    OneTrench t;
    SegmentInput s;
    s.trecho = "T1";
    s.pvMontante = "PV1";
    s.pvJusante = "PV2";
    s.comprimento = length;
    s.cotaMontante = 100;
    s.cotaJusante = 100;
    t.inputs.push_back(s);
    SegmentResult r;
    r.diametro = diameter;
    r.cotaFundoMontante = 100 - depthUp;
    r.cotaFundoJusante = 100 - depthDown;
    t.design.results.push_back(r);
    return t;
}

double Amount(const std::vector<QuantityLine>& rows, const std::string& item) {
    for (const QuantityLine& row : rows) {
        if (row.item == item) return row.amount;
    }
    ADD_FAILURE() << "no row " << item;
    return -1;
}

const char* const kShoringRows[] = {"escoramento 0,0 a 1,5 m", "escoramento 1,5 a 3,0 m",
                                    "escoramento 3,0 a 4,5 m", "escoramento acima de 4,5 m"};

// The mean depth, to the millimetre, against profundidade_escoramento (1,25
// m: equality shores) and against the band boundaries (on one, the band
// above); the area is 2·L·h̄ of the unrounded mean.
TEST(Shoring, MeanDepthJudgedToTheMillimetreAtTheLimitAndTheBoundaries) {
    struct Case {
        double depthUp, depthDown;
        int band;  // -1: not shored
    };
    for (const Case c : {Case{1.0, 1.5, 0}, Case{1.0, 1.4992, 0}, Case{1.0, 1.4988, -1}, Case{1.0, 1.498, -1},
                         Case{1.0, 2.0, 1}, Case{1.0, 1.9992, 1}, Case{1.0, 1.9988, 0}, Case{2.0, 4.0, 2},
                         Case{4.0, 5.0, 3}, Case{5.0, 4.0, 3}}) {
        const OneTrench t = Trench(40, 150, c.depthUp, c.depthDown);
        const std::vector<QuantityLine> rows = ComputeQuantityLines(Parameters{}, t.inputs, t.design, ',');
        const double mean = ((100 - (100 - c.depthUp)) + (100 - (100 - c.depthDown))) / 2;
        for (int band = 0; band < 4; ++band) {
            const double expected = band == c.band ? 2 * 40 * mean : 0;
            EXPECT_DOUBLE_EQ(Amount(rows, kShoringRows[band]), expected) << c.depthUp << " " << c.depthDown;
        }
    }
}

// A limit of its own, on a band boundary, and 0: every trench shored.
TEST(Shoring, TheLimitIsAParameter) {
    const OneTrench t = Trench(40, 150, 1.0, 2.0);  // mean 1,5 m
    Parameters p;
    p.profundidadeEscoramento = 1.5;
    EXPECT_DOUBLE_EQ(Amount(ComputeQuantityLines(p, t.inputs, t.design, ','), kShoringRows[1]), 120);
    p.profundidadeEscoramento = 1.501;
    EXPECT_DOUBLE_EQ(Amount(ComputeQuantityLines(p, t.inputs, t.design, ','), kShoringRows[1]), 0);
    const OneTrench shallow = Trench(40, 150, 1.0, 1.1);
    p.profundidadeEscoramento = 0;
    EXPECT_NEAR(Amount(ComputeQuantityLines(p, shallow.inputs, shallow.design, ','), kShoringRows[0]), 2 * 40 * 1.05,
                1e-9);
}

// 150 mm, 30 m, 1 m deep at PV1 and 4 m at PV2: a trench 0,75 m wide and
// 2,5 m deep on average, 0,75 · 30 · 2,5 = 56,25 m³, less the pipe
// π · 0,15² / 4 · 30 = 0,5301 m³: 55,72 m³ of backfill. The manholes are 1 and
// 4 m deep: 5 m in all, one in the first band and one in the third.
TEST(Backfill, TheTrenchLessThePipeByHand) {
    const OneTrench t = Trench(30, 150, 1.0, 4.0);
    const std::vector<QuantityLine> rows = ComputeQuantityLines(Parameters{}, t.inputs, t.design, ',');
    EXPECT_NEAR(Amount(rows, "reaterro"), 56.25 - 0.5301438, 1e-7);
    EXPECT_DOUBLE_EQ(Amount(rows, "reaterro"), 0.75 * 30 * 2.5 - std::numbers::pi * 0.15 * 0.15 / 4 * 30);
    EXPECT_DOUBLE_EQ(Amount(rows, "poço de visita, profundidade total"), 5.0);
    EXPECT_EQ(Amount(rows, "poço de visita 0,0 a 1,5 m"), 1);
    EXPECT_EQ(Amount(rows, "poço de visita 3,0 a 4,5 m"), 1);
    const std::string table = WriteQuantitiesCsv(rows, ',');
    for (const char* line : {"escoramento 1,5 a 3,0 m;m²;150,00\n", "reaterro;m³;55,72\n",
                             "poço de visita, profundidade total;m;5,00\n"}) {
        EXPECT_NE(table.find(line), std::string::npos) << line << table;
    }
}

// The rows in their place: after the excavation bands the shoring bands and
// the backfill, after the manhole bands their total depth.
TEST(Quantities, RowsInTheOrderOfTheTable) {
    const OneTrench t = Trench(30, 150, 1.0, 4.0);
    Parameters p;
    p.faixasProfundidade = {2};
    std::vector<std::string> items;
    for (const QuantityLine& row : ComputeQuantityLines(p, t.inputs, t.design, '.')) items.push_back(row.item + "|" + row.unit);
    EXPECT_EQ(items, (std::vector<std::string>{"tubo DN 150|m", "escavação 0.0 a 2.0 m|m³", "escavação acima de 2.0 m|m³",
                                                "escoramento 0.0 a 2.0 m|m²", "escoramento acima de 2.0 m|m²",
                                                "reaterro|m³", "poço de visita 0.0 a 2.0 m|un",
                                                "poço de visita acima de 2.0 m|un",
                                                "poço de visita, profundidade total|m", "tubo de queda|un",
                                                "tubo de queda, altura total|m"}));
}

}  // namespace
}  // namespace esgotos::network
