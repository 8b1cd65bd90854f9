// The commercial diameter window: the choice, "Avançar" and "Voltar", the
// keyboard, the title's shadow and the arrows.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "widgets/bit_btn.h"
#include "widgets/radio_button.h"
#include "window_test.h"
#include "windows/_Diametros.h"
#include "windows/_Esgotos.h"
#include "windows/_Tirante.h"

namespace esgotos::testing {
namespace {

class DiameterWindow : public WindowTest {
protected:
    void SetUp() override {
        // The base set-up has to come first: the click below needs the forms.
        WindowTest::SetUp();
        Click(Form1->bDiametro);  // "Escolher Diâmetro"
    }
};

// One diameter: the button to click, the number it stores and the text that reaches the next
// window.
struct Choice {
    RadioButton* (*button)();
    std::int32_t value;
    // Written without a thousands separator: 1000 arrives as \"1000\", not \"1.000\".
    const char* edit4;  // after "Avançar"
};

class DiameterChoice : public DiameterWindow, public ::testing::WithParamInterface<Choice> {};

// Follows the choice along its whole path: the click stores the number in DiametroEscolhido, and
// \"Avançar\" then writes it to Edit4 and leaves Form3 as the only visible form. RadioButton2 has
// no row of its own, as it serves as the earlier choice in every case.
TEST_P(DiameterChoice, IsCarriedIntoTheFlowDepthWindowAsAPlainInteger) {
    Click(Form2->RadioButton2);  // an earlier choice, replaced
    Click(GetParam().button());
    // Checked before \"Avançar\", since the click alone has to store the value.
    EXPECT_EQ(DiametroEscolhido, GetParam().value);
    Click(Form2->BitBtn2);
    EXPECT_EQ(Form3->Edit4->text().toStdString(), GetParam().edit4);
    EXPECT_EQ(VisibleForms(), "Form3");
}

// Each case is named after its diameter, which works because no two rows share one; gtest rejects
// duplicate names.
INSTANTIATE_TEST_SUITE_P(
    RadioButtons, DiameterChoice,
    ::testing::Values(Choice{[] { return Form2->RadioButton1; }, 100, "100"},
                      Choice{[] { return Form2->RadioButton3; }, 200, "200"},
                      Choice{[] { return Form2->RadioButton4; }, 225, "225"},
                      Choice{[] { return Form2->RadioButton5; }, 250, "250"},
                      Choice{[] { return Form2->RadioButton6; }, 300, "300"},
                      Choice{[] { return Form2->RadioButton7; }, 350, "350"},
                      Choice{[] { return Form2->RadioButton8; }, 400, "400"},
                      Choice{[] { return Form2->RadioButton9; }, 450, "450"},
                      Choice{[] { return Form2->RadioButton10; }, 500, "500"},
                      Choice{[] { return Form2->RadioButton11; }, 600, "600"},
                      Choice{[] { return Form2->RadioButton12; }, 1000, "1000"}),
    [](const auto& info) { return std::to_string(info.param.value); });

TEST_F(DiameterWindow, AvancarWithNoneSelectedGivesZero) {
    // A planted text, so that the 0 expected below must have been written by \"Avançar\" and
    // cannot be a leftover.
    Form3->Edit4->setText(QStringLiteral("150"));
    Click(Form2->BitBtn2);
    EXPECT_EQ(Form3->Edit4->text(), QStringLiteral("0"));
}

TEST_F(DiameterWindow, SelectionSurvivesVoltarAndEscolherDiametro) {
    Click(Form2->RadioButton6);
    Click(Form2->BitBtn1);
    ASSERT_EQ(VisibleForms(), "Form1");
    // Shows the same Form2 object again, so the button checked before is still checked.
    Click(Form1->bDiametro);
    EXPECT_TRUE(Form2->RadioButton6->isChecked());
    Click(Form2->BitBtn2);
    EXPECT_EQ(Form3->Edit4->text(), QStringLiteral("300"));
}

TEST_F(DiameterWindow, ClickingTheSelectedDiameterRunsNothing) {
    Click(Form2->RadioButton6);
    // -1 is no button's value, so it survives only if the second click stores nothing.
    DiametroEscolhido = -1;  // would be overwritten by a handler
    Click(Form2->RadioButton6);
    EXPECT_EQ(DiametroEscolhido, -1);
    EXPECT_TRUE(Form2->RadioButton6->isChecked());
}

TEST_F(DiameterWindow, NothingIsSelectedAtStartAndOneAtATimeAfterwards) {
    const auto selected = [] {
        int count = 0;
        for (const RadioButton* button : Form2->findChildren<RadioButton*>()) count += button->isChecked();
        return count;
    };
    EXPECT_EQ(selected(), 0);
    Click(Form2->RadioButton1);
    // The two buttons stand in different columns, so this also shows that the columns form a
    // single group.
    Click(Form2->RadioButton12);
    EXPECT_EQ(selected(), 1);
    EXPECT_FALSE(Form2->RadioButton1->isChecked());
}

// Keyboard.

// The controls met by pressing Tab, from "Voltar" round to it again.
std::vector<QWidget*> TabRound() {
    std::vector<QWidget*> order;
    Form2->BitBtn1->setFocus(Qt::TabFocusReason);
    // The start is recorded before the first Tab, so the list begins with \"Voltar\" and does not
    // repeat it at the end. The limit of 20 ends a round that never comes back to it.
    do {
        order.push_back(QApplication::focusWidget());
        QTest::keyClick(order.back(), Qt::Key_Tab);
    } while (QApplication::focusWidget() != Form2->BitBtn1 && order.size() < 20);
    return order;
}

TEST_F(DiameterWindow, FirstDisplayFocusesVoltarWhichEnterClicks) {
    ASSERT_EQ(QApplication::focusWidget(), Form2->BitBtn1);
    QTest::keyClick(Form2->BitBtn1, Qt::Key_Return);
    ProcessEvents();
    EXPECT_EQ(VisibleForms(), "Form1");
}

TEST_F(DiameterWindow, TabStopsAreTheSelectedDiameterAndTheTwoButtons) {
    // With no diameter selected, Tab passes over all twelve radio buttons; a selected one adds
    // itself alone, after the two buttons.
    EXPECT_EQ(TabRound(), (std::vector<QWidget*>{Form2->BitBtn1, Form2->BitBtn2}));
    Click(Form2->RadioButton7);
    EXPECT_EQ(TabRound(), (std::vector<QWidget*>{Form2->BitBtn1, Form2->BitBtn2, Form2->RadioButton7}));
}

// The press gives the focus; the release elsewhere selects nothing.
TEST_F(DiameterWindow, APressReleasedOffTheRadioButtonMakesNoTabStop) {
    Click(Form2->RadioButton7);
    QTest::mousePress(Form2->RadioButton2, Qt::LeftButton);
    // The point (340, 10) is on the form itself: the title labels end at x = 278 and the frame
    // begins at y = 42.
    QTest::mouseRelease(Form2, Qt::LeftButton, {}, {340, 10});
    ProcessEvents();
    // A precondition: had the release selected RadioButton2, the round below would say nothing
    // about a button that merely had the focus.
    ASSERT_FALSE(Form2->RadioButton2->isChecked());
    EXPECT_EQ(TabRound(), (std::vector<QWidget*>{Form2->BitBtn1, Form2->BitBtn2, Form2->RadioButton7}));
}

TEST_F(DiameterWindow, HasAFixedDialogBorderWithOnlyTheCloseBox) {
    const Qt::WindowFlags flags = Form2->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    // Equal minimum and maximum sizes keep the user from resizing the window.
    EXPECT_EQ(Form2->minimumSize(), Form2->maximumSize());
}

// What the window shows.

// The bounding box of the pixels of the grabbed widget that match.
template <class Match>
QRect PixelsWhere(const QImage& image, Match match) {
    // Starts empty, and uniting an empty QRect with another gives the other, so the result is
    // empty when nothing matches. Matches at (3, 5) and (7, 2) give left 3, top 2, right 7 and
    // bottom 5.
    QRect found;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (match(image.pixelColor(x, y))) found |= QRect(x, y, 1, 1);
        }
    }
    return found;
}

TEST_F(DiameterWindow, TitleIsBlackWithAWhiteEdgeBelowAndRight) {
    const QRect title = Form2->Label2->geometry();
    // The grabbed area covers both labels; Label2's rectangle alone would cut off the white edge,
    // which reaches 2 pixels further right and 1 further down.
    const QImage image = Form2->grab(title.united(Form2->Label1->geometry())).toImage();
    // The black limit lets in some smoothed edge pixels, while white has to be pure, which keeps
    // blended pixels out.
    const QRect black = PixelsWhere(image, [](QColor c) { return c.lightness() < 40; });
    const QRect white = PixelsWhere(image, [](QColor c) { return c.lightness() == 255; });
    ASSERT_FALSE(black.isEmpty());
    ASSERT_FALSE(white.isEmpty());
    // The white text lies 2 pixels right of and 1 below the black one, and shows there.
    EXPECT_EQ(white.right() - black.right(), 2);
    EXPECT_EQ(white.bottom() - black.bottom(), 1);
    // A label that filled its background would paint over the other one or the window behind it.
    EXPECT_FALSE(Form2->Label1->autoFillBackground());
    EXPECT_FALSE(Form2->Label2->autoFillBackground());
}

TEST_F(DiameterWindow, ArrowsStandLeftOfVoltarAndRightOfAvancar) {
    const auto red = [](QColor c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; };
    const QImage voltar = Form2->BitBtn1->grab().toImage();
    const QImage avancar = Form2->BitBtn2->grab().toImage();
    // Each button is grabbed on its own, so the positions are relative to it. For a button 80
    // pixels wide the whole left arrow has to end before x = 40, and the right one has to begin
    // after it.
    const QRect leftArrow = PixelsWhere(voltar, red);
    const QRect rightArrow = PixelsWhere(avancar, red);
    ASSERT_FALSE(leftArrow.isEmpty());
    ASSERT_FALSE(rightArrow.isEmpty());
    EXPECT_LT(leftArrow.right(), voltar.width() / 2);
    EXPECT_GT(rightArrow.left(), avancar.width() / 2);
}

}  // namespace
}  // namespace esgotos::testing
