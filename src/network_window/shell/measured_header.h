#pragma once
// A table's header that keeps the size of each section's label once
// measured. A plain QHeaderView measures every label again each time its
// size is asked after a resize, a show or a new model: the segment table's
// 35 labels of two lines were measured five times over before the window's
// first paint.
#include <QHeaderView>
#include <QSize>
#include <QString>
#include <QVariant>

#include <vector>

namespace esgotos::network_window {

class MeasuredHeader : public QHeaderView {
    Q_OBJECT
public:
    MeasuredHeader(Qt::Orientation orientation, QWidget* parent);

    bool event(QEvent* event) override;

protected:
    // QHeaderView's size for the section, kept while what it measures (the
    // label, its font, its icon, the sort arrow) stays the same.
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    struct Measured {
        QString text;
        QVariant font;
        bool icon = false;
        int sort = 0;  // 0 without the sort arrow; else its order and whether this section is sorted
        QSize size;
    };
    Measured Key(int logicalIndex) const;

    mutable std::vector<Measured> sizes_;  // by logical index; an invalid size when not measured
};

}  // namespace esgotos::network_window
