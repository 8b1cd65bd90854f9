#pragma once
// Matching a column name as a user writes it in a spreadsheet header
// ("Cota_Montante", "COMPRIMENTO", "vazão_concentrada_inicial") to the
// engine's input columns, by the rule of the engine's file reader, so that a
// file the window imports is one esgotos-calc rede reads the same way.
#include <QString>

namespace esgotos::network_window {

// Index into SegmentColumns(), -1 when the name is none of them.
int InputColumnOfName(const QString& name);

}  // namespace esgotos::network_window
