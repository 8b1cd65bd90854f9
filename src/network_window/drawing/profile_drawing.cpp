/*
 * Paints the longitudinal profile of a path of pipes: header, grid, axes, soil, pipes, water,
 * ground, manholes and labels. Data flows one way: the header is laid out first, the plot takes
 * what is left below it, the elevation range and the scale come from the plot, and the drawing
 * helpers then share that scale. The query functions for the header boxes and the plot area repeat
 * the same layout steps without painting, so they agree with the picture when given the same
 * arguments. The helpers rely on the painter's font, pen and brush set by the steps before them.
 */
#include "network_window/drawing/profile_drawing.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <vector>

#include "network/network.h"
#include "network_table/result_table.h"
#include "network_window/drawing/palette_color.h"
#include "network_window/drawing/profile_drops.h"
#include "network_window/drawing/profile_scale.h"

namespace esgotos::network_window {
namespace {

// The pipe and too-deep colours serve both the drawing and the legend's swatches, so a change here
// reaches both.
const QColor kSoil(238, 228, 206);
const QColor kGround(120, 85, 50);
const QColor kPipe(205, 205, 205);
const QColor kPipeEdge(70, 70, 70);
const QColor kWater(80, 150, 225);
const QColor kGrid(225, 225, 225);
const QColor kManhole(250, 250, 250);
// An existing pipe: paler, with a dashed edge, so the new work stands out.
const QColor kExistingPipe(232, 232, 232);
const QColor kExistingEdge(130, 130, 130);
// A manhole deeper than profundidade_maxima.
const QColor kTooDeep = ToQColor(palette::kTooDeep);
const QColor kTooDeepFill = ToQColor(palette::kTooDeepFill);

// Device units per pixel of a 96 dpi screen: 1 at 96 dpi, 3.125 at 300 dpi. Pens and gaps are
// multiplied by it so that they keep their physical size on paper; fonts are set in points and
// scale by themselves.
double Unit(const QPaintDevice* device) { return device->logicalDpiX() / 96.0; }

QString Fixed(double value, int decimals, char decimalSeparator) {
    return QString::fromStdString(network_table::FormatFixed(value, decimals, decimalSeparator));
}

// A step of 1, 2 or 5 times a power of ten giving about `count` divisions.
double NiceStep(double range, double count) {
    // Guards the logarithm and the division below: a flat range, or a plot too small for even one
    // division, gets a step of 1.
    if (range <= 0 || count < 1) return 1;
    // The result is the first candidate not below the raw step, so there are at most about `count`
    // divisions. For a range of 7 and a count of 5, raw is 1.4, power is 1 and the step is 2.
    const double raw = range / count;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
        if (raw <= factor * power) return factor * power;
    }
    // Reached only when rounding in the logarithm leaves raw just above the largest candidate.
    return 10 * power;
}

// Judged to the millimetre, as the design judges depths.
bool TooDeep(const ProfileManhole& manhole, double maximumDepth) {
    // A maximum of zero or less means that no limit is set.
    if (maximumDepth <= 0) return false;
    // Both sides are rounded to whole millimetres, so noise in the subtraction cannot flag a
    // manhole exactly at the limit. With a maximum of 4.5 m, a depth of 4.5004 m passes (4500
    // against 4500) and 4.5006 m is too deep (4501).
    return std::round((manhole.ground - manhole.bottom) * 1000) > std::round(maximumDepth * 1000);
}

// Decimals needed to write multiples of the step: 0.5 gives 1, 0.05 gives 2, and 1 or more gives
// none. The small subtraction keeps a step of 0.1 or 0.01 from gaining a decimal when the
// logarithm lands just above a whole number.
int StepDecimals(double step) { return step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9)); }

// "Exagero vertical: 15×".
QString RatioText(const QString& ratio) { return QStringLiteral("Exagero vertical: %1×").arg(ratio); }

// The labels' face, and the title's.
QFont LabelFont() { return DrawingFont(7.5); }
QFont TitleFont() { return DrawingFont(9, true); }

// An entry of the legend: what a pipe or a manhole drawn so means.
struct LegendEntry {
    QPen pen;
    QColor fill;
    QString text;
};

// Only when the profile holds more than new pipes and ordinary manholes.
std::vector<LegendEntry> LegendEntries(const Profile& profile, double u, char decimalSeparator) {
    const bool anyExisting = std::any_of(profile.segments.begin(), profile.segments.end(),
                                         [](const ProfileSegment& s) { return s.existing; });
    // The same test colours the manholes in DrawManholes, so the entry appears exactly when a
    // manhole is drawn that way.
    const bool anyTooDeep = std::any_of(profile.manholes.begin(), profile.manholes.end(),
                                        [&](const ProfileManhole& m) { return TooDeep(m, profile.maximumDepth); });
    const bool anyDrop = HasDropPipes(profile);
    if (!anyExisting && !anyTooDeep && !anyDrop) return {};
    // Once there is a legend, the new pipe always leads it, as the reference for the others. The
    // pens and fills repeat those of DrawPipes, DrawManholes and the DrawDropPipes call; change
    // them together.
    std::vector<LegendEntry> entries{{QPen(kPipeEdge, 1 * u), kPipe, QStringLiteral("Tubo novo")}};
    if (anyExisting) {
        entries.push_back({QPen(kExistingEdge, 1 * u, Qt::DashLine), kExistingPipe, QStringLiteral("Tubo existente")});
    }
    if (anyDrop) entries.push_back({QPen(kPipeEdge, 1 * u), kPipe, QStringLiteral("Tubo de queda (TQ: altura da queda)")});
    if (anyTooDeep) {
        entries.push_back({QPen(kTooDeep, 2 * u), kTooDeepFill,
                           QStringLiteral("PV com profundidade acima de %1 m")
                               .arg(Fixed(profile.maximumDepth, 2, decimalSeparator))});
    }
    return entries;
}

// Above the plot: the title, the vertical exaggeration beside it when both
// fit on a line (else on the next), and the legend's entries in a row,
// wrapped as the width asks; nothing over the plot.
struct Header {
    // The box spans the full width, whatever the text's length; titleWidth tells how much of it is
    // really covered.
    QRectF title;
    QString titleText;      // elided to the width
    double titleWidth = 0;  // of the text
    QRectF ratio;
    std::vector<LegendEntry> legend;
    std::vector<QRectF> entries;  // swatch and text, one per legend entry
    double swatch = 0;            // the swatch's width
    // Where the header ends, in the same coordinates as the area; PlotWithin starts the plot below
    // it.
    double bottom = 0;
};

// Only measures, never paints. x and y act as a cursor: the ratio is placed first, then the
// legend's entries flow from left to right and wrap.
Header LayOutHeader(QPaintDevice* device, const QRectF& area, const Profile& profile, const QString& title,
                    char decimalSeparator) {
    const double u = Unit(device);
    const QFontMetricsF label(LabelFont(), device);
    const QFontMetricsF bold(TitleFont(), device);
    Header header;
    const double left = area.left() + 4 * u, width = std::max(0.0, area.width() - 8 * u);
    const double gap = 12 * u;
    const double line = bold.height() * 1.4;
    header.titleText = bold.elidedText(title, Qt::ElideRight, width);
    header.titleWidth = bold.horizontalAdvance(header.titleText);
    header.title = QRectF(left, area.top() + 2 * u, width, line);
    // The real ratio is not known yet: it depends on the plot's size, which depends on this
    // header's height. Room for four digits is reserved instead, which breaks the circle.
    const double ratioWidth = label.horizontalAdvance(RatioText(QStringLiteral("0000")));
    double x = left, y = header.title.bottom();
    const double row = label.height() * 1.5;
    if (header.titleWidth + gap + ratioWidth <= width) {
        header.ratio = QRectF(left + width - ratioWidth, header.title.top(), ratioWidth, line);
    } else {
        header.ratio = QRectF(left, y, ratioWidth, row);
        // With the ratio on a row of its own, the legend continues to its right instead of opening
        // another row.
        x = left + ratioWidth + gap;
    }
    header.swatch = 2.2 * label.height();
    header.legend = LegendEntries(profile, u, decimalSeparator);
    bool rowUsed = x > left;
    for (const LegendEntry& entry : header.legend) {
        const double entryWidth = header.swatch + 3 * u + label.horizontalAdvance(entry.text);
        // Only an entry that is not the first in its row wraps, so one wider than the whole width
        // stays put instead of leaving an empty row. With a width of 400, an entry of 120 starting
        // 300 from the left would end at 420 and moves down.
        if (x > left && x + entryWidth > left + width) {
            x = left;
            y += row;
        }
        header.entries.emplace_back(x, y, entryWidth, row);
        x += entryWidth + gap;
        rowUsed = true;
    }
    // The second row counts only if the ratio or an entry stands on it; otherwise the plot moves
    // up to the title.
    header.bottom = rowUsed ? y + row : header.title.bottom();
    return header;
}

// Below the header, with room on the left for the elevations and their
// axis title and below for the distances and theirs.
QRectF PlotWithin(QPaintDevice* device, const QRectF& area, const Header& header) {
    const double u = Unit(device);
    const QFontMetricsF label(LabelFont(), device);
    // Room for a number with two decimals, the axis title turned on its side (one label height
    // thick), and the tick with its gaps.
    const double left = label.horizontalAdvance(QStringLiteral("0000,00")) + label.height() + 10 * u;
    // The header's bottom is an absolute position while adjusted() wants an offset, hence the
    // subtraction of the area's top.
    const double top = header.bottom - area.top() + 6 * u;
    const double right = 10 * u;
    // DrawAxes uses 4 units, one line of numbers and 1.4 lines of title below the plot; 2.6 lines
    // and 6 units hold them with a little to spare.
    const double bottom = label.height() * 2.6 + 6 * u;
    // In a small area the margins can exceed the space and give a width or height of zero or less,
    // which DrawProfile tests before using the plot.
    return area.adjusted(left, top, -right, -bottom);
}

// Kept apart from DrawHeader because the title is also painted alone when there is no profile to
// draw.
void DrawTitle(QPainter& painter, const Header& header) {
    painter.setFont(TitleFont());
    painter.setPen(Qt::black);
    painter.drawText(header.title, Qt::AlignLeft | Qt::AlignVCenter, header.titleText);
}

void DrawHeader(QPainter& painter, const Header& header, const QString& ratio) {
    const double u = Unit(painter.device());
    DrawTitle(painter, header);
    painter.setFont(LabelFont());
    const QFontMetricsF label(painter.font(), painter.device());
    // Exact comparison works here: LayOutHeader copies the title's top into the ratio's box when
    // they share the line.
    const bool besideTitle = header.ratio.top() == header.title.top();
    painter.drawText(header.ratio, (besideTitle ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                     RatioText(ratio));
    const double swatch = header.swatch;
    for (std::size_t i = 0; i < header.legend.size(); ++i) {
        const QRectF& box = header.entries[i];
        painter.setPen(header.legend[i].pen);
        painter.setBrush(header.legend[i].fill);
        painter.drawRect(QRectF(box.left(), box.center().y() - label.height() * 0.35, swatch, label.height() * 0.7));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(box.left() + swatch + 3 * u, box.top(), box.width() - swatch - 3 * u, box.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, header.legend[i].text);
    }
}

// The whole path (or the zoomed part of it) across the plot, with a little
// room at both ends for the first and the last manhole.
ProfileScale ScaleOf(const QRectF& plot, const Profile& profile, const ProfileElevations& range,
                     const ProfileZoom& view, double u) {
    ProfileScale scale;
    scale.plot = plot;
    scale.offset = view.offset;
    scale.low = range.low;
    scale.unit = u;
    // A zoom below 1 counts as 1, so the view never spans more than the path's length plus its
    // margins.
    const double zoom = std::max(1.0, view.zoom);
    scale.shown = profile.length() / zoom;
    scale.margin = 0.025 * scale.shown;
    // Pixels per metre of distance. For a path of 100 m on a plot 1050 wide, the margins are 2.5 m
    // each and the scale is 10; at zoom 2, 50 m are shown with margins of 1.25 m and the scale is
    // 20.
    scale.sx = plot.width() / (scale.shown + 2 * scale.margin);
    // The divisor is never zero, because ElevationsShown widens the range to at least 1 m.
    scale.sy = plot.height() / (range.high - range.low);
    // Drawn as 1.2 m wide at the distance scale, but at least 5 units so that manholes stay
    // visible on a long path: a scale of 10 gives 12, a scale of 2 gives the minimum.
    scale.manholeWidth = std::max(5 * u, 1.2 * scale.sx);
    return scale;
}

QString ExaggerationText(const ProfileScale& scale, char decimalSeparator) {
    const double exaggeration = scale.sy / scale.sx;
    // Whole numbers from 2 up, one decimal below, where rounding would hide the difference: 15.4
    // is written as 15, and 1.54 keeps its 1.5.
    return exaggeration >= 2 ? Fixed(std::round(exaggeration), 0, decimalSeparator)
                             : Fixed(exaggeration, 1, decimalSeparator);
}

// The elevations and the distances the grid has lines at.
struct Grid {
    double levelStep = 1, distanceStep = 1;
    std::vector<double> levels, distances;
};

Grid GridOf(const ProfileScale& scale, const ProfileElevations& range, const QFontMetricsF& labelMetrics) {
    const QRectF& plot = scale.plot;
    Grid grid;
    // Lines stand about three label heights apart or more. A plot 300 high with labels of 12
    // allows 8.3 divisions; over 6 m that is 0.72 m each, raised to a step of 1 m.
    grid.levelStep = NiceStep(range.high - range.low, plot.height() / (labelMetrics.height() * 3));
    grid.distanceStep =
        NiceStep(scale.shown, plot.width() / (labelMetrics.horizontalAdvance(QStringLiteral("00000")) * 2));
    grid.levels = GridLines(range.low, range.high, grid.levelStep);
    // The last distance line stands at the path's end despite rounding.
    const double end = scale.offset + scale.shown;
    grid.distances = GridLines(scale.offset, end + 1e-12 * std::abs(end), grid.distanceStep);
    return grid;
}

// The grid's lines and the plot's frame.
void DrawGridLines(QPainter& painter, const ProfileScale& scale, const Grid& grid) {
    const QRectF& plot = scale.plot;
    const double u = scale.unit;
    painter.setPen(QPen(kGrid, 1 * u));
    for (const double z : grid.levels) {
        painter.drawLine(QPointF(plot.left(), scale.Y(z)), QPointF(plot.right(), scale.Y(z)));
    }
    for (const double d : grid.distances) {
        painter.drawLine(QPointF(scale.X(d), plot.top()), QPointF(scale.X(d), plot.bottom()));
    }
    painter.setPen(QPen(Qt::black, 1 * u));
    painter.drawRect(plot);
}

// Ticks and numbers on the left and below the plot, and the axes' titles.
void DrawAxes(QPainter& painter, const QRectF& area, const ProfileScale& scale, const Grid& grid,
              char decimalSeparator) {
    const QRectF& plot = scale.plot;
    const double u = scale.unit;
    const QFontMetricsF labelMetrics(LabelFont(), painter.device());
    painter.setPen(QPen(Qt::black, 1 * u));
    for (const double z : grid.levels) {
        // The decimals come from the step, not from the value, so all the numbers of an axis are
        // written alike.
        const QString text = Fixed(z, StepDecimals(grid.levelStep), decimalSeparator);
        painter.drawLine(QPointF(plot.left() - 3 * u, scale.Y(z)), QPointF(plot.left(), scale.Y(z)));
        painter.drawText(QRectF(area.left(), scale.Y(z) - labelMetrics.height() / 2, plot.left() - area.left() - 5 * u,
                                labelMetrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, text);
    }
    for (const double d : grid.distances) {
        const QString text = Fixed(d, StepDecimals(grid.distanceStep), decimalSeparator);
        painter.drawLine(QPointF(scale.X(d), plot.bottom()), QPointF(scale.X(d), plot.bottom() + 3 * u));
        const double w = labelMetrics.horizontalAdvance(text);
        painter.drawText(QRectF(scale.X(d) - w / 2 - 2 * u, plot.bottom() + 4 * u, w + 4 * u, labelMetrics.height()),
                         Qt::AlignCenter, text);
    }
    painter.drawText(QRectF(plot.left(), plot.bottom() + 4 * u + labelMetrics.height(), plot.width(),
                            labelMetrics.height() * 1.4),
                     Qt::AlignCenter, QStringLiteral("Distância (m)"));
    painter.save();
    // After the move and the quarter turn, the text's x axis runs up the page from the plot's
    // mid-height. The box is therefore as long as the plot is high and centred on zero; save and
    // restore keep the turn from the later drawing.
    painter.translate(area.left() + labelMetrics.height() * 0.2, plot.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-plot.height() / 2, 0, plot.height(), labelMetrics.height()), Qt::AlignCenter,
                     QStringLiteral("Cota (m)"));
    painter.restore();
}

// The soil below the ground line.
void DrawSoil(QPainter& painter, const Profile& profile, const ProfileScale& scale) {
    QPolygonF soil;
    // The outline goes from the plot's bottom up to the ground, along it, and back down. At least
    // one segment is required, which DrawProfile checks first.
    soil << QPointF(scale.X(profile.segments.front().start), scale.plot.bottom());
    for (const auto& s : profile.segments) {
        soil << QPointF(scale.X(s.start), scale.Y(s.groundStart)) << QPointF(scale.X(s.end), scale.Y(s.groundEnd));
    }
    soil << QPointF(scale.X(profile.segments.back().end), scale.plot.bottom());
    painter.setPen(Qt::NoPen);
    painter.setBrush(kSoil);
    painter.drawPolygon(soil);
}

// The band between the invert and `height` above it, along a segment.
QPolygonF Band(const ProfileSegment& s, double height, const ProfileScale& scale) {
    QPolygonF band;
    // The corners run along the invert and back along the top, so the outline does not cross
    // itself. The height is measured vertically, not square to the pipe.
    band << QPointF(scale.X(s.start), scale.Y(s.invertStart)) << QPointF(scale.X(s.end), scale.Y(s.invertEnd))
         << QPointF(scale.X(s.end), scale.Y(s.invertEnd + height))
         << QPointF(scale.X(s.start), scale.Y(s.invertStart + height));
    return band;
}

// The final flow's water, with its surface line.
void DrawWater(QPainter& painter, const ProfileSegment& s, const ProfileScale& scale) {
    // Water deeper than the diameter is drawn as a full pipe instead of spilling over the crown.
    // The depth must be present, as DrawPipes checks.
    const double y = std::min(*s.waterDepth, s.diameter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kWater);
    painter.drawPolygon(Band(s, y, scale));
    painter.setPen(QPen(kWater.darker(140), 1.2 * scale.unit));
    painter.drawLine(QPointF(scale.X(s.start), scale.Y(s.invertStart + y)),
                     QPointF(scale.X(s.end), scale.Y(s.invertEnd + y)));
}

// Pipes, then the water inside them.
void DrawPipes(QPainter& painter, const Profile& profile, const ProfileScale& scale) {
    const double u = scale.unit;
    for (const auto& s : profile.segments) {
        if (s.existing) {
            painter.setPen(QPen(kExistingEdge, 1 * u, Qt::DashLine));
            painter.setBrush(kExistingPipe);
        } else {
            painter.setPen(QPen(kPipeEdge, 1 * u));
            painter.setBrush(kPipe);
        }
        painter.drawPolygon(Band(s, s.diameter, scale));
        if (s.waterDepth) DrawWater(painter, s, scale);
    }
}

void DrawGroundLine(QPainter& painter, const Profile& profile, const ProfileScale& scale) {
    painter.setPen(QPen(kGround, 2 * scale.unit));
    painter.setBrush(Qt::NoBrush);
    for (const auto& s : profile.segments) {
        painter.drawLine(QPointF(scale.X(s.start), scale.Y(s.groundStart)),
                         QPointF(scale.X(s.end), scale.Y(s.groundEnd)));
    }
}

// Manholes, from the ground to the lowest invert.
void DrawManholes(QPainter& painter, const Profile& profile, const ProfileScale& scale) {
    const double u = scale.unit, width = scale.manholeWidth;
    for (const auto& m : profile.manholes) {
        const bool tooDeep = TooDeep(m, profile.maximumDepth);
        painter.setPen(QPen(tooDeep ? kTooDeep : QColor(Qt::black), (tooDeep ? 2 : 1) * u));
        painter.setBrush(tooDeep ? kTooDeepFill : kManhole);
        painter.drawRect(QRectF(scale.X(m.distance) - width / 2, scale.Y(m.ground), width,
                                scale.Y(m.bottom) - scale.Y(m.ground)));
    }
}

// Manhole names above the ground, each whole within the plot (the first
// and the last as well) and clear of the one before; a manhole zoomed out
// of sight has none.
void DrawManholeNames(QPainter& painter, const Profile& profile, const ProfileScale& scale) {
    const QRectF& plot = scale.plot;
    const double u = scale.unit;
    const QFontMetricsF labelMetrics(LabelFont(), painter.device());
    // Far to the left of everything, so the first visible name always passes the overlap test.
    double lastRight = -1e300;
    for (const auto& m : profile.manholes) {
        const QString name = QString::fromStdString(m.name);
        const double w = labelMetrics.horizontalAdvance(name);
        const double x = scale.X(m.distance);
        // One pixel of tolerance keeps the name of a manhole that rounding puts just outside the
        // edge.
        if (x < plot.left() - 1 || x > plot.right() + 1) continue;
        const double first = plot.left() + 2 * u;
        // The upper bound is raised to the lower one when a name is wider than the plot, since
        // clamp needs ordered bounds. On a plot from 0 to 400 with a unit of 1, a name 60 wide
        // centred at 395 starts at 338 instead of 365.
        const double left = std::clamp(x - w / 2, first, std::max(first, plot.right() - w - 2 * u));
        // A skipped name leaves lastRight alone, so the next is compared with the last one drawn.
        // This relies on the manholes coming in order of distance.
        if (left < lastRight + 4 * u) continue;
        painter.drawText(QRectF(left, scale.Y(m.ground) - labelMetrics.height() - 3 * u, w, labelMetrics.height()),
                         Qt::AlignCenter, name);
        lastRight = left + w;
    }
}

// The segment name above its middle, its diameter, slope and length below
// the pipe, where they fit between the manholes (the details only where
// the plot has room for them).
void DrawSegmentLabels(QPainter& painter, const Profile& profile, const ProfileScale& scale, bool details,
                       char decimalSeparator) {
    const double u = scale.unit;
    const QFont labelFont = LabelFont();
    const QFontMetricsF labelMetrics(labelFont, painter.device());
    for (const auto& s : profile.segments) {
        // Clear space between the manholes' sides, less 2 units at each end. It turns negative for
        // very short segments, and then no label fits.
        const double width = (s.end - s.start) * scale.sx - scale.manholeWidth - 4 * u;
        const double middle = scale.X((s.start + s.end) / 2);
        const double groundMiddle = scale.Y((s.groundStart + s.groundEnd) / 2);
        const double invertMiddle = scale.Y((s.invertStart + s.invertEnd) / 2);
        const QString name = QString::fromStdString(s.name);
        const QStringList lines{QStringLiteral("DN %1").arg(Fixed(s.diameterMm, 0, decimalSeparator)),
                                QStringLiteral("I %1").arg(Fixed(s.slope, 5, decimalSeparator)),
                                QStringLiteral("L %1").arg(Fixed(s.length, 2, decimalSeparator))};
        painter.setFont(DrawingFont(7.5, true));
        const QFontMetricsF bold(painter.font(), painter.device());
        if (bold.horizontalAdvance(name) <= width) {
            // Starts from the higher of the ground and the crown at mid-segment, so the name also
            // clears a pipe that rises above the ground.
            const double top =
                std::min(groundMiddle, invertMiddle - s.diameter * scale.sy) - 2.2 * labelMetrics.height();
            painter.drawText(QRectF(middle - width / 2, top, width, labelMetrics.height()), Qt::AlignCenter, name);
        }
        painter.setFont(labelFont);
        double widest = 0;
        for (const QString& line : lines) widest = std::max(widest, labelMetrics.horizontalAdvance(line));
        // The three lines appear together or not at all, judged by the widest.
        if (details && widest <= width) {
            for (int i = 0; i < lines.size(); ++i) {
                painter.drawText(QRectF(middle - width / 2, invertMiddle + 3 * u + i * labelMetrics.height(), width,
                                        labelMetrics.height()),
                                 Qt::AlignCenter, lines[i]);
            }
        }
    }
}

}  // namespace

// Multiples of the step from `from` to `to`, at most `most` of them: 3.2 to 7 by 2 gives 4 and 6.
// Each value is computed from its index, so rounding errors do not add up along the axis.
std::vector<double> GridLines(double from, double to, double step, int most) {
    std::vector<double> lines;
    if (!std::isfinite(from) || !std::isfinite(to) || !std::isfinite(step) || step <= 0) return lines;
    const double first = std::ceil(from / step);
    for (int i = 0; i < most; ++i) {
        const double value = (first + i) * step;
        // The negated comparison also stops on a NaN. The second test ends the loop when the step
        // is too small to change a large value, which would otherwise repeat the same line.
        if (!(value <= to) || (!lines.empty() && value <= lines.back())) break;
        lines.push_back(value);
    }
    return lines;
}

std::vector<QRectF> ProfileHeaderBoxes(QPaintDevice* device, const QRectF& area, const Profile& profile,
                                       const QString& title, char decimalSeparator) {
    const Header header = LayOutHeader(device, area, profile, title, decimalSeparator);
    // The title's box is cut to its text, so the empty rest of the line does not count as covered.
    // The order is title, ratio, then the legend's entries.
    std::vector<QRectF> boxes{QRectF(header.title.topLeft(), QSizeF(header.titleWidth, header.title.height())),
                              header.ratio};
    boxes.insert(boxes.end(), header.entries.begin(), header.entries.end());
    return boxes;
}

QRectF ProfilePlotArea(QPaintDevice* device, const QRectF& area, const Profile& profile, const QString& title,
                       char decimalSeparator) {
    return PlotWithin(device, area, LayOutHeader(device, area, profile, title, decimalSeparator));
}

// Needs at least one manhole and a positive plot height. Besides the range, it decides whether the
// pipes' details have room, because that room is part of the range.
ProfileElevations ElevationsShown(const Profile& profile, double plotHeight, double lineHeight, double unit) {
    // From the lowest invert to the highest ground or crown.
    double low = profile.manholes.front().bottom, high = profile.manholes.front().ground;
    for (const auto& m : profile.manholes) {
        low = std::min(low, m.bottom);
        high = std::max(high, m.ground);
    }
    for (const auto& s : profile.segments) {
        low = std::min({low, s.invertStart, s.invertEnd});
        high = std::max({high, s.groundStart, s.groundEnd, s.invertStart + s.diameter});
    }
    // A nearly flat profile is widened evenly to 1 m, which bounds the exaggeration and keeps the
    // divisions by the range valid: a span of 0.4 m gains 0.3 m on each side.
    if (high - low < 1) {
        const double widen = (1 - (high - low)) / 2;
        low -= widen;
        high += widen;
    }
    // Matches DrawSegmentLabels: three lines of details below the invert, and above, the name
    // starting 2.2 lines over the ground or crown. A change to the label positions must be
    // repeated here.
    const double below = 3 * lineHeight + 8 * unit;
    const double above = 2.4 * lineHeight + 6 * unit;
    // The details are given up when their padding would leave the profile less than 40% of the
    // height. With lines of 12 and a unit of 1 the padding takes 78.8: a plot of 300 keeps them,
    // one of 120 does not.
    const bool details = plotHeight - below - above >= 0.4 * plotHeight;
    const double padBelow = details ? below : 0.08 * plotHeight;
    const double padAbove = details ? above : 0.08 * plotHeight;
    // Pixels per metre for the profile itself, used to turn the padding into metres. On a plot of
    // 100 without details, 84 pixels for 4.2 m give 20, so each padding of 8 adds 0.4 m and the
    // full range is 5 m.
    const double scale = (plotHeight - padBelow - padAbove) / (high - low);
    return {low - padBelow / scale, high + padAbove / scale, details};
}

void DrawProfile(QPainter& painter, const QRectF& area, const Profile& profile, const QString& title,
                 char decimalSeparator, const ProfileZoom& view) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double u = Unit(painter.device());
    const Header header = LayOutHeader(painter.device(), area, profile, title, decimalSeparator);
    const QRectF plot = PlotWithin(painter.device(), area, header);
    // Must come before the range and the scale, which divide by the plot's size and read the first
    // manhole. Only the title is painted, and the painter's state is restored on this way out too.
    if (profile.segments.empty() || plot.width() <= 0 || plot.height() <= 0) {
        DrawTitle(painter, header);
        painter.restore();
        return;
    }
    const QFontMetricsF labelMetrics(LabelFont(), painter.device());
    const ProfileElevations range = ElevationsShown(profile, plot.height(), labelMetrics.height(), u);
    const ProfileScale scale = ScaleOf(plot, profile, range, view, u);
    DrawHeader(painter, header, ExaggerationText(scale, decimalSeparator));
    // The legend's swatches leave their fill in the painter, and the plot's frame drawn with it
    // would cover the grid.
    painter.setBrush(Qt::NoBrush);
    painter.setFont(LabelFont());

    const Grid grid = GridOf(scale, range, labelMetrics);
    DrawGridLines(painter, scale, grid);
    DrawAxes(painter, area, scale, grid, decimalSeparator);

    painter.save();
    // When zoomed, the parts of the path out of view still get drawn, and the clip keeps them off
    // the axes. The inner save lets it be lifted afterwards.
    painter.setClipRect(plot);
    // Painted from back to front: the ground line stays visible over shallow pipes, manholes hide
    // the pipe ends, and labels come last.
    DrawSoil(painter, profile, scale);
    DrawPipes(painter, profile, scale);
    DrawGroundLine(painter, profile, scale);
    DrawManholes(painter, profile, scale);
    DrawDropPipes(painter, profile, scale, QPen(kPipeEdge, 1 * u), kPipe, decimalSeparator);
    // Labels: the names and the pipes' details, where they fit.
    painter.setFont(LabelFont());
    // The manholes leave their own pen behind, red or wide for a deep one, so the labels need
    // theirs set again.
    painter.setPen(Qt::black);
    DrawManholeNames(painter, profile, scale);
    DrawSegmentLabels(painter, profile, scale, range.details, decimalSeparator);
    painter.restore();
    painter.restore();
}

QFont DrawingFont(double points, bool bold) {
    QFont font(QStringLiteral("DejaVu Sans"));
    // If the named family is not installed, the hint makes Qt look for another sans serif face;
    // widths then differ, which is why the layout measures its texts.
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

}  // namespace esgotos::network_window
