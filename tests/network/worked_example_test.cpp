// The six-segment network with two branches joining at PV3, a school's
// inflow at PV4, an uphill segment and the outfall PV7, from the file to the
// result table.
#include <gtest/gtest.h>

#include "network/csv.h"
#include "network/network.h"
#include "worked_example.h"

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
// = 0,0055 · 0,82649 = 0,00455; I = It. 150 mm at 0,0015 m³/s: θ = 1,83415,
// A = 0,15²(θ − sen θ)/8 = 0,0024430 m², Rh = A/(θ·0,15/2) = 0,017760 m,
// y/D = (1 − cos(θ/2))/2 = 0,196 (≤ 0,75: 150 mm passes);
// V = 0,0015/0,0024430 = 0,61 m/s; Vc = 6·√(9,81 · 0,017760) = 2,50 m/s;
// σ = 10000 · 0,017760 · 0,01375 = 2,44 Pa. CFm = 104,2 − 0,90 − 0,15 =
// 103,150; CFj = 103,15 − 0,01375 · 80 = 102,050; depths 1,05 and 1,05.
//
// T4, where T2 and T3 meet at PV3: Qi_m = 1,360 + 2,026 = 3,386;
// Qi_j = 3,386 + 90 · 0,0087719 = 4,175; Qf_m = 2,447 + 2,947 = 5,395;
// Qf_j = 5,395 + 90 · 0,0157895 = 6,816 L/s. It = 0,4/90 = 0,00444;
// Imin = 0,0055 · 4,175^−0,47 = 0,00281; I = It. 150 mm at 6,816 L/s:
// θ = 3,54305, y/D = 0,600, y = 0,08995 m, V = 0,00682/0,011064 = 0,62,
// Vc = 6·√(9,81 · 0,041636) = 3,83 m/s. At 4,175 L/s: y/D = 0,447, V = 0,55,
// σ = 10000 · 0,034789 · 0,00444 = 1,55 Pa. CFm = the lowest of
// 102,2 − 0,9 − 0,15 = 101,150 (cover), T2's CFj 101,1406, T3's CFj 101,150,
// T2's water 101,1406 + 0,0388 − 0,0900 = 101,0894, T3's water
// 101,15 + 0,0430 − 0,0900 = 101,1030: 101,089. CFj = 101,0894 − 0,4 =
// 100,689; depths 102,2 − 101,089 = 1,11 and 101,8 − 100,689 = 1,11;
// drop = 101,1406 − 101,0894 = 0,05.
TEST(WorkedExample, RowsCheckedByHand) {
    const Designed d = DesignExample();
    ASSERT_EQ(d.design.results.size(), 6u);
    const auto cells = [&](std::size_t i) { return ResultCells(d.segments[i], d.design.results[i], ','); };
    const std::vector<std::string> t1{"T1", "PV1", "PV2", "80,00", "0,000", "0,702", "0,000", "1,263", "150",
                                      "0,01375", "0,00455", "0,01375", "104,200", "103,100", "103,150", "102,050",
                                      "1,05", "1,05", "0,00", "0,196", "0,196", "0,61", "0,61", "2,50", "2,44", "OK"};
    const std::vector<std::string> t4{"T4", "PV3", "PV5", "90,00", "3,386", "4,175", "5,395", "6,816", "150",
                                      "0,00444", "0,00281", "0,00444", "102,200", "101,800", "101,089", "100,689",
                                      "1,11", "1,11", "0,05", "0,447", "0,600", "0,55", "0,62", "3,83", "1,55", "OK"};
    EXPECT_EQ(cells(0), t1);
    EXPECT_EQ(cells(3), t4);
    // The junction's invert comes from T2's water level, not from the cover.
    const SegmentResult& t2 = d.design.results[1];
    const SegmentResult& t4r = d.design.results[3];
    EXPECT_DOUBLE_EQ(t4r.cotaFundoMontante, t2.cotaFundoJusante + *t2.alturaFinal - *t4r.alturaFinal);
    EXPECT_EQ(t4r.arriving, (std::vector<std::size_t>{1, 2}));
    EXPECT_EQ(t4r.next, std::optional<std::size_t>(4));
    EXPECT_EQ(d.design.results[5].next, std::nullopt);
}

}  // namespace
}  // namespace esgotos::network
