/*
 * Makes the report from the command line, with no window. The input becomes a Project by one of
 * three ways (drawing, project file or CSV table), the parameters given are laid over it, the
 * network is designed and the results go to WriteReportPdf. Each stage that fails prints its
 * reason on standard error and ends with status 1, before the output is touched by a later stage.
 */
#include "network_window/exports/headless_report.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

#include "network_project/project_design.h"
#include "network_project/project_file.h"
#include "network_table/design_run.h"
#include "network_table/drawing_rows.h"
#include "network_table/input_error.h"
#include "network_window/exports/file_module_loader.h"
#include "network_window/exports/report.h"
#include "network_window/model/csv_rows.h"
#include "network_window/model/window_texts.h"

namespace esgotos::network_window {
namespace {

// The UTF-8 bytes are a temporary that lives until the end of the statement, long enough for
// fprintf.
void Complain(const QString& text) { std::fprintf(stderr, "esgotos-rede: %s\n", text.toUtf8().constData()); }

// A drawing read as the window imports it: its rows and the plan of its
// manholes. Its errors and warnings go to standard error.
bool ReadDrawingProject(const QString& input, const network_gis::DrawingOptions& options,
                        network_project::Project& project) {
    const network_gis::DrawingReading reading =
        file_module::ReadDrawing(QFile::encodeName(input).toStdString(), options);
    // Printed before the errors are looked at, so that warnings show even when the drawing is
    // refused.
    for (const std::string& warning : reading.warnings) std::fprintf(stderr, "aviso: %s\n", warning.c_str());
    if (!reading.errors.empty()) {
        for (const auto& error : reading.errors) {
            std::fprintf(stderr, "%s\n", network_gis::DrawingErrorText(error).c_str());
        }
        Complain(QStringLiteral("%1 erro(s) no desenho “%2”; o relatório não foi gravado.")
                     .arg(reading.errors.size())
                     .arg(input));
        return false;
    }
    // The rows take the same separator that RunDesign is given later; with another one the numbers
    // of the drawing would be read wrongly.
    project.rows = network_table::DrawingTableRows(reading.table, LocaleDecimalSeparator());
    project.plan = reading.plan;
    return true;
}

}  // namespace

int WriteReportWithoutWindow(const QString& input, const QString& output, QPageSize::PageSizeId paper,
                             const std::vector<std::pair<std::string, std::string>>& parameters,
                             const network_gis::DrawingOptions& drawing) {
    network_project::Project project;
    // The order decides the reader: a drawing by its path, then a project file; whatever is
    // neither is read as a CSV table.
    if (network_gis::IsDrawingPath(QFile::encodeName(input).toStdString())) {
        if (!ReadDrawingProject(input, drawing, project)) return 1;
    } else if (network_project::IsProjectFile(input)) {
        network_project::ProjectParse parse = network_project::LoadProjectFile(input);
        if (!parse.project) {
            Complain(QStringLiteral("não foi possível abrir “%1”: %2").arg(input, parse.error));
            return 1;
        }
        project = std::move(*parse.project);
    } else {
        QStringList warnings;
        // Fills the project's rows directly; an empty answer means success, and the warnings do
        // not stop the report.
        const QString why = ReadCsvFileRows(input, project.rows, warnings);
        if (!why.isEmpty()) {
            Complain(QStringLiteral("não foi possível abrir “%1”: %2").arg(input, why));
            return 1;
        }
        for (const QString& warning : warnings) Complain(warning);
    }
    // Options given on the command line override the project's parameters.
    for (const auto& [key, text] : parameters) project.parameters[key] = text;

    // Numbers with the locale's decimal separator, as the window writes them.
    const network_table::DesignRun run = network_project::RunDesign(project, LocaleDecimalSeparator());
    // No results means input errors: they are listed one per line before the closing message.
    if (!run.results) {
        for (const auto& error : run.errors) std::fprintf(stderr, "%s\n", network_table::ErrorText(error).c_str());
        Complain(QStringLiteral("a rede tem erros de entrada; o relatório não foi gravado."));
        return 1;
    }
    // The report borrows the results and the plan by pointer, so `run` and `project` must live
    // until WriteReportPdf returns.
    const ReportInput report{QFileInfo(input).completeBaseName(), QDate::currentDate(), run.results.get(), paper,
                             &project.plan};
    const QString why = WriteReportPdf(output, report);
    if (!why.isEmpty()) {
        Complain(QStringLiteral("não foi possível gravar “%1”: %2").arg(output, why));
        return 1;
    }
    return 0;
}

}  // namespace esgotos::network_window
