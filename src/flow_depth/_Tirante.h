#pragma once
// The flow-depth window: pipe material, H/D ratio, the values brought over
// from the other windows, and the iterative flow-depth calculation.
#include <string>

#include "flow_depth/flow_depth.h"
#include "shell/form.h"

class QGroupBox;
class QLabel;
class QLineEdit;

namespace esgotos {

class BitBtn;
class RadioButton;
class StatusBar;

class TForm3 : public Form {
public:
    TForm3();

    // Group "Coeficiente de Manning:": the pipe material.
    QGroupBox* GroupBox1;
    RadioButton* RbConcrOrdinario;
    RadioButton* RbConcreliso;
    RadioButton* RbPVC;
    RadioButton* RbTuboConcreto;
    RadioButton* RbFerroFundido;

    // Group "Precisão:": the fixed values of the angle iteration, never read.
    QGroupBox* GroupBox2;
    QLabel* Label1;
    QLineEdit* Edit6;  // tolerance
    QLabel* Label2;
    QLineEdit* Edit1;  // starting angle (no key filter)

    // Group "Valores Pescados:": values brought over from the other windows.
    QGroupBox* GroupBox3;
    QLabel* Label3;
    QLineEdit* Edit2;  // slope, fetched from Form1's Edit10
    QLabel* Label4;
    QLineEdit* Edit3;  // flow, L/s, fetched from Form1's Edit6
    QLabel* Label5;
    QLineEdit* Edit4;  // diameter, mm, written by Form2's "Avançar"

    // Group "Relação H/D:".
    QGroupBox* GroupBox5;
    RadioButton* Rb90;
    RadioButton* Rb80;
    RadioButton* Rb75;
    RadioButton* Rboutra;
    QLineEdit* Edit5;  // the flow-factor limit for "outra"

    // Group "Respostas encontradas:".
    QGroupBox* GroupBox4;
    QLabel* Label8;
    QLabel* Label9;  // E
    QLabel* Label10;
    QLabel* Label11;  // D, m
    QLabel* Label6;
    QLabel* Label7;  // h, m

    BitBtn* bVoltar;    // "&Voltar"
    BitBtn* bCalcular;  // "&Calcular"
    BitBtn* bApagar;    // "&Apagar"
    StatusBar* StatusBar1;

    void FormCreate();
    void RbConcrOrdinarioClick();  // all five materials
    void RboutraClick();
    void bCalcularClick();
    void bApagarClick();
    void bVoltarClick();
    void Edit5KeyPress(char32_t& key);  // Edit6, Edit2, Edit3, Edit4 and Edit5
    void FormMouseMove();
    void GroupBox1MouseMove();
    void RbConcrOrdinarioMouseMove();
    void RbConcrelisoMouseMove();
    void RbPVCMouseMove();
    void RbTuboConcretoMouseMove();
    void RbFerroFundidoMouseMove();
    void GroupBox2MouseMove();
    void Edit6MouseMove();  // also Label1
    void Label2MouseMove();
    void GroupBox4MouseMove();
    void GroupBox5MouseMove();
    void RboutraMouseMove();

private:
    void CreateMaterialGroup();
    void CreatePrecisionGroup();
    void CreateFetchedValuesGroup();
    void CreateRatioGroup();
    void CreateResultsGroup();
    void CreateButtons();
    void SetTabOrder();
    void ConnectHandlers();
    void ConnectHints();
    Material SelectedMaterial() const;
    DepthRatio SelectedRatio() const;
    void WriteFlowDepthOutput(FlowDepthOutput output, const std::string& text);
};

extern TForm3* Form3;

}  // namespace esgotos
