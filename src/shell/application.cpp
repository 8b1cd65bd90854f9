#include "shell/application.h"

#include <QEvent>

#include "numeric/app_title.h"
#include "numeric/dialogs.h"
#include "numeric/extended.h"
#include "shell/app_icon.h"
#include "shell/system_separators.h"

namespace esgotos {

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv), presenter_(DefaultErrorPresenter()) {
    // The title lives in the Qt application name, where the message boxes find it.
    // (Only an explicit display name would be appended to window captions.)
    const std::string path = applicationFilePath().toStdString();
    setApplicationName(QString::fromStdString(ApplicationTitleFromPath(path)));
    // The program ends when the main window closes, not when the last window hides.
    setQuitOnLastWindowClosed(false);
    setWindowIcon(ApplicationIcon());
    setDesktopFileName(QStringLiteral("org.esgotos.Esgotos"));
}

Application* Application::Instance() { return dynamic_cast<Application*>(QCoreApplication::instance()); }

QString Application::Title() { return applicationName(); }

void Application::SetErrorPresenter(ErrorPresenter presenter) { presenter_ = std::move(presenter); }

Application::ErrorPresenter Application::DefaultErrorPresenter() {
    return [](const Exception& error, QWidget* owner) {
        ShowErrorBox(QString::fromStdString(ErrorBoxText(error)), owner);
    };
}

void Application::DispatchError(const Exception& error, QWidget* owner) {
    // A failed handler leaves nothing behind: the unit goes back to its start state.
    SetUpFloatingPoint();
    presenter_(error, owner);
}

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

void DispatchError(const Exception& error, QWidget* owner) {
    if (Application* app = Application::Instance()) {
        app->DispatchError(error, owner);
    } else {
        Application::DefaultErrorPresenter()(error, owner);
    }
}

}  // namespace esgotos
