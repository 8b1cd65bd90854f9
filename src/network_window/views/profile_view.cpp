/*
 * Shows a profile in a widget and writes the same drawing to SVG or PNG. Wheel and drag change
 * only zoom_, a factor and an offset along the profile's length; ClampOffset then keeps the offset
 * within the profile, and both paintEvent and DrawExported hand zoom_ to DrawProfile. SetProfile
 * and Clear go back to the default zoom but leave the out-of-date flag as it was, so the caller
 * sets it separately through SetOutOfDate. That flag affects the screen only, not the exports.
 */
#include "network_window/views/profile_view.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "network_window/drawing/palette_color.h"

namespace esgotos::network_window {
namespace {
constexpr double kMaxZoom = 200;
// Fixed for both exports, so their layout does not depend on the size of the widget.
const QSize kExportSize(1400, 520);

QString CannotWrite() { return QStringLiteral("não foi possível escrever o arquivo."); }
}  // namespace

ProfileView::ProfileView(QWidget* parent) : QWidget(parent) {
    setMinimumHeight(180);
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);
    setToolTip(QStringLiteral("Roda do mouse: zoom; arrastar: deslocar"));
}

void ProfileView::SetProfile(Profile profile, QString title, char decimalSeparator) {
    profile_ = std::move(profile);
    title_ = std::move(title);
    decimalSeparator_ = decimalSeparator;
    message_.clear();
    zoom_ = {};
    update();
}

void ProfileView::Clear(const QString& message) {
    profile_ = {};
    title_.clear();
    message_ = message;
    zoom_ = {};
    update();
}

void ProfileView::SetOutOfDate(bool outOfDate) {
    if (outOfDate == outOfDate_) return;
    outOfDate_ = outOfDate;
    update();
}

void ProfileView::FitToWindow() {
    zoom_ = {};
    update();
}

QRectF ProfileView::PlotArea() { return ProfilePlotArea(this, rect(), profile_, title_, decimalSeparator_); }

void ProfileView::ZoomAt(double factor, double x) {
    if (profile_.segments.empty()) return;
    const QRectF plot = PlotArea();
    const double length = profile_.length();
    const double before = length / zoom_.zoom;
    // The distance under the pointer stays under it.
    const double anchor = zoom_.offset + std::clamp((x - plot.left()) / plot.width(), 0.0, 1.0) * before;
    // Clamped before `after` is taken, so the offset follows the zoom really reached: at either
    // limit `after` equals `before` and the view does not slide.
    zoom_.zoom = std::clamp(zoom_.zoom * factor, 1.0, kMaxZoom);
    const double after = length / zoom_.zoom;
    // Keeps the anchor at the same fraction of the plot. With length 100, zoom 1 and the pointer
    // in the middle, a factor of 2 gives anchor 50, before 100, after 50 and offset 50 - 50 * 50 /
    // 100 = 25: the plot shows 25 to 75, with 50 still in the middle.
    zoom_.offset = anchor - (anchor - zoom_.offset) * after / before;
    ClampOffset();
    update();
}

void ProfileView::ClampOffset() {
    const double length = profile_.length();
    // The visible part is length / zoom, so a length of 100 at zoom 4 allows offsets from 0 to 75,
    // and zoom 1 allows only 0. The inner max keeps the upper bound from falling below the lower,
    // which std::clamp requires.
    zoom_.offset = std::clamp(zoom_.offset, 0.0, std::max(0.0, length - length / zoom_.zoom));
}

void ProfileView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (profile_.segments.empty()) {
        painter.setPen(Qt::darkGray);
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, message_);
        return;
    }
    DrawProfile(painter, rect(), profile_, title_, decimalSeparator_, zoom_);
    if (!outOfDate_) return;
    // A translucent white over the finished drawing greys it; the note is painted afterwards to
    // stay at full strength.
    painter.fillRect(rect(), QColor(255, 255, 255, 150));
    const QString note = QStringLiteral("Perfil desatualizado: dimensione de novo (F5)");
    // Only the size of this box is used: boundingRect places it about the text's baseline, and
    // moveCenter then puts it in the middle.
    QRectF box = painter.fontMetrics().boundingRect(note).toRectF().adjusted(-8, -4, 8, 4);
    box.moveCenter(QRectF(rect()).center());
    painter.setPen(ToQColor(palette::kLabelBoxEdge));
    painter.setBrush(ToQColor(palette::kLabelBoxFill));
    painter.drawRect(box);
    painter.drawText(box, Qt::AlignCenter, note);
}

void ProfileView::wheelEvent(QWheelEvent* event) {
    // A notch is 120 units, so two notches zoom by 1.25 * 1.25 = 1.5625; finer devices give
    // fractions of a step.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps == 0) return;
    ZoomAt(std::pow(1.25, steps), event->position().x());
    event->accept();
}

void ProfileView::mousePressEvent(QMouseEvent* event) {
    dragX_ = event->position().x();
    dragOffset_ = zoom_.offset;
}

void ProfileView::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton) || profile_.segments.empty()) return;
    const QRectF plot = PlotArea();
    // A length of 100 at zoom 2 on a plot 500 px wide gives 0.1 per pixel, so dragging 50 px to
    // the right lowers the offset by 5 and the drawing follows the pointer.
    const double metresPerPixel = profile_.length() / zoom_.zoom / plot.width();
    zoom_.offset = dragOffset_ - (event->position().x() - dragX_) * metresPerPixel;
    ClampOffset();
    update();
}

void ProfileView::DrawExported(QPainter& painter) const {
    DrawProfile(painter, QRectF(QPointF(0, 0), kExportSize), profile_, title_, decimalSeparator_, zoom_);
}

QString ProfileView::ExportSvg(const QString& path) const {
    // Written whole or not at all.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return CannotWrite();
    QSvgGenerator generator;
    generator.setOutputDevice(&file);
    generator.setSize(kExportSize);
    generator.setViewBox(QRect(QPoint(0, 0), kExportSize));
    generator.setResolution(96);
    generator.setTitle(title_);
    QPainter painter;
    // Returning without commit makes QSaveFile discard what was written and leave a file already
    // at `path` untouched.
    if (!painter.begin(&generator)) return CannotWrite();
    painter.fillRect(QRect(QPoint(0, 0), kExportSize), Qt::white);
    DrawExported(painter);
    // Ending the painter makes the generator finish its output into the file, so it must come
    // before commit.
    painter.end();
    return file.commit() ? QString() : CannotWrite();
}

QString ProfileView::ExportPng(const QString& path) const {
    QImage image(kExportSize, QImage::Format_ARGB32);
    image.fill(Qt::white);
    // Set before the painter starts, since text sized in points is scaled by the image's
    // resolution; it matches the 96 given to the SVG.
    image.setDotsPerMeterX(3780);  // 96 dpi
    image.setDotsPerMeterY(3780);
    {
        // The inner block ends the painter before the image is saved.
        QPainter painter(&image);
        DrawExported(painter);
    }
    QSaveFile file(path);
    // The order matters: commit is reached only after the whole image was encoded, so a failure
    // replaces no existing file.
    const bool written = file.open(QIODevice::WriteOnly) && image.save(&file, "PNG") && file.commit();
    return written ? QString() : CannotWrite();
}

}  // namespace esgotos::network_window
