#include "network_window/views/measured_label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QStyle>
#include <QTextDocument>

namespace esgotos::network_window {

MeasuredLabel::MeasuredLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

bool MeasuredLabel::MeasuredHere() const {
    const bool plain = textFormat() == Qt::PlainText || (textFormat() == Qt::AutoText && !Qt::mightBeRichText(text()));
    return plain && !text().isEmpty() && !wordWrap() && frameWidth() == 0 && margin() == 0 && indent() < 0 &&
           !text().contains(QLatin1Char('&')) && pixmap().isNull();
}

// QLabel's rule for a text that does not wrap: the text's box (the same
// whatever width it is offered), the contents margins around it, and no
// less than the least size set.
QSize MeasuredLabel::Measured() const {
    ensurePolished();
    // Aligned by the text's own direction, as QLabel does.
    const Qt::LayoutDirection direction = text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    const int flags = QStyle::visualAlignment(direction, alignment()) & ~(Qt::AlignVCenter | Qt::AlignHCenter);
    if (measuredText_ != text() || measuredFlags_ != flags || textBox_.isNull()) {
        textBox_ = fontMetrics().boundingRect(0, 0, 2000, 2000, flags, text());
        measuredText_ = text();
        measuredFlags_ = flags;
    }
    const QMargins margins = contentsMargins();
    const QSize size(textBox_.width() + margins.left() + margins.right(),
                     textBox_.height() + margins.top() + margins.bottom());
    return size.expandedTo(minimumSize());
}

QSize MeasuredLabel::sizeHint() const { return MeasuredHere() ? Measured() : QLabel::sizeHint(); }

QSize MeasuredLabel::minimumSizeHint() const { return MeasuredHere() ? Measured() : QLabel::minimumSizeHint(); }

void MeasuredLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) textBox_ = QRect();
    QLabel::changeEvent(event);
}

}  // namespace esgotos::network_window
