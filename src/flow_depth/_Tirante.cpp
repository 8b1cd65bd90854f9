/*
 * The window that computes the depth of flow in a pipe. The constructor creates the widgets group
 * by group, then sets the tab order, connects handlers and hints, and fills in the starting
 * values. Choosing a material calls FetchDesignValues(). The calculate button gathers the
 * selections and the typed texts into FlowDepthInputs, and CalculateFlowDepth answers through two
 * callbacks, one for messages and one that writes each result into its label. Numbers stay as text
 * in this window, which does no arithmetic on them.
 */
#include "flow_depth/_Tirante.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "numeric/dialogs.h"
#include "numeric/key_filter.h"
#include "numeric/separators.h"
#include "shell/bit_btn.h"
#include "shell/controls.h"
#include "shell/event_hooks.h"
#include "shell/fonts.h"
#include "shell/navigation.h"
#include "shell/pixel_glyphs.h"
#include "shell/radio_button.h"
#include "shell/status_bar.h"

namespace esgotos {

// Starts null, and the constructor does not set it, so creating a TForm3 is not enough to make
// this pointer usable.
TForm3* Form3 = nullptr;

namespace {

const QColor kRed(255, 0, 0);

// toStdString gives UTF-8, the encoding WriteFlowDepthOutput expects on the way back.
std::string Text(const QLineEdit* edit) { return edit->text().toStdString(); }

// A result label that sizes itself to its text, in the regular window font.
QLabel* MakeRegularResultLabel(QWidget* parent, QPoint position) {
    // The font is set after the label is made, replacing the one MakeResultLabel gave it. Label11
    // is made without this step and keeps that font.
    QLabel* label = MakeResultLabel(parent, position, Qt::black);
    label->setFont(WindowFont());
    return label;
}

}  // namespace

// The groups, buttons and status bar come first because the later steps use their pointers:
// SetTabOrder and the two Connect methods need widgets that already exist, and FormCreate writes
// into Edit1 and Edit5.
TForm3::TForm3() {
    setWindowTitle(QStringLiteral("Cálculo Iterativo de Tirante"));
    SetDesignedBounds(198, 108, 578, 382);  // outer 586 x 409
    CreateMaterialGroup();
    CreatePrecisionGroup();
    CreateFetchedValuesGroup();
    CreateRatioGroup();
    CreateResultsGroup();
    CreateButtons();
    StatusBar1 = new StatusBar(this, 19);
    SetTabOrder();
    ConnectHandlers();
    ConnectHints();
    FormCreate();
}

void TForm3::CreateMaterialGroup() {
    // The four numbers are x, y, width and height inside the parent. This group ends at 6 + 217 =
    // 223, and the next one starts at 234, so widening it means moving its neighbours.
    GroupBox1 = MakeGroupBox(this, QStringLiteral("Coeficiente de Manning:"), {6, 6, 217, 195});
    RbConcrOrdinario = MakeRadioButton(GroupBox1, QStringLiteral("Concreto de Acabamento Ordinário"),
                                       {6, 30, 193, 17});
    RbConcreliso = MakeRadioButton(GroupBox1, QStringLiteral("Concreto de Revestimento Liso"),
                                   {6, 62, 175, 17});
    RbPVC = MakeRadioButton(GroupBox1, QStringLiteral("PVC"), {6, 93, 55, 17});
    RbTuboConcreto = MakeRadioButton(GroupBox1, QStringLiteral("Tubo de Concreto"), {6, 125, 113, 17});
    RbFerroFundido =
        MakeRadioButton(GroupBox1, QStringLiteral("Tubo de Ferro Fundido"), {6, 156, 163, 17});
}

void TForm3::CreatePrecisionGroup() {
    GroupBox2 = MakeGroupBox(this, QStringLiteral("Precisão:"), {234, 6, 185, 85});
    Label1 = MakeLabel(GroupBox2, QStringLiteral("Valor Padrão:"), {12, 22, 64, 13});
    Edit6 = MakeEdit(GroupBox2, {110, 18, 68, 21});
    Edit6->setText(QStringLiteral("0,01"));  // as designed, whatever the separators
    Label2 = MakeLabel(GroupBox2, QStringLiteral("Valor Inicial: "), {12, 51, 60, 13});
    // Left empty here; FormCreate puts the starting value in.
    Edit1 = MakeEdit(GroupBox2, {110, 47, 68, 21});
}

void TForm3::CreateFetchedValuesGroup() {
    GroupBox3 = MakeGroupBox(this, QStringLiteral("Valores Pescados:"), {234, 96, 185, 105});
    Label3 = MakeLabel(GroupBox3, QStringLiteral("Declividade (m/m):"), {6, 24, 89, 13});
    // Edit2 is the slope, Edit3 the flow and Edit4 the diameter. bCalcularClick passes them in
    // another order.
    Edit2 = MakeEdit(GroupBox3, {103, 20, 75, 21});
    Label4 = MakeLabel(GroupBox3, QStringLiteral("Vazão (L/s):"), {6, 50, 58, 13});
    Edit3 = MakeEdit(GroupBox3, {103, 46, 75, 21});
    Label5 = MakeLabel(GroupBox3, QStringLiteral("Diâmetro (mm):"), {6, 76, 70, 13});
    Edit4 = MakeEdit(GroupBox3, {103, 72, 75, 21});
}

void TForm3::CreateRatioGroup() {
    GroupBox5 = MakeGroupBox(this, QStringLiteral("Relação H/D:"), {426, 6, 145, 195});
    Rb90 = MakeRadioButton(GroupBox5, QStringLiteral("0.90"), {18, 36, 67, 17});
    Rb80 = MakeRadioButton(GroupBox5, QStringLiteral("0.80"), {18, 66, 49, 17});
    Rb75 = MakeRadioButton(GroupBox5, QStringLiteral("0.75"), {18, 96, 61, 17});
    Rboutra = MakeRadioButton(GroupBox5, QStringLiteral("outra"), {18, 126, 55, 17});
    // Holds the ratio typed for "outra"; FormCreate disables it until that option is chosen.
    Edit5 = MakeEdit(GroupBox5, {48, 156, 73, 21});
}

void TForm3::CreateResultsGroup() {
    GroupBox4 = MakeGroupBox(this, QStringLiteral("Respostas encontradas:"), {6, 210, 565, 105});
    Label8 = MakeLabel(GroupBox4, QStringLiteral("E ="), {12, 36, 16, 13});
    // Label9 shows E, Label11 the calculated diameter in red and Label7 the depth. They match the
    // values of FlowDepthOutput by name, so a renamed label needs a look at WriteFlowDepthOutput.
    Label9 = MakeRegularResultLabel(GroupBox4, {72, 36});
    Label10 = MakeLabel(GroupBox4, QStringLiteral("Diâmetro Calculado(m):"), {190, 36, 109, 13});
    Label11 = MakeResultLabel(GroupBox4, {310, 36}, kRed);
    Label6 = MakeLabel(GroupBox4, QStringLiteral("Tirante (h):"), {12, 68, 51, 13});
    Label7 = MakeRegularResultLabel(GroupBox4, {72, 68});
}

void TForm3::CreateButtons() {
    // The letter after "&" clicks the button together with Alt.
    bVoltar = MakeBitBtn(this, QStringLiteral("&Voltar"), LeftArrowGlyph(), {6, 324, 85, 31});
    bCalcular = MakeBitBtn(this, QStringLiteral("&Calcular"), CalculatorGlyph(), {246, 324, 85, 31});
    bApagar = MakeBitBtn(this, QStringLiteral("&Apagar"), BrushGlyph(), {486, 324, 85, 31});
}

void TForm3::SetTabOrder() {
    // A radio button takes part only while selected, Edit5 only once enabled.
    QWidget* const order[] = {RbConcrOrdinario, RbConcreliso, RbPVC, RbTuboConcreto,
                              RbFerroFundido,                      // group 1
                              Edit1, Edit6,                        // group 2
                              Edit2, Edit3, Edit4,                 // group 3
                              bVoltar, bCalcular,                  // window
                              Rb90, Rb80, Rb75, Rboutra, Edit5,    // group 5
                              bApagar};                            // window
    // Each call links one widget to the next, so the 18 entries make 17 links, and they must be
    // made in sequence for the chain to hold. An entry that is still null would break it, hence
    // the call after all the groups and buttons are made.
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void TForm3::ConnectHandlers() {
    for (RadioButton* material : {RbConcrOrdinario, RbConcreliso, RbPVC, RbTuboConcreto,
                                  RbFerroFundido}) {
        // All five materials share this handler, which is named after the first of them.
        OnSelected(material, [this] { RbConcrOrdinarioClick(); });
    }
    OnSelected(Rboutra, [this] { RboutraClick(); });
    OnClick(bCalcular, [this] { bCalcularClick(); });
    OnClick(bApagar, [this] { bApagarClick(); });
    OnClick(bVoltar, [this] { bVoltarClick(); });
    for (QLineEdit* edit : {Edit6, Edit2, Edit3, Edit4, Edit5}) {
        // The key arrives by reference, so the shared handler can replace it before the box
        // receives it.
        OnKeyPress(edit, [this](char32_t& key) { Edit5KeyPress(key); });
    }
}

void TForm3::ConnectHints() {
    // The form and the group boxes 1, 2 and 5 show an empty hint, which clears the one left by a
    // control when the mouse moves off it onto them.
    OnMouseMove(this, [this] { FormMouseMove(); });
    OnMouseMove(GroupBox1, [this] { GroupBox1MouseMove(); });
    OnMouseMove(RbConcrOrdinario, [this] { RbConcrOrdinarioMouseMove(); });
    OnMouseMove(RbConcreliso, [this] { RbConcrelisoMouseMove(); });
    OnMouseMove(RbPVC, [this] { RbPVCMouseMove(); });
    OnMouseMove(RbTuboConcreto, [this] { RbTuboConcretoMouseMove(); });
    OnMouseMove(RbFerroFundido, [this] { RbFerroFundidoMouseMove(); });
    OnMouseMove(GroupBox2, [this] { GroupBox2MouseMove(); });
    // The caption shares the handler of its box, so both give the same hint.
    OnMouseMove(Label1, [this] { Edit6MouseMove(); });
    OnMouseMove(Edit6, [this] { Edit6MouseMove(); });
    OnMouseMove(Label2, [this] { Label2MouseMove(); });
    OnMouseMove(GroupBox4, [this] { GroupBox4MouseMove(); });
    OnMouseMove(GroupBox5, [this] { GroupBox5MouseMove(); });
    OnMouseMove(Rboutra, [this] { RboutraMouseMove(); });
}

void TForm3::FormCreate() {
    // The same number that Label2's hint suggests; change both together.
    Edit1->setText(QStringLiteral("3"));
    Edit5->setEnabled(false);
}

void TForm3::RbConcrOrdinarioClick() { FetchDesignValues(); }

// Never disabled again, whichever option is chosen later.
void TForm3::RboutraClick() { Edit5->setEnabled(true); }

// The buttons are asked from top to bottom and the first one checked wins. With none checked the
// answer is None, which goes on to CalculateFlowDepth like any other choice.
Material TForm3::SelectedMaterial() const {
    if (RbConcrOrdinario->isChecked()) return Material::ConcrOrdinario;
    if (RbConcreliso->isChecked()) return Material::Concreliso;
    if (RbPVC->isChecked()) return Material::PVC;
    if (RbTuboConcreto->isChecked()) return Material::TuboConcreto;
    if (RbFerroFundido->isChecked()) return Material::FerroFundido;
    return Material::None;
}

DepthRatio TForm3::SelectedRatio() const {
    if (Rb90->isChecked()) return DepthRatio::Rb90;
    if (Rb80->isChecked()) return DepthRatio::Rb80;
    if (Rb75->isChecked()) return DepthRatio::Rb75;
    // Outra means that the ratio is the text of Edit5, which is passed along beside this value.
    if (Rboutra->isChecked()) return DepthRatio::Outra;
    return DepthRatio::None;
}

void TForm3::bCalcularClick() {
    // The order is flow, diameter, slope and typed ratio, unlike the screen, where the slope comes
    // first. All four are strings, so the compiler would not notice a swap. Edit5 is passed even
    // when a fixed ratio is selected.
    const FlowDepthInputs inputs{SelectedMaterial(), SelectedRatio(), Text(Edit3),
                                 Text(Edit4),        Text(Edit2),     Text(Edit5)};
    // The message comes between the diameter and the slope; each result
    // appears as soon as it is computed, and a failing step leaves the earlier
    // ones on screen while its error goes to the error box.
    CalculateFlowDepth(inputs,
                       {[](const std::string& text) { ShowMessageDialog(text); },
                        [this](FlowDepthOutput output, const std::string& text) {
                            WriteFlowDepthOutput(output, text);
                        }});
}

// Called once for each result, not once for all, so a label whose result never arrives keeps the
// text of the previous calculation.
void TForm3::WriteFlowDepthOutput(FlowDepthOutput output, const std::string& utf8) {
    const QString text = QString::fromStdString(utf8);
    switch (output) {
        case FlowDepthOutput::Label9: SetLabelText(Label9, text); break;
        case FlowDepthOutput::Label11: SetLabelText(Label11, text); break;
        case FlowDepthOutput::Label7: SetLabelText(Label7, text); break;
    }
}

// Edit1 ends up empty rather than back at the "3" of FormCreate, and Edit5 is emptied even while
// disabled.
void TForm3::bApagarClick() {
    // Edit6, the selections, Edit5's enabled state and the status bar stay.
    for (QLineEdit* edit : {Edit1, Edit2, Edit3, Edit4, Edit5}) edit->clear();
    for (QLabel* label : {Label7, Label9, Label11}) SetLabelText(label, QString());
}

void TForm3::bVoltarClick() { ReturnToDiameterWindow(); }

// The decimal separator is asked for at each key press, so a change of separators applies from the
// next key on.
void TForm3::Edit5KeyPress(char32_t& key) { key = DecimalKeyFilter(key, CurrentSeparators().decimal); }

// The coefficients are written with a point, whatever the separators.
void TForm3::FormMouseMove() { StatusBar1->ShowHint(QString()); }

void TForm3::GroupBox1MouseMove() { StatusBar1->ShowHint(QString()); }

// The coefficients in these hints are display text only. The calculation receives the Material
// value, so editing a number here does not change any result.
void TForm3::RbConcrOrdinarioMouseMove() { StatusBar1->ShowHint(QStringLiteral("N = 0.014")); }

void TForm3::RbConcrelisoMouseMove() { StatusBar1->ShowHint(QStringLiteral("N = 0.012")); }

void TForm3::RbPVCMouseMove() { StatusBar1->ShowHint(QStringLiteral("N = 0.010")); }

void TForm3::RbTuboConcretoMouseMove() { StatusBar1->ShowHint(QStringLiteral("N = 0.013")); }

void TForm3::RbFerroFundidoMouseMove() { StatusBar1->ShowHint(QStringLiteral("N = 0.012")); }

void TForm3::GroupBox2MouseMove() { StatusBar1->ShowHint(QString()); }

void TForm3::Edit6MouseMove() { StatusBar1->ShowHint(QStringLiteral("Este valor é Padrão!, não pode ser mudado.")); }

void TForm3::Label2MouseMove() { StatusBar1->ShowHint(QStringLiteral("Valor Sugerido = 3")); }

void TForm3::GroupBox4MouseMove() {
    StatusBar1->ShowHint(QStringLiteral("Este campo não deve ser preenchido por você!"));
}

void TForm3::GroupBox5MouseMove() { StatusBar1->ShowHint(QString()); }

// The limit is advice on the status bar; this window hands over the text of Edit5 as typed.
void TForm3::RboutraMouseMove() { StatusBar1->ShowHint(QStringLiteral("Não se atreva a usar H/D menor que 0.5")); }

}  // namespace esgotos
