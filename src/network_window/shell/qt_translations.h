#pragma once
// Qt's own texts (standard buttons, file dialogs, the messages of file
// errors) in the system's language, from the translations Debian ships in
// qt6-translations-l10n.
#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace esgotos::network_window {

// Installs Qt's translation for `locale` on the application and returns it
// (owned by the application); null when none is found (the texts stay in
// English).
QTranslator* InstallQtTranslations(QCoreApplication& app, const QLocale& locale = QLocale());

}  // namespace esgotos::network_window
