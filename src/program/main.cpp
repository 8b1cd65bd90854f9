// Esgotos: hydraulic design of one segment of a gravity sanitary sewer.
#include <cstdio>
#include <cstdlib>

#include "program/application.h"
#include "program/display_check.h"
#include "program/start.h"

int main(int argc, char** argv) {
    if (const auto message = esgotos::MissingDisplayMessage(&std::getenv)) {
        std::fputs(message->c_str(), stderr);
        return 1;
    }
    esgotos::SetUpNumbers();
    esgotos::Application app(argc, argv);
    esgotos::StartWindows();
    const int exitCode = app.exec();
    esgotos::DestroyForms();
    return exitCode;
}
