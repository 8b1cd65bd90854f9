#include "windows/navigation.h"

#include <QLineEdit>
#include <QString>

#include "numeric/format.h"
#include "widgets/window_operations.h"
#include "windows/_Aviso.h"
#include "windows/_Diametros.h"
#include "windows/_Esgotos.h"
#include "windows/_Tirante.h"
#include "windows/form_creation.h"

namespace esgotos {

// The moves out of the main window create the other windows first: at start
// they are created only once the main window has painted, and a click may
// come sooner.

void OpenDiameterWindow() {
    CreateRemainingForms();
    ShowWindow(Form2);
    HideWindow(Form1);
}

void OpenFlowDepthWindow() {
    CreateRemainingForms();
    ShowWindow(Form3);
    HideWindow(Form1);
}

void EndTheProgram() { CloseWindow(Form1); }

void ShowTheNotice() {
    CreateRemainingForms();
    // However the display ends, the caller goes on: the result is not used.
    ShowModally(Form4);
}

void ReturnToMainWindow() {
    CloseWindow(Form2);
    ShowWindow(Form1);
}

void AdvanceToFlowDepthWindow() {
    ShowWindow(Form3);
    HideWindow(Form2);
    Form3->Edit4->setText(QString::fromStdString(FormatInteger(DiametroEscolhido)));
}

void ReturnToDiameterWindow() {
    HideWindow(Form3);
    ShowWindow(Form2);
}

void FetchDesignValues() {
    // The texts as they stand, whether Form1 has been calculated or not.
    Form3->Edit2->setText(Form1->Edit10->text());
    Form3->Edit3->setText(Form1->Edit6->text());
}

void CloseTheNotice() { CloseWindow(Form4); }

}  // namespace esgotos
