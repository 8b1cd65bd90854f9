#include "windows/_Diametros.h"

#include <QLabel>

#include <iterator>

#include "options/commercial_diameters.h"
#include "widgets/bit_btn.h"
#include "widgets/controls.h"
#include "widgets/event_hooks.h"
#include "widgets/pixel_glyphs.h"
#include "widgets/radio_button.h"
#include "windows/navigation.h"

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
    CreateDiameterButtons();
    CreateButtons();
}

void TForm2::CreateTitle() {
    Label1 = MakeTitleLabel(this, {63, 7, 216, 23}, Qt::white);
    Label2 = MakeTitleLabel(this, {61, 6, 216, 23}, Qt::black);  // created later, drawn above
}

// The commercial diameters in three columns of four, created in tab order.
void TForm2::CreateDiameterButtons() {
    RadioButton** const buttons[] = {&RadioButton1, &RadioButton2,  &RadioButton3,  &RadioButton4,
                                     &RadioButton5, &RadioButton6,  &RadioButton7,  &RadioButton8,
                                     &RadioButton9, &RadioButton10, &RadioButton11, &RadioButton12};
    const QRect places[] = {{24, 66, 67, 17},   {24, 90, 67, 17},   {24, 114, 61, 17},
                            {24, 138, 67, 17},  {144, 66, 61, 17},  {144, 90, 61, 17},
                            {144, 114, 67, 17}, {144, 138, 61, 17}, {264, 66, 61, 17},
                            {264, 90, 61, 17},  {264, 114, 61, 17}, {264, 138, 67, 17}};
    static_assert(std::size(buttons) == kCommercialDiameters.size());
    static_assert(std::size(places) == kCommercialDiameters.size());
    for (std::size_t i = 0; i < kCommercialDiameters.size(); ++i) {
        const CommercialDiameter& diameter = kCommercialDiameters[i];
        RadioButton* button =
            MakeRadioButton(this, QString::fromUtf8(diameter.caption), places[i]);
        OnSelected(button, [this, mm = diameter.millimetres] { RadioButtonClick(mm); });
        *buttons[i] = button;
    }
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
