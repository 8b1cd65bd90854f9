#pragma once
// The main window: segment design, velocity estimate and the way to the
// other windows.
#include <string>

#include "segment/segment_design.h"
#include "widgets/form.h"

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace esgotos {

class BitBtn;
class StatusBar;

class TForm1 : public Form {
public:
    TForm1();

    // Group "Projeto de esgotos:": the inputs of the segment design.
    QFrame* Bevel1;
    QGroupBox* GroupBox1;
    QLabel* Label1;
    QLineEdit* Edit1;  // upstream ground elevation
    QLabel* Label2;
    QLineEdit* Edit2;  // downstream ground elevation
    QLabel* Label4;
    QLineEdit* Edit3;  // current population (integer, no key filter)
    QLabel* Label5;
    QLineEdit* Edit4;  // segment length
    QLabel* Label26;
    QLineEdit* Edit12;  // total length of the network
    QPushButton* bApagar;

    // Group "Resultados:": the results of the segment design.
    QFrame* Bevel2;
    QGroupBox* GroupBox2;
    QLabel* Label3;
    QLineEdit* Edit5;  // terrain slope
    QLabel* Label6;
    QLineEdit* Edit6;  // design flow
    QLabel* Label7;
    QLineEdit* Edit7;  // minimum slope
    QLabel* Label8;
    QLineEdit* Edit8;  // maximum slope
    QLabel* Label9;
    QLabel* Label10;  // slope used
    QPushButton* bResultados;

    // Group "Cálculo de Velocidade (Macedo):".
    QFrame* Bevel3;
    QGroupBox* GroupBox3;
    QLabel* Label19;
    QLineEdit* Edit9;  // flow, m³/s
    QLabel* Label20;
    QLineEdit* Edit10;  // slope, also read by the flow-depth window
    QLabel* Label21;
    QLineEdit* Edit11;  // velocity
    BitBtn* bMacedo;

    // Elevations and rates, on the window itself.
    QLabel* Label11;
    QLabel* Label12;  // upstream invert elevation
    QLabel* Label13;
    QLabel* Label14;  // upstream cover
    QLabel* Label15;
    QLabel* Label16;  // downstream invert elevation
    QLabel* Label17;
    QLabel* Label18;  // downstream cover
    QLabel* Label22;
    QLabel* Label23;  // Txi
    QLabel* Label24;
    QLabel* Label25;  // Txf

    QPushButton* Button2;    // "Encerrar"
    QPushButton* Button1;    // "Calcular Tirante"
    QPushButton* bDiametro;  // "Escolher Diâmetro"
    StatusBar* StatusBar1;

    void FormCreate();
    void bResultadosClick();
    void bMacedoClick();
    void bApagarClick();
    void bDiametroClick();
    void Button1Click();
    void Button2Click();
    void Edit1KeyPress(char32_t& key);
    void GroupBox1MouseMove();
    void Label5MouseMove();
    void Label26MouseMove();
    void GroupBox3MouseMove();
    void Label19MouseMove();
    void Label21MouseMove();

private:
    void CreateProjectGroup();
    void CreateResultsGroup();
    void CreateVelocityGroup();
    void CreateElevationLabels();
    void CreateNavigationButtons();
    void SetTabOrder();
    void ConnectHandlers();
    QWidget* SegmentOutputControl(SegmentOutput output) const;
    void WriteSegmentOutput(SegmentOutput output, const std::string& text);
};

extern TForm1* Form1;

}  // namespace esgotos
