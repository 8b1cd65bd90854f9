/*
 * Picks the window font, looking the family up once per process.
 */
#include "widgets/fonts.h"

#include <QFontDatabase>

namespace esgotos {

QFont WindowFont() {
    static const bool designedFamilyInstalled = QFontDatabase::hasFamily("MS Sans Serif");
    QFont font(designedFamilyInstalled ? QStringLiteral("MS Sans Serif")
                                       : QStringLiteral("Liberation Sans"));
    font.setPixelSize(designedFamilyInstalled ? 11 : 10);
    // Marks the weight as explicitly set, so a bold parent's weight is not inherited.
    font.setBold(false);
    return font;
}

QFont BoldWindowFont() {
    QFont font = WindowFont();
    font.setBold(true);
    return font;
}

}  // namespace esgotos
