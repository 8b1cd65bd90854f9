#pragma once
// The commercial diameter window.
#include <cstdint>

#include "shell/form.h"

namespace esgotos {

class BitBtn;

class TForm2 : public Form {
public:
    TForm2();

    BitBtn* BitBtn1;  // "Voltar"
    BitBtn* BitBtn2;  // "Avançar"

    void BitBtn1Click();
    void BitBtn2Click();
};

extern TForm2* Form2;

// The commercial diameter last chosen in Form2, in millimetres; 0 until then.
extern std::int32_t DiametroEscolhido;

}  // namespace esgotos
