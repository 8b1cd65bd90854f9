// One colour per diameter in use, the same in the QGIS style as in the
// window and the report (which take theirs from the same function).
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "network_gis/diameter_palette.h"
#include "network_gis/qgis_style.h"

namespace esgotos::network_gis {
namespace {

double Distance(const Rgb& a, const Rgb& b) {
    return std::hypot(a.red - b.red, a.green - b.green, a.blue - b.blue);
}

TEST(DiameterPalette, EveryRankHasAColourOfItsOwn) {
    std::set<std::string> seen;
    for (std::size_t rank = 0; rank < 300; ++rank) {
        EXPECT_TRUE(seen.insert(RgbText(DiameterColourAt(rank))).second) << "rank " << rank;
    }
    // The colours of an ordinary network (up to 16 diameters) are told apart
    // at a glance, and none looks like the red or orange of a flag.
    const Rgb flags[] = {{227, 26, 28}, {255, 150, 40}};
    for (std::size_t a = 0; a < 16; ++a) {
        for (const Rgb& flag : flags) EXPECT_GT(Distance(DiameterColourAt(a), flag), 90) << a;
        for (std::size_t b = a + 1; b < 16; ++b) {
            EXPECT_GT(Distance(DiameterColourAt(a), DiameterColourAt(b)), 60) << a << " and " << b;
        }
    }
}

TEST(DiameterPalette, DiametersInUseRankTheColours) {
    std::vector<network::SegmentResult> results(5);
    const double diameters[] = {600, 150, 150.2, 1000, 100};
    for (std::size_t i = 0; i < results.size(); ++i) results[i].diametro = diameters[i];
    const std::vector<double> inUse = DiametersInUse(results);
    EXPECT_EQ(inUse, (std::vector<double>{100, 150, 600, 1000}));
    EXPECT_EQ(DiameterColour(inUse, 150.2), DiameterColourAt(1));
    EXPECT_EQ(DiameterColour(inUse, 600), DiameterColourAt(2));
    EXPECT_NE(DiameterColour(inUse, 150), DiameterColour(inUse, 600));
}

// Twelve diameters, as a network with existing pipes can have: the style's
// categories take the palette's colours in order, each its own.
TEST(DiameterPalette, TheGeoPackageStyleUsesThePalette) {
    const std::vector<double> diameters{100, 150, 200, 225, 250, 300, 350, 400, 450, 500, 600, 1000};
    const std::string qml = PipeStyleQml(diameters);
    // Each category's symbol: the flag's band first, then the pipe's colour.
    const std::regex colour(R"(<prop k="line_color" v="([0-9]+,[0-9]+,[0-9]+),255"/>)");
    std::vector<std::string> colours;
    for (auto it = std::sregex_iterator(qml.begin(), qml.end(), colour); it != std::sregex_iterator(); ++it) {
        colours.push_back((*it)[1]);
    }
    ASSERT_EQ(colours.size(), diameters.size());
    for (std::size_t i = 0; i < diameters.size(); ++i) {
        EXPECT_EQ(colours[i], RgbText(DiameterColour(diameters, diameters[i]))) << diameters[i];
    }
    EXPECT_EQ(std::set<std::string>(colours.begin(), colours.end()).size(), diameters.size());
}

}  // namespace
}  // namespace esgotos::network_gis
