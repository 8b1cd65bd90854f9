/*
 * Ties each button's focus policy to its checked state, so Tab reaches only the selected one, and
 * reports selections to a handler.
 */
#include "widgets/radio_button.h"

#include "widgets/controls.h"
#include "widgets/handler.h"

namespace esgotos {

RadioButton::RadioButton(const QString& caption, QWidget* parent) : QRadioButton(caption, parent) {
    connect(this, &QAbstractButton::toggled, this, &RadioButton::FollowSelection);
    // The signal reports changes only, so the initial state is applied by hand.
    FollowSelection();
}

void RadioButton::focusInEvent(QFocusEvent* event) {
    QRadioButton::focusInEvent(event);
    // Runs after the base class, whose changes to the group's focus policies it overwrites; the
    // search includes this button itself and needs a parent.
    for (RadioButton* sibling : parentWidget()->findChildren<RadioButton*>(Qt::FindDirectChildrenOnly)) {
        sibling->FollowSelection();
    }
}

void RadioButton::FollowSelection() {
    // A click still gives an unselected button the focus (and selects it).
    setFocusPolicy(isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

RadioButton* MakeRadioButton(QWidget* parent, const QString& caption, QRect geometry) {
    auto* button = new RadioButton(caption, parent);
    PlaceControl(button, geometry);
    SetTextColor(button, Qt::black);
    return button;
}

void OnSelected(QRadioButton* button, std::function<void()> handler) {
    QObject::connect(button, &QAbstractButton::toggled, button,
                     [handler = std::move(handler)](bool selected) {
                         // The signal also fires for the button that loses the selection.
                         if (selected) RunHandler(handler);
                     });
}

}  // namespace esgotos
