#pragma once
// A fresh set of the four windows for each test, started as the program
// starts them, with the error box and the end of the program observed
// instead of shown and performed. Separators: Brazilian.
#include <gtest/gtest.h>

#include <QPoint>
#include <QString>
#include <Qt>

#include <QStringList>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

// Readable failure messages for Qt texts.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& texts, std::ostream* out) {
    *out << '{';
    for (const QString& text : texts) *out << '"' << text.toStdString() << "\" ";
    *out << '}';
}

class QAbstractButton;
class QWidget;

namespace esgotos::testing {

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Texts of the error boxes shown so far.
    std::vector<std::string> errorBoxes_;
    // How many times the program was told to end.
    int programEnds_ = 0;
};

// Delivers what is queued: window exposure, activation, posted events.
void ProcessEvents();
// After StartWindows: handles events until Form2, Form3 and Form4 exist,
// which the program creates once the main window has painted.
void WaitForTheOtherWindows();

// A left click in the middle of the control, through the window system.
void Click(QAbstractButton* button);
// Types the text key by key into the control.
void Type(QWidget* control, const QString& text);
// Gives the control the focus, then presses the key.
void PressKey(QWidget* control, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// The request the window system sends for the close box, the window menu's
// close command and Alt+F4 alike.
void PressCloseBox(QWidget* window);
// Moves the mouse, no button held, to a point of the control (its centre
// by default).
void MoveMouseOver(QWidget* control, QPoint point = QPoint());

// Runs the action once the next modal display has started, with the modal
// window (nullptr when none is displayed by then).
void WhenModalShown(std::function<void(QWidget* modal)> action);

// The visible windows among Form1..Form4, e.g. "Form1" or "Form1+Form4".
std::string VisibleForms();

// Test-table rows print as their name. (An unnamed namespace, so that the
// rows each test file defines in its own unnamed namespace find it.)
namespace {
template <class Row>
    requires requires(const Row& row) { std::string(row.name); }
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}
}  // namespace

}  // namespace esgotos::testing
