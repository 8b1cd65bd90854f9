/*
 * Loads Qt's own translation and hands it to the application, which as parent deletes it at the
 * end.
 */
#include "network_window/shell/qt_translations.h"

#include <QLibraryInfo>

namespace esgotos::network_window {

QTranslator* InstallQtTranslations(QCoreApplication& app, const QLocale& locale) {
    auto* translator = new QTranslator(&app);
    // "qtbase" holds the widgets' and the core's texts.
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // A translator that failed to load would otherwise stay with the application, unused,
        // until it ends.
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}

}  // namespace esgotos::network_window
