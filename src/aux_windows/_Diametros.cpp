#include "aux_windows/_Diametros.h"

#include <QLabel>

#include "shell/bit_btn.h"
#include "shell/controls.h"
#include "shell/event_hooks.h"
#include "shell/navigation.h"
#include "shell/pixel_glyphs.h"
#include "shell/radio_button.h"

namespace esgotos {

TForm2* Form2 = nullptr;
std::int32_t DiametroEscolhido = 0;

namespace {

QFont TitleFont() {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(19);
    font.setBold(true);
    font.setItalic(true);
    return font;
}

// Labels draw no background of their own: the window face shows between the
// letters, and the black title lets the white one show at its edges.
QLabel* MakeTitleLabel(QWidget* parent, QRect geometry, QColor color) {
    QLabel* label = MakeLabel(parent, QStringLiteral("Diâmetros Comerciais:"), geometry);
    label->setFont(TitleFont());
    SetTextColor(label, color);
    return label;
}

}  // namespace

TForm2::TForm2() {
    setWindowTitle(QStringLiteral("Form2"));
    // Fixed dialog border: not resizable, only the close box in the title bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    SetDesignedBounds(200, 108, 353, 217);
    setFixedSize(353, 217);

    CreateTitle();
    Bevel1 = MakeBevel(this, {6, 42, 337, 127});
    RadioButton1 = MakeDiameterButton(100, {24, 66, 67, 17});
    RadioButton2 = MakeDiameterButton(150, {24, 90, 67, 17});
    RadioButton3 = MakeDiameterButton(200, {24, 114, 61, 17});
    RadioButton4 = MakeDiameterButton(225, {24, 138, 67, 17});
    RadioButton5 = MakeDiameterButton(250, {144, 66, 61, 17});
    RadioButton6 = MakeDiameterButton(300, {144, 90, 61, 17});
    RadioButton7 = MakeDiameterButton(350, {144, 114, 67, 17});
    RadioButton8 = MakeDiameterButton(400, {144, 138, 61, 17});
    RadioButton9 = MakeDiameterButton(450, {264, 66, 61, 17});
    RadioButton10 = MakeDiameterButton(500, {264, 90, 61, 17});
    RadioButton11 = MakeDiameterButton(600, {264, 114, 61, 17});
    RadioButton12 = MakeDiameterButton(1000, {264, 138, 67, 17});
    CreateButtons();
}

void TForm2::CreateTitle() {
    Label1 = MakeTitleLabel(this, {63, 7, 216, 23}, Qt::white);
    Label2 = MakeTitleLabel(this, {61, 6, 216, 23}, Qt::black);  // created later, drawn above
}

// Created in tab order, one after another.
RadioButton* TForm2::MakeDiameterButton(std::int32_t diameter, QRect geometry) {
    RadioButton* button =
        MakeRadioButton(this, QStringLiteral("%1 mm").arg(diameter), geometry);
    OnSelected(button, [this, diameter] { RadioButtonClick(diameter); });
    return button;
}

void TForm2::CreateButtons() {
    BitBtn1 = MakeBitBtn(this, QStringLiteral("Voltar"), LeftArrowGlyph(), {48, 180, 80, 31});
    BitBtn2 = MakeBitBtn(this, QStringLiteral("Avançar"), RightArrowGlyph(), {186, 180, 80, 31});
    // Right to left puts the picture right of the caption.
    BitBtn2->setLayoutDirection(Qt::RightToLeft);
    OnClick(BitBtn1, [this] { BitBtn1Click(); });
    OnClick(BitBtn2, [this] { BitBtn2Click(); });
}

void TForm2::RadioButtonClick(std::int32_t diameter) { DiametroEscolhido = diameter; }

void TForm2::BitBtn1Click() { ReturnToMainWindow(); }

void TForm2::BitBtn2Click() { AdvanceToFlowDepthWindow(); }

}  // namespace esgotos
