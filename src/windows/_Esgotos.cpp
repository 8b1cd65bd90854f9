/*
 * Builds the main window, hands the typed texts to the calculations and puts their results on
 * screen. The constructor creates the controls group by group, then sets the tab order and
 * connects the events to the handler methods. A click on "Calcular" gathers five texts for
 * CalculateSegment, which reports back through a callback that finds the matching control and
 * fills it. The velocity estimate runs apart from this, on its own two input fields. The class
 * keeps no numbers of its own: the controls hold the state, as text.
 */
#include "windows/_Esgotos.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "numeric/separators.h"
#include "segment/velocity.h"
#include "widgets/bit_btn.h"
#include "widgets/controls.h"
#include "widgets/event_hooks.h"
#include "widgets/key_filter.h"
#include "widgets/status_bar.h"
#include "windows/navigation.h"

namespace esgotos {

// Null at start and not set by the constructor; whoever creates the window stores it here.
TForm1* Form1 = nullptr;

namespace {

// Red marks the slope used, blue the Txi and Txf rates. The notice in Form4 tells the user to look
// for the blue values, so this colour and that text have to change together.
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kBlack(0, 0, 0);

// The field's text as UTF-8, neither trimmed nor converted to a number; an empty field gives an
// empty string.
std::string Text(const QLineEdit* edit) { return edit->text().toStdString(); }

}  // namespace

TForm1::TForm1() {
    setWindowTitle(QStringLiteral("Dimensionamento de esgotos"));
    SetDesignedBounds(206, 36, 562, 504);
    // The control pointers have no initial values, so the Create methods must run before
    // SetTabOrder, ConnectHandlers and FormCreate, which use them.
    CreateProjectGroup();
    CreateResultsGroup();
    CreateVelocityGroup();
    CreateElevationLabels();
    CreateNavigationButtons();
    StatusBar1 = new StatusBar(this, 19);
    SetTabOrder();
    ConnectHandlers();
    FormCreate();
}

// Controls with GroupBox1 as parent are placed relative to its corner: Edit1 at (147, 26) in the
// group lies at (159, 38) in the window.
void TForm1::CreateProjectGroup() {
    Bevel1 = MakeBevel(this, {6, 6, 265, 223});
    GroupBox1 = MakeGroupBox(this, QStringLiteral("Projeto de esgotos:"), {12, 12, 247, 210});
    Label1 = MakeLabel(GroupBox1, QStringLiteral("Cota de Montante (m):"), {12, 30, 105, 13});
    Edit1 = MakeEdit(GroupBox1, {147, 26, 80, 21});
    Label2 = MakeLabel(GroupBox1, QStringLiteral("Cota de Jusante (m):"), {12, 59, 97, 13});
    Edit2 = MakeEdit(GroupBox1, {147, 55, 80, 21});
    Label4 = MakeLabel(GroupBox1, QStringLiteral("População Atual:"), {12, 89, 81, 13});
    Edit3 = MakeEdit(GroupBox1, {147, 85, 80, 21});
    Label5 = MakeLabel(GroupBox1, QStringLiteral("Comprimento do trecho (m):"), {12, 118, 129, 13});
    Edit4 = MakeEdit(GroupBox1, {147, 114, 80, 21});
    Label26 = MakeLabel(GroupBox1, QStringLiteral("Comprimento Total (m):"), {12, 148, 108, 13});
    Edit12 = MakeEdit(GroupBox1, {147, 144, 80, 21});
    bApagar = MakeButton(GroupBox1, QStringLiteral("Apagar"), {61, 170, 90, 31});
}

void TForm1::CreateResultsGroup() {
    Bevel2 = MakeBevel(this, {278, 6, 277, 223});
    GroupBox2 = MakeGroupBox(this, QStringLiteral("Resultados:"), {284, 12, 265, 210});
    Label3 = MakeLabel(GroupBox2, QStringLiteral("Declividade do Terreno (m/m):"), {18, 28, 144, 13});
    Edit5 = MakeEdit(GroupBox2, {168, 24, 80, 21});
    Label6 = MakeLabel(GroupBox2, QStringLiteral("Vazão de Projeto (L/s):"), {18, 56, 109, 13});
    Edit6 = MakeEdit(GroupBox2, {168, 52, 80, 21});
    Label7 = MakeLabel(GroupBox2, QStringLiteral("Declividade Mínima (m/m):"), {18, 84, 127, 13});
    Edit7 = MakeEdit(GroupBox2, {168, 80, 80, 21});
    Label8 = MakeLabel(GroupBox2, QStringLiteral("Declividade Máxima (m/m):"), {18, 112, 128, 13});
    Edit8 = MakeEdit(GroupBox2, {168, 108, 80, 21});
    Label9 = MakeLabel(GroupBox2, QStringLiteral("Declividade usada no projeto: "), {18, 140, 144, 13});
    Label10 = MakeResultLabel(GroupBox2, {168, 140}, kRed);
    bResultados = MakeButton(GroupBox2, QStringLiteral("Calcular"), {91, 169, 90, 31});
}

void TForm1::CreateVelocityGroup() {
    // This bevel reaches from 6 to 556 across and from 234 to 475 down, so it also frames the
    // elevation labels and the navigation buttons, which are children of the window. It is created
    // before them because Qt stacks later siblings on top; made last, it would lie over them.
    Bevel3 = MakeBevel(this, {6, 234, 550, 241});
    GroupBox3 = MakeGroupBox(this, QStringLiteral("Cálculo de Velocidade (Macedo):"), {15, 240, 226, 145});
    Label19 = MakeLabel(GroupBox3, QStringLiteral("Vazão (m³/s):"), {12, 30, 63, 13});
    Edit9 = MakeEdit(GroupBox3, {127, 26, 75, 21});
    Label20 = MakeLabel(GroupBox3, QStringLiteral("Declividade (m/m):"), {12, 56, 89, 13});
    Edit10 = MakeEdit(GroupBox3, {127, 52, 75, 21});
    Label21 = MakeLabel(GroupBox3, QStringLiteral("Velocidade (m/s):"), {12, 81, 83, 13});
    Edit11 = MakeEdit(GroupBox3, {127, 77, 75, 21});
    bMacedo = new BitBtn(GroupBox3, BitBtnKind::OK);  // the window's default button
    PlaceControl(bMacedo, {66, 108, 75, 25});
}

// Captions and values are separate labels, so WriteSegmentOutput and bApagarClick can change a
// value without touching its caption.
void TForm1::CreateElevationLabels() {
    Label11 = MakeLabel(this, QStringLiteral("Cota Inicial de Fundo (m):"), {252, 252, 120, 13});
    Label12 = MakeResultLabel(this, {412, 252}, kBlack);
    Label13 = MakeLabel(this, QStringLiteral("Recobrimento Inicial (Padrão):"), {252, 276, 142, 13});
    Label14 = MakeResultLabel(this, {412, 276}, kBlack);
    Label15 = MakeLabel(this, QStringLiteral("Cota de Fundo Jusante (m):"), {252, 300, 130, 13});
    Label16 = MakeResultLabel(this, {412, 300}, kBlack);
    Label17 = MakeLabel(this, QStringLiteral("Recobrimento de Jusante:"), {252, 324, 124, 13});
    Label18 = MakeResultLabel(this, {412, 324}, kBlack);
    Label22 = MakeLabel(this, QStringLiteral("Txi (L/s.m):"), {252, 348, 53, 13});
    Label23 = MakeResultLabel(this, {414, 348}, kBlue);
    Label24 = MakeLabel(this, QStringLiteral("Txf (L/s.m):"), {252, 372, 54, 13});
    Label25 = MakeResultLabel(this, {414, 372}, kBlue);
}

void TForm1::CreateNavigationButtons() {
    Button2 = MakeButton(this, QStringLiteral("Encerrar"), {15, 408, 124, 43});
    Button1 = MakeButton(this, QStringLiteral("Calcular Tirante"), {219, 408, 124, 43});
    bDiametro = MakeButton(this, QStringLiteral("Escolher Diâmetro"), {423, 408, 124, 43});
}

void TForm1::SetTabOrder() {
    // The order differs from the order of creation: bApagar comes before Edit12, and the velocity
    // group comes after the window's buttons, so it has to be set explicitly.
    QWidget* const order[] = {Edit1, Edit2, Edit3, Edit4, bApagar, Edit12,          // group 1
                              Edit5, Edit6, Edit7, Edit8, bResultados,              // group 2
                              bDiametro, Button1, Button2,                          // window
                              Edit9, Edit10, Edit11, bMacedo};                      // group 3
    // Each call puts one control right after its predecessor, so the pairs must be linked from
    // front to back: 18 controls make 17 calls, from Edit1, Edit2 to Edit11, bMacedo.
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void TForm1::ConnectHandlers() {
    OnClick(bResultados, [this] { bResultadosClick(); });
    OnClick(bMacedo, [this] { bMacedoClick(); });
    OnClick(bApagar, [this] { bApagarClick(); });
    OnClick(bDiametro, [this] { bDiametroClick(); });
    OnClick(Button1, [this] { Button1Click(); });
    OnClick(Button2, [this] { Button2Click(); });
    // These six fields share one key handler. Edit3 is left out because it takes a whole number,
    // which needs no decimal separator.
    for (QLineEdit* edit : {Edit1, Edit2, Edit4, Edit12, Edit9, Edit10}) {
        OnKeyPress(edit, [this](char32_t& key) { Edit1KeyPress(key); });
    }
    // The group box handlers clear the hint that a label inside the group has set, once the
    // pointer moves from the label onto the box.
    OnMouseMove(GroupBox1, [this] { GroupBox1MouseMove(); });
    OnMouseMove(Label5, [this] { Label5MouseMove(); });
    OnMouseMove(Label26, [this] { Label26MouseMove(); });
    OnMouseMove(GroupBox3, [this] { GroupBox3MouseMove(); });
    OnMouseMove(Label19, [this] { Label19MouseMove(); });
    OnMouseMove(Label21, [this] { Label21MouseMove(); });
}

// The velocity field starts disabled; the first bMacedoClick enables it.
void TForm1::FormCreate() { Edit11->setEnabled(false); }

void TForm1::bResultadosClick() {
    // The notice is modal, so the fields are read after the user has closed it.
    ShowTheNotice();
    const SegmentInputs inputs{.population = Text(Edit3),
                               .segmentLength = Text(Edit4),
                               .upstreamGroundElevation = Text(Edit1),
                               .downstreamGroundElevation = Text(Edit2),
                               .networkLength = Text(Edit12)};
    // Each result appears as soon as it is computed; a failing step leaves
    // the earlier ones on screen and its error goes to the error box.
    CalculateSegment(inputs, [this](SegmentOutput output, const std::string& text) {
        WriteSegmentOutput(output, text);
    });
}

// Finds the control by a linear search of the table below. A value of SegmentOutput that
// CalculateSegment reports needs a row there, since WriteSegmentOutput relies on getting a control
// and not null.
QWidget* TForm1::SegmentOutputControl(SegmentOutput output) const {
    const std::pair<SegmentOutput, QWidget*> controls[] = {
        {SegmentOutput::TerrainSlope, Edit5},      {SegmentOutput::DesignFlow, Edit6},
        {SegmentOutput::MinimumSlope, Edit7},      {SegmentOutput::MaximumSlope, Edit8},
        {SegmentOutput::UsedSlope, Label10},       {SegmentOutput::UpstreamInvert, Label12},
        {SegmentOutput::UpstreamCover, Label14},   {SegmentOutput::DownstreamInvert, Label16},
        {SegmentOutput::DownstreamCover, Label18}, {SegmentOutput::FlowPerMetre, Label23},
        {SegmentOutput::FinalFlowPerMetre, Label25}};
    for (const auto& [shown, control] : controls) {
        if (shown == output) return control;
    }
    return nullptr;
}

void TForm1::WriteSegmentOutput(SegmentOutput output, const std::string& utf8) {
    const QString text = QString::fromStdString(utf8);
    QWidget* control = SegmentOutputControl(output);
    // The table holds line edits and labels, and the cast tells them apart: DesignFlow leads to
    // Edit6 and takes this branch, UsedSlope leads to Label10 and takes the other. A third kind of
    // control would need a branch of its own, because the static_cast below takes what is left to
    // be a label.
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(text);
    } else {
        SetLabelText(static_cast<QLabel*>(control), text);
    }
}

void TForm1::bMacedoClick() {
    // Enabled first, before anything can fail, and never disabled again.
    Edit11->setEnabled(true);
    // The calculation runs before setText, so if it throws, Edit11 is enabled but keeps its
    // earlier text.
    Edit11->setText(QString::fromStdString(CalculateVelocity(Text(Edit9), Text(Edit10))));
}

// Clears fields in all three groups and on the window itself, not just in the group that holds the
// button. The population in Edit3 stays, and so does the enabled state of Edit11.
void TForm1::bApagarClick() {
    for (QLineEdit* edit : {Edit1, Edit2, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10,
                            Edit11, Edit12}) {
        edit->clear();
    }
    for (QLabel* label : {Label10, Label12, Label16, Label14, Label18, Label23, Label25}) {
        SetLabelText(label, QString());
    }
}

void TForm1::bDiametroClick() { OpenDiameterWindow(); }

void TForm1::Button1Click() { OpenFlowDepthWindow(); }

void TForm1::Button2Click() { EndTheProgram(); }

// Changes the key in place through the reference. The separator is looked up at each key press, so
// a changed setting applies from the next key on.
void TForm1::Edit1KeyPress(char32_t& key) { key = DecimalKeyFilter(key, CurrentSeparators().decimal); }

void TForm1::GroupBox1MouseMove() { StatusBar1->ShowHint(QString()); }

void TForm1::Label5MouseMove() { StatusBar1->ShowHint(QStringLiteral("Comprimento do trecho entre 2 PVs")); }

void TForm1::Label26MouseMove() { StatusBar1->ShowHint(QStringLiteral("Comprimento Total da Rede")); }

void TForm1::GroupBox3MouseMove() { StatusBar1->ShowHint(QString()); }

// Edit6 shows the design flow in L/s while Edit9 expects m³/s: 12.5 L/s is entered as 0.0125.
void TForm1::Label19MouseMove() { StatusBar1->ShowHint(QStringLiteral("Divida a vazão de Projeto por 1000")); }

void TForm1::Label21MouseMove() {
    StatusBar1->ShowHint(QStringLiteral("Este campo é utilizado somente para resposta!"));
}

}  // namespace esgotos
