#pragma once
// The commercial diameter window.
#include <cstdint>

#include "widgets/form.h"

class QFrame;
class QLabel;

namespace esgotos {

class BitBtn;
class RadioButton;

class TForm2 : public Form {
public:
    TForm2();

    // The title with its shadow: the white Label1 below, the black Label2
    // over it, 2 pixels left and 1 up.
    QLabel* Label1;
    QLabel* Label2;
    QFrame* Bevel1;
    // One group, three columns of four, 100 mm to 1000 mm.
    RadioButton* RadioButton1;
    RadioButton* RadioButton2;
    RadioButton* RadioButton3;
    RadioButton* RadioButton4;
    RadioButton* RadioButton5;
    RadioButton* RadioButton6;
    RadioButton* RadioButton7;
    RadioButton* RadioButton8;
    RadioButton* RadioButton9;
    RadioButton* RadioButton10;
    RadioButton* RadioButton11;
    RadioButton* RadioButton12;
    BitBtn* BitBtn1;  // "Voltar"
    BitBtn* BitBtn2;  // "Avançar"

    // RadioButton1Click ... RadioButton12Click: the diameter of the radio
    // button that became selected, in millimetres.
    void RadioButtonClick(std::int32_t diameter);
    void BitBtn1Click();
    void BitBtn2Click();

private:
    void CreateTitle();
    void CreateDiameterButtons();
    void CreateButtons();
};

extern TForm2* Form2;

// The commercial diameter last chosen in Form2, in millimetres; 0 until then.
// Written only by Form2's radio buttons.
extern std::int32_t DiametroEscolhido;

}  // namespace esgotos
