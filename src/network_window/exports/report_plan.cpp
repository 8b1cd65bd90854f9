/*
 * Splits a network's map into overlapping paper sheets at a standard scale and paints them as
 * report pages. LayoutPlanSheets runs once, in the constructor, and its grid of sheets then
 * decides the page count, the headings and what each page shows. PaintPage chooses between the key
 * plan and one sheet; both draw the network in the left frame and stack the legend, scale bar and
 * north arrow in the panel on the right. Lengths on paper are given in millimetres and multiplied
 * by mm_, while map coordinates are metres with y growing north.
 */
#include "network_window/exports/report_plan.h"

#include <QFontMetricsF>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "network/network.h"
#include "network_table/result_table.h"
#include "network_window/drawing/palette_color.h"
#include "network_window/drawing/profile_drawing.h"

namespace esgotos::network_window {
namespace {

// On paper: a pipe this long at the smaller scale leaves room for its name.
constexpr double kReadablePipeMm = 25;
// Neighbouring sheets share this much, so that a name cut at one's edge is
// whole on the other: more than the longest pipe label ("T1234  DN 1000").
constexpr double kOverlapMm = 25;
// Room around the network for the names of the outer manholes.
constexpr double kRoundMm = 8;
// Beyond this many sheets in the grid the next scale up is taken: a
// drawing with a stray point far away makes a few pages, not millions.
constexpr double kMostSheets = 1000;
// Width of the column to the right of the map. MapFrame gives it up and Panel takes it, so a wider
// panel shrinks the map on each sheet and can add sheets.
constexpr double kPanelMm = 58;
// Up to this many pipes are drawn in a sheet's locator; above it the locator shows the sheet
// outlines alone.
constexpr std::size_t kLocatorPipes = 1500;

const QColor kSheetEdge(90, 90, 90);
const QColor kThisSheet = ToQColor(palette::kThisSheet);

// Whether the segment a→b passes through `rect` (Liang–Barsky clipping).
bool Crosses(const QPointF& a, const QPointF& b, const QRectF& rect) {
    // The part of the segment still inside runs from t0 to t1, as fractions of the way from a to
    // b, and each side of the rectangle narrows it. For x from 0 to 10 and a segment from (-5, 5)
    // to (5, 5), the left side raises t0 to 0.5 and the right side, at 1.5, leaves t1 at 1, so it
    // crosses.
    double t0 = 0, t1 = 1;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.x() - rect.left(), rect.right() - a.x(), a.y() - rect.top(), rect.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this side: dividing would be by zero, and only the side on which the segment
        // lies matters. A pipe of no length takes this branch four times and becomes a test of one
        // point.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        // Entering after leaving means no common part. Equality passes, so a segment that just
        // touches an edge or corner counts as crossing.
        if (t0 > t1) return false;
    }
    return true;
}

// The standard scales, in order: 1:1000, 1:2000, 1:5000, 1:10000…
double NextScale(double scale) {
    // The small addition keeps a logarithm that lands just under a whole number from dropping to
    // the power below.
    const double power = std::pow(10.0, std::floor(std::log10(scale) + 1e-9));
    const double leading = std::round(scale / power);
    // Only a leading 2 needs the factor 2.5: 1000 gives 2000, 2000 gives 5000 and 5000 gives
    // 10000. The input must already be 1, 2 or 5 times a power of ten for the sequence to hold.
    return (leading == 2 ? 2.5 : 2) * scale;
}

// A round length (1, 2 or 5 times a power of ten) no longer than `most`.
double RoundLength(double most) {
    // Zero, negative, infinite and NaN lengths all give 0, which the caller takes as no scale bar.
    if (!(most > 0) || !std::isfinite(most)) return 0;
    const double power = std::pow(10.0, std::floor(std::log10(most)));
    double length = power;
    // For 37 the power is 10, 20 fits and 50 does not, so the result is 20. The step of 10 covers
    // a logarithm rounded just below a whole number, where the power comes out ten times too
    // small.
    for (const double step : {2.0, 5.0, 10.0}) {
        if (power * step <= most) length = power * step;
    }
    return length;
}

QString MetresText(double metres, char decimalSeparator) {
    const int decimals = metres >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(metres) - 1e-9));
    return QString::fromStdString(network_table::FormatFixed(metres, decimals, decimalSeparator)) + QStringLiteral(" m");
}

// The map rectangle (y north) as the QRectF of a device under `mapToDevice`.
QRectF OnDevice(const QTransform& mapToDevice, const QRectF& map) { return mapToDevice.mapRect(map); }

}  // namespace

// Returns a layout with scale 0 and no sheets when the picture is empty, the frame is too small or
// the extent is not finite; ReportPlan then shows the key plan alone. Each pipe's from and to must
// be valid indices into the manholes, as they are used unchecked.
PlanSheets LayoutPlanSheets(const PlanPicture& picture, const QSizeF& frameMm) {
    PlanSheets layout;
    const QRectF bounds = picture.Bounds();
    // The grid advances by the frame less the overlap, so that step has to stay positive; this
    // limit also keeps it larger than the overlap itself.
    if (picture.empty() || frameMm.width() <= 2 * kOverlapMm || frameMm.height() <= 2 * kOverlapMm) return layout;
    // Median pipe length on paper at 1:2000: 60 m becomes 30 mm and starts at 2000, while 40 m
    // becomes 20 mm and starts at 1000.
    double scale = MedianPipe(picture) * 1000 / 2000 >= kReadablePipeMm ? 2000 : 1000;
    double columns = 0, rows = 0, width = 0, height = 0, overlap = 0;
    for (;; scale = NextScale(scale)) {
        const double metresPerMm = scale / 1000;
        width = frameMm.width() * metresPerMm;
        height = frameMm.height() * metresPerMm;
        overlap = kOverlapMm * metresPerMm;
        const double round = kRoundMm * metresPerMm;
        // n sheets cover n steps plus one overlap, hence the overlap taken from both sides of the
        // division. With a frame 200 m wide, an overlap of 25 m and a margin of 8 m, bounds of 500
        // m give (500 + 16 - 25) / 175 = 2.8, so 3 columns covering 550 m.
        columns = std::max(1.0, std::ceil((bounds.width() + 2 * round - overlap) / (width - overlap)));
        rows = std::max(1.0, std::ceil((bounds.height() + 2 * round - overlap) / (height - overlap)));
        if (columns * rows <= kMostSheets) break;
        // Stops the loop for bounds that no scale can bring under the limit; a NaN count fails the
        // comparison above and ends here too.
        if (!std::isfinite(columns * rows) || scale > 1e12) return layout;
    }
    // The cap keeps the conversion within the range of int.
    layout.scale = static_cast<int>(std::min(scale, 2e9));
    const double coveredWidth = columns * (width - overlap) + overlap;
    const double coveredHeight = rows * (height - overlap) + overlap;
    const QPointF centre = bounds.center();
    // The grid usually covers more than the network, and centring shares the surplus equally
    // between opposite sides.
    layout.extent = QRectF(centre.x() - coveredWidth / 2, centre.y() - coveredHeight / 2, coveredWidth, coveredHeight);
    const double north = layout.extent.y() + coveredHeight;
    for (int r = 0; r < static_cast<int>(rows); ++r) {
        for (int c = 0; c < static_cast<int>(columns); ++c) {
            // Rows count down from the north edge, but the rectangle's y is its south edge, so a
            // full height is taken off after the row's offset.
            const QRectF map(layout.extent.x() + c * (width - overlap), north - r * (height - overlap) - height, width,
                             height);
            const bool crossed = std::any_of(picture.pipes.begin(), picture.pipes.end(), [&](const auto& pipe) {
                return Crosses(picture.manholes[static_cast<std::size_t>(pipe.from)].at,
                               picture.manholes[static_cast<std::size_t>(pipe.to)].at, map);
            });
            // A manhole without pipes is crossed by nothing, so it needs its own test to get a
            // sheet.
            const bool holds = std::any_of(picture.manholes.begin(), picture.manholes.end(),
                                           [&](const auto& manhole) { return map.contains(manhole.at); });
            // Numbers follow the sheets kept, without gaps, whereas column and row keep their
            // place in the grid. PaintPage relies on number - 1 being the index in the vector.
            if (crossed || holds) layout.sheets.push_back({static_cast<int>(layout.sheets.size()) + 1, c, r, map});
        }
    }
    return layout;
}

ReportPlan::ReportPlan(PlanPicture picture, const QRectF& body, double mm, char decimalSeparator)
    : picture_(std::move(picture)), body_(body), mm_(mm), decimal_(decimalSeparator) {
    // Runs in the body because MapFrame reads body_ and mm_, and it must use picture_, as the
    // parameter has been moved from. Dividing by mm_ turns device units into paper millimetres, so
    // mm_ must not be zero.
    sheets_ = LayoutPlanSheets(picture_, MapFrame().size() / mm_);
}

QRectF ReportPlan::MapFrame() const {
    // The 4 mm are the gap between map and panel: a body 250 mm wide leaves a map of 188 mm.
    return QRectF(body_.left(), body_.top(), body_.width() - (kPanelMm + 4) * mm_, body_.height());
}

QRectF ReportPlan::Panel() const {
    return QRectF(body_.right() - kPanelMm * mm_, body_.top(), kPanelMm * mm_, body_.height());
}

int ReportPlan::PageCount() const {
    const int sheets = static_cast<int>(sheets_.sheets.size());
    // Several sheets are preceded by the key plan, so 5 sheets make 6 pages. A single sheet stands
    // alone, and with no sheet the one page is the key plan.
    return sheets > 1 ? sheets + 1 : 1;
}

QString ReportPlan::Heading(int page) const {
    const std::size_t count = sheets_.sheets.size();
    if (count == 0) return QStringLiteral("Planta da rede");
    const QString scale = QStringLiteral("escala 1:%1").arg(sheets_.scale);
    if (count == 1) return QStringLiteral("Planta da rede — %1").arg(scale);
    // With several sheets page 0 is the key plan, so from page 1 on the page index equals the
    // sheet's number.
    if (page == 0) return QStringLiteral("Planta da rede — planta geral e índice das %1 folhas").arg(count);
    return QStringLiteral("Planta da rede — folha %1 de %2, %3").arg(page).arg(count).arg(scale);
}

void ReportPlan::PaintPage(QPainter& painter, int page) const {
    const std::size_t count = sheets_.sheets.size();
    if (count == 0 || (count > 1 && page == 0)) {
        PaintKeyPlan(painter);
    } else {
        // The page must be below PageCount(), since the index is not checked.
        PaintSheet(painter, sheets_.sheets[static_cast<std::size_t>(count == 1 ? 0 : page - 1)]);
    }
}

void ReportPlan::PaintKeyPlan(QPainter& painter) const {
    // The plan drawing gets its pixel as 1/3.5 mm, about 0.29 mm, so it follows the page's
    // millimetre and not the device's resolution.
    const double pixel = mm_ / 3.5;
    const QRectF frame = MapFrame();
    // Without a layout there is no grid extent, so the network's own bounds are fitted instead.
    const QRectF extent = sheets_.sheets.empty() ? picture_.Bounds() : sheets_.extent;
    const QTransform toPage = FitPlan(extent, frame.adjusted(2 * mm_, 2 * mm_, -2 * mm_, -2 * mm_));
    PaintPlanNetwork(painter, picture_, toPage, frame, -1, pixel);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const PlanSheet& sheet : sheets_.sheets) {
        const QRectF box = OnDevice(toPage, sheet.map);
        painter.setPen(QPen(kSheetEdge, 0.25 * mm_, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box);
        // The number grows with its outline within limits: a box 10 mm high gives size 9, and one
        // of 30 mm is held at 16. The partly transparent pen lets the network show through it.
        QFont font = DrawingFont(std::clamp(box.height() / mm_ * 0.9, 5.0, 16.0), true);
        painter.setFont(font);
        painter.setPen(QColor(60, 60, 60, 170));
        painter.drawText(box, Qt::AlignCenter, QString::number(sheet.number));
    }
    painter.restore();
    const QRectF panel = Panel();
    PaintPlanLegend(painter, picture_, panel.topLeft(), pixel);
    painter.save();
    painter.setFont(DrawingFont(8));
    const double legend = PlanLegendSize(painter.font(), painter.device(), picture_, pixel).height();
    painter.drawText(QRectF(panel.left(), panel.top() + legend + 4 * mm_, panel.width(), 30 * mm_),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     sheets_.sheets.empty()
                         ? QStringLiteral("A rede inteira, sem escala padrão.")
                         : QStringLiteral("As folhas a seguir, na escala 1:%1, cobrem a rede; o número de cada uma "
                                          "está no seu retângulo.")
                               .arg(sheets_.scale));
    painter.restore();
    // The key plan is fitted to the page and has no standard scale to name, so the text is left
    // empty; the bar still measures it through the transform.
    PanelBottomBlock(painter, toPage, QString());
}

void ReportPlan::PaintSheet(QPainter& painter, const PlanSheet& sheet) const {
    const double pixel = mm_ / 3.5;
    const QRectF frame = MapFrame();
    // Device units per metre of ground: at 1:2000 a metre takes half a millimetre. The scale is
    // not zero here, because a sheet exists only after the layout has set it.
    const double perMetre = mm_ * 1000 / sheets_.scale;
    QTransform toPage;
    // QTransform applies the last call first: a map point is taken relative to the sheet's
    // north-west corner, scaled with y flipped, then moved to the frame's top left.
    toPage.translate(frame.left(), frame.top());
    toPage.scale(perMetre, -perMetre);
    toPage.translate(-sheet.map.left(), -(sheet.map.top() + sheet.map.height()));
    PaintPlanNetwork(painter, picture_, toPage, frame, -1, pixel);
    painter.save();
    painter.setPen(QPen(Qt::black, 0.35 * mm_));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame);
    painter.restore();
    if (sheets_.sheets.size() > 1) PaintNeighbours(painter, frame, sheet);

    const QRectF panel = Panel();
    PaintPlanLegend(painter, picture_, panel.topLeft(), pixel);
    const double legend = PlanLegendSize(painter.font(), painter.device(), picture_, pixel).height();
    // Painted before the locator because its top edge limits the height left for it.
    const double blockTop = PanelBottomBlock(painter, toPage, QStringLiteral("Escala 1:%1").arg(sheets_.scale));
    if (sheets_.sheets.size() > 1) {
        const double top = panel.top() + legend + 6 * mm_;
        const double aspect = sheets_.extent.height() / std::max(sheets_.extent.width(), 1e-9);
        // Keeps the grid's proportions unless the room between legend and bottom block is shorter;
        // with 10 mm or less the locator is left out.
        const double height = std::min(panel.width() * aspect, blockTop - top - 10 * mm_);
        if (height > 10 * mm_) PaintLocator(painter, QRectF(panel.left(), top, panel.width(), height), sheet);
    }
}

// The whole network small, every sheet outlined and this one filled.
void ReportPlan::PaintLocator(QPainter& painter, const QRectF& box, const PlanSheet& sheet) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(DrawingFont(8, true));
    painter.setPen(Qt::black);
    const QFontMetricsF metrics(painter.font(), painter.device());
    painter.drawText(QPointF(box.left(), box.top() + metrics.ascent()), QStringLiteral("Situação da folha"));
    const QRectF map = box.adjusted(0, metrics.height() * 1.4, 0, 0);
    const QTransform toBox = FitPlan(sheets_.extent, map.adjusted(mm_, mm_, -mm_, -mm_));
    // The pipes of a network of thousands would cost every sheet's page
    // as much as the key plan; the sheets themselves then trace its shape.
    painter.setPen(QPen(QColor(140, 140, 140), 0.15 * mm_));
    // The conditional yields a vector by value, so the pipes are copied for each sheet's page;
    // above the limit the loop runs over an empty vector.
    for (const auto& pipe : picture_.pipes.size() <= kLocatorPipes ? picture_.pipes : std::vector<PlanPicture::Pipe>{}) {
        painter.drawLine(toBox.map(picture_.manholes[static_cast<std::size_t>(pipe.from)].at),
                         toBox.map(picture_.manholes[static_cast<std::size_t>(pipe.to)].at));
    }
    painter.setFont(DrawingFont(6));
    for (const PlanSheet& other : sheets_.sheets) {
        const QRectF outline = OnDevice(toBox, other.map);
        const bool here = other.number == sheet.number;
        painter.setPen(QPen(here ? QColor(Qt::black) : kSheetEdge, (here ? 0.35 : 0.15) * mm_));
        painter.setBrush(here ? QBrush(kThisSheet) : QBrush(Qt::NoBrush));
        painter.drawRect(outline);
        // Outlines of 3 mm or less stay without a number, which would not fit in them.
        if (outline.height() > 3 * mm_) painter.drawText(outline, Qt::AlignCenter, QString::number(other.number));
    }
    painter.setPen(QPen(Qt::black, 0.2 * mm_));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(map);
    painter.restore();
}

// The sheets that go on past each edge, named at the middle of that edge.
void ReportPlan::PaintNeighbours(QPainter& painter, const QRectF& frame, const PlanSheet& sheet) const {
    painter.save();
    painter.setFont(DrawingFont(7, true));
    const QFontMetricsF metrics(painter.font(), painter.device());
    // Finds the sheet at a grid position, or null where the position is outside the grid or its
    // sheet was dropped for being empty; that edge then gets no label.
    const auto at = [&](int column, int row) -> const PlanSheet* {
        for (const PlanSheet& other : sheets_.sheets) {
            if (other.column == column && other.row == row) return &other;
        }
        return nullptr;
    };
    struct Side {
        int column, row;
        Qt::Alignment alignment;
        const char* arrow;
    };
    const Side sides[] = {{sheet.column, sheet.row - 1, Qt::AlignTop | Qt::AlignHCenter, "↑"},
                          {sheet.column, sheet.row + 1, Qt::AlignBottom | Qt::AlignHCenter, "↓"},
                          {sheet.column - 1, sheet.row, Qt::AlignLeft | Qt::AlignVCenter, "←"},
                          {sheet.column + 1, sheet.row, Qt::AlignRight | Qt::AlignVCenter, "→"}};
    const QRectF inside = frame.adjusted(1.5 * mm_, 1.5 * mm_, -1.5 * mm_, -1.5 * mm_);
    for (const Side& side : sides) {
        const PlanSheet* next = at(side.column, side.row);
        if (!next) continue;
        const QString text = QStringLiteral("%1 folha %2").arg(QString::fromUtf8(side.arrow)).arg(next->number);
        // The alignment places the text's rectangle at the middle of its edge. Widening it
        // afterwards pads the fill, and the 1.5 mm inset keeps the padded box off the frame.
        QRectF box = metrics.boundingRect(inside, static_cast<int>(side.alignment), text);
        box.adjust(-mm_, -0.3 * mm_, mm_, 0.3 * mm_);
        painter.fillRect(box, ToQColor(palette::kLabelBoxFill));
        painter.setPen(kSheetEdge);
        painter.drawText(box, Qt::AlignCenter, text);
    }
    painter.restore();
}

// The north arrow, the scale bar and the scale's text at the bottom of the
// panel; returns the top of what it painted.
double ReportPlan::PanelBottomBlock(QPainter& painter, const QTransform& mapToDevice, const QString& scale) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF panel = Panel();
    painter.setFont(DrawingFont(8));
    const QFontMetricsF metrics(painter.font(), painter.device());
    // The block is built upwards: y is the bottom of the free room, and each part painted moves it
    // up.
    double y = panel.bottom();
    if (!scale.isEmpty()) {
        painter.setFont(DrawingFont(10, true));
        painter.setPen(Qt::black);
        const double h = QFontMetricsF(painter.font(), painter.device()).height();
        painter.drawText(QRectF(panel.left(), y - h, panel.width(), h), Qt::AlignLeft | Qt::AlignVCenter, scale);
        y -= h + 2 * mm_;
        painter.setFont(DrawingFont(8));
    }
    // The scale bar: a round length, in four parts, below its numbers.
    const double perMetre = std::hypot(mapToDevice.m11(), mapToDevice.m12());
    // The 12 mm held back leave room for the last label, whose box reaches 10 mm past the bar's
    // end. At 1:2000 the 58 mm panel leaves 46 mm, or 92 m, so the bar shows 50 m and is 25 mm
    // long.
    const double metres = perMetre > 0 ? RoundLength((panel.width() - 12 * mm_) / perMetre) : 0;
    if (metres > 0) {
        const double length = metres * perMetre;
        const double bar = 1.6 * mm_;
        const QRectF rect(panel.left(), y - bar, length, bar);
        painter.setPen(QPen(Qt::black, 0.15 * mm_));
        for (int part = 0; part < 4; ++part) {
            painter.setBrush(part % 2 == 0 ? Qt::black : Qt::white);
            painter.drawRect(QRectF(rect.left() + part * length / 4, rect.top(), length / 4, bar));
        }
        const double textTop = rect.top() - metrics.height() - 0.5 * mm_;
        painter.drawText(QRectF(rect.left() - 5 * mm_, textTop, 10 * mm_, metrics.height()), Qt::AlignCenter,
                         QStringLiteral("0"));
        painter.drawText(QRectF(rect.right() - 10 * mm_, textTop, 20 * mm_, metrics.height()), Qt::AlignCenter,
                         MetresText(metres, decimal_));
        y = textTop - 3 * mm_;
    }
    // The north arrow.
    const QPointF tip(panel.left() + 6 * mm_, y - 13 * mm_);
    QPainterPath arrow;
    arrow.moveTo(tip);
    arrow.lineTo(tip + QPointF(-2.5 * mm_, 9 * mm_));
    arrow.lineTo(tip + QPointF(0, 6.5 * mm_));
    arrow.lineTo(tip + QPointF(2.5 * mm_, 9 * mm_));
    arrow.closeSubpath();
    painter.setPen(QPen(Qt::black, 0.15 * mm_));
    painter.setBrush(Qt::black);
    painter.drawPath(arrow);
    painter.setFont(DrawingFont(10, true));
    const double h = QFontMetricsF(painter.font(), painter.device()).height();
    painter.drawText(QRectF(tip.x() - 5 * mm_, tip.y() - h - 0.5 * mm_, 10 * mm_, h), Qt::AlignCenter,
                     QStringLiteral("N"));
    painter.restore();
    // The top of the letter N, the highest thing painted; PaintSheet fits the locator above it.
    return tip.y() - h - 0.5 * mm_;
}

}  // namespace esgotos::network_window
