// Captions, designed geometry, fonts and colours of the windows.
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "../common/case_name.h"
#include "widgets/bit_btn.h"
#include "widgets/controls.h"
#include "widgets/fonts.h"
#include "widgets/status_bar.h"
#include "window_test.h"
#include "windows/_Aviso.h"
#include "windows/_Diametros.h"
#include "windows/_Esgotos.h"
#include "windows/_Tirante.h"

namespace esgotos::testing {
namespace {

struct WindowRow {
    const char* name;
    // A function instead of a pointer, so that the global is read when the test runs and not when
    // the parameter list is built. The rows for controls below do the same.
    Form* (*form)();
    const char* caption;
    QRect bounds;  // frame position, client size
};

// Both tests below run for each of the four windows, which makes eight cases.
class WindowLayout : public WindowTest, public ::testing::WithParamInterface<WindowRow> {};

TEST_P(WindowLayout, HasItsCaptionPositionAndClientSize) {
    const Form* form = GetParam().form();
    EXPECT_EQ(form->windowTitle().toStdString(), GetParam().caption);
    // For a top-level widget pos() includes the window frame and size() does not. geometry() would
    // give the position of the client area instead and would not match the designed numbers.
    EXPECT_EQ(QRect(form->pos(), form->size()), GetParam().bounds);
}

// Nothing may be cut off: every caption fits its control at the designed size.
TEST_P(WindowLayout, NoCaptionIsClipped) {
    const Form* form = GetParam().form();
    // findChildren searches the whole tree, so labels inside the group boxes are measured as well.
    for (const QLabel* label : form->findChildren<QLabel*>()) {
        const QFontMetrics metrics(label->font());
        // Compares with the contents rectangle, because margins and a frame take away from the
        // width that the text can use.
        EXPECT_LE(metrics.horizontalAdvance(label->text()), label->contentsRect().width())
            << label->text().toStdString();
        EXPECT_LE(metrics.height(), label->height()) << label->text().toStdString();
    }
    for (const QPushButton* button : form->findChildren<QPushButton*>()) {
        const QFontMetrics metrics(button->font());
        QString caption = button->text();
        // The ampersand marks the shortcut letter and is not drawn, so it must not count towards
        // the width.
        caption.remove(QLatin1Char('&'));
        // A picture takes its own width and a gap of 4. For bMacedo, 75 wide with an 18 pixel
        // picture, that is 22; with the padding of 8 the caption may take up to 45 pixels.
        const int picture = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        const int padding = 2 * 4;
        EXPECT_LE(metrics.horizontalAdvance(caption) + picture + padding, button->width())
            << caption.toStdString();
    }
    for (const QGroupBox* group : form->findChildren<QGroupBox*>()) {
        const QFontMetrics metrics(group->font());
        // Leaves 8 pixels free on both sides of the title: in GroupBox1, 247 wide, the title may
        // take up to 231.
        EXPECT_LE(metrics.horizontalAdvance(group->title()) + 2 * 8, group->width())
            << group->title().toStdString();
    }
}

// The numbers are x, y, width and height. The client sizes here must agree with the control rows
// below: Form1 is 504 high, and its status bar starts at 485 and is 19 high.
INSTANTIATE_TEST_SUITE_P(
    Windows, WindowLayout,
    ::testing::Values(
        WindowRow{"Form1", []() -> Form* { return Form1; }, "Dimensionamento de esgotos",
                  {206, 36, 562, 504}},
        WindowRow{"Form2", []() -> Form* { return Form2; }, "Form2", {200, 108, 353, 217}},
        WindowRow{"Form3", []() -> Form* { return Form3; }, "Cálculo Iterativo de Tirante",
                  {198, 108, 578, 382}},
        WindowRow{"Form4", []() -> Form* { return Form4; }, "Aviso Importante:",
                  {200, 108, 427, 273}}),
    esgotos::testing::CaseName());

struct ControlRow {
    const char* name;
    QWidget* (*control)();
    // Coordinates count from the parent's corner, so controls in different group boxes can have
    // similar numbers without overlapping.
    QRect geometry;  // in the parent
};

class ControlGeometry : public WindowTest, public ::testing::WithParamInterface<ControlRow> {};

TEST_P(ControlGeometry, IsAsDesigned) { EXPECT_EQ(GetParam().control()->geometry(), GetParam().geometry); }

// Expands to the first two members of a ControlRow: CONTROL(Form2, BitBtn1) gives the name
// "Form2_BitBtn1" and a function returning that control. The form belongs in the name because
// Form4 has a BitBtn1 too, and test names within a suite have to be unique.
#define CONTROL(form, name) #form "_" #name, []() -> QWidget* { return form->name; }

INSTANTIATE_TEST_SUITE_P(
    Controls, ControlGeometry,
    ::testing::Values(
        ControlRow{CONTROL(Form1, GroupBox1), {12, 12, 247, 210}},
        ControlRow{CONTROL(Form1, Label1), {12, 30, 105, 13}},
        ControlRow{CONTROL(Form1, Edit1), {147, 26, 80, 21}},
        ControlRow{CONTROL(Form1, Edit2), {147, 55, 80, 21}},
        ControlRow{CONTROL(Form1, Edit3), {147, 85, 80, 21}},
        ControlRow{CONTROL(Form1, Edit4), {147, 114, 80, 21}},
        ControlRow{CONTROL(Form1, Edit12), {147, 144, 80, 21}},
        ControlRow{CONTROL(Form1, bApagar), {61, 170, 90, 31}},
        ControlRow{CONTROL(Form1, Bevel1), {6, 6, 265, 223}},
        ControlRow{CONTROL(Form1, GroupBox2), {284, 12, 265, 210}},
        ControlRow{CONTROL(Form1, Label9), {18, 140, 144, 13}},
        ControlRow{CONTROL(Form1, Edit5), {168, 24, 80, 21}},
        ControlRow{CONTROL(Form1, Edit8), {168, 108, 80, 21}},
        ControlRow{CONTROL(Form1, bResultados), {91, 169, 90, 31}},
        ControlRow{CONTROL(Form1, Bevel2), {278, 6, 277, 223}},
        ControlRow{CONTROL(Form1, GroupBox3), {15, 240, 226, 145}},
        ControlRow{CONTROL(Form1, Edit9), {127, 26, 75, 21}},
        ControlRow{CONTROL(Form1, Edit10), {127, 52, 75, 21}},
        ControlRow{CONTROL(Form1, Edit11), {127, 77, 75, 21}},
        ControlRow{CONTROL(Form1, bMacedo), {66, 108, 75, 25}},
        ControlRow{CONTROL(Form1, Bevel3), {6, 234, 550, 241}},
        ControlRow{CONTROL(Form1, Label13), {252, 276, 142, 13}},
        ControlRow{CONTROL(Form1, Label24), {252, 372, 54, 13}},
        ControlRow{CONTROL(Form1, Button2), {15, 408, 124, 43}},
        ControlRow{CONTROL(Form1, Button1), {219, 408, 124, 43}},
        ControlRow{CONTROL(Form1, bDiametro), {423, 408, 124, 43}},
        ControlRow{CONTROL(Form1, StatusBar1), {0, 485, 562, 19}},
        ControlRow{CONTROL(Form2, BitBtn1), {48, 180, 80, 31}},
        ControlRow{CONTROL(Form2, BitBtn2), {186, 180, 80, 31}},
        ControlRow{CONTROL(Form3, bVoltar), {6, 324, 85, 31}},
        ControlRow{CONTROL(Form4, Memo1), {12, 12, 403, 217}},
        ControlRow{CONTROL(Form4, BitBtn1), {168, 240, 75, 25}}),
    esgotos::testing::CaseName());

#undef CONTROL

// Expected weight and text colour of one control. Family and size are not in the row, since they
// are the same for the whole program and come from WindowFont().
struct LookRow {
    const char* name;
    QWidget* (*control)();
    bool bold;
    QColor color;
};

class ControlLook : public WindowTest, public ::testing::WithParamInterface<LookRow> {};

TEST_P(ControlLook, HasTheDesignedWeightAndColour) {
    const QWidget* control = GetParam().control();
    EXPECT_EQ(control->font().bold(), GetParam().bold);
    // WindowText is the palette role that labels and group titles draw their text with.
    EXPECT_EQ(control->palette().color(QPalette::WindowText), GetParam().color);
    // QFontInfo gives the family that is really used. When the wanted font is not installed both
    // sides resolve to the same substitute, so the test does not depend on the machine's fonts.
    EXPECT_EQ(QFontInfo(control->font()).family(), QFontInfo(WindowFont()).family());
    EXPECT_EQ(control->font().pixelSize(), WindowFont().pixelSize());
}

// GroupBox1 is bold while Label1 inside it is not: a control must not take over the weight of its
// group box.
INSTANTIATE_TEST_SUITE_P(
    Controls, ControlLook,
    ::testing::Values(
        LookRow{"GroupBox1", []() -> QWidget* { return Form1->GroupBox1; }, true, Qt::black},
        LookRow{"Label1InGroup", []() -> QWidget* { return Form1->Label1; }, false, Qt::black},
        LookRow{"Label10", []() -> QWidget* { return Form1->Label10; }, true, QColor(255, 0, 0)},
        LookRow{"Label12", []() -> QWidget* { return Form1->Label12; }, true, Qt::black},
        LookRow{"Label23", []() -> QWidget* { return Form1->Label23; }, true, QColor(0, 0, 255)},
        LookRow{"Label25", []() -> QWidget* { return Form1->Label25; }, true, QColor(0, 0, 255)},
        LookRow{"Label11", []() -> QWidget* { return Form1->Label11; }, false, Qt::black},
        LookRow{"Button1", []() -> QWidget* { return Form1->Button1; }, false, Qt::black}),
    esgotos::testing::CaseName());

using Layout = WindowTest;

// The long text comes first so that the second one has to make the label narrower; a label that
// could only grow would pass the first check and fail the second.
TEST_F(Layout, ResultLabelsGrowAndShrinkWithTheirText) {
    QLabel* label = Form1->Label10;
    SetLabelText(label, QStringLiteral("Imax = 1.234.567,12345"));
    const int wide = label->width();
    EXPECT_GE(wide, QFontMetrics(label->font()).horizontalAdvance(label->text()));
    SetLabelText(label, QStringLiteral("It = 0,01000"));
    EXPECT_LT(label->width(), wide);
    // The label changes its width to the right: its top left corner stays at the designed point.
    EXPECT_EQ(label->pos(), QPoint(168, 140));
}

// Form4 grows from 427 by 273 to 700 by 500, and neither the text nor the button may stretch or
// move with it.
TEST_F(Layout, NoticeControlsStayWhereTheyAreWhenTheWindowIsResized) {
    Form4->resize(700, 500);
    EXPECT_EQ(Form4->Memo1->geometry(), QRect(12, 12, 403, 217));
    EXPECT_EQ(Form4->BitBtn1->geometry(), QRect(168, 240, 75, 25));
}

TEST_F(Layout, StatusBarFollowsTheBottomEdgeOfTheMainWindow) {
    Form1->resize(700, 600);
    // The bar keeps its height of 19 and takes the full width, so its top is 600 - 19 = 581.
    // Button2 shows that the other controls are not pulled along.
    EXPECT_EQ(Form1->StatusBar1->geometry(), QRect(0, 581, 700, 19));
    EXPECT_EQ(Form1->Button2->geometry(), QRect(15, 408, 124, 43));
}

// Equal minimum and maximum sizes leave the user nothing to drag. The size is the client size from
// the window rows above.
TEST_F(Layout, DiameterWindowHasAFixedSize) {
    EXPECT_EQ(Form2->minimumSize(), QSize(353, 217));
    EXPECT_EQ(Form2->maximumSize(), QSize(353, 217));
}

}  // namespace
}  // namespace esgotos::testing
