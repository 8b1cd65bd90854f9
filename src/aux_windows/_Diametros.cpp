#include "aux_windows/_Diametros.h"

#include "shell/bit_btn.h"
#include "shell/controls.h"
#include "shell/event_hooks.h"
#include "shell/navigation.h"

namespace esgotos {

TForm2* Form2 = nullptr;
std::int32_t DiametroEscolhido = 0;

TForm2::TForm2() {
    setWindowTitle(QStringLiteral("Form2"));
    // Fixed dialog border: not resizable, only the close box in the title bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    SetDesignedBounds(200, 108, 353, 217);
    setFixedSize(353, 217);

    BitBtn1 = new BitBtn(this);
    BitBtn1->setText(QStringLiteral("Voltar"));
    PlaceControl(BitBtn1, {48, 180, 80, 31});
    BitBtn2 = new BitBtn(this);
    BitBtn2->setText(QStringLiteral("Avançar"));
    PlaceControl(BitBtn2, {186, 180, 80, 31});
    setTabOrder(BitBtn1, BitBtn2);

    OnClick(BitBtn1, [this] { BitBtn1Click(); });
    OnClick(BitBtn2, [this] { BitBtn2Click(); });
}

void TForm2::BitBtn1Click() { ReturnToMainWindow(); }

void TForm2::BitBtn2Click() { AdvanceToFlowDepthWindow(); }

}  // namespace esgotos
