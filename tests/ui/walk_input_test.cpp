// The random walk's input: keys follow the keyboard focus through the window
// system, and a window below a modal display gets none of them; the modal
// watch acts inside each display.
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>

#include "walk_controls.h"
#include "walk_input.h"
#include "walk_modal_watch.h"
#include "widgets/bit_btn.h"
#include "window_test.h"
#include "windows/_Aviso.h"
#include "windows/_Esgotos.h"
#include "windows/_Tirante.h"

namespace esgotos::testing {
namespace {

using namespace Qt::StringLiterals;

using WalkInput = WindowTest;

bool Never() { return false; }

TEST_F(WalkInput, TypedKeysPassTheKeyFilterAndFollowATypedTab) {
    ClickOn(Form1->Edit1);
    TypeAtFocus(u"1.5\t2💧"_s, Never);
    EXPECT_EQ(Form1->Edit1->text(), u"1,5"_s);
    EXPECT_EQ(Form1->Edit2->text(), u"2💧"_s);
}

// Keys pressed at once, while the window system has not yet made the notice
// the active window, and afterwards: none reaches the main window below it
// (an Enter there would click its default button, or "Calcular" again).
TEST_F(WalkInput, KeysDuringTheNoticeNeverReachTheMainWindow) {
    ClickOn(Form1->Edit9);
    QWidget* activeThen = nullptr;
    ModalWatch watch([&](QWidget*) {
        PressAtFocus(Qt::Key_Return);
        TypeAtFocus(u"7"_s, Never);
        ProcessEvents();
        activeThen = QApplication::activeWindow();
        TypeAtFocus(u"8"_s, Never);
        PressAtFocus(Qt::Key_Return);
        Click(Form4->BitBtn1);
    });
    Click(Form1->bResultados);
    ProcessEvents();

    EXPECT_EQ(activeThen, Form4);
    EXPECT_TRUE(Form4->Memo1->toPlainText().contains(u'8'));
    EXPECT_EQ(Form1->Edit9->text(), QString());
    EXPECT_FALSE(Form1->Edit11->isEnabled()) << "Enter reached the main window's default button";
    // Only the calculation's own error, for the empty population.
    EXPECT_EQ(errorBoxes_, std::vector<std::string>{"'' is not a valid integer value."});
}

TEST_F(WalkInput, ModalWatchActsInsideEachDisplay) {
    std::vector<std::string> seen;
    ModalWatch watch([&](QWidget* modal) {
        const bool inside = modal->isVisible() && QApplication::activeModalWidget() == modal;
        seen.push_back(NameOf(modal) + (inside ? " inside its display" : " outside"));
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            Click(box->buttons().front());
        } else {
            Click(Form4->BitBtn1);
        }
    });
    Click(Form1->bResultados);
    Click(Form1->bResultados);
    Click(Form1->Button1);
    for (QLineEdit* edit : {Form3->Edit2, Form3->Edit3, Form3->Edit4}) {
        ClickOn(edit);
        TypeAtFocus(u"150"_s, Never);  // a diameter above 100 mm: the message
    }
    Click(Form3->bCalcular);
    ProcessEvents();

    EXPECT_EQ(seen, (std::vector<std::string>{"Form4 inside its display", "Form4 inside its display",
                                              "QMessageBox inside its display"}));
}

}  // namespace
}  // namespace esgotos::testing
