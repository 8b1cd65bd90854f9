#pragma once
// A push button with a picture and a modal result (the bitmap button).
#include <QPushButton>

namespace esgotos {

enum class BitBtnKind {
    Custom,
    // Caption "OK", modal result 1, the OK picture, default button of its window.
    OK,
};

class BitBtn : public QPushButton {
    Q_OBJECT

public:
    // Give the parent first: an OK button becomes the default button of the
    // window it is placed in.
    BitBtn(QWidget* parent, BitBtnKind kind = BitBtnKind::Custom);

    BitBtnKind Kind() const { return kind_; }
    // On a click the window takes this result (when not 0) before any click
    // handler runs.
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result) { modalResult_ = result; }

protected:
    // The letter after "&" in the caption, with Alt, clicks the button at
    // once and leaves the focus where it is.
    bool event(QEvent* event) override;

private:
    BitBtnKind kind_;
    int modalResult_ = 0;
};

// A bitmap button at its designed geometry, its picture left of the caption.
BitBtn* MakeBitBtn(QWidget* parent, const QString& caption, const QIcon& picture, QRect geometry);

}  // namespace esgotos
