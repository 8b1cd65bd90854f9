/*
 * Passes a Qt locale's decimal and group symbols on as text and installs the result as the current
 * separators.
 */
#include "program/system_separators.h"

namespace esgotos {

Separators SeparatorsFromLocale(const QLocale& locale) {
    return SeparatorsFromLocaleStrings(locale.decimalPoint().toStdString(),
                                       locale.groupSeparator().toStdString());
}

void ReadSeparatorsFromSystem() { SetCurrentSeparators(SeparatorsFromLocale(QLocale::system())); }

}  // namespace esgotos
