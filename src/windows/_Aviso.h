#pragma once
// The notice window, shown modally before every segment design.
#include "widgets/form.h"

class QPlainTextEdit;

namespace esgotos {

class BitBtn;

class TForm4 : public Form {
public:
    TForm4();

    QPlainTextEdit* Memo1;
    BitBtn* BitBtn1;  // "OK"

    void BitBtn1Click();
};

extern TForm4* Form4;

}  // namespace esgotos
