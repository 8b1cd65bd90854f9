/*
 * Paints the drop pipes at a profile's manholes, in the device units of a ProfileScale the caller
 * has filled. For each drop, DrawDropPipes turns the top and bottom elevations into positions,
 * draws the shaft, then a bend or a pipe seen end on, and last the label beside it. HasDropPipes
 * tells whether a profile has any to draw.
 */
#include "network_window/drawing/profile_drops.h"

#include <QFontMetricsF>

#include <algorithm>

#include "network/network.h"
#include "network_table/result_table.h"
#include "network_window/drawing/profile_drawing.h"

namespace esgotos::network_window {

bool HasDropPipes(const network::Profile& profile) {
    return std::any_of(profile.manholes.begin(), profile.manholes.end(),
                       [](const network::ProfileManhole& m) { return !m.drops.empty(); });
}

void DrawDropPipes(QPainter& painter, const network::Profile& profile, const ProfileScale& scale, const QPen& edge,
                   const QColor& fill, char decimalSeparator) {
    const double u = scale.unit;
    const double width = 4 * u;
    // Pairs with the restore at the end: the pen, brush and font set in the loop do not leak into
    // the caller's drawing.
    painter.save();
    painter.setFont(DrawingFont(7));
    const QFontMetricsF metrics(painter.font(), painter.device());
    for (const network::ProfileManhole& manhole : profile.manholes) {
        const double centre = scale.X(manhole.distance);
        // Starts again at each manhole. With a unit of 1 the width is 4 and the step 6, so pipes
        // from the side begin at centre - 2, centre + 4, centre + 10.
        int aside = 0;
        for (const network::ProfileDrop& drop : manhole.drops) {
            const double top = scale.Y(drop.top), bottom = scale.Y(drop.bottom);
            // Left of the upstream wall for the path's own pipe; for a pipe
            // from the side, in front of the manhole, each a little further right.
            const double left = drop.alongPath ? centre - scale.manholeWidth / 2 - width
                                               : centre - width / 2 + (aside++) * (width + 2 * u);
            painter.setPen(edge);
            painter.setBrush(fill);
            painter.drawRect(QRectF(left, top, width, bottom - top));
            if (drop.alongPath) {
                // The bend at the foot, into the manhole.
                painter.drawRect(QRectF(left, bottom - width, centre - left, width));
            } else {
                // Y grows downwards, so the difference is the diameter in device units: with a
                // unit of 1, 0.15 m at sy = 40 gives 6 and a radius of 3; at sy = 20 the radius of
                // 1.5 is raised to 2.5.
                const double radius = std::max(2.5 * u, (scale.Y(drop.top) - scale.Y(drop.top + drop.diameter)) / 2);
                // Centred one radius above the invert, so that the circle rests on it.
                painter.drawEllipse(QPointF(left + width / 2, top - radius), radius, radius);
            }
            // A pipe from the side is named: it is not on the profile.
            const QString height = QString::fromStdString(network_table::FormatFixed(drop.top - drop.bottom, 2, decimalSeparator));
            const QString label = drop.alongPath ? QStringLiteral("TQ %1 m").arg(height)
                                                 : QStringLiteral("TQ %1: %2 m").arg(QString::fromStdString(drop.segment), height);
            const double w = metrics.horizontalAdvance(label);
            const double x = drop.alongPath ? left - w - 2 * u : left + width + 2 * u;
            painter.setPen(Qt::black);
            painter.drawText(QRectF(x, (top + bottom) / 2 - metrics.height() / 2, w, metrics.height()),
                             Qt::AlignCenter, label);
        }
    }
    painter.restore();
}

}  // namespace esgotos::network_window
