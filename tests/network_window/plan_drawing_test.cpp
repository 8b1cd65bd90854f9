// The plan's drawing: labels that read left to right, manholes sized to the
// scale, the diameters' colours, and the report's sheets that cover the
// network at a standard scale.
#include <gtest/gtest.h>

#include <QLineF>
#include <QTransform>

#include <cmath>
#include <set>

#include "network_gis/diameter_palette.h"
#include "network_window/drawing/plan_drawing.h"
#include "network_window/exports/report_plan.h"

namespace esgotos::network_window {
namespace {

TEST(PlanLabels, EveryLabelReadsLeftToRightAlongItsPipe) {
    // Device coordinates: y grows downwards.
    const struct {
        const char* pipe;
        QPointF to;
    } cases[] = {
        {"east", {100, 0}},          {"east, a little south", {100, 8}}, {"east, a little north", {100, -8}},
        {"south-east", {70, 70}},    {"south", {0, 100}},                {"south-west", {-70, 70}},
        {"west, a little south", {-100, 8}}, {"west", {-100, 0}},        {"west, a little north", {-100, -8}},
        {"north-west", {-70, -70}},  {"north", {0, -100}},               {"north-east", {70, -70}},
    };
    for (const auto& c : cases) {
        const double angle = ReadingAngle(QPointF(0, 0), c.to);
        EXPECT_GE(angle, -90) << c.pipe;
        EXPECT_LE(angle, 90) << c.pipe;
        // The text's baseline, turned as the painter turns it, lies along the pipe.
        const QPointF along = QTransform().rotate(angle).map(QPointF(1, 0));
        const QLineF pipe(QPointF(0, 0), c.to);
        const double cross = along.x() * pipe.dy() - along.y() * pipe.dx();
        EXPECT_NEAR(cross / pipe.length(), 0, 1e-9) << c.pipe;
        EXPECT_GE(along.x(), -1e-9) << c.pipe << ": upside down";
    }
    // Vertical pipes, either way, read upwards.
    EXPECT_NEAR(ReadingAngle(QPointF(0, 0), QPointF(0, 100)), -90, 1e-9);
    EXPECT_NEAR(ReadingAngle(QPointF(0, 0), QPointF(0, -100)), -90, 1e-9);
}

TEST(PlanManholes, SmallerAsThePipesGetShorterOnScreen) {
    EXPECT_DOUBLE_EQ(ManholeRadius(200), 3.5);
    EXPECT_DOUBLE_EQ(ManholeRadius(0), 1.2);
    double last = 0;
    for (const double pipe : {5.0, 15.0, 25.0, 35.0, 60.0}) {
        const double radius = ManholeRadius(pipe);
        EXPECT_GE(radius, last) << pipe;
        // Two manholes of a pipe this short still leave some of it to see.
        if (pipe >= 15) {
            EXPECT_LE(2 * radius, pipe / 3) << pipe;
        }
        last = radius;
    }
}

TEST(PlanColours, TheWindowTakesThePalettesColourForEachDiameter) {
    PlanPicture picture;
    picture.diameters = {100, 150, 200, 225, 250, 300, 350, 400, 450, 500, 600, 1000};
    std::set<QRgb> colours;
    for (const double diameter : picture.diameters) {
        const network_gis::Rgb expected = network_gis::DiameterColour(picture.diameters, diameter);
        EXPECT_EQ(DiameterColor(picture, diameter), QColor(expected.red, expected.green, expected.blue)) << diameter;
        colours.insert(DiameterColor(picture, diameter).rgb());
    }
    EXPECT_EQ(colours.size(), picture.diameters.size());
    EXPECT_NE(DiameterColor(picture, 150), DiameterColor(picture, 600));
}

// A street grid: rows of pipes `spacing` metres long flowing east, joined by
// a trunk down the east side.
PlanPicture Grid(int columns, int rows, double spacing, QPointF origin = {330000, 7390000}) {
    PlanPicture picture;
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < rows; ++j) {
            picture.manholes.push_back({QStringLiteral("PV%1-%2").arg(i).arg(j), origin + QPointF(i, j) * spacing});
        }
    }
    const auto index = [&](int i, int j) { return i * rows + j; };
    int row = 0;
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i + 1 < columns; ++i) {
            picture.pipes.push_back({index(i, j), index(i + 1, j), QStringLiteral("T%1").arg(row + 1), row, 150, false});
            ++row;
        }
    }
    for (int j = rows - 1; j > 0; --j) {
        picture.pipes.push_back({index(columns - 1, j), index(columns - 1, j - 1), QStringLiteral("T%1").arg(row + 1), row,
                                 200, false});
        ++row;
    }
    picture.diameters = {150, 200};
    return picture;
}

// Every point of every pipe lies on some sheet.
void ExpectCovered(const PlanPicture& picture, const PlanSheets& layout) {
    for (const auto& pipe : picture.pipes) {
        const QPointF a = picture.manholes[static_cast<std::size_t>(pipe.from)].at;
        const QPointF b = picture.manholes[static_cast<std::size_t>(pipe.to)].at;
        for (int k = 0; k <= 10; ++k) {
            const QPointF point = a + (b - a) * (k / 10.0);
            const bool onASheet = std::any_of(layout.sheets.begin(), layout.sheets.end(),
                                              [&](const PlanSheet& sheet) { return sheet.map.contains(point); });
            EXPECT_TRUE(onASheet) << pipe.name.toStdString() << " at " << k;
        }
    }
}

TEST(PlanSheets, CoverTheNetworkAtAScaleItsNamesReadAt) {
    const QSizeF frame(211, 165);  // an A4 landscape page's map, in mm
    struct Case {
        const char* what;
        double spacing;
        int scale;
    };
    for (const Case c : {Case{"blocks of 90 m", 90, 2000}, Case{"blocks of 30 m", 30, 1000}}) {
        const PlanPicture picture = Grid(25, 14, c.spacing);
        const PlanSheets layout = LayoutPlanSheets(picture, frame);
        EXPECT_EQ(layout.scale, c.scale) << c.what;
        ASSERT_GT(layout.sheets.size(), 1u) << c.what;
        ExpectCovered(picture, layout);
        // A sheet holds what its frame holds at its scale.
        for (const PlanSheet& sheet : layout.sheets) {
            EXPECT_NEAR(sheet.map.width(), frame.width() * c.scale / 1000, 1e-6) << c.what;
            EXPECT_NEAR(sheet.map.height(), frame.height() * c.scale / 1000, 1e-6) << c.what;
        }
        // Numbered in reading order, from the north-west.
        for (std::size_t s = 0; s < layout.sheets.size(); ++s) {
            EXPECT_EQ(layout.sheets[s].number, static_cast<int>(s) + 1);
            if (s == 0) continue;
            const PlanSheet& before = layout.sheets[s - 1];
            const PlanSheet& sheet = layout.sheets[s];
            EXPECT_TRUE(sheet.row > before.row || (sheet.row == before.row && sheet.column > before.column));
            EXPECT_LE(sheet.map.y(), before.map.y() + 1e-6);
        }
    }
}

// A network that fits one sheet makes one; a stray manhole far away makes
// a few sheets at a larger scale, not millions, and no sheet on the empty
// land between.
TEST(PlanSheets, FewSheetsWhateverTheExtent) {
    const QSizeF frame(211, 165);
    const PlanPicture small = Grid(3, 2, 90);
    const PlanSheets one = LayoutPlanSheets(small, frame);
    EXPECT_EQ(one.sheets.size(), 1u);
    ExpectCovered(small, one);

    PlanPicture stray = Grid(3, 2, 90);
    stray.manholes.push_back({QStringLiteral("LONGE"), QPointF(330000 + 4e6, 7390000 + 4e6)});
    const PlanSheets far = LayoutPlanSheets(stray, frame);
    EXPECT_GT(far.scale, 2000);
    EXPECT_LE(far.sheets.size(), 3u);
    ExpectCovered(stray, far);

    EXPECT_TRUE(LayoutPlanSheets(PlanPicture{}, frame).sheets.empty());
}

}  // namespace
}  // namespace esgotos::network_window
