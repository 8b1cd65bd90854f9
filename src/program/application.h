#pragma once
// The application object: the application title, the backstop of the
// top-level dispatch of errors and the refresh of the separators when the
// locale settings change.
#include <QApplication>

namespace esgotos {

class Application : public QApplication {
public:
    // Derives the application title from the executable's file name. The
    // floating-point unit and the separators are set up before this.
    Application(int& argc, char** argv);

    static Application* Instance();

    // The caption of the message boxes, e.g. "esgotos" for the executable esgotos.
    static QString Title();

    bool notify(QObject* receiver, QEvent* event) override;

protected:
    bool event(QEvent* event) override;
};

}  // namespace esgotos
