// The profile's grid: every line where it belongs, and an end whatever the
// numbers of the path (the window hung painting a path 1e-20 m long).
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <limits>

#include "network_window/profile_drawing.h"

namespace esgotos::network_window {
namespace {

TEST(ProfileGrid, LinesAtTheMultiplesOfTheStepWithinTheRange) {
    EXPECT_EQ(GridLines(-0.5, 3.2, 1), (std::vector<double>{0, 1, 2, 3}));
    EXPECT_EQ(GridLines(98.7, 99.6, 0.25), (std::vector<double>{98.75, 99.0, 99.25, 99.5}));
    EXPECT_EQ(GridLines(0, 555, 100), (std::vector<double>{0, 100, 200, 300, 400, 500}));
}

TEST(ProfileGrid, EndsWhateverTheNumbers) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        double from, to, step;
    };
    const Case cases[] = {
        {"a step lost against the values", 1e17, 1e17 + 50, 0.1},
        {"a step far below the range", 0, 1e-9, 1e-21},
        {"a huge range", -1e300, 1e300, 1e-300},
        {"not a number", nan, 1, 0.1},
        {"infinite", 0, inf, 1},
        {"no step", 0, 1, 0},
    };
    for (const Case& c : cases) {
        const std::vector<double> lines = GridLines(c.from, c.to, c.step);
        EXPECT_LE(lines.size(), 200u) << c.what;
        for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_LT(lines[i - 1], lines[i]) << c.what;
    }
}

// One segment of the given length and elevations, drawn on a picture.
bool Draws(double length, double ground) {
    Profile profile;
    ProfileSegment segment;
    segment.name = "T1";
    segment.end = segment.length = length;
    segment.groundStart = segment.groundEnd = ground;
    segment.invertStart = ground - 1;
    segment.invertEnd = ground - 1.01;
    segment.diameter = 0.15;
    profile.segments = {segment};
    profile.manholes = {{"PV1", 0, ground, ground - 1}, {"PV2", length, ground, ground - 1.01}};
    QImage picture(640, 360, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    DrawProfile(painter, QRectF(0, 0, 640, 360), profile, QStringLiteral("Perfil"), ',');
    painter.end();
    // Something beside the title: the pipe's grey somewhere in the plot.
    for (int y = 60; y < 300; ++y) {
        for (int x = 100; x < 600; ++x) {
            if (picture.pixel(x, y) != qRgb(255, 255, 255)) return true;
        }
    }
    return false;
}

TEST(ProfileGrid, AProfileOfExtremeNumbersIsDrawn) {
    EXPECT_TRUE(Draws(1e-20, 100));
    EXPECT_TRUE(Draws(80, 1e17));
    EXPECT_TRUE(Draws(1e300, 100));
}

}  // namespace
}  // namespace esgotos::network_window
