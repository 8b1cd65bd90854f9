#pragma once
// The decimal and thousands separators taken from a Qt locale.
#include <QLocale>

#include "numeric/separators.h"

namespace esgotos {

// Each of the locale's two symbols is taken when it is one character long;
// otherwise "." and "," apply.
Separators SeparatorsFromLocale(const QLocale& locale);

// Reads the separators of the system locale (LC_ALL, LC_NUMERIC, LANG) and
// makes them the program's separators.
void ReadSeparatorsFromSystem();

}  // namespace esgotos
