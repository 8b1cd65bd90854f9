#pragma once
// The application object: the application title, the top-level dispatch of
// errors and the refresh of the separators when the locale settings change.
#include <QApplication>

#include <functional>

#include "numeric/exceptions.h"

namespace esgotos {

class Application : public QApplication {
public:
    // Shows an error that ended a handler, which ran in the window `owner`
    // (none when no window was active). The default one is the error box.
    using ErrorPresenter = std::function<void(const Exception& error, QWidget* owner)>;

    // Derives the application title from the executable's file name. The
    // floating-point unit and the separators are set up before this.
    Application(int& argc, char** argv);

    static Application* Instance();

    // The caption of the message boxes, e.g. "esgotos" for the executable esgotos.
    static QString Title();

    void SetErrorPresenter(ErrorPresenter presenter);
    static ErrorPresenter DefaultErrorPresenter();

    // The top-level dispatch: an error that ended a handler is shown, then
    // the program carries on.
    void DispatchError(const Exception& error, QWidget* owner);

    bool notify(QObject* receiver, QEvent* event) override;

protected:
    bool event(QEvent* event) override;

private:
    ErrorPresenter presenter_;
};

// Hands an error to the running application's dispatch (or shows the error
// box when there is none).
void DispatchError(const Exception& error, QWidget* owner);

}  // namespace esgotos
