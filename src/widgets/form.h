#pragma once
// What the four windows of the program have in common: created once and only
// shown, hidden and closed afterwards; the first one created is the main
// window; a modal result for the modal display; the Enter rule of the
// default button.
#include <QWidget>

class QEventLoop;
class QPushButton;

namespace esgotos {

// Modal results.
inline constexpr int kModalNone = 0;
inline constexpr int kModalOk = 1;
inline constexpr int kModalCancel = 2;

class Form : public QWidget {
    Q_OBJECT

public:
    Form();
    ~Form() override;

    bool IsMainWindow() const;
    // 1, 2, 3... in the order the windows were created.
    int CreationNumber() const { return creationNumber_; }

    int ModalResult() const { return modalResult_; }
    // A result other than 0 ends the modal display, if one is running.
    void SetModalResult(int result);
    bool IsShownModally() const { return modalLoop_ != nullptr; }

    // The button that Enter clicks while the focused control is not a push
    // button and does not take Enter itself.
    void SetDefaultButton(QPushButton* button) { defaultButton_ = button; }
    QPushButton* DefaultButton() const { return defaultButton_; }

protected:
    // Designed screen position of the window frame and size of the client area.
    void SetDesignedBounds(int left, int top, int clientWidth, int clientHeight);

    // Close: ends a modal display with "cancel"; closing the main window ends
    // the program; any other window is hidden.
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend int ShowModally(Form* window);

    bool AnotherWindowIsVisible() const;

    int creationNumber_;
    int modalResult_ = kModalNone;
    QEventLoop* modalLoop_ = nullptr;
    QPushButton* defaultButton_ = nullptr;
};

}  // namespace esgotos
