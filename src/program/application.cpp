#include "program/application.h"

#include <QEvent>

#include "numeric/exceptions.h"
#include "program/app_icon.h"
#include "program/app_title.h"
#include "program/system_separators.h"
#include "widgets/error_dispatch.h"

namespace esgotos {

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv) {
    // The title lives in the Qt application name, where the message boxes find it.
    // (Only an explicit display name would be appended to window captions.)
    const std::string path = applicationFilePath().toStdString();
    setApplicationName(QString::fromStdString(ApplicationTitleFromPath(path)));
    // The program ends when the main window closes, not when the last window hides.
    setQuitOnLastWindowClosed(false);
    const QString appId = QStringLiteral("org.esgotos.Esgotos");
    setWindowIcon(ProgramIcon(appId));
    setDesktopFileName(appId);
}

Application* Application::Instance() { return dynamic_cast<Application*>(QCoreApplication::instance()); }

QString Application::Title() { return applicationName(); }

bool Application::notify(QObject* receiver, QEvent* event) {
    // Handlers are run through RunHandler, which dispatches their errors
    // before they reach Qt's frames; this catches whatever escapes elsewhere.
    try {
        return QApplication::notify(receiver, event);
    } catch (const Exception& error) {
        DispatchError(error, activeWindow());
        return true;
    }
}

bool Application::event(QEvent* event) {
    // The settings-change broadcast: later conversions use the new separators.
    if (event->type() == QEvent::LocaleChange) ReadSeparatorsFromSystem();
    return QApplication::event(event);
}

}  // namespace esgotos
