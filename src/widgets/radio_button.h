#pragma once
// Radio buttons as the windows use them: the radio buttons directly inside
// one container form one group; clicking one that is not selected selects
// it, clears the others and runs its handler; clicking the selected one runs
// nothing. A radio button is a tab stop only while it is selected.
#include <QRadioButton>

#include <functional>

namespace esgotos {

class RadioButton : public QRadioButton {
    Q_OBJECT

public:
    RadioButton(const QString& caption, QWidget* parent);

protected:
    // Qt makes the button that takes the focus the group's only tab stop,
    // selected or not; the rule here is the selection alone.
    void focusInEvent(QFocusEvent* event) override;

private:
    void FollowSelection();
};

// Placed at its designed geometry, in the regular window font, black.
RadioButton* MakeRadioButton(QWidget* parent, const QString& caption, QRect geometry);

// Runs when the radio button becomes selected (by a click, the arrow keys or
// the program), not when it is clicked while already selected.
void OnSelected(QRadioButton* button, std::function<void()> handler);

}  // namespace esgotos
