#pragma once
// Controls placed at their designed pixel geometry inside their parent, in
// the window font, regular weight, black: a group's bold caption is not
// inherited by the controls inside it.
#include <QColor>
#include <QRect>
#include <QString>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace esgotos {

QLabel* MakeLabel(QWidget* parent, const QString& caption, QRect geometry);
// An empty bold label that sizes itself to its text (see SetLabelText).
QLabel* MakeResultLabel(QWidget* parent, QPoint position, QColor color);
QLineEdit* MakeEdit(QWidget* parent, QRect geometry);
QPushButton* MakeButton(QWidget* parent, const QString& caption, QRect geometry);
QGroupBox* MakeGroupBox(QWidget* parent, const QString& caption, QRect geometry);
// A lowered box drawn behind the controls it frames.
QFrame* MakeBevel(QWidget* parent, QRect geometry);

// Writes a label's text; a result label grows or shrinks to it.
void SetLabelText(QLabel* label, const QString& text);

// Places a control and gives it the regular window font in black.
void PlaceControl(QWidget* control, QRect geometry);

// The colour of a control's text.
void SetTextColor(QWidget* control, QColor color);

}  // namespace esgotos
