/*
 * Creates plain Qt controls as children of the given parent, which then owns and deletes them.
 * Most go through PlaceControl for font and pixel geometry; labels also take a text colour. A
 * result label carries a property that SetLabelText reads back to decide whether the label follows
 * its text.
 */
#include "widgets/controls.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include "widgets/fonts.h"

namespace esgotos {
namespace {

constexpr const char* kAutoSize = "esgotosAutoSize";

}  // namespace

void SetTextColor(QWidget* control, QColor color) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, color);
    // Labels draw their text with WindowText, push buttons with ButtonText, so both roles are set.
    palette.setColor(QPalette::ButtonText, color);
    control->setPalette(palette);
}

void PlaceControl(QWidget* control, QRect geometry) {
    control->setFont(WindowFont());
    control->setGeometry(geometry);
}

QLabel* MakeLabel(QWidget* parent, const QString& caption, QRect geometry) {
    auto* label = new QLabel(caption, parent);
    label->setTextFormat(Qt::PlainText);
    PlaceControl(label, geometry);
    SetTextColor(label, Qt::black);
    return label;
}

QLabel* MakeResultLabel(QWidget* parent, QPoint position, QColor color) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(BoldWindowFont());
    SetTextColor(label, color);
    label->setProperty(kAutoSize, true);
    label->move(position);
    // The font and the property must be set by now: the resize measures the bold font and happens
    // only when the property is there.
    SetLabelText(label, QString());
    return label;
}

QLineEdit* MakeEdit(QWidget* parent, QRect geometry) {
    auto* edit = new QLineEdit(parent);
    PlaceControl(edit, geometry);
    return edit;
}

QPushButton* MakeButton(QWidget* parent, const QString& caption, QRect geometry) {
    auto* button = new QPushButton(caption, parent);
    PlaceControl(button, geometry);
    return button;
}

QGroupBox* MakeGroupBox(QWidget* parent, const QString& caption, QRect geometry) {
    auto* group = new QGroupBox(caption, parent);
    group->setGeometry(geometry);
    group->setFont(BoldWindowFont());
    return group;
}

QFrame* MakeBevel(QWidget* parent, QRect geometry) {
    auto* bevel = new QFrame(parent);
    bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    bevel->setGeometry(geometry);
    // Goes below its siblings, also those created earlier, which it would otherwise cover.
    bevel->lower();
    return bevel;
}

void SetLabelText(QLabel* label, const QString& text) {
    label->setText(text);
    // Without the property the QVariant is invalid and reads as false, so an ordinary label keeps
    // its designed size.
    if (label->property(kAutoSize).toBool()) label->resize(label->sizeHint());
}

}  // namespace esgotos
