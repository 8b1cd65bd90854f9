#include "network_window/shell/measured_header.h"

#include <QEvent>

namespace esgotos::network_window {

MeasuredHeader::MeasuredHeader(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent) {}

bool MeasuredHeader::event(QEvent* event) {
    // The font and the style measure every label: all measured again.
    switch (event->type()) {
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::ApplicationFontChange:
        case QEvent::LayoutDirectionChange:
            sizes_.clear();
            break;
        default:
            break;
    }
    return QHeaderView::event(event);
}

MeasuredHeader::Measured MeasuredHeader::Key(int logicalIndex) const {
    const QAbstractItemModel* labels = model();
    Measured key;
    key.text = labels->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
    key.font = labels->headerData(logicalIndex, orientation(), Qt::FontRole);
    key.icon = labels->headerData(logicalIndex, orientation(), Qt::DecorationRole).isValid();
    // The arrow's room is kept in every section while it is shown.
    if (isSortIndicatorShown()) key.sort = 1 + 2 * sortIndicatorOrder() + (sortIndicatorSection() == logicalIndex ? 1 : 0);
    return key;
}

QSize MeasuredHeader::sectionSizeFromContents(int logicalIndex) const {
    if (!model() || logicalIndex < 0) return QHeaderView::sectionSizeFromContents(logicalIndex);
    Measured key = Key(logicalIndex);
    // An icon is measured each time: its sizes are not part of the key.
    if (key.icon) return QHeaderView::sectionSizeFromContents(logicalIndex);
    const auto at = static_cast<std::size_t>(logicalIndex);
    if (at < sizes_.size()) {
        const Measured& kept = sizes_[at];
        if (kept.size.isValid() && kept.text == key.text && kept.font == key.font && kept.sort == key.sort) {
            return kept.size;
        }
    } else {
        sizes_.resize(at + 1);
    }
    key.size = QHeaderView::sectionSizeFromContents(logicalIndex);
    sizes_[at] = std::move(key);
    return sizes_[at].size;
}

}  // namespace esgotos::network_window
