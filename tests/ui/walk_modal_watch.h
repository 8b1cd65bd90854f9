#pragma once
// Notices each modal display as it starts (the notice window, a message
// box) and hands its window to an action that runs inside the display, as
// the first thing its event loop does.
#include <QObject>

#include <functional>

class QWidget;

namespace esgotos::testing {

class ModalWatch : public QObject {
public:
    using Action = std::function<void(QWidget* modal)>;

    // Watches the whole application until destroyed.
    explicit ModalWatch(Action action);
    ~ModalWatch() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Action action_;
};

}  // namespace esgotos::testing
