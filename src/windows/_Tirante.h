#pragma once
// The flow-depth window: pipe material, H/D ratio, the values brought over
// from the other windows, and the iterative flow-depth calculation.
#include <string>
#include <utility>
#include <vector>

#include "flow_depth/flow_depth.h"
#include "widgets/form.h"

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

    // The radio button of each option (nullptr for the None options).
    RadioButton* ButtonOf(Material material) const;
    RadioButton* ButtonOf(DepthRatio ratio) const;

    void FormCreate();
    void RbConcrOrdinarioClick();  // all five materials
    void RboutraClick();
    void bCalcularClick();
    void bApagarClick();
    void bVoltarClick();
    void Edit5KeyPress(char32_t& key);  // Edit6, Edit2, Edit3, Edit4 and Edit5
    void FormMouseMove();
    void GroupBox1MouseMove();
    void RbConcrOrdinarioMouseMove(Material material);  // all five, each its own hint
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
    RadioButton* MakeMaterialButton(Material material, QRect geometry);
    RadioButton* MakeRatioButton(DepthRatio ratio, QRect geometry);
    Material SelectedMaterial() const;
    DepthRatio SelectedRatio() const;
    QLabel* FlowDepthOutputLabel(FlowDepthOutput output) const;
    void WriteFlowDepthOutput(FlowDepthOutput output, const std::string& text);

    // Each option's radio button, in the window's order.
    std::vector<std::pair<Material, RadioButton*>> materialButtons_;
    std::vector<std::pair<DepthRatio, RadioButton*>> ratioButtons_;
};

extern TForm3* Form3;

}  // namespace esgotos
