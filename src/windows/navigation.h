#pragma once
// The moves between windows, one per navigation button.

namespace esgotos {

void OpenDiameterWindow();        // Form1 "Escolher Diâmetro"
void OpenFlowDepthWindow();       // Form1 "Calcular Tirante"
void EndTheProgram();             // Form1 "Encerrar"
void ShowTheNotice();             // Form1 "Calcular", before the segment design
void ReturnToMainWindow();        // Form2 "Voltar"
void AdvanceToFlowDepthWindow();  // Form2 "Avançar"
void ReturnToDiameterWindow();    // Form3 "&Voltar"
void FetchDesignValues();         // Form3, a pipe material becoming selected
void CloseTheNotice();            // Form4 "OK"

}  // namespace esgotos
