#pragma once
// Matching a column name as a user writes it in a spreadsheet header
// ("Cota montante", "COMPRIMENTO", "vazão_concentrada_inicial") to the
// engine's input columns.
#include <QString>

namespace esgotos::network_window {

// Lower case, accents dropped, blanks around trimmed and inside turned into "_".
QString NormalizedColumnName(const QString& name);
// Index into SegmentColumns(), -1 when the name is none of them.
int InputColumnOfName(const QString& name);

}  // namespace esgotos::network_window
