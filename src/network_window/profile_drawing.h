#pragma once
// Draws a longitudinal profile with a QPainter: the one routine behind the
// window, the SVG and PNG exports, the report and the printer.
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>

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

// The sans-serif face of the profile and the report, in points.
QFont DrawingFont(double points, bool bold = false);

// The plot rectangle DrawProfile uses inside `area` (for zooming around the
// mouse position).
QRectF ProfilePlotArea(QPaintDevice* device, const QRectF& area);

}  // namespace esgotos::network_window
