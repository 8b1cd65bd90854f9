#pragma once
// A pane's titled box. It measures its title once, not at every question
// about its least size: the window's splitters ask each box hundreds of
// times while the window is first laid out, and each answer of a plain
// QGroupBox shapes the title's text anew.
#include <QGroupBox>
#include <QSize>
#include <QString>

namespace esgotos::network_window {

class PaneBox : public QGroupBox {
    Q_OBJECT
public:
    PaneBox(const QString& title, QWidget* parent);

    // The same size as QGroupBox's, the title's part kept until the
    // title, the font or the style change.
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    mutable QSize titleSize_;
    mutable QString measuredTitle_;
};

}  // namespace esgotos::network_window
