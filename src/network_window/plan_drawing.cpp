/*
 * Turns a network plan into a picture of manholes and pipes, paints it, and finds the pipe under a
 * point. PlanOfResults or PlanOfRows fills a PlanPicture in map coordinates, with pipes that refer
 * to manholes by index. FitPlan then gives the transform that PaintPlan, PaintScaleAndNorth and
 * PipeAt take; a hit matches the drawing only if both use the same one. The sorted list from
 * Diameters() decides the pipe colours as well as the legend, which keeps the two in agreement.
 */
#include "network_window/plan_drawing.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <unordered_map>

#include "network/network.h"

namespace esgotos::network_window {
namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

// Also the colour of pipes with diameter 0, which get no line in the legend.
const QColor kUndesigned(110, 110, 110);
const QColor kFlagHalo(255, 150, 40, 170);
const QColor kHighlight(255, 200, 0, 220);

// Copies the manholes in plan order and returns the position of each name. emplace() keeps the
// first entry of a repeated name: with two manholes of one name at 0 and 1 both are drawn, but
// pipes join the one at 0.
std::unordered_map<std::string, int> IndexOfManholes(const network_gis::NetworkPlan& plan, PlanPicture& picture) {
    std::unordered_map<std::string, int> index;
    for (const auto& manhole : plan.manholes) {
        index.emplace(manhole.name, static_cast<int>(picture.manholes.size()));
        picture.manholes.push_back({Text(manhole.name), QPointF(manhole.at.x, manhole.at.y)});
    }
    return index;
}

// Fills in the ends of a pipe that arrives with both at -1. Since a pipe with an unknown end is
// dropped here, the painting and hit-testing code can index the manholes without a bounds check.
void AddPipe(PlanPicture& picture, const std::unordered_map<std::string, int>& index, PlanPicture::Pipe pipe,
             const std::string& from, const std::string& to) {
    const auto up = index.find(from);
    const auto down = index.find(to);
    if (up == index.end() || down == index.end()) return;
    pipe.from = up->second;
    pipe.to = down->second;
    picture.pipes.push_back(std::move(pipe));
}

// The distinct diameters in ascending order: 200, 150, 0, 200 gives 150, 200. The sort has to come
// first, because std::unique only removes equal neighbours.
std::vector<double> Diameters(const PlanPicture& picture) {
    std::vector<double> diameters;
    for (const auto& pipe : picture.pipes) {
        if (pipe.diameter > 0) diameters.push_back(pipe.diameter);
    }
    std::sort(diameters.begin(), diameters.end());
    diameters.erase(std::unique(diameters.begin(), diameters.end()), diameters.end());
    return diameters;
}

}  // namespace

// Map y grows northwards, so bottom is the smallest y and goes into the rectangle's first corner,
// which keeps its height from being negative. No manholes give a null rectangle, a single one a
// rectangle of zero size.
QRectF PlanPicture::Bounds() const {
    if (manholes.empty()) return {};
    double left = manholes.front().at.x(), right = left, bottom = manholes.front().at.y(), top = bottom;
    for (const auto& manhole : manholes) {
        left = std::min(left, manhole.at.x());
        right = std::max(right, manhole.at.x());
        bottom = std::min(bottom, manhole.at.y());
        top = std::max(top, manhole.at.y());
    }
    return QRectF(QPointF(left, bottom), QPointF(right, top));
}

PlanPicture PlanOfResults(const network_gis::NetworkPlan& plan, const DesignResults& results) {
    PlanPicture picture;
    const auto index = IndexOfManholes(plan, picture);
    // Inputs and design results run in parallel by segment. A segment beyond the end of projectRow
    // gets row -1, which PaintPlan does not highlight.
    for (std::size_t s = 0; s < results.inputs.size(); ++s) {
        const auto& input = results.inputs[s];
        const auto& result = results.design.results[s];
        AddPipe(picture, index,
                {-1, -1, Text(input.trecho), s < results.projectRow.size() ? results.projectRow[s] : -1,
                 result.diametro, !result.flags.empty()},
                input.pvMontante, input.pvJusante);
    }
    return picture;
}

PlanPicture PlanOfRows(const network_gis::NetworkPlan& plan, const network_project::Project& project) {
    PlanPicture picture;
    const auto index = IndexOfManholes(plan, picture);
    const auto& columns = network::SegmentColumns();
    const auto column = [&](const char* name) {
        // A name that is not found yields columns.size(), an index the length check in the loop
        // below turns away for rows no longer than the column list.
        return static_cast<std::size_t>(std::find(columns.begin(), columns.end(), name) - columns.begin());
    };
    const std::size_t name = column("trecho"), up = column("pv_montante"), down = column("pv_jusante");
    for (std::size_t r = 0; r < project.rows.size(); ++r) {
        const auto& row = project.rows[r];
        // One test covers the three cells read below: with the largest position at 2, a row of two
        // cells is skipped.
        if (std::max({name, up, down}) >= row.size()) continue;
        AddPipe(picture, index, {-1, -1, Text(row[name]), static_cast<int>(r), 0, false}, row[up], row[down]);
    }
    return picture;
}

// The steps apply to a point in reverse order: the centre of the bounds moves to the origin, the
// scale is applied with y flipped because device y grows downwards, and the result moves to the
// centre of the target. Bounds of 200 by 100 in a target of 800 by 600 take the smaller of 4 and
// 6, so they fill the width and 400 of the height. The minimum of 1 avoids a division by zero for
// a single manhole or a straight row of them.
QTransform FitPlan(const QRectF& bounds, const QRectF& target) {
    const double width = std::max(bounds.width(), 1.0);
    const double height = std::max(bounds.height(), 1.0);
    const double scale = std::min(target.width() / width, target.height() / height);
    QTransform transform;
    transform.translate(target.center().x(), target.center().y());
    transform.scale(scale, -scale);
    transform.translate(-bounds.center().x(), -bounds.center().y());
    return transform;
}

// The colour follows the rank of the diameter within the picture, not its value, so adding a pipe
// of a new size can shift the colours of the larger ones. Among 150, 200 and 300, the 200 has rank
// 1 and takes the second colour. There are nine colours, and a tenth diameter starts again at the
// first.
QColor DiameterColor(const PlanPicture& picture, double diameter) {
    static const QColor palette[] = {QColor(31, 119, 180), QColor(44, 160, 44),  QColor(148, 103, 189),
                                     QColor(214, 39, 40),  QColor(140, 86, 75),  QColor(227, 119, 194),
                                     QColor(23, 190, 207), QColor(188, 189, 34), QColor(127, 127, 127)};
    if (diameter <= 0) return kUndesigned;
    const auto diameters = Diameters(picture);
    const auto found = std::lower_bound(diameters.begin(), diameters.end(), diameter);
    return palette[static_cast<std::size_t>(found - diameters.begin()) % std::size(palette)];
}

void PaintPlan(QPainter& painter, const PlanPicture& picture, const QTransform& mapToDevice, const QRectF& area,
               int highlightedRow, double pixel) {
    painter.save();
    painter.setClipRect(area);
    painter.setRenderHint(QPainter::Antialiasing);
    // Manholes are mapped as points and sizes are set in device units, so circles and pens do not
    // grow with the map scale.
    const auto at = [&](int manhole) { return mapToDevice.map(picture.manholes[static_cast<std::size_t>(manhole)].at); };

    // Room for names: the typical pipe long enough on the device.
    std::vector<double> lengths;
    // The median is used, so one very long pipe cannot switch the names on. Lengths 20, 60, 80, 90
    // and 400 give 80, which passes the limit of 70 when pixel is 1.
    for (const auto& pipe : picture.pipes) lengths.push_back(QLineF(at(pipe.from), at(pipe.to)).length());
    std::sort(lengths.begin(), lengths.end());
    const bool names = !lengths.empty() && lengths[lengths.size() / 2] > 70 * pixel;

    // The halos get a pass of their own, before the pipes, so that the halo of one pipe does not
    // cover the line of a neighbour.
    for (const auto& pipe : picture.pipes) {
        if (!pipe.flagged) continue;
        painter.setPen(QPen(kFlagHalo, 9 * pixel, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(at(pipe.from), at(pipe.to));
    }
    for (const auto& pipe : picture.pipes) {
        // The second test matters when nothing is highlighted: pipes without a project row also
        // carry -1 and would otherwise match.
        const bool highlighted = pipe.row == highlightedRow && highlightedRow >= 0;
        if (highlighted) {
            // Drawn under the pipe's own line: 11 wide below 4 leaves a band of 3.5 on each side,
            // still visible over the halo of 9.
            painter.setPen(QPen(kHighlight, 11 * pixel, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(at(pipe.from), at(pipe.to));
        }
        painter.setPen(QPen(DiameterColor(picture, pipe.diameter), (highlighted ? 4 : 2.5) * pixel, Qt::SolidLine,
                            Qt::RoundCap));
        painter.drawLine(at(pipe.from), at(pipe.to));
    }
    painter.setPen(QPen(Qt::black, pixel));
    painter.setBrush(Qt::white);
    const double radius = 3.5 * pixel;
    // Drawn after the pipes, so that the white circles cover the line ends that meet there.
    for (std::size_t m = 0; m < picture.manholes.size(); ++m) painter.drawEllipse(at(static_cast<int>(m)), radius, radius);

    QFont font = painter.font();
    font.setPointSizeF(7.5);
    painter.setFont(font);
    // Measured for the painter's device, since a size in points gives different widths on a screen
    // and on a printed page.
    const QFontMetricsF metrics(font, painter.device());
    if (names) {
        painter.setPen(QColor(40, 40, 40));
        for (std::size_t m = 0; m < picture.manholes.size(); ++m) {
            painter.drawText(at(static_cast<int>(m)) + QPointF(radius + 2 * pixel, -radius - 2 * pixel),
                             picture.manholes[m].name);
        }
        for (const auto& pipe : picture.pipes) {
            QLineF line(at(pipe.from), at(pipe.to));
            // QLineF measures angles counter-clockwise, while QPainter::rotate() turns clockwise
            // for positive values, hence the sign.
            double angle = -line.angle();
            if (angle < -90 || angle > 90) angle += angle < 0 ? 180 : -180;
            if (angle < -90) angle += 360;
            painter.save();
            painter.translate(line.center());
            painter.rotate(angle);
            const QString label = pipe.diameter > 0 ? QStringLiteral("%1  DN %2").arg(pipe.name).arg(pipe.diameter)
                                                    : pipe.name;
            // With the origin at the middle of the pipe, starting half the text width to the left
            // centres the label, and the baseline sits 3 pixels off the line.
            painter.drawText(QPointF(-metrics.horizontalAdvance(label) / 2, -3 * pixel), label);
            painter.restore();
        }
    }

    // Legend: a swatch per diameter, and the flag's halo.
    const auto diameters = Diameters(picture);
    QStringList texts;
    std::vector<QColor> colours;
    // Texts and colours are filled in step and later read by the same index. The flag entry must
    // stay last, since the drawing loop recognises it by its position.
    for (double diameter : diameters) {
        texts << QStringLiteral("DN %1").arg(diameter);
        colours.push_back(DiameterColor(picture, diameter));
    }
    const bool anyFlag = std::any_of(picture.pipes.begin(), picture.pipes.end(), [](const auto& p) { return p.flagged; });
    if (anyFlag) {
        texts << QStringLiteral("Trecho com alerta");
        colours.push_back(kFlagHalo);
    }
    if (!texts.isEmpty()) {
        const double line = metrics.height() * 1.3;
        double textWidth = metrics.horizontalAdvance(QStringLiteral("Legenda"));
        for (const QString& text : texts) textWidth = std::max(textWidth, metrics.horizontalAdvance(text));
        const double swatch = 18 * pixel;
        // The offsets leave a margin of 4 pixels to the right edge of the area: 16 taken off the
        // left side against 12 added to the width. The extra line in the height is for the title,
        // so entry 0 has its baseline on the second line.
        const QRectF box(area.right() - textWidth - swatch - 16 * pixel, area.top() + 4 * pixel,
                         textWidth + swatch + 12 * pixel, line * (texts.size() + 1) + 6 * pixel);
        painter.setPen(QPen(QColor(120, 120, 120), pixel));
        painter.setBrush(QColor(255, 255, 255, 230));
        painter.drawRect(box);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(box.left() + 4 * pixel, box.top() + line), QStringLiteral("Legenda"));
        for (qsizetype i = 0; i < texts.size(); ++i) {
            const double y = box.top() + line * (i + 2);
            const bool halo = anyFlag && i + 1 == texts.size();
            painter.setPen(QPen(colours[static_cast<std::size_t>(i)], (halo ? 7 : 3) * pixel));
            painter.drawLine(QPointF(box.left() + 4 * pixel, y - metrics.ascent() / 3),
                             QPointF(box.left() + 4 * pixel + swatch - 4 * pixel, y - metrics.ascent() / 3));
            painter.setPen(Qt::black);
            painter.drawText(QPointF(box.left() + swatch + 6 * pixel, y), texts[i]);
        }
    }
    painter.restore();
}

void PaintScaleAndNorth(QPainter& painter, const QTransform& mapToDevice, const QRectF& area, double pixel) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The device length of one map unit along x. Taking both matrix terms keeps it right for a
    // rotated transform too; a zero must leave before the division and the logarithm below.
    const double unitsPerMetre = std::hypot(mapToDevice.m11(), mapToDevice.m12());
    if (unitsPerMetre <= 0) {
        painter.restore();
        return;
    }
    // A round length near a fifth of the area's width.
    const double wanted = area.width() / 5 / unitsPerMetre;
    const double power = std::pow(10.0, std::floor(std::log10(wanted)));
    double metres = power;
    // Picks the largest of 1, 2, 5 or 10 times the power of ten that does not exceed the wanted
    // length. An area 1000 wide at 0.8 units per metre wants 250 m: the power is 100, 200 fits and
    // 500 does not, so the bar stands for 200 m and is 160 units long.
    for (double step : {2.0, 5.0, 10.0}) {
        if (power * step <= wanted) metres = power * step;
    }
    const double length = metres * unitsPerMetre;
    const QPointF start(area.left() + 10 * pixel, area.bottom() - 14 * pixel);
    painter.setPen(QPen(Qt::black, pixel));
    painter.setBrush(Qt::black);
    // A black half and a white half, so the middle of the bar can be read as half the length.
    painter.drawRect(QRectF(start.x(), start.y() - 4 * pixel, length / 2, 4 * pixel));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(start.x() + length / 2, start.y() - 4 * pixel, length / 2, 4 * pixel));
    QFont font = painter.font();
    font.setPointSizeF(8);
    painter.setFont(font);
    painter.drawText(QPointF(start.x(), start.y() - 7 * pixel), QStringLiteral("0"));
    painter.drawText(QPointF(start.x() + length + 3 * pixel, start.y()), QStringLiteral("%1 m").arg(metres));

    // North arrow above the scale bar.
    const QPointF tip(start.x() + 12 * pixel, start.y() - 70 * pixel);
    QPainterPath arrow;
    arrow.moveTo(tip);
    arrow.lineTo(tip + QPointF(-8 * pixel, 30 * pixel));
    arrow.lineTo(tip + QPointF(0, 22 * pixel));
    arrow.lineTo(tip + QPointF(8 * pixel, 30 * pixel));
    arrow.closeSubpath();
    painter.setBrush(Qt::black);
    painter.drawPath(arrow);
    painter.drawText(QRectF(tip.x() - 20 * pixel, tip.y() - 22 * pixel, 40 * pixel, 20 * pixel), Qt::AlignCenter,
                     QStringLiteral("N"));
    painter.restore();
}

// Measures in device units, so the reach stays the same at any zoom. The result is an index into
// picture.pipes, not a project row.
int PipeAt(const PlanPicture& picture, const QTransform& mapToDevice, const QPointF& point, double reach) {
    int best = -1;
    double nearest = reach;
    for (std::size_t p = 0; p < picture.pipes.size(); ++p) {
        const auto& pipe = picture.pipes[p];
        const QPointF a = mapToDevice.map(picture.manholes[static_cast<std::size_t>(pipe.from)].at);
        const QPointF b = mapToDevice.map(picture.manholes[static_cast<std::size_t>(pipe.to)].at);
        const QPointF ab = b - a;
        const double squared = QPointF::dotProduct(ab, ab);
        // The position of the closest point along the pipe, clamped to its ends. For a pipe from
        // (0, 0) to (10, 0) and the point (4, 3), t is 40 / 100 = 0.4 and the distance 3. A pipe
        // of zero length is treated as its first end.
        const double t = squared > 0 ? std::clamp(QPointF::dotProduct(point - a, ab) / squared, 0.0, 1.0) : 0.0;
        const double distance = QLineF(point, a + t * ab).length();
        // Equality counts, so a pipe exactly at the reach is found, and of two equally near the
        // later one wins, which is the one painted on top.
        if (distance <= nearest) {
            nearest = distance;
            best = static_cast<int>(p);
        }
    }
    return best;
}

}  // namespace esgotos::network_window
