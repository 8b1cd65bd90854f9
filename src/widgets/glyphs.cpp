/*
 * Strokes one check-mark path twice per button state on a transparent image and packs the two
 * results into an icon.
 */
#include "widgets/glyphs.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace esgotos {
namespace {

QPainterPath CheckMark() {
    QPainterPath path;
    path.moveTo(3.5, 9.5);
    path.lineTo(7.5, 13.5);
    path.lineTo(14.5, 4.5);
    return path;
}

QPixmap Draw(void (*paint)(QPainter&)) {
    QImage image(kOkGlyphSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter);
    // The painter must finish before the image it draws on is read.
    painter.end();
    return QPixmap::fromImage(image);
}

QPen Stroke(QColor color, qreal width) {
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void PaintEnabled(QPainter& painter) {
    painter.strokePath(CheckMark(), Stroke(QColor(0, 96, 0), 4.0));
    // Half the width on top leaves a dark rim of (4 - 2) / 2 = 1 pixel on each side.
    painter.strokePath(CheckMark(), Stroke(QColor(0, 192, 0), 2.0));
}

void PaintDisabled(QPainter& painter) {
    // White goes first, so the grey covers all but its lower right edge.
    painter.strokePath(CheckMark().translated(1, 1), Stroke(Qt::white, 3.0));
    painter.strokePath(CheckMark(), Stroke(QColor(128, 128, 128), 3.0));
}

}  // namespace

QIcon OkGlyph() {
    QIcon icon;
    icon.addPixmap(Draw(PaintEnabled), QIcon::Normal);
    icon.addPixmap(Draw(PaintDisabled), QIcon::Disabled);
    return icon;
}

}  // namespace esgotos
