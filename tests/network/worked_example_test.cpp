// The six-segment network with two branches joining at PV3, a school's
// inflow at PV4, an uphill segment and the outfall PV7, from the file to the
// result table.
#include <gtest/gtest.h>

#include "network/network.h"
#include "network_table/csv.h"
#include "network_table/network_design.h"
#include "network_table/parameter_texts.h"
#include "network_table/quantity_texts.h"
#include "network_table/result_table.h"
#include "network_table/segments_reading.h"
#include "worked_example.h"

using namespace esgotos::network_table;

namespace esgotos::network {
namespace {

struct Designed {
    std::vector<SegmentInput> segments;
    NetworkDesign design;
};

Designed DesignExample() {
    const CsvReading csv = ReadCsv(kExampleInput);
    EXPECT_TRUE(csv.errors.empty());
    EXPECT_EQ(csv.delimiter, ';');
    const ParametersReading parameters = ReadParameters({{"populacao_inicial", "2000"}, {"populacao_final", "3000"}});
    EXPECT_TRUE(parameters.errors.empty());
    SegmentsReading segments = ReadSegments(csv.table, true);
    EXPECT_TRUE(segments.errors.empty());
    DesignOutcome outcome = DesignNetwork(parameters.parameters, segments.segments);
    EXPECT_TRUE(outcome.errors.empty());
    if (!outcome.design) return {};
    return {std::move(segments.segments), std::move(*outcome.design)};
}

TEST(WorkedExample, ResultTableByteForByte) {
    const Designed d = DesignExample();
    EXPECT_EQ(WriteResultCsv(d.segments, d.design, ','), kExampleOutput);
}

TEST(WorkedExample, Figures) {
    const NetworkFigures f = DesignExample().design.figures;
    EXPECT_EQ(f.segments, 6u);
    EXPECT_DOUBLE_EQ(f.totalLength, 475.0);
    // 0,8 · 150 · 1,5 · 2000 / 86400 = 4,16667 L/s over 475 m; 1,2 more and 3000 hab: 7,5 L/s.
    EXPECT_NEAR(f.txi, 4.1666666666666667 / 475, 1e-15);
    EXPECT_NEAR(f.txf, 7.5 / 475, 1e-15);
    EXPECT_EQ(f.outfalls, 1u);
    EXPECT_EQ(f.flagged, 0u);
}

// Two rows worked by hand (n = 0,013; Txi = 4,16667/475 = 0,0087719 and
// Txf = 7,5/475 = 0,0157895 L/(s·m)).
//
// T1, a head: Qi_m = Qf_m = 0; Qi_j = 80 · 0,0087719 = 0,702 L/s;
// Qf_j = 80 · 0,0157895 = 1,263 L/s; both below 1,5 L/s, so the hydraulics
// run at 1,5 L/s. It = (104,2 − 103,1)/80 = 0,01375; Imin = 0,0055 · 1,5^−0,47
// = 0,0055 · 0,82649 = 0,00455. Start at cover: 104,2 − 0,90 − 0,15 = 103,150;
// floor 103,1 − 1,05 = 102,050; I = max(Imin, (103,15 − 102,05)/80) = It.
// 150 mm at 0,0015 m³/s: θ = 1,83415, A = 0,15²(θ − sen θ)/8 = 0,0024430 m²,
// Rh = A/(θ·0,15/2) = 0,017760 m, y/D = (1 − cos(θ/2))/2 = 0,196 (≤ 0,75:
// 150 mm passes); V = 0,0015/0,0024430 = 0,61 m/s; Vc = 6·√(9,81 · 0,017760)
// = 2,50 m/s; σ = 10000 · 0,017760 · 0,01375 = 2,44 Pa. CFm = 103,150,
// CFj = 102,050; depths 1,05 and 1,05; drop into T2 (which starts at
// 102,0406) 0,0094 → 0,01.
//
// T4, where T2 and T3 meet at PV3, and whose least-excavation slope is not
// the ground's: Qi_m = 1,360 + 2,026 = 3,386; Qi_j = 3,386 + 90 · 0,0087719
// = 4,175; Qf_m = 2,447 + 2,947 = 5,395; Qf_j = 5,395 + 90 · 0,0157895 =
// 6,816 L/s. It = 0,4/90 = 0,00444; Imin = 0,0055 · 4,175^−0,47 = 0,00281.
// Start CFm0 = the lowest of the cover start 102,2 − 0,9 − 0,15 = 101,150,
// T2's CFj 101,1406 and T3's 101,150: 101,1406. Floor 101,8 − 1,05 =
// 100,750; I = max(0,00281, (101,1406 − 100,750)/90) = 0,00434, flatter than
// the ground. 150 mm at 6,816 L/s: θ = 3,56228, y/D = 0,604, y = 0,09066 m,
// A = 0,011167, V = 0,00682/0,011167 = 0,61, Rh = 0,041799,
// Vc = 6·√(9,81 · 0,041799) = 3,84 m/s. At 4,175 L/s: θ = 2,94042,
// y/D = 0,450, V = 0,54, σ = 10000 · 0,034952 · 0,00434 = 1,52 Pa. Water:
// the lowest arriving level is T2's 101,1406 + 0,0388 = 101,1794 (T3's
// 101,150 + 0,0430 = 101,1930), so W = 101,1794 − 0,0907 = 101,0887, below
// CFm0: CFm = 101,089. CFj = 101,0887 − 0,00434 · 90 = 100,698; depths
// 102,2 − 101,089 = 1,11 and 101,8 − 100,698 = 1,10. T2 and T3 drop
// 101,1406 − 101,0887 = 0,05 and 101,150 − 101,0887 = 0,06 into it.
//
// One quantity, the band 1,5 a 3,0 m, from the inverts to the millimetre
// (trenches 0,2 + 0,6 = 0,8 m wide). T6 runs from 102,1 − 100,508 = 1,592 m
// deep at PV6 to 1,100 m at PV7 over 100 m: it is below 1,5 m until
// x = 100 · 0,092/0,492 = 18,70 m, a triangle of 0,8 · 18,70 · 0,092/2 =
// 0,688 m³. T5 runs from 1,108 m to 1,592 m over 70 m and passes 1,5 m at
// x = 70 · 0,392/0,484 = 56,69 m: 0,8 · 13,31 · 0,092/2 = 0,490 m³. Together
// 1,18 m³; no other segment reaches 1,5 m.
TEST(WorkedExample, RowsCheckedByHand) {
    const Designed d = DesignExample();
    ASSERT_EQ(d.design.results.size(), 6u);
    const auto cells = [&](std::size_t i) { return ResultCells(d.segments[i], d.design.results[i], ','); };
    const std::vector<std::string> t1{"T1", "PV1", "PV2", "80,00", "0,000", "0,702", "0,000", "1,263", "150",
                                      "0,01375", "0,00455", "0,01375", "104,200", "103,100", "103,150", "102,050",
                                      "1,05", "1,05", "0,01", "0,196", "0,196", "0,61", "0,61", "2,50", "2,44", "OK"};
    const std::vector<std::string> t4{"T4", "PV3", "PV5", "90,00", "3,386", "4,175", "5,395", "6,816", "150",
                                      "0,00444", "0,00281", "0,00434", "102,200", "101,800", "101,089", "100,698",
                                      "1,11", "1,10", "0,01", "0,450", "0,604", "0,54", "0,61", "3,84", "1,52", "OK"};
    EXPECT_EQ(cells(0), t1);
    EXPECT_EQ(cells(3), t4);
    // The junction's invert comes from T2's water level, not from the cover.
    const SegmentResult& t2 = d.design.results[1];
    const SegmentResult& t4r = d.design.results[3];
    EXPECT_DOUBLE_EQ(t4r.cotaFundoMontante, t2.cotaFundoJusante + *t2.alturaFinal - *t4r.alturaFinal);
    EXPECT_EQ(t4r.arriving, (std::vector<std::size_t>{1, 2}));
    EXPECT_EQ(t4r.next, std::optional<std::size_t>(4));
    EXPECT_EQ(d.design.results[5].next, std::nullopt);
    // T4 runs from its start at T2's invert down to minimum cover at PV5.
    EXPECT_DOUBLE_EQ(t4r.declividade, (t2.cotaFundoJusante - (101.8 - 0.9 - 0.15)) / 90);
    EXPECT_DOUBLE_EQ(d.design.results[1].degrau, t2.cotaFundoJusante - t4r.cotaFundoMontante);
}

TEST(WorkedExample, QuantitiesByteForByte) {
    const Designed d = DesignExample();
    const Parameters p = ReadParameters({{"populacao_inicial", "2000"}, {"populacao_final", "3000"}}).parameters;
    const std::vector<QuantityLine> rows = ComputeQuantityLines(p, d.segments, d.design, ',');
    EXPECT_EQ(WriteQuantitiesCsv(rows, ','), kExampleQuantities);
    // The band below 1,5 m worked by hand in the comment above: T5 and T6.
    ASSERT_GE(rows.size(), 4u);
    EXPECT_EQ(rows[3].item, "escavação 1,5 a 3,0 m");
    const auto& r = d.design.results;
    const double t5 = TrenchVolumeInBand(0.8, 70, 101.8 - r[4].cotaFundoMontante, 102.1 - r[4].cotaFundoJusante, 1.5, 3);
    const double t6 = TrenchVolumeInBand(0.8, 100, 102.1 - r[5].cotaFundoMontante, 100.9 - r[5].cotaFundoJusante, 1.5, 3);
    EXPECT_NEAR(t5, 0.490, 0.002);
    EXPECT_NEAR(t6, 0.688, 0.002);
    EXPECT_DOUBLE_EQ(rows[3].amount, t5 + t6);
}

}  // namespace
}  // namespace esgotos::network
