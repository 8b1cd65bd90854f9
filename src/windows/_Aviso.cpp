/*
 * Builds a notice window from a fixed list of lines: the constructor joins them into one text box,
 * adds an OK button and ties its click to CloseTheNotice, which leaves the closing to the
 * navigation code.
 */
#include "windows/_Aviso.h"

#include <QPlainTextEdit>
#include <QStringList>

#include "widgets/bit_btn.h"
#include "widgets/controls.h"
#include "widgets/event_hooks.h"
#include "windows/navigation.h"

namespace esgotos {

// Null at start and not set by the constructor: the window has to be created and stored here
// before use.
TForm4* Form4 = nullptr;

namespace {

// The text of Memo1 when the window is created, line by line.
const char* const kNoticeLines[] = {
    "Se você está calculando outro trecho que não seja o inicial (Ponta Seca), ",
    "então você deverá fazer o cálculo da vazão de projeto da seguinte forma:",
    "",
    "1) Considere a Vazão  Inicial e some este valor ao valor calculado:",
    "  ",
    "          Qi + Txi * L  ( L = Comprimento do Trecho )",
    "",
    "2) Faça o mesmo para a Vazão Final",
    "",
    "          Qf + Txf * L  ( L = Comprimento do Trecho )",
    "",
    "Obs:  Os valores Qi, Qf, Txi e Txf a serem utilizados por você estão",
    "          indicados em cor Azul",
};

}  // namespace

TForm4::TForm4() {
    setWindowTitle(QStringLiteral("Aviso Importante:"));
    SetDesignedBounds(200, 108, 427, 273);  // outer 435 x 300

    Memo1 = new QPlainTextEdit(this);
    PlaceControl(Memo1, {12, 12, 403, 217});
    QStringList lines;
    for (const char* line : kNoticeLines) lines << QString::fromUtf8(line);
    // Newlines go between the lines, not after the last: 13 lines give 12 newlines and no empty
    // line at the end.
    Memo1->setPlainText(lines.join(QLatin1Char('\n')));
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // With both scroll bars off, a changed text must still fit 403 x 217 pixels after wrapping.
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setTabChangesFocus(true);  // Enter makes a new line, Tab leaves

    BitBtn1 = new BitBtn(this, BitBtnKind::OK);
    PlaceControl(BitBtn1, {168, 240, 75, 25});
    setTabOrder(Memo1, BitBtn1);

    OnClick(BitBtn1, [this] { BitBtn1Click(); });
}

void TForm4::BitBtn1Click() { CloseTheNotice(); }

}  // namespace esgotos
