#include "flow_depth/_Tirante.h"

#include <QGroupBox>
#include <QLineEdit>

#include "shell/bit_btn.h"
#include "shell/controls.h"
#include "shell/event_hooks.h"
#include "shell/navigation.h"

namespace esgotos {

TForm3* Form3 = nullptr;

TForm3::TForm3() {
    setWindowTitle(QStringLiteral("Cálculo Iterativo de Tirante"));
    SetDesignedBounds(198, 108, 578, 382);

    GroupBox3 = MakeGroupBox(this, QStringLiteral("Valores Pescados:"), {234, 96, 185, 105});
    Edit4 = MakeEdit(GroupBox3, {103, 72, 75, 21});

    bVoltar = new BitBtn(this);
    bVoltar->setText(QStringLiteral("&Voltar"));
    PlaceControl(bVoltar, {6, 324, 85, 31});

    OnClick(bVoltar, [this] { bVoltarClick(); });
}

void TForm3::bVoltarClick() { ReturnToDiameterWindow(); }

}  // namespace esgotos
