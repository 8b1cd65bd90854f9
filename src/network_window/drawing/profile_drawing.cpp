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
#include "network_window/drawing/profile_drops.h"

namespace esgotos::network_window {
namespace {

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
const QColor kTooDeep(200, 30, 30);
const QColor kTooDeepFill(255, 215, 215);

double Unit(const QPaintDevice* device) { return device->logicalDpiX() / 96.0; }

QString Fixed(double value, int decimals, char decimalSeparator) {
    return QString::fromStdString(network_table::FormatFixed(value, decimals, decimalSeparator));
}

// A step of 1, 2 or 5 times a power of ten giving about `count` divisions.
double NiceStep(double range, double count) {
    if (range <= 0 || count < 1) return 1;
    const double raw = range / count;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
        if (raw <= factor * power) return factor * power;
    }
    return 10 * power;
}

// Judged to the millimetre, as the design judges depths.
bool TooDeep(const ProfileManhole& manhole, double maximumDepth) {
    if (maximumDepth <= 0) return false;
    return std::round((manhole.ground - manhole.bottom) * 1000) > std::round(maximumDepth * 1000);
}

int StepDecimals(double step) { return step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9)); }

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
    const bool anyTooDeep = std::any_of(profile.manholes.begin(), profile.manholes.end(),
                                        [&](const ProfileManhole& m) { return TooDeep(m, profile.maximumDepth); });
    const bool anyDrop = HasDropPipes(profile);
    if (!anyExisting && !anyTooDeep && !anyDrop) return {};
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
    QRectF title;
    QString titleText;  // elided to the width
    QRectF ratio;
    std::vector<QRectF> entries;  // swatch and text, one per legend entry
    double bottom = 0;
};

Header LayOutHeader(QPaintDevice* device, const QRectF& area, const Profile& profile, const QString& title,
                    char decimalSeparator) {
    const double u = Unit(device);
    const QFontMetricsF label(DrawingFont(7.5), device);
    const QFontMetricsF bold(DrawingFont(9, true), device);
    Header header;
    const double left = area.left() + 4 * u, width = std::max(0.0, area.width() - 8 * u);
    const double gap = 12 * u;
    const double line = bold.height() * 1.4;
    header.titleText = bold.elidedText(title, Qt::ElideRight, width);
    const double titleWidth = bold.horizontalAdvance(header.titleText);
    header.title = QRectF(left, area.top() + 2 * u, width, line);
    const double ratioWidth = label.horizontalAdvance(QStringLiteral("Exagero vertical: 0000×"));
    double x = left, y = header.title.bottom();
    const double row = label.height() * 1.5;
    if (titleWidth + gap + ratioWidth <= width) {
        header.ratio = QRectF(left + width - ratioWidth, header.title.top(), ratioWidth, line);
    } else {
        header.ratio = QRectF(left, y, ratioWidth, row);
        x = left + ratioWidth + gap;
    }
    const double swatch = 2.2 * label.height();
    bool rowUsed = x > left;
    for (const LegendEntry& entry : LegendEntries(profile, u, decimalSeparator)) {
        const double entryWidth = swatch + 3 * u + label.horizontalAdvance(entry.text);
        if (x > left && x + entryWidth > left + width) {
            x = left;
            y += row;
        }
        header.entries.emplace_back(x, y, entryWidth, row);
        x += entryWidth + gap;
        rowUsed = true;
    }
    header.bottom = rowUsed ? y + row : header.title.bottom();
    return header;
}

struct Margins {
    double left, top, right, bottom;
};

Margins PlotMargins(QPaintDevice* device, const QRectF& area, const Profile& profile, const QString& title,
                    char decimalSeparator) {
    const double u = Unit(device);
    const QFontMetricsF label(DrawingFont(7.5), device);
    const Header header = LayOutHeader(device, area, profile, title, decimalSeparator);
    return {label.horizontalAdvance(QStringLiteral("0000,00")) + label.height() + 10 * u,
            header.bottom - area.top() + 6 * u, 10 * u, label.height() * 2.6 + 6 * u};
}

void DrawHeader(QPainter& painter, const Header& header, const Profile& profile, const QString& ratio,
                char decimalSeparator) {
    const double u = Unit(painter.device());
    painter.setFont(DrawingFont(9, true));
    painter.setPen(Qt::black);
    painter.drawText(header.title, Qt::AlignLeft | Qt::AlignVCenter, header.titleText);
    painter.setFont(DrawingFont(7.5));
    const QFontMetricsF label(painter.font(), painter.device());
    const bool besideTitle = header.ratio.top() == header.title.top();
    painter.drawText(header.ratio, (besideTitle ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                     QStringLiteral("Exagero vertical: %1×").arg(ratio));
    const std::vector<LegendEntry> entries = LegendEntries(profile, u, decimalSeparator);
    const double swatch = 2.2 * label.height();
    for (std::size_t i = 0; i < entries.size() && i < header.entries.size(); ++i) {
        const QRectF& box = header.entries[i];
        painter.setPen(entries[i].pen);
        painter.setBrush(entries[i].fill);
        painter.drawRect(QRectF(box.left(), box.center().y() - label.height() * 0.35, swatch, label.height() * 0.7));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(box.left() + swatch + 3 * u, box.top(), box.width() - swatch - 3 * u, box.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, entries[i].text);
    }
}

}  // namespace

std::vector<double> GridLines(double from, double to, double step, int most) {
    std::vector<double> lines;
    if (!std::isfinite(from) || !std::isfinite(to) || !std::isfinite(step) || step <= 0) return lines;
    const double first = std::ceil(from / step);
    for (int i = 0; i < most; ++i) {
        const double value = (first + i) * step;
        if (!(value <= to) || (!lines.empty() && value <= lines.back())) break;
        lines.push_back(value);
    }
    return lines;
}

std::vector<QRectF> ProfileHeaderBoxes(QPaintDevice* device, const QRectF& area, const Profile& profile,
                                       const QString& title, char decimalSeparator) {
    const Header header = LayOutHeader(device, area, profile, title, decimalSeparator);
    const QFontMetricsF bold(DrawingFont(9, true), device);
    std::vector<QRectF> boxes{QRectF(header.title.topLeft(),
                                     QSizeF(bold.horizontalAdvance(header.titleText), header.title.height())),
                              header.ratio};
    boxes.insert(boxes.end(), header.entries.begin(), header.entries.end());
    return boxes;
}

QRectF ProfilePlotArea(QPaintDevice* device, const QRectF& area, const Profile& profile, const QString& title,
                       char decimalSeparator) {
    const Margins m = PlotMargins(device, area, profile, title, decimalSeparator);
    return area.adjusted(m.left, m.top, -m.right, -m.bottom);
}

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
    if (high - low < 1) {
        const double widen = (1 - (high - low)) / 2;
        low -= widen;
        high += widen;
    }
    const double below = 3 * lineHeight + 8 * unit;
    const double above = 2.4 * lineHeight + 6 * unit;
    const bool details = plotHeight - below - above >= 0.4 * plotHeight;
    const double padBelow = details ? below : 0.08 * plotHeight;
    const double padAbove = details ? above : 0.08 * plotHeight;
    const double scale = (plotHeight - padBelow - padAbove) / (high - low);
    return {low - padBelow / scale, high + padAbove / scale, details};
}

void DrawProfile(QPainter& painter, const QRectF& area, const Profile& profile, const QString& title,
                 char decimalSeparator, const ProfileZoom& view) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double u = Unit(painter.device());
    const QFont labelFont = DrawingFont(7.5);
    const QFont titleFont = DrawingFont(9, true);
    const QFontMetricsF labelMetrics(labelFont, painter.device());
    const QRectF plot = ProfilePlotArea(painter.device(), area, profile, title, decimalSeparator);
    const Header header = LayOutHeader(painter.device(), area, profile, title, decimalSeparator);
    if (profile.segments.empty() || plot.width() <= 0 || plot.height() <= 0) {
        painter.setFont(titleFont);
        painter.setPen(Qt::black);
        painter.drawText(header.title, Qt::AlignLeft | Qt::AlignVCenter, header.titleText);
        painter.restore();
        return;
    }

    const ProfileElevations range = ElevationsShown(profile, plot.height(), labelMetrics.height(), u);
    const double low = range.low, high = range.high;
    const bool roomForDetails = range.details;

    const double zoom = std::max(1.0, view.zoom);
    const double shown = profile.length() / zoom;
    // A little room at both ends for the first and the last manhole.
    const double margin = 0.025 * shown;
    const double sx = plot.width() / (shown + 2 * margin);
    const double sy = plot.height() / (high - low);
    const auto X = [&](double d) { return plot.left() + (d - view.offset + margin) * sx; };
    const auto Y = [&](double z) { return plot.bottom() - (z - low) * sy; };

    const double exaggeration = sy / sx;
    const QString ratio = exaggeration >= 2 ? Fixed(std::round(exaggeration), 0, decimalSeparator)
                                            : Fixed(exaggeration, 1, decimalSeparator);
    DrawHeader(painter, header, profile, ratio, decimalSeparator);
    painter.setBrush(Qt::NoBrush);
    painter.setFont(labelFont);

    // Grid and axes.
    const double yStep = NiceStep(high - low, plot.height() / (labelMetrics.height() * 3));
    const double xStep = NiceStep(shown, plot.width() / (labelMetrics.horizontalAdvance(QStringLiteral("00000")) * 2));
    painter.setPen(QPen(kGrid, 1 * u));
    const std::vector<double> levels = GridLines(low, high, yStep);
    // The last distance line stands at the path's end despite rounding.
    const double end = view.offset + shown;
    const std::vector<double> distances = GridLines(view.offset, end + 1e-12 * std::abs(end), xStep);
    for (const double z : levels) painter.drawLine(QPointF(plot.left(), Y(z)), QPointF(plot.right(), Y(z)));
    for (const double d : distances) painter.drawLine(QPointF(X(d), plot.top()), QPointF(X(d), plot.bottom()));
    painter.setPen(QPen(Qt::black, 1 * u));
    painter.drawRect(plot);
    for (const double z : levels) {
        const QString text = Fixed(z, StepDecimals(yStep), decimalSeparator);
        painter.drawLine(QPointF(plot.left() - 3 * u, Y(z)), QPointF(plot.left(), Y(z)));
        painter.drawText(QRectF(area.left(), Y(z) - labelMetrics.height() / 2, plot.left() - area.left() - 5 * u,
                                labelMetrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, text);
    }
    for (const double d : distances) {
        const QString text = Fixed(d, StepDecimals(xStep), decimalSeparator);
        painter.drawLine(QPointF(X(d), plot.bottom()), QPointF(X(d), plot.bottom() + 3 * u));
        const double w = labelMetrics.horizontalAdvance(text);
        painter.drawText(QRectF(X(d) - w / 2 - 2 * u, plot.bottom() + 4 * u, w + 4 * u, labelMetrics.height()),
                         Qt::AlignCenter, text);
    }
    painter.drawText(QRectF(plot.left(), plot.bottom() + 4 * u + labelMetrics.height(), plot.width(),
                            labelMetrics.height() * 1.4),
                     Qt::AlignCenter, QStringLiteral("Distância (m)"));
    painter.save();
    painter.translate(area.left() + labelMetrics.height() * 0.2, plot.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-plot.height() / 2, 0, plot.height(), labelMetrics.height()), Qt::AlignCenter,
                     QStringLiteral("Cota (m)"));
    painter.restore();

    painter.save();
    painter.setClipRect(plot);

    // The soil below the ground line.
    QPolygonF soil;
    soil << QPointF(X(profile.segments.front().start), plot.bottom());
    for (const auto& s : profile.segments) soil << QPointF(X(s.start), Y(s.groundStart)) << QPointF(X(s.end), Y(s.groundEnd));
    soil << QPointF(X(profile.segments.back().end), plot.bottom());
    painter.setPen(Qt::NoPen);
    painter.setBrush(kSoil);
    painter.drawPolygon(soil);

    // Pipes, then the water inside them.
    for (const auto& s : profile.segments) {
        QPolygonF pipe;
        pipe << QPointF(X(s.start), Y(s.invertStart)) << QPointF(X(s.end), Y(s.invertEnd))
             << QPointF(X(s.end), Y(s.invertEnd + s.diameter)) << QPointF(X(s.start), Y(s.invertStart + s.diameter));
        if (s.existing) {
            painter.setPen(QPen(kExistingEdge, 1 * u, Qt::DashLine));
            painter.setBrush(kExistingPipe);
        } else {
            painter.setPen(QPen(kPipeEdge, 1 * u));
            painter.setBrush(kPipe);
        }
        painter.drawPolygon(pipe);
        if (s.waterDepth) {
            const double y = std::min(*s.waterDepth, s.diameter);
            QPolygonF water;
            water << QPointF(X(s.start), Y(s.invertStart)) << QPointF(X(s.end), Y(s.invertEnd))
                  << QPointF(X(s.end), Y(s.invertEnd + y)) << QPointF(X(s.start), Y(s.invertStart + y));
            painter.setPen(Qt::NoPen);
            painter.setBrush(kWater);
            painter.drawPolygon(water);
            painter.setPen(QPen(kWater.darker(140), 1.2 * u));
            painter.drawLine(QPointF(X(s.start), Y(s.invertStart + y)), QPointF(X(s.end), Y(s.invertEnd + y)));
        }
    }

    // Ground line.
    painter.setPen(QPen(kGround, 2 * u));
    painter.setBrush(Qt::NoBrush);
    for (const auto& s : profile.segments) painter.drawLine(QPointF(X(s.start), Y(s.groundStart)), QPointF(X(s.end), Y(s.groundEnd)));

    // Manholes, from the ground to the lowest invert.
    const double manholeWidth = std::max(5 * u, 1.2 * sx);
    for (const auto& m : profile.manholes) {
        const bool tooDeep = TooDeep(m, profile.maximumDepth);
        painter.setPen(QPen(tooDeep ? kTooDeep : QColor(Qt::black), (tooDeep ? 2 : 1) * u));
        painter.setBrush(tooDeep ? kTooDeepFill : kManhole);
        painter.drawRect(QRectF(X(m.distance) - manholeWidth / 2, Y(m.ground), manholeWidth, Y(m.bottom) - Y(m.ground)));
    }
    DrawDropPipes(painter, profile, {X, Y, u, manholeWidth}, QPen(kPipeEdge, 1 * u), kPipe, decimalSeparator);

    // Labels: manhole names above the ground, the segment name above its
    // middle, its diameter, slope and length below the pipe, where they fit.
    painter.setFont(labelFont);
    painter.setPen(Qt::black);
    double lastRight = -1e300;
    for (const auto& m : profile.manholes) {
        const QString name = QString::fromStdString(m.name);
        const double w = labelMetrics.horizontalAdvance(name);
        // Whole within the plot, the first and the last as well; a manhole
        // zoomed out of sight has none.
        if (X(m.distance) < plot.left() - 1 || X(m.distance) > plot.right() + 1) continue;
        const double first = plot.left() + 2 * u;
        const double left = std::clamp(X(m.distance) - w / 2, first, std::max(first, plot.right() - w - 2 * u));
        if (left < lastRight + 4 * u) continue;
        painter.drawText(QRectF(left, Y(m.ground) - labelMetrics.height() - 3 * u, w, labelMetrics.height()),
                         Qt::AlignCenter, name);
        lastRight = left + w;
    }
    for (const auto& s : profile.segments) {
        const double width = (s.end - s.start) * sx - manholeWidth - 4 * u;
        const double middle = X((s.start + s.end) / 2);
        const double groundMiddle = Y((s.groundStart + s.groundEnd) / 2);
        const double invertMiddle = Y((s.invertStart + s.invertEnd) / 2);
        const QString name = QString::fromStdString(s.name);
        const QStringList details{QStringLiteral("DN %1").arg(Fixed(s.diameterMm, 0, decimalSeparator)),
                                  QStringLiteral("I %1").arg(Fixed(s.slope, 5, decimalSeparator)),
                                  QStringLiteral("L %1").arg(Fixed(s.length, 2, decimalSeparator))};
        painter.setFont(DrawingFont(7.5, true));
        const QFontMetricsF bold(painter.font(), painter.device());
        if (bold.horizontalAdvance(name) <= width) {
            const double top = std::min(groundMiddle, invertMiddle - s.diameter * sy) - 2.2 * labelMetrics.height();
            painter.drawText(QRectF(middle - width / 2, top, width, labelMetrics.height()), Qt::AlignCenter, name);
        }
        painter.setFont(labelFont);
        double widest = 0;
        for (const QString& line : details) widest = std::max(widest, labelMetrics.horizontalAdvance(line));
        if (roomForDetails && widest <= width) {
            for (int i = 0; i < details.size(); ++i) {
                painter.drawText(QRectF(middle - width / 2, invertMiddle + 3 * u + i * labelMetrics.height(), width,
                                        labelMetrics.height()),
                                 Qt::AlignCenter, details[i]);
            }
        }
    }

    painter.restore();
    painter.restore();
}

QFont DrawingFont(double points, bool bold) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

}  // namespace esgotos::network_window
