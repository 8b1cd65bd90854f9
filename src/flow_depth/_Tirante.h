#pragma once
// The flow-depth window.
#include "shell/form.h"

class QGroupBox;
class QLineEdit;

namespace esgotos {

class BitBtn;

class TForm3 : public Form {
public:
    TForm3();

    // Group "Valores Pescados:": values brought over from the other windows.
    QGroupBox* GroupBox3;
    QLineEdit* Edit4;  // diameter, mm, written by Form2's "Avançar"

    BitBtn* bVoltar;  // "&Voltar"

    void bVoltarClick();
};

extern TForm3* Form3;

}  // namespace esgotos
