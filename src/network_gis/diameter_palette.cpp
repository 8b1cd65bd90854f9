#include "network_gis/diameter_palette.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace esgotos::network_gis {
namespace {

// Told apart at a glance on screen and on paper, dark and light alternating
// so that neighbouring diameters differ most.
constexpr Rgb kFirst[] = {
    {31, 119, 180}, {44, 160, 44},   {106, 61, 154}, {23, 190, 207},  {140, 86, 75},   {227, 119, 194},
    {0, 0, 128},    {150, 150, 0},  {0, 128, 128},  {166, 206, 227}, {85, 107, 47},   {240, 160, 240},
    {128, 0, 128},  {178, 223, 138}, {0, 191, 120},  {90, 90, 255},
};

// Beyond the first ones (a network rarely has more diameters): hues a
// golden angle apart, skipping the reds and oranges, at three lightnesses.
Rgb Generated(std::size_t n) {
    constexpr double kGolden = 137.50776405;
    constexpr double kFrom = 60, kSpan = 290;  // hues 60° (yellow) to 350°, through green and blue
    const double hue = kFrom + std::fmod(static_cast<double>(n) * kGolden, kSpan);
    const double value = (n % 3 == 0) ? 0.55 : (n % 3 == 1) ? 0.8 : 0.95;
    const double saturation = (n % 3 == 2) ? 0.45 : 0.85;
    // HSV to RGB.
    const double c = value * saturation;
    const double h = hue / 60;
    const double x = c * (1 - std::abs(std::fmod(h, 2) - 1));
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(h) % 6) {
        case 0: r = c, g = x; break;
        case 1: r = x, g = c; break;
        case 2: g = c, b = x; break;
        case 3: g = x, b = c; break;
        case 4: r = x, b = c; break;
        default: r = c, b = x; break;
    }
    const double m = value - c;
    const auto channel = [&](double v) { return static_cast<int>(std::lround((v + m) * 255)); };
    return {channel(r), channel(g), channel(b)};
}

}  // namespace

Rgb DiameterColourAt(std::size_t rank) {
    if (rank < std::size(kFirst)) return kFirst[rank];
    return Generated(rank - std::size(kFirst));
}

std::vector<double> DiametersInUse(const std::vector<network::SegmentResult>& results) {
    std::vector<double> diameters;
    diameters.reserve(results.size());
    for (const network::SegmentResult& result : results) {
        if (result.diametro > 0) diameters.push_back(std::round(result.diametro));
    }
    std::sort(diameters.begin(), diameters.end());
    diameters.erase(std::unique(diameters.begin(), diameters.end()), diameters.end());
    return diameters;
}

Rgb DiameterColour(const std::vector<double>& inUse, double diameterMm) {
    const auto found = std::lower_bound(inUse.begin(), inUse.end(), std::round(diameterMm));
    if (found == inUse.end() || *found != std::round(diameterMm)) return {110, 110, 110};
    return DiameterColourAt(static_cast<std::size_t>(found - inUse.begin()));
}

std::string RgbText(const Rgb& colour) {
    return std::to_string(colour.red) + "," + std::to_string(colour.green) + "," + std::to_string(colour.blue);
}

}  // namespace esgotos::network_gis
