#pragma once
// Where a profile's distances and elevations fall on the device: the plot
// rectangle, the metres it shows and the device units a metre takes.
#include <QRectF>

namespace esgotos::network_window {

struct ProfileScale {
    QRectF plot;
    double offset = 0;  // distance (m) at the plot's left edge, before the margin
    double margin = 0;  // distance (m) left free at both ends
    double shown = 0;   // distance (m) across the plot, margins apart
    double low = 0;     // elevation (m) at the plot's bottom
    double sx = 1;      // device units per metre of distance
    double sy = 1;      // device units per metre of elevation
    double unit = 1;    // a 96 dpi pixel on the device
    double manholeWidth = 5;

    double X(double distance) const { return plot.left() + (distance - offset + margin) * sx; }
    double Y(double elevation) const { return plot.bottom() - (elevation - low) * sy; }
};

}  // namespace esgotos::network_window
