// The profile's grid: every line where it belongs, and an end whatever the
// numbers of the path (the window hung painting a path 1e-20 m long).
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <limits>

#include "network_window/drawing/profile_drawing.h"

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
    profile.manholes = {{"PV1", 0, ground, ground - 1, {}}, {"PV2", length, ground, ground - 1.01, {}}};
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


// Three segments, the middle one existing and deepest, PV3 deeper than the
// limit: the legend has all three entries.
Profile ThreeSegments() {
    Profile profile;
    const double grounds[] = {104.2, 103.1, 102.2, 101.8};
    const double inverts[] = {103.1, 101.98, 99.2, 100.7};
    for (int i = 0; i < 3; ++i) {
        ProfileSegment segment;
        segment.name = "T" + std::to_string(i + 1);
        segment.start = 80.0 * i;
        segment.end = segment.start + 80;
        segment.length = 80;
        segment.groundStart = grounds[i];
        segment.groundEnd = grounds[i + 1];
        segment.invertStart = inverts[i];
        segment.invertEnd = inverts[i + 1];
        segment.diameter = 0.15;
        segment.diameterMm = 150;
        segment.slope = (inverts[i] - inverts[i + 1]) / 80;
        segment.existing = i == 1;
        profile.segments.push_back(segment);
    }
    for (int i = 0; i < 4; ++i) {
        profile.manholes.push_back({"PV" + std::to_string(i + 1), 80.0 * i, grounds[i], inverts[i], {}});
    }
    profile.maximumDepth = 2.5;
    return profile;
}

// The title, the exaggeration and the legend side by side in a wide pane,
// on further lines in a narrow one; never on each other nor on the plot.
TEST(ProfileHeader, TitleExaggerationAndLegendStandApartAboveThePlot) {
    QImage device(10, 10, QImage::Format_RGB32);
    const Profile profile = ThreeSegments();
    const QString title = QStringLiteral("Perfil pelo trecho T2: PV1 → PV7 (trechos T1 a T6)");
    for (const double width : {300.0, 420.0, 560.0, 1400.0}) {
        const QRectF area(0, 0, width, 300);
        const std::vector<QRectF> boxes = ProfileHeaderBoxes(&device, area, profile, title, ',');
        ASSERT_EQ(boxes.size(), 5u) << "title, exaggeration, three entries";
        const QRectF plot = ProfilePlotArea(&device, area, profile, title, ',');
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_TRUE(area.contains(boxes[i])) << "width " << width << ", box " << i;
            EXPECT_LE(boxes[i].bottom(), plot.top()) << "width " << width << ", box " << i;
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                EXPECT_FALSE(boxes[i].intersects(boxes[j])) << "width " << width << ", boxes " << i << " and " << j;
            }
        }
    }
    // Wide: the exaggeration on the title's line.
    const auto wide = ProfileHeaderBoxes(&device, QRectF(0, 0, 1400, 300), profile, title, ',');
    EXPECT_EQ(wide[0].top(), wide[1].top());
}

// Room below the lowest invert for DN, I and L, and above the ground for
// the names; a plot too low for them leaves the details out.
TEST(ProfileHeader, TheDetailsBelowTheDeepestPipeFitInThePlot) {
    const Profile profile = ThreeSegments();
    const double line = 12, unit = 1;
    struct Case {
        double height;
        bool details;
    };
    for (const Case c : {Case{400, true}, Case{180, true}, Case{90, false}}) {
        const ProfileElevations range = ElevationsShown(profile, c.height, line, unit);
        EXPECT_EQ(range.details, c.details) << c.height;
        const double perMetre = c.height / (range.high - range.low);
        // T3 (99,20 to 100,70) has the lowest middle, where its labels hang from.
        const double lowestMiddle = (99.2 + 100.7) / 2;
        if (c.details) {
            EXPECT_GE((lowestMiddle - range.low) * perMetre, 3 * line + 3 * unit) << c.height;
            EXPECT_GE((range.high - 104.2) * perMetre, 2.2 * line) << c.height;
        }
        EXPECT_LT(range.low, 99.2);
        EXPECT_GT(range.high, 104.2);
    }
}

}  // namespace
}  // namespace esgotos::network_window
