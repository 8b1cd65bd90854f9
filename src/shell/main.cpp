// Esgotos: hydraulic design of one segment of a gravity sanitary sewer.
#include "shell/application.h"
#include "shell/start.h"

int main(int argc, char** argv) {
    esgotos::SetUpNumbers();
    esgotos::Application app(argc, argv);
    esgotos::StartWindows();
    const int exitCode = app.exec();
    esgotos::DestroyForms();
    return exitCode;
}
