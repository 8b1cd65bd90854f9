#include "cli/locale_separators.h"

#include <QLocale>

namespace esgotos {

// Qt carries its own locale data, so a locale works here even when the C
// library has not generated it.
Separators SeparatorsFromEnvironment() {
    const QLocale locale = QLocale::system();
    return SeparatorsFromLocaleStrings(locale.decimalPoint().toStdString(),
                                       locale.groupSeparator().toStdString());
}

}  // namespace esgotos
