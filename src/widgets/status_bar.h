#pragma once
// The status bar along the bottom edge of a window, with its single simple
// panel for hints.
#include <QStatusBar>

namespace esgotos {

class StatusBar : public QStatusBar {
    Q_OBJECT

public:
    StatusBar(QWidget* window, int height);

    bool SimplePanel() const { return simplePanel_; }
    void SetSimplePanel(bool on);
    QString SimpleText() const { return simpleText_; }
    // Stays until replaced.
    void SetSimpleText(const QString& text);
    // A mouse-move hint: the simple panel, then its text.
    void ShowHint(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Refresh();
    void FollowWindowSize();

    int height_;
    bool simplePanel_ = false;
    QString simpleText_;
};

}  // namespace esgotos
