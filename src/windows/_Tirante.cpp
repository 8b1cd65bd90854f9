/*
 * Builds the flow-depth window, which collects a material, a depth ratio and three design values,
 * and shows the flow factor, diameter and depth computed from them. The constructor creates the
 * groups first and then connects handlers and hints. Radio buttons are recorded in two lists
 * together with the option they stand for, and these lists serve to connect events and to find out
 * what is selected. Choosing a material calls FetchDesignValues; "Calcular" passes the selections
 * and field texts to CalculateFlowDepth, whose callbacks show a message or write one result label
 * at a time.
 */
#include "windows/_Tirante.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "numeric/separators.h"
#include "options/depth_ratios.h"
#include "options/materials.h"
#include "widgets/bit_btn.h"
#include "widgets/controls.h"
#include "widgets/dialogs.h"
#include "widgets/event_hooks.h"
#include "widgets/fonts.h"
#include "widgets/key_filter.h"
#include "widgets/pixel_glyphs.h"
#include "widgets/radio_button.h"
#include "widgets/status_bar.h"
#include "windows/navigation.h"

namespace esgotos {

// Null at start and not set by the constructor; whoever creates the window stores it here.
TForm3* Form3 = nullptr;

namespace {

const QColor kRed(255, 0, 0);

// The field's text as UTF-8, without trimming or conversion; an empty field gives an empty string.
std::string Text(const QLineEdit* edit) { return edit->text().toStdString(); }

// A result label that sizes itself to its text, in the regular window font.
QLabel* MakeRegularResultLabel(QWidget* parent, QPoint position) {
    QLabel* label = MakeResultLabel(parent, position, Qt::black);
    // Set after creation, so that it replaces the font the label came with. Label11 is made
    // without this step and keeps that font.
    label->setFont(WindowFont());
    return label;
}

}  // namespace

TForm3::TForm3() {
    setWindowTitle(QStringLiteral("Cálculo Iterativo de Tirante"));
    SetDesignedBounds(198, 108, 578, 382);  // outer 586 x 409
    // The groups come first because the later steps depend on them: ConnectHandlers and
    // ConnectHints loop over materialButtons_, which would still be empty, and the loops would
    // connect nothing without any error.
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
    GroupBox1 = MakeGroupBox(this, QStringLiteral("Coeficiente de Manning:"), {6, 6, 217, 195});
    RbConcrOrdinario = MakeMaterialButton(Material::OrdinaryConcrete, {6, 30, 193, 17});
    RbConcreliso = MakeMaterialButton(Material::SmoothConcrete, {6, 62, 175, 17});
    RbPVC = MakeMaterialButton(Material::PVC, {6, 93, 55, 17});
    RbTuboConcreto = MakeMaterialButton(Material::ConcretePipe, {6, 125, 113, 17});
    RbFerroFundido = MakeMaterialButton(Material::CastIron, {6, 156, 163, 17});
}

RadioButton* TForm3::MakeMaterialButton(Material material, QRect geometry) {
    // The result of FindMaterial is dereferenced at once, so the material must be one it knows;
    // Material::None is not meant to get a button.
    const QString caption = QString::fromUtf8(FindMaterial(material)->caption);
    RadioButton* button = MakeRadioButton(GroupBox1, caption, geometry);
    // A material button has to be recorded here to take part in the window: ConnectHandlers,
    // ConnectHints, ButtonOf and SelectedMaterial work from this list and not from the named
    // members.
    materialButtons_.emplace_back(material, button);
    return button;
}

void TForm3::CreatePrecisionGroup() {
    GroupBox2 = MakeGroupBox(this, QStringLiteral("Precisão:"), {234, 6, 185, 85});
    Label1 = MakeLabel(GroupBox2, QStringLiteral("Valor Padrão:"), {12, 22, 64, 13});
    Edit6 = MakeEdit(GroupBox2, {110, 18, 68, 21});
    Edit6->setText(QStringLiteral("0,01"));  // as designed, whatever the separators
    Label2 = MakeLabel(GroupBox2, QStringLiteral("Valor Inicial: "), {12, 51, 60, 13});
    Edit1 = MakeEdit(GroupBox2, {110, 47, 68, 21});
}

void TForm3::CreateFetchedValuesGroup() {
    GroupBox3 = MakeGroupBox(this, QStringLiteral("Valores Pescados:"), {234, 96, 185, 105});
    Label3 = MakeLabel(GroupBox3, QStringLiteral("Declividade (m/m):"), {6, 24, 89, 13});
    Edit2 = MakeEdit(GroupBox3, {103, 20, 75, 21});
    Label4 = MakeLabel(GroupBox3, QStringLiteral("Vazão (L/s):"), {6, 50, 58, 13});
    Edit3 = MakeEdit(GroupBox3, {103, 46, 75, 21});
    Label5 = MakeLabel(GroupBox3, QStringLiteral("Diâmetro (mm):"), {6, 76, 70, 13});
    Edit4 = MakeEdit(GroupBox3, {103, 72, 75, 21});
}

// Edit5 belongs to the option Rboutra and takes a typed ratio; FormCreate disables it until that
// option is chosen.
void TForm3::CreateRatioGroup() {
    GroupBox5 = MakeGroupBox(this, QStringLiteral("Relação H/D:"), {426, 6, 145, 195});
    Rb90 = MakeRatioButton(DepthRatio::Ratio90, {18, 36, 67, 17});
    Rb80 = MakeRatioButton(DepthRatio::Ratio80, {18, 66, 49, 17});
    Rb75 = MakeRatioButton(DepthRatio::Ratio75, {18, 96, 61, 17});
    Rboutra = MakeRatioButton(DepthRatio::Other, {18, 126, 55, 17});
    Edit5 = MakeEdit(GroupBox5, {48, 156, 73, 21});
}

RadioButton* TForm3::MakeRatioButton(DepthRatio ratio, QRect geometry) {
    // As with the materials, the ratio must be one that FindDepthRatio knows.
    const QString caption = QString::fromUtf8(FindDepthRatio(ratio)->caption);
    RadioButton* button = MakeRadioButton(GroupBox5, caption, geometry);
    // SelectedRatio and ButtonOf search this list, so a ratio button left out of it would count as
    // not selected.
    ratioButtons_.emplace_back(ratio, button);
    return button;
}

void TForm3::CreateResultsGroup() {
    GroupBox4 = MakeGroupBox(this, QStringLiteral("Respostas encontradas:"), {6, 210, 565, 105});
    Label8 = MakeLabel(GroupBox4, QStringLiteral("E ="), {12, 36, 16, 13});
    Label9 = MakeRegularResultLabel(GroupBox4, {72, 36});
    Label10 = MakeLabel(GroupBox4, QStringLiteral("Diâmetro Calculado(m):"), {190, 36, 109, 13});
    // The computed diameter stands out in red; the other two results are black and in the regular
    // font.
    Label11 = MakeResultLabel(GroupBox4, {310, 36}, kRed);
    Label6 = MakeLabel(GroupBox4, QStringLiteral("Tirante (h):"), {12, 68, 51, 13});
    Label7 = MakeRegularResultLabel(GroupBox4, {72, 68});
}

void TForm3::CreateButtons() {
    // The letter after "&" clicks the button together with Alt.
    bVoltar = MakeBitBtn(this, QStringLiteral("&Voltar"), LeftArrowGlyph(), {6, 324, 85, 31});
    // The letters V, C and A differ between the three buttons. A letter used twice would make the
    // Alt shortcut ambiguous in Qt.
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
    // Links neighbours from front to back, 18 controls in 17 calls. Edit1 comes before Edit6 here
    // although it is created after it and lies below it.
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void TForm3::ConnectHandlers() {
    // The materials share one handler, which does not need to know the material: it fetches the
    // design values again whichever button was selected.
    for (const auto& [material, button] : materialButtons_) {
        OnSelected(button, [this] { RbConcrOrdinarioClick(); });
    }
    // Of the ratio buttons just this one acts when selected, since it unlocks Edit5. The others
    // are read when "Calcular" is clicked.
    OnSelected(Rboutra, [this] { RboutraClick(); });
    OnClick(bCalcular, [this] { bCalcularClick(); });
    OnClick(bApagar, [this] { bApagarClick(); });
    OnClick(bVoltar, [this] { bVoltarClick(); });
    for (QLineEdit* edit : {Edit6, Edit2, Edit3, Edit4, Edit5}) {
        OnKeyPress(edit, [this](char32_t& key) { Edit5KeyPress(key); });
    }
}

void TForm3::ConnectHints() {
    // The window and its group boxes clear the hint when the pointer reaches them, so a hint set
    // by a control inside does not linger. GroupBox4 is different and shows a hint of its own.
    OnMouseMove(this, [this] { FormMouseMove(); });
    OnMouseMove(GroupBox1, [this] { GroupBox1MouseMove(); });
    for (const auto& [material, button] : materialButtons_) {
        // The material is captured by value, so each button keeps its own after the loop has
        // ended.
        OnMouseMove(button, [this, material] { RbConcrOrdinarioMouseMove(material); });
    }
    OnMouseMove(GroupBox2, [this] { GroupBox2MouseMove(); });
    // The caption and the field beside it show the same hint.
    OnMouseMove(Label1, [this] { Edit6MouseMove(); });
    OnMouseMove(Edit6, [this] { Edit6MouseMove(); });
    OnMouseMove(Label2, [this] { Label2MouseMove(); });
    OnMouseMove(GroupBox4, [this] { GroupBox4MouseMove(); });
    OnMouseMove(GroupBox5, [this] { GroupBox5MouseMove(); });
    OnMouseMove(Rboutra, [this] { RboutraMouseMove(); });
}

// Runs last in the constructor, when both fields exist. The 3 is the start value that the hint of
// Label2 suggests.
void TForm3::FormCreate() {
    Edit1->setText(QStringLiteral("3"));
    Edit5->setEnabled(false);
}

// Serves all five material buttons, not just the one in its name.
void TForm3::RbConcrOrdinarioClick() { FetchDesignValues(); }

// Never disabled again, whichever option is chosen later.
void TForm3::RboutraClick() { Edit5->setEnabled(true); }

// The button recorded for the material, or null if there is none, as for Material::None.
// SelectedMaterial goes the other way, from the checked button to its option.
RadioButton* TForm3::ButtonOf(Material material) const {
    for (const auto& [option, button] : materialButtons_) {
        if (option == material) return button;
    }
    return nullptr;
}

RadioButton* TForm3::ButtonOf(DepthRatio ratio) const {
    for (const auto& [option, button] : ratioButtons_) {
        if (option == ratio) return button;
    }
    return nullptr;
}

// Takes the first checked button in the list. While none is checked the answer is Material::None,
// which bCalcularClick passes on as it is.
Material TForm3::SelectedMaterial() const {
    for (const auto& [material, button] : materialButtons_) {
        if (button->isChecked()) return material;
    }
    return Material::None;
}

// Works like SelectedMaterial on the other list; the two groups are searched apart, so a material
// and a ratio can be selected at the same time.
DepthRatio TForm3::SelectedRatio() const {
    for (const auto& [ratio, button] : ratioButtons_) {
        if (button->isChecked()) return ratio;
    }
    return DepthRatio::None;
}

void TForm3::bCalcularClick() {
    // The inputs are collected in full before the calculation starts. The text of Edit5 goes along
    // whatever ratio is selected, together with the ratio itself, so CalculateFlowDepth can tell
    // which case it has.
    const FlowDepthInputs inputs{.material = SelectedMaterial(),
                                 .ratio = SelectedRatio(),
                                 .flow = Text(Edit3),
                                 .givenDiameter = Text(Edit4),
                                 .slope = Text(Edit2),
                                 .typedLimit = Text(Edit5)};
    // The message comes between the diameter and the slope; each result
    // appears as soon as it is computed, and a failing step leaves the earlier
    // ones on screen while its error goes to the error box.
    CalculateFlowDepth(inputs,
                       {[](const std::string& text) { ShowMessageDialog(text); },
                        [this](FlowDepthOutput output, const std::string& text) {
                            WriteFlowDepthOutput(output, text);
                        }});
}

// Maps a result to its label by a linear search. WriteFlowDepthOutput hands the label straight on,
// so a new FlowDepthOutput needs a row in this table before CalculateFlowDepth reports it.
QLabel* TForm3::FlowDepthOutputLabel(FlowDepthOutput output) const {
    const std::pair<FlowDepthOutput, QLabel*> labels[] = {{FlowDepthOutput::FlowFactor, Label9},
                                                          {FlowDepthOutput::Diameter, Label11},
                                                          {FlowDepthOutput::FlowDepth, Label7}};
    for (const auto& [shown, label] : labels) {
        if (shown == output) return label;
    }
    return nullptr;
}

void TForm3::WriteFlowDepthOutput(FlowDepthOutput output, const std::string& utf8) {
    SetLabelText(FlowDepthOutputLabel(output), QString::fromStdString(utf8));
}

void TForm3::bApagarClick() {
    // Edit6, the selections, Edit5's enabled state and the status bar stay.
    for (QLineEdit* edit : {Edit1, Edit2, Edit3, Edit4, Edit5}) edit->clear();
    // These are the three labels that FlowDepthOutputLabel can return, so a new result label
    // belongs in both places. Edit1 is left empty too: its start value 3 is set just once, by
    // FormCreate.
    for (QLabel* label : {Label7, Label9, Label11}) SetLabelText(label, QString());
}

void TForm3::bVoltarClick() { ReturnToDiameterWindow(); }

// Shared by five fields. The reference lets the filter's answer replace the typed key, and the
// decimal separator is looked up anew at each press.
void TForm3::Edit5KeyPress(char32_t& key) { key = DecimalKeyFilter(key, CurrentSeparators().decimal); }

void TForm3::FormMouseMove() { StatusBar1->ShowHint(QString()); }

void TForm3::GroupBox1MouseMove() { StatusBar1->ShowHint(QString()); }

// One handler for all the material buttons: the captured material selects the hint from the same
// entry that supplied the caption.
void TForm3::RbConcrOrdinarioMouseMove(Material material) {
    StatusBar1->ShowHint(QString::fromUtf8(FindMaterial(material)->hint));
}

void TForm3::GroupBox2MouseMove() { StatusBar1->ShowHint(QString()); }

void TForm3::Edit6MouseMove() { StatusBar1->ShowHint(QStringLiteral("Este valor é Padrão!, não pode ser mudado.")); }

void TForm3::Label2MouseMove() { StatusBar1->ShowHint(QStringLiteral("Valor Sugerido = 3")); }

void TForm3::GroupBox4MouseMove() {
    StatusBar1->ShowHint(QStringLiteral("Este campo não deve ser preenchido por você!"));
}

void TForm3::GroupBox5MouseMove() { StatusBar1->ShowHint(QString()); }

// H/D is the depth divided by the diameter: at 0.5, a pipe of 200 mm runs 100 mm deep. The text is
// advice; bCalcularClick passes on what Edit5 holds.
void TForm3::RboutraMouseMove() { StatusBar1->ShowHint(QStringLiteral("Não se atreva a usar H/D menor que 0.5")); }

}  // namespace esgotos
