#pragma once
// The controls of each window by their designed names, for the random walk
// to choose from and to name in its log.
#include <string>
#include <vector>

class QAbstractButton;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace esgotos {
class Form;
}

namespace esgotos::testing {

// The one of Form1, Form2 and Form3 that is visible (the first, if more
// are; nullptr if none is).
Form* VisibleForm();

template <class Control>
struct Named {
    Control* control;
    const char* name;
};

// Push buttons and bitmap buttons, not the ones that end the program.
std::vector<Named<QAbstractButton>> ButtonsOf(const QWidget* window);
std::vector<Named<QRadioButton>> RadioButtonsOf(const QWidget* window);
std::vector<Named<QLineEdit>> EditBoxesOf(const QWidget* window);
// Whatever the mouse can pass over: every visible control of the window.
std::vector<QWidget*> ControlsOf(const QWidget* window);

// "Form1", "Form1.Edit3", or the kind of control for one without a name.
std::string NameOf(const QWidget* widget);

// The diameter a radio button of Form2 stands for, in millimetres (-1 for
// any other button).
int DiameterOf(const QRadioButton* button);

}  // namespace esgotos::testing
