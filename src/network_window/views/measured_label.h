#pragma once
// A label of one line of plain text that measures its text once. A plain
// QLabel shapes its text three times at its first question about its size
// (for its size, its least width and its one-line height), which are one
// and the same measure when the text does not wrap; the parameter panel's
// forty-six labels did it at every start.
#include <QLabel>
#include <QRect>
#include <QSize>
#include <QString>

namespace esgotos::network_window {

class MeasuredLabel : public QLabel {
    Q_OBJECT
public:
    explicit MeasuredLabel(const QString& text, QWidget* parent = nullptr);

    // The same sizes as QLabel's; an empty label, or one that wraps, shows
    // rich text, a frame, a margin, an indent or an access key, is measured
    // by QLabel.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    bool MeasuredHere() const;
    QSize Measured() const;

    mutable QRect textBox_;
    mutable QString measuredText_;
    mutable int measuredFlags_ = 0;
};

}  // namespace esgotos::network_window
