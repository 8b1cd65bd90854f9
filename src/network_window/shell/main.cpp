// esgotos-rede: the network design window, or its report without a window.
#include <QApplication>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

#include "cli/rede_gis.h"
#include "network_window/exports/headless_report.h"
#include "network_window/exports/report.h"
#include "network_window/shell/command_line.h"
#include "network_window/shell/network_window.h"
#include "network_window/shell/private_runtime_dir.h"
#include "network_window/shell/qt_translations.h"
#include "program/app_icon.h"
#include "program/display_check.h"

namespace {

// Used twice: as the desktop file name, by which a desktop can match the window to its launcher
// entry, and as the name given to ProgramIcon.
const char* const kAppId = "org.esgotos.EsgotosRede";

// Called in both branches once the application object exists, and in the window's branch before
// NetworkWindow is built: its default QSettings finds the saved layout by these organization and
// application names.
void NameApplication() {
    QCoreApplication::setOrganizationName(QStringLiteral("esgotos"));
    QCoreApplication::setApplicationName(QStringLiteral("esgotos-rede"));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kAppId));
}

}  // namespace

int main(int argc, char** argv) {
    QStringList arguments;
    // Starts at 1 to leave out the program's own name. Parsing comes before any application
    // object, so help and usage errors work without a display.
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const esgotos::network_window::CommandLine line = esgotos::network_window::ParseCommandLine(arguments);
    if (line.help) {
        std::fputs(esgotos::network_window::UsageText().toUtf8().constData(), stdout);
        return 0;
    }
    if (!line.error.isEmpty()) {
        std::fprintf(stderr, "esgotos-rede: %s\n", line.error.toUtf8().constData());
        std::fputs(esgotos::network_window::UsageText().toUtf8().constData(), stderr);
        // Exit status 2 marks a wrong command line; 1, further down, marks a missing display.
        return 2;
    }

    // Tested before the display check, so a report can be written on a machine without a screen.
    if (!line.report.isEmpty()) {
        // The report needs fonts but no screen: the offscreen platform serves
        // with or without a display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // Made before the application, which looks for it, and removed after.
        const esgotos::network_window::PrivateRuntimeDir runtime;
        // No widgets are needed for the report, so the lighter QGuiApplication serves here.
        QGuiApplication app(argc, argv);
        NameApplication();
        esgotos::network_window::InstallQtTranslations(app);
        return esgotos::network_window::WriteReportWithoutWindow(
            line.file, line.report, *esgotos::network_window::PaperOfName(line.paper), line.parameters,
            esgotos::DrawingOptionsOf(line.drawing));
    }

    if (!esgotos::DisplayAvailable(&std::getenv)) {
        std::fputs("esgotos-rede: não há tela para abrir a janela (DISPLAY e WAYLAND_DISPLAY não definidos).\n"
                   "Para gravar o relatório sem janela: esgotos-rede --relatorio SAIDA.pdf ARQUIVO\n",
                   stderr);
        return 1;
    }
    QApplication app(argc, argv);
    NameApplication();
    // The standard dialogs and buttons in the system's language.
    esgotos::network_window::InstallQtTranslations(app);
    QApplication::setWindowIcon(esgotos::ProgramIcon(QString::fromLatin1(kAppId)));
    esgotos::network_window::NetworkWindow window;
    // Both are set before OpenFile, so that they are in place when the file named on the command
    // line is read.
    window.csvParameters = line.parameters;
    window.drawingOptions = esgotos::DrawingOptionsOf(line.drawing);
    if (!line.file.isEmpty()) window.OpenFile(line.file);
    window.show();
    return app.exec();
}
