#pragma once
// Draws a longitudinal profile with a QPainter: the one routine behind the
// window, the SVG and PNG exports, the report and the printer.
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <vector>

#include "network/profile_path.h"

namespace esgotos::network_window {

using network::BuildProfile;
using network::HeadPaths;
using network::PathThrough;
using network::Profile;
using network::ProfileManhole;
using network::ProfileSegment;

struct ProfileZoom {
    double zoom = 1;    // horizontal, 1 = the whole path fits
    double offset = 0;  // distance (m) at the left edge of the plot
};

// Lengths scale with the device resolution (1 = a 96 dpi pixel), so that
// the same drawing reads alike on a screen and on A4 paper.
void DrawProfile(QPainter& painter, const QRectF& area, const Profile& profile, const QString& title,
                 char decimalSeparator, const ProfileZoom& view = {});

// What stands above the plot: the title's text, the vertical exaggeration
// and each entry of the legend, in that order.
std::vector<QRectF> ProfileHeaderBoxes(QPaintDevice* device, const QRectF& area, const Profile& profile,
                                       const QString& title, char decimalSeparator);

// The elevations at the bottom and the top of a plot `plotHeight` high
// (device units, as `lineHeight`, the labels' line, and `unit`, a 96 dpi
// pixel): room below the lowest invert for a pipe's three lines of details
// (DN, I, L) and above the highest ground for the names; in a plot too low
// for that, `details` is false and they are left out.
struct ProfileElevations {
    double low = 0, high = 0;
    bool details = false;
};
ProfileElevations ElevationsShown(const Profile& profile, double plotHeight, double lineHeight, double unit);

// The sans-serif face of the profile and the report, in points.
QFont DrawingFont(double points, bool bold = false);

// The multiples of `step` from `from` to `to` where the grid has a line,
// at most `most` of them. It ends whatever the numbers: a step lost against
// the size of the values (an elevation of 1e17 with lines 0.1 apart), a
// step far below the tolerance of the last line (a path 1e-20 m long), or
// values that are not finite.
std::vector<double> GridLines(double from, double to, double step, int most = 200);

// The plot rectangle DrawProfile uses inside `area` (for zooming around the
// mouse position): below the title and the legend, which never cover it.
QRectF ProfilePlotArea(QPaintDevice* device, const QRectF& area, const Profile& profile, const QString& title,
                       char decimalSeparator);

}  // namespace esgotos::network_window
