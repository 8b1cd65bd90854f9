#include "walk_input.h"

#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "window_test.h"

namespace esgotos::testing {
namespace {

// Qt's key code for a typed character.
Qt::Key KeyFor(char32_t c) {
    if (c == U'\t') return Qt::Key_Tab;
    if (c == U'\n' || c == U'\r') return Qt::Key_Return;
    if (c == 0x7f) return Qt::Key_Delete;
    if (c < 0x20 || c > 0xff) return Qt::Key_unknown;
    // Printable Latin-1: the code of the upper-case character.
    const char32_t upper = QChar::toUpper(c);
    return static_cast<Qt::Key>(upper <= 0xff ? upper : c);
}

QString TextFor(char32_t c) {
    if (c == U'\n') return QStringLiteral("\r");  // what the Enter key types
    return QString::fromUcs4(&c, 1);
}

}  // namespace

void ClickOn(QWidget* control) {
    QTest::mouseClick(control, Qt::LeftButton);
    ProcessEvents();
}

void TypeAtFocus(const QString& text, const std::function<bool()>& stop) {
    for (char32_t c : text.toUcs4()) {
        QWindow* window = QGuiApplication::focusWindow();
        if (window == nullptr) return;
        // (It delivers what the key posted before it returns.)
        QTest::sendKeyEvent(QTest::Click, window, KeyFor(c), TextFor(c), Qt::NoModifier);
        if (stop()) return;
    }
}

void PressAtFocus(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWindow* window = QGuiApplication::focusWindow();
    if (window == nullptr) return;
    QTest::keyClick(window, key, modifiers);
    ProcessEvents();
}

}  // namespace esgotos::testing
