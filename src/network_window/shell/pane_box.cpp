#include "network_window/shell/pane_box.h"

#include <QEvent>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionGroupBox>

namespace esgotos::network_window {

PaneBox::PaneBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

QSize PaneBox::minimumSizeHint() const {
    if (isCheckable()) return QGroupBox::minimumSizeHint();
    // QGroupBox's own rule for a box that is not checkable: the title and a
    // space, the style's frame around it, and no less than the contents.
    if (!titleSize_.isValid() || measuredTitle_ != title()) {
        QStyleOptionGroupBox option;
        initStyleOption(&option);
        const QFontMetrics metrics(fontMetrics());
        const QSize title(metrics.horizontalAdvance(this->title()) + metrics.horizontalAdvance(QLatin1Char(' ')),
                          metrics.height());
        titleSize_ = style()->sizeFromContents(QStyle::CT_GroupBox, &option, title, this);
        measuredTitle_ = this->title();
    }
    return titleSize_.expandedTo(QWidget::minimumSizeHint());
}

void PaneBox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) titleSize_ = QSize();
    QGroupBox::changeEvent(event);
}

}  // namespace esgotos::network_window
