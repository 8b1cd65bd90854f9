// The controls of the diameter and flow-depth windows: designed geometry,
// captions, fonts and colours.
#include <QFontInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionButton>

#include "../common/case_name.h"
#include "widgets/bit_btn.h"
#include "widgets/fonts.h"
#include "widgets/radio_button.h"
#include "widgets/status_bar.h"
#include "window_test.h"
#include "windows/_Diametros.h"
#include "windows/_Tirante.h"

namespace esgotos::testing {
namespace {

// Tries the widget kinds in turn, since they share no common accessor for their caption. A control
// of another kind, such as Bevel1 or StatusBar1, gives an empty string, which is what their rows
// expect. A button's text comes back with its accelerator mark, hence \"&Voltar\" in the table.
QString CaptionOf(const QWidget* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control)) return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(control)) return group->title();
    if (const auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text();
    return QString();
}

struct ControlRow {
    // Becomes part of the test's name and has to be unique within one instantiation.
    const char* name;
    // A function, not a pointer to the widget: gtest builds the tables before the tests run, and
    // the forms can be destroyed and created again. The control is therefore looked up only when
    // the test body calls this.
    QWidget* (*control)();
    QRect geometry;  // in the parent
    const char* caption;
};

// WindowTest supplies the forms and ControlRow one control to look at. The leading :: keeps
// testing from meaning esgotos::testing, the namespace this code is in.
class DesignedControl : public WindowTest, public ::testing::WithParamInterface<ControlRow> {};

TEST_P(DesignedControl, HasItsGeometryAndCaption) {
    EXPECT_EQ(GetParam().control()->geometry(), GetParam().geometry);
    EXPECT_EQ(CaptionOf(GetParam().control()).toStdString(), GetParam().caption);
}

// Fills the first two fields of a row: CONTROL(Form2, Label1) gives the name \"Form2_Label1\" and
// a lambda returning that control. The form is part of the name because both forms have a Label1
// and the font table lists them together. The explicit QWidget* return type is required: a lambda
// returning QLabel* would not convert to the field's function pointer type.
#define CONTROL(form, name) #form "_" #name, []() -> QWidget* { return form->name; }

// Label1 and Label2 carry the same caption, with Label1 2 pixels further right and 1 lower, so
// that it shows as the shadow of the other. The radio buttons run down three columns at x = 24,
// 144 and 264, in steps of 24 pixels.
INSTANTIATE_TEST_SUITE_P(
    Form2, DesignedControl,
    ::testing::Values(
        ControlRow{CONTROL(Form2, Label1), {63, 7, 216, 23}, "Diâmetros Comerciais:"},
        ControlRow{CONTROL(Form2, Label2), {61, 6, 216, 23}, "Diâmetros Comerciais:"},
        ControlRow{CONTROL(Form2, Bevel1), {6, 42, 337, 127}, ""},
        ControlRow{CONTROL(Form2, RadioButton1), {24, 66, 67, 17}, "100 mm"},
        ControlRow{CONTROL(Form2, RadioButton2), {24, 90, 67, 17}, "150 mm"},
        ControlRow{CONTROL(Form2, RadioButton3), {24, 114, 61, 17}, "200 mm"},
        ControlRow{CONTROL(Form2, RadioButton4), {24, 138, 67, 17}, "225 mm"},
        ControlRow{CONTROL(Form2, RadioButton5), {144, 66, 61, 17}, "250 mm"},
        ControlRow{CONTROL(Form2, RadioButton6), {144, 90, 61, 17}, "300 mm"},
        ControlRow{CONTROL(Form2, RadioButton7), {144, 114, 67, 17}, "350 mm"},
        ControlRow{CONTROL(Form2, RadioButton8), {144, 138, 61, 17}, "400 mm"},
        ControlRow{CONTROL(Form2, RadioButton9), {264, 66, 61, 17}, "450 mm"},
        ControlRow{CONTROL(Form2, RadioButton10), {264, 90, 61, 17}, "500 mm"},
        ControlRow{CONTROL(Form2, RadioButton11), {264, 114, 61, 17}, "600 mm"},
        ControlRow{CONTROL(Form2, RadioButton12), {264, 138, 67, 17}, "1000 mm"},
        ControlRow{CONTROL(Form2, BitBtn1), {48, 180, 80, 31}, "Voltar"},
        ControlRow{CONTROL(Form2, BitBtn2), {186, 180, 80, 31}, "Avançar"}),
    esgotos::testing::CaseName());

// Controls in a group box are placed relative to that box, so small coordinates recur. Read as
// window coordinates, Label1 at (12, 22) would fall inside GroupBox1, which spans x from 6 to 222.
INSTANTIATE_TEST_SUITE_P(
    Form3, DesignedControl,
    ::testing::Values(
        ControlRow{CONTROL(Form3, GroupBox1), {6, 6, 217, 195}, "Coeficiente de Manning:"},
        ControlRow{CONTROL(Form3, RbConcrOrdinario), {6, 30, 193, 17}, "Concreto de Acabamento Ordinário"},
        ControlRow{CONTROL(Form3, RbConcreliso), {6, 62, 175, 17}, "Concreto de Revestimento Liso"},
        ControlRow{CONTROL(Form3, RbPVC), {6, 93, 55, 17}, "PVC"},
        ControlRow{CONTROL(Form3, RbTuboConcreto), {6, 125, 113, 17}, "Tubo de Concreto"},
        ControlRow{CONTROL(Form3, RbFerroFundido), {6, 156, 163, 17}, "Tubo de Ferro Fundido"},
        ControlRow{CONTROL(Form3, GroupBox2), {234, 6, 185, 85}, "Precisão:"},
        ControlRow{CONTROL(Form3, Label1), {12, 22, 64, 13}, "Valor Padrão:"},
        ControlRow{CONTROL(Form3, Edit6), {110, 18, 68, 21}, "0,01"},
        ControlRow{CONTROL(Form3, Label2), {12, 51, 60, 13}, "Valor Inicial: "},
        ControlRow{CONTROL(Form3, Edit1), {110, 47, 68, 21}, "3"},
        ControlRow{CONTROL(Form3, GroupBox3), {234, 96, 185, 105}, "Valores Pescados:"},
        ControlRow{CONTROL(Form3, Label3), {6, 24, 89, 13}, "Declividade (m/m):"},
        ControlRow{CONTROL(Form3, Edit2), {103, 20, 75, 21}, ""},
        ControlRow{CONTROL(Form3, Label4), {6, 50, 58, 13}, "Vazão (L/s):"},
        ControlRow{CONTROL(Form3, Edit3), {103, 46, 75, 21}, ""},
        ControlRow{CONTROL(Form3, Label5), {6, 76, 70, 13}, "Diâmetro (mm):"},
        ControlRow{CONTROL(Form3, Edit4), {103, 72, 75, 21}, ""},
        ControlRow{CONTROL(Form3, GroupBox5), {426, 6, 145, 195}, "Relação H/D:"},
        ControlRow{CONTROL(Form3, Rb90), {18, 36, 67, 17}, "0.90"},
        ControlRow{CONTROL(Form3, Rb80), {18, 66, 49, 17}, "0.80"},
        ControlRow{CONTROL(Form3, Rb75), {18, 96, 61, 17}, "0.75"},
        ControlRow{CONTROL(Form3, Rboutra), {18, 126, 55, 17}, "outra"},
        ControlRow{CONTROL(Form3, Edit5), {48, 156, 73, 21}, ""},
        ControlRow{CONTROL(Form3, GroupBox4), {6, 210, 565, 105}, "Respostas encontradas:"},
        ControlRow{CONTROL(Form3, Label8), {12, 36, 16, 13}, "E ="},
        ControlRow{CONTROL(Form3, Label10), {190, 36, 109, 13}, "Diâmetro Calculado(m):"},
        ControlRow{CONTROL(Form3, Label6), {12, 68, 51, 13}, "Tirante (h):"},
        ControlRow{CONTROL(Form3, bVoltar), {6, 324, 85, 31}, "&Voltar"},
        ControlRow{CONTROL(Form3, bCalcular), {246, 324, 85, 31}, "&Calcular"},
        ControlRow{CONTROL(Form3, bApagar), {486, 324, 85, 31}, "&Apagar"},
        ControlRow{CONTROL(Form3, StatusBar1), {0, 363, 578, 19}, ""}),
    esgotos::testing::CaseName());

using DesignedLayout = WindowTest;

// These three labels have no row in the table above; only their position is compared, not their
// size or text.
TEST_F(DesignedLayout, ResultLabelsStandAtTheirDesignedPlaces) {
    EXPECT_EQ(Form3->Label9->pos(), QPoint(72, 36));
    EXPECT_EQ(Form3->Label11->pos(), QPoint(310, 36));
    EXPECT_EQ(Form3->Label7->pos(), QPoint(72, 68));
}

// The layout test of every window looks at labels, buttons and groups; the
// radio buttons' captions must fit their designed widths too.
TEST_F(DesignedLayout, RadioButtonCaptionsAreNotClipped) {
    // The element type is spelled out because Form2 and Form3 point to different classes, from
    // which a braced list could deduce no common type.
    for (const Form* form : std::initializer_list<const Form*>{Form2, Form3}) {
        // The search is recursive, so it also finds the buttons that stand inside group boxes.
        for (const RadioButton* button : form->findChildren<RadioButton*>()) {
            QStyleOptionButton option;
            option.initFrom(button);
            // The style's contents rectangle leaves out the round indicator and its spacing, so a
            // button 61 pixels wide has less than 61 for its caption. Initialising the option from
            // the button gives the style its real size, state and font.
            const QRect text = button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button);
            EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), text.width())
                << button->text().toStdString();
        }
    }
}

// One control's expected font and colour. A null family or a zero size stands for the window
// font's own value, so these rows follow WindowFont() if it changes.
struct LookRow {
    const char* name;
    QWidget* (*control)();
    const char* family;  // as asked for; nullptr: the window font
    int pixelSize;  // 0: the window font's
    bool bold;
    bool italic;
    QColor color;
};

class ControlFont : public WindowTest, public ::testing::WithParamInterface<LookRow> {};

TEST_P(ControlFont, HasTheDesignedFontAndColour) {
    const LookRow& row = GetParam();
    const QFont font = row.control()->font();
    const QString family = row.family ? QString::fromUtf8(row.family) : WindowFont().family();
    // QFont only repeats the family that was asked for, while QFontInfo tells which one is really
    // used. Resolving both sides lets the row for Arial hold where the system substitutes another
    // font.
    EXPECT_EQ(QFontInfo(font).family(), QFontInfo(QFont(family)).family());
    // QFont::pixelSize() is -1 for a font sized in points, so the sizes have to be set in pixels
    // for this to match.
    EXPECT_EQ(font.pixelSize(), row.pixelSize ? row.pixelSize : WindowFont().pixelSize());
    EXPECT_EQ(font.bold(), row.bold);
    EXPECT_EQ(font.italic(), row.italic);
    EXPECT_EQ(row.control()->palette().color(QPalette::WindowText), row.color);
}

// A Qt child takes its parent's font unless it has one of its own. The rows for RbPVC, Rboutra and
// the labels therefore check that the bold of the group boxes does not reach the controls inside
// them; Label11 is the one label here that is bold in its own right, and red.
INSTANTIATE_TEST_SUITE_P(
    Controls, ControlFont,
    ::testing::Values(
        LookRow{CONTROL(Form2, Label1), "Arial", 19, true, true, Qt::white},
        LookRow{CONTROL(Form2, Label2), "Arial", 19, true, true, Qt::black},
        LookRow{CONTROL(Form2, RadioButton12), nullptr, 0, false, false, Qt::black},
        LookRow{CONTROL(Form2, BitBtn2), nullptr, 0, false, false, Qt::black},
        LookRow{CONTROL(Form3, GroupBox1), nullptr, 0, true, false, Qt::black},
        LookRow{CONTROL(Form3, GroupBox4), nullptr, 0, true, false, Qt::black},
        LookRow{CONTROL(Form3, RbPVC), nullptr, 0, false, false, Qt::black},
        LookRow{CONTROL(Form3, Rboutra), nullptr, 0, false, false, Qt::black},
        LookRow{CONTROL(Form3, Label1), nullptr, 0, false, false, Qt::black},
        LookRow{CONTROL(Form3, Label9), nullptr, 0, false, false, Qt::black},
        LookRow{CONTROL(Form3, Label7), nullptr, 0, false, false, Qt::black},
        LookRow{CONTROL(Form3, Label11), nullptr, 0, true, false, QColor(255, 0, 0)},
        LookRow{CONTROL(Form3, bCalcular), nullptr, 0, false, false, Qt::black}),
    esgotos::testing::CaseName());

#undef CONTROL

}  // namespace
}  // namespace esgotos::testing
