/*
 * Builds a picture of the network in map coordinates and paints it, with its legend, through a
 * map-to-device transform. PlanOfResults or PlanOfRows makes the PlanPicture, whose pipes refer to
 * manholes by index; FitPlan gives a transform, and PaintPlan paints the network and then the
 * legend over it. PipeAt finds the pipe at a point and must be given the picture and transform
 * used for painting. Line widths, gaps and thresholds are mostly multiples of pixel, so the
 * drawing can be scaled to the device.
 */
#include "network_window/drawing/plan_drawing.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <unordered_map>

#include "network/network.h"
#include "network_gis/diameter_palette.h"
#include "network_table/segments_reading.h"
#include "network_window/drawing/palette_color.h"

namespace esgotos::network_window {
namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

// For a pipe without a diameter yet, which PlanOfRows stores as 0.
const QColor kUndesigned(110, 110, 110);
const QColor kFlagHalo = ToQColor(palette::kFlagHalo);
const QColor kHighlight = ToQColor(palette::kHighlight);

// Fills picture.manholes in the plan's order and returns each name's position there. emplace keeps
// the first entry of a repeated name, so pipes go to the first of such manholes while all of them
// are painted.
std::unordered_map<std::string, int> IndexOfManholes(const network_gis::NetworkPlan& plan, PlanPicture& picture) {
    std::unordered_map<std::string, int> index;
    for (const auto& manhole : plan.manholes) {
        index.emplace(manhole.name, static_cast<int>(picture.manholes.size()));
        picture.manholes.push_back({Text(manhole.name), QPointF(manhole.at.x, manhole.at.y)});
    }
    return index;
}

// Sets a pipe's ends from the manholes' names. A pipe with an end the plan lacks is left out, so
// the painting code can use the indices unchecked, but a pipe's index need not be its segment's.
void AddPipe(PlanPicture& picture, const std::unordered_map<std::string, int>& index, PlanPicture::Pipe pipe,
             const std::string& from, const std::string& to) {
    const auto up = index.find(from);
    const auto down = index.find(to);
    if (up == index.end() || down == index.end()) return;
    pipe.from = up->second;
    pipe.to = down->second;
    picture.pipes.push_back(std::move(pipe));
}

// The size is fixed whatever the base font, so applying it twice changes nothing; PaintPlanLegend
// relies on this when it passes its own font to PlanLegendSize.
QFont NameFont(const QFont& base) {
    QFont font = base;
    font.setPointSizeF(7.5);
    return font;
}

// The texts of the legend and their colours: a swatch per diameter, then
// the flag's halo.
struct LegendEntries {
    QStringList texts;
    std::vector<QColor> colours;
    bool halo = false;  // the last entry is the flag's halo
};

QString LegendTitle() { return QStringLiteral("Legenda"); }
// The height of a line of the legend.
double LegendLine(const QFontMetricsF& metrics) { return metrics.height() * 1.3; }

// texts and colours grow together, one colour per text. The halo comes last because
// PaintPlanLegend knows it by that position. A picture without diameters or flags, as PlanOfRows
// makes, gives no entries and so no legend.
LegendEntries Legend(const PlanPicture& picture) {
    LegendEntries legend;
    for (double diameter : picture.diameters) {
        legend.texts << QStringLiteral("DN %1").arg(diameter);
        legend.colours.push_back(DiameterColor(picture, diameter));
    }
    legend.halo = std::any_of(picture.pipes.begin(), picture.pipes.end(), [](const auto& p) { return p.flagged; });
    if (legend.halo) {
        legend.texts << QStringLiteral("Trecho com alerta");
        legend.colours.push_back(kFlagHalo);
    }
    return legend;
}

// The network on the device, and what of it lies near enough to the area
// to be painted: a sheet of a large network shows a small part of it.
struct PlanFrame {
    const PlanPicture& picture;
    const QTransform& mapToDevice;
    QRectF area;
    QRectF visible;
    double pixel;

    // Holds references to the picture and the transform, so both must outlive the frame. The 40
    // pixels on each side keep items just outside the area whose strokes reach into it.
    PlanFrame(const PlanPicture& picture, const QTransform& mapToDevice, const QRectF& area, double pixel)
        : picture(picture), mapToDevice(mapToDevice), area(area),
          visible(area.adjusted(-40 * pixel, -40 * pixel, 40 * pixel, 40 * pixel)), pixel(pixel) {}
    QPointF At(int manhole) const { return mapToDevice.map(picture.manholes[static_cast<std::size_t>(manhole)].at); }
    // A horizontal or vertical pipe has a rectangle of no height or width, which intersects()
    // would never count as a hit; the margin of 1 gives it an extent.
    bool Shown(const PlanPicture::Pipe& pipe) const {
        return QRectF(At(pipe.from), At(pipe.to)).normalized().adjusted(-1, -1, 1, 1).intersects(visible);
    }
};

// The flagged pipes' halo under all pipes, then the pipes in their
// diameters' colours, the highlighted one wider over a band of its own.
void PaintPipes(QPainter& painter, const PlanFrame& frame, int highlightedRow, double widthScale) {
    const double pixel = frame.pixel;
    for (const auto& pipe : frame.picture.pipes) {
        if (!pipe.flagged || !frame.Shown(pipe)) continue;
        painter.setPen(QPen(kFlagHalo, 9 * widthScale * pixel, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(frame.At(pipe.from), frame.At(pipe.to));
    }
    for (const auto& pipe : frame.picture.pipes) {
        if (!frame.Shown(pipe)) continue;
        // The second test keeps a highlightedRow of -1 from matching pipes without a project row,
        // which carry -1 too.
        const bool highlighted = pipe.row == highlightedRow && highlightedRow >= 0;
        if (highlighted) {
            painter.setPen(QPen(kHighlight, 11 * pixel, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(frame.At(pipe.from), frame.At(pipe.to));
        }
        painter.setPen(QPen(DiameterColor(frame.picture, pipe.diameter), (highlighted ? 4 : 2.5 * widthScale) * pixel,
                            Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(frame.At(pipe.from), frame.At(pipe.to));
    }
}

void PaintManholes(QPainter& painter, const PlanFrame& frame, double radius) {
    // Small manholes are dots: an outline would fill them.
    if (radius < 2.5 * frame.pixel) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(40, 40, 40));
    } else {
        painter.setPen(QPen(Qt::black, frame.pixel));
        painter.setBrush(Qt::white);
    }
    for (std::size_t m = 0; m < frame.picture.manholes.size(); ++m) {
        const QPointF point = frame.At(static_cast<int>(m));
        if (frame.visible.contains(point)) painter.drawEllipse(point, radius, radius);
    }
}

// Names wholly inside the area only: on paper a name cut at a sheet's
// edge is whole on the next sheet.
void PaintManholeNames(QPainter& painter, const PlanFrame& frame, double radius, const QFontMetricsF& metrics) {
    const double pixel = frame.pixel;
    for (std::size_t m = 0; m < frame.picture.manholes.size(); ++m) {
        const QPointF point = frame.At(static_cast<int>(m)) + QPointF(radius + 2 * pixel, -radius - 2 * pixel);
        const QString& name = frame.picture.manholes[m].name;
        const QRectF box(point.x(), point.y() - metrics.ascent(), metrics.horizontalAdvance(name), metrics.height());
        if (frame.area.contains(box)) painter.drawText(point, name);
    }
}

// A pipe's label where the pipe is longer than its text, wholly inside
// the area as the manholes' names.
void PaintPipeLabels(QPainter& painter, const PlanFrame& frame, double radius, const QFontMetricsF& metrics) {
    const double pixel = frame.pixel;
    for (const auto& pipe : frame.picture.pipes) {
        if (!frame.Shown(pipe)) continue;
        const QLineF line(frame.At(pipe.from), frame.At(pipe.to));
        const QString label = pipe.diameter > 0 ? QStringLiteral("%1  DN %2").arg(pipe.name).arg(pipe.diameter)
                                                : pipe.name;
        const double width = metrics.horizontalAdvance(label);
        // Leaves out a label that would crowd the manholes: with a text of 60, a radius of 3.5 and
        // pixel 1, the pipe must be at least 75 long.
        if (line.length() < width + 2 * radius + 8 * pixel) continue;
        // Moves the origin to the pipe's middle, then turns the x axis along it, so the text is
        // laid out flat around 0.
        QTransform along;
        along.translate(line.center().x(), line.center().y());
        along.rotate(ReadingAngle(line.p1(), line.p2()));
        // Below the line: the manholes' names stand above and to the right.
        const QPointF baseline(-width / 2, metrics.ascent() + 3 * pixel);
        const QRectF box(baseline.x(), baseline.y() - metrics.ascent(), width, metrics.height());
        if (!frame.area.contains(along.mapRect(box))) continue;
        painter.save();
        painter.setTransform(along, true);
        painter.drawText(baseline, label);
        painter.restore();
    }
}

}  // namespace

// In map coordinates y grows upwards, so the least y goes in as the rectangle's top; this keeps
// the height positive, as FitPlan needs. One manhole gives a rectangle of no size.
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

PlanPicture PlanOfResults(const network_gis::NetworkPlan& plan, const network_table::DesignResults& results) {
    PlanPicture picture;
    const auto index = IndexOfManholes(plan, picture);
    picture.diameters = network_gis::DiametersInUse(results.design.results);
    for (std::size_t s = 0; s < results.inputs.size(); ++s) {
        const auto& input = results.inputs[s];
        const auto& result = results.design.results[s];
        // The two -1 are filled in by AddPipe. A segment without a project row gets row -1 and is
        // never highlighted.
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
    const auto column = [](const char* name) {
        return static_cast<std::size_t>(network_table::SegmentColumnOfHeader(name));
    };
    const std::size_t name = column("trecho"), up = column("pv_montante"), down = column("pv_jusante");
    for (std::size_t r = 0; r < project.rows.size(); ++r) {
        const auto& row = project.rows[r];
        // A row too short to hold all three cells is skipped, not read past its end.
        if (std::max({name, up, down}) >= row.size()) continue;
        AddPipe(picture, index, {-1, -1, Text(row[name]), static_cast<int>(r), 0, false}, row[up], row[down]);
    }
    return picture;
}

// The last call acts first: a point is moved by the bounds' centre, scaled with y turned over,
// then moved to the target's centre. Bounds of 100 by 50 in a target of 200 by 200 give min(2, 4)
// = 2, used on both axes so that nothing is distorted.
QTransform FitPlan(const QRectF& bounds, const QRectF& target) {
    // A width or height under 1, as with one manhole or a straight row of them, counts as 1 and
    // avoids a division by zero.
    const double width = std::max(bounds.width(), 1.0);
    const double height = std::max(bounds.height(), 1.0);
    const double scale = std::min(target.width() / width, target.height() / height);
    QTransform transform;
    transform.translate(target.center().x(), target.center().y());
    transform.scale(scale, -scale);
    transform.translate(-bounds.center().x(), -bounds.center().y());
    return transform;
}

QColor DiameterColor(const PlanPicture& picture, double diameter) {
    if (diameter <= 0) return kUndesigned;
    const network_gis::Rgb colour = network_gis::DiameterColour(picture.diameters, diameter);
    return QColor(colour.red, colour.green, colour.blue);
}

// Keeps the angle between about -90 and 90 degrees, so no text stands upside down. A pipe running
// left has 180 and becomes 0; one running straight down the device has 90 and becomes -90. The
// 1e-9 keeps rounding from splitting the verticals between two readings.
double ReadingAngle(const QPointF& from, const QPointF& to) {
    // Device y grows downwards, so atan2 of the device vector is the
    // clockwise turn that QPainter::rotate takes.
    // A vertical pipe's text reads upwards, whichever way it flows.
    double angle = std::atan2(to.y() - from.y(), to.x() - from.x()) * 180 / std::numbers::pi;
    if (angle >= 90 - 1e-9) angle -= 180;
    if (angle < -90 - 1e-9) angle += 180;
    return angle;
}

// Takes and gives pixels: a median of 24 gives 2, while 12 is raised to 1.2 and 60 held at 3.5.
double ManholeRadius(double medianPipe) { return std::clamp(medianPipe / 12, 1.2, 3.5); }

// In device units; 0 without pipes. With an even count it takes the upper of the two middle
// lengths: 10, 20, 30 and 40 give 30.
double MedianPipe(const PlanPicture& picture, const QTransform& mapToDevice) {
    std::vector<double> lengths;
    lengths.reserve(picture.pipes.size());
    for (const auto& pipe : picture.pipes) {
        lengths.push_back(QLineF(mapToDevice.map(picture.manholes[static_cast<std::size_t>(pipe.from)].at),
                                 mapToDevice.map(picture.manholes[static_cast<std::size_t>(pipe.to)].at))
                              .length());
    }
    if (lengths.empty()) return 0;
    std::nth_element(lengths.begin(), lengths.begin() + static_cast<std::ptrdiff_t>(lengths.size() / 2), lengths.end());
    return lengths[lengths.size() / 2];
}

void PaintPlanNetwork(QPainter& painter, const PlanPicture& picture, const QTransform& mapToDevice,
                      const QRectF& area, int highlightedRow, double pixel) {
    painter.save();
    painter.setClipRect(area);
    painter.setRenderHint(QPainter::Antialiasing);
    const PlanFrame frame(picture, mapToDevice, area, pixel);
    // Dividing by pixel makes the thresholds below independent of the device: at pixel 2, a median
    // of 100 units counts as 50, and the radius of 3.5 becomes 7 units.
    const double median = MedianPipe(picture, mapToDevice) / pixel;
    // Thins the pipes of a dense plan: a median of 20 gives 0.8, so pipes 2 pixels wide and halos
    // 7.2.
    PaintPipes(painter, frame, highlightedRow, std::clamp(median / 25, 0.5, 1.0));
    const double radius = ManholeRadius(median) * pixel;
    PaintManholes(painter, frame, radius);

    const QFont font = NameFont(painter.font());
    painter.setFont(font);
    const QFontMetricsF metrics(font, painter.device());
    painter.setPen(QColor(40, 40, 40));
    // Names of manholes when the typical pipe leaves room for them.
    if (median > 70) PaintManholeNames(painter, frame, radius, metrics);
    PaintPipeLabels(painter, frame, radius, metrics);
    painter.restore();
}

QSizeF PlanLegendSize(const QFont& font, QPaintDevice* device, const PlanPicture& picture, double pixel) {
    const LegendEntries legend = Legend(picture);
    if (legend.texts.isEmpty()) return {};
    const QFontMetricsF metrics(NameFont(font), device);
    const double line = LegendLine(metrics);
    double textWidth = metrics.horizontalAdvance(LegendTitle());
    for (const QString& text : legend.texts) textWidth = std::max(textWidth, metrics.horizontalAdvance(text));
    // One line for the title and one per entry. Of the 30 pixels, 24 are the swatch and its gap as
    // PaintPlanLegend places them, so a change there must be made here too.
    return {textWidth + 30 * pixel, line * static_cast<double>(legend.texts.size() + 1) + 6 * pixel};
}

void PaintPlanLegend(QPainter& painter, const PlanPicture& picture, const QPointF& at, double pixel) {
    const LegendEntries legend = Legend(picture);
    if (legend.texts.isEmpty()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(NameFont(painter.font()));
    const QFontMetricsF metrics(painter.font(), painter.device());
    const double line = LegendLine(metrics);
    const double swatch = 18 * pixel;
    const QRectF box(at, PlanLegendSize(painter.font(), painter.device(), picture, pixel));
    painter.setPen(QPen(ToQColor(palette::kLabelBoxEdge), pixel));
    painter.setBrush(ToQColor(palette::kLabelBoxFill));
    painter.drawRect(box);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(box.left() + 4 * pixel, box.top() + line), LegendTitle());
    for (qsizetype i = 0; i < legend.texts.size(); ++i) {
        const double y = box.top() + line * static_cast<double>(i + 2);
        const bool halo = legend.halo && i + 1 == legend.texts.size();
        painter.setPen(QPen(legend.colours[static_cast<std::size_t>(i)], (halo ? 7 : 3) * pixel));
        painter.drawLine(QPointF(box.left() + 4 * pixel, y - metrics.ascent() / 3),
                         QPointF(box.left() + swatch, y - metrics.ascent() / 3));
        painter.setPen(Qt::black);
        painter.drawText(QPointF(box.left() + swatch + 6 * pixel, y), legend.texts[i]);
    }
    painter.restore();
}

void PaintPlan(QPainter& painter, const PlanPicture& picture, const QTransform& mapToDevice, const QRectF& area,
               int highlightedRow, double pixel) {
    PaintPlanNetwork(painter, picture, mapToDevice, area, highlightedRow, pixel);
    const QSizeF legend = PlanLegendSize(painter.font(), painter.device(), picture, pixel);
    PaintPlanLegend(painter, picture, QPointF(area.right() - legend.width() - 4 * pixel, area.top() + 4 * pixel),
                    pixel);
}

// Returns an index into picture.pipes, not a table row, or -1 when no pipe lies within reach,
// measured in device units.
int PipeAt(const PlanPicture& picture, const QTransform& mapToDevice, const QPointF& point, double reach) {
    int best = -1;
    double nearest = reach;
    for (std::size_t p = 0; p < picture.pipes.size(); ++p) {
        const auto& pipe = picture.pipes[p];
        const QPointF a = mapToDevice.map(picture.manholes[static_cast<std::size_t>(pipe.from)].at);
        const QPointF b = mapToDevice.map(picture.manholes[static_cast<std::size_t>(pipe.to)].at);
        const QPointF ab = b - a;
        const double squared = QPointF::dotProduct(ab, ab);
        // t is the nearest point's place along the pipe, held between its ends: for a pipe from
        // (0,0) to (10,0) and the point (13,4), t is 1 and the distance 5. A pipe of no length is
        // measured from its one point.
        const double t = squared > 0 ? std::clamp(QPointF::dotProduct(point - a, ab) / squared, 0.0, 1.0) : 0.0;
        const double distance = QLineF(point, a + t * ab).length();
        // The "or equal" lets a pipe at exactly reach count, and gives a tie to the later pipe,
        // which PaintPipes draws on top.
        if (distance <= nearest) {
            nearest = distance;
            best = static_cast<int>(p);
        }
    }
    return best;
}

}  // namespace esgotos::network_window
