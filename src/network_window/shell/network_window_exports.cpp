// The exports of the network window, one table of them: each names its
// command, the file it asks for and how it writes it; the menu and one
// handler go by the table, so that every export asks, writes and tells of
// it alike.
#include <QByteArray>
#include <QFileInfo>
#include <QSaveFile>
#include <QStatusBar>

#include <algorithm>
#include <cstring>

#include "network_table/csv.h"
#include "network_window/exports/file_module_loader.h"
#include "network_window/exports/report.h"
#include "network_window/model/window_texts.h"
#include "network_window/shell/network_window.h"

namespace esgotos::network_window {
namespace {

// Writes bytes atomically; an empty string on success, else the reason.
QString WriteBytes(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    if (file.write(bytes) != bytes.size()) return file.errorString();
    if (!file.commit()) return file.errorString();
    return QString();
}

}  // namespace

struct NetworkWindow::ExportAction {
    const char* name;  // the command's object name
    QString menuText;
    QString title;        // of the save dialog
    QStringList filters;  // the file types offered, the first one proposed
    QString suffix;       // added to a name typed without one
    QString ending;       // the name proposed is the project's with it
    QString what;         // "Não foi possível exportar <what> em …"
    QString written;      // "<written> em <path>."
    QString progress;     // the label while written in the background
    bool drawing;         // needs the plan: enabled with a plan and results
    ExportOutcome (NetworkWindow::*write)(const ExportAction& action, const QString& path, int filter);
};

const std::vector<NetworkWindow::ExportAction>& NetworkWindow::ExportActions() {
    static const std::vector<ExportAction> actions{
        {"actionExportarCsv", QStringLiteral("&Exportar resultados CSV…"), QStringLiteral("Exportar resultados CSV"),
         {QStringLiteral("Planilha CSV (*.csv)")}, QStringLiteral("csv"), QStringLiteral("-resultados.csv"),
         QStringLiteral("os resultados"), QStringLiteral("Resultados CSV gravados"), {}, false,
         &NetworkWindow::WriteResultCsv},
        {"actionExportarXlsx", QStringLiteral("Exportar planilha E&xcel (.xlsx)…"),
         QStringLiteral("Exportar planilha Excel"), {QStringLiteral("Planilha Excel (*.xlsx)")}, QStringLiteral("xlsx"),
         QStringLiteral(".xlsx"), QStringLiteral("a planilha"), QStringLiteral("Planilha Excel gravada"),
         QStringLiteral("Gravando a planilha Excel…"), false, &NetworkWindow::WriteWorkbook},
        // The paper is chosen with the file type: A3 holds the whole result table.
        {"actionExportarPdf", QStringLiteral("Exportar relatório &PDF…"), QStringLiteral("Exportar relatório PDF"),
         {QStringLiteral("Relatório PDF em A4 (*.pdf)"), QStringLiteral("Relatório PDF em A3 (*.pdf)")},
         QStringLiteral("pdf"), QStringLiteral(".pdf"), QStringLiteral("o relatório"),
         QStringLiteral("Relatório PDF gravado"), {}, false, &NetworkWindow::WriteReport},
        {"actionExportarGpkg", QStringLiteral("Exportar para SIG (&GeoPackage)…"),
         QStringLiteral("Exportar para SIG (GeoPackage)"), {QStringLiteral("GeoPackage (*.gpkg)")},
         QStringLiteral("gpkg"), QStringLiteral("-dimensionada.gpkg"), QStringLiteral("o GeoPackage"),
         QStringLiteral("GeoPackage gravado"), QStringLiteral("Gravando o GeoPackage…"), true,
         &NetworkWindow::WriteGeoPackage},
        {"actionExportarDxf", QStringLiteral("Exportar D&XF…"), QStringLiteral("Exportar DXF"),
         {QStringLiteral("Desenho DXF (*.dxf)")}, QStringLiteral("dxf"), QStringLiteral("-dimensionada.dxf"),
         QStringLiteral("o DXF"), QStringLiteral("DXF gravado"), QStringLiteral("Gravando o DXF…"), true,
         &NetworkWindow::WriteDxf},
    };
    return actions;
}

const NetworkWindow::ExportAction& NetworkWindow::ExportActionNamed(const char* name) {
    const auto& actions = ExportActions();
    return *std::find_if(actions.begin(), actions.end(),
                         [name](const ExportAction& action) { return std::strcmp(action.name, name) == 0; });
}

void NetworkWindow::AddExportCommands(QMenu* menu) {
    for (const ExportAction& exported : ExportActions()) {
        QAction* action = menu->addAction(exported.menuText);
        action->setObjectName(QLatin1String(exported.name));
        connect(action, &QAction::triggered, this, [this, &exported] { ExportFromMenu(exported); });
        if (exported.drawing) drawingExports_.push_back(action);
    }
    UpdateDrawingExports();
}

void NetworkWindow::ExportFromMenu(const ExportAction& action) {
    // Designed first: a network with errors asks for no file name.
    if (!EnsureDesigned()) return;
    QString chosen;
    const QString path = AskSavePath(action.title, action.filters.join(QStringLiteral(";;")), action.suffix,
                                     ProposedExportPath(action.ending), &chosen);
    if (!path.isEmpty()) RunExport(action, path, static_cast<int>(std::max<qsizetype>(0, action.filters.indexOf(chosen))));
}

bool NetworkWindow::RunExport(const ExportAction& action, const QString& path, int filter) {
    if (action.drawing && document_->plan().empty()) {
        showError(QStringLiteral("A rede não tem coordenadas: importe-a de um desenho (SIG/CAD) para exportá-la."));
        return false;
    }
    if (!EnsureDesigned()) return false;
    const ExportOutcome outcome = (this->*action.write)(action, path, filter);
    if (outcome.cancelled) {
        ShowCancelled();
        return false;
    }
    if (!outcome.error.isEmpty()) {
        showError(QStringLiteral("Não foi possível exportar %1 em “%2”: %3").arg(action.what, path, outcome.error));
        return false;
    }
    ShowWritten(outcome.detail.isEmpty() ? action.written : action.written + QLatin1Char(' ') + outcome.detail, path);
    return true;
}

NetworkWindow::ExportOutcome NetworkWindow::WriteInBackground(const ExportAction& action, const QString& path,
                                                              BackgroundWrites::Writer write) {
    const BackgroundOutcome outcome = background_.Run(this, action.progress, path, std::move(write));
    return {outcome.cancelled, FromUtf8(outcome.error), {}};
}

NetworkWindow::ExportOutcome NetworkWindow::WriteResultCsv(const ExportAction&, const QString& path, int) {
    const auto& results = *document_->results();
    const std::string csv = network_table::WriteResultCsv(results.inputs, results.design, results.decimalSeparator);
    return {false, WriteBytes(path, QByteArray::fromStdString(csv)), {}};
}

NetworkWindow::ExportOutcome NetworkWindow::WriteWorkbook(const ExportAction& action, const QString& path, int) {
    return WriteInBackground(action, path, [results = document_->results()](const std::string& file) {
        return file_module::WriteXlsx(file, *results);
    });
}

// `filter` is the file type chosen: A4, else A3.
NetworkWindow::ExportOutcome NetworkWindow::WriteReport(const ExportAction&, const QString& path, int filter) {
    ReportInput input{QFileInfo(ProjectName()).completeBaseName(), QDate::currentDate(), document_->results().get(),
                      filter == 1 ? QPageSize::A3 : QPageSize::A4, &document_->plan()};
    StepProgress progress(this, WindowTitleBase());
    int pages = 0;
    input.progress = [&](int done, int total) {
        pages = total;
        return progress.Step(done, total, QStringLiteral("Gravando o relatório: página %1 de %2").arg(done + 1).arg(total));
    };
    const QString why = WriteReportPdf(path, input);
    if (progress.Cancelled()) return {true, {}, {}};
    return {false, why, QStringLiteral("(%1 páginas)").arg(pages)};
}

// The designed network for a drawing program, written with `write` by a
// worker from its own copies: the window may go on meanwhile.
NetworkWindow::ExportOutcome NetworkWindow::WriteForDrawing(const ExportAction& action, const QString& path,
                                                            DrawingWriter write) {
    return WriteInBackground(
        action, path, [results = document_->results(), plan = document_->plan(), write](const std::string& file) {
            const network_gis::DesignForExport design{results->parameters, results->inputs, results->design, plan,
                                                      results->decimalSeparator};
            return write(file, design).value_or(std::string());
        });
}

NetworkWindow::ExportOutcome NetworkWindow::WriteGeoPackage(const ExportAction& action, const QString& path, int) {
    return WriteForDrawing(action, path, &file_module::WriteGeoPackage);
}

NetworkWindow::ExportOutcome NetworkWindow::WriteDxf(const ExportAction& action, const QString& path, int) {
    return WriteForDrawing(action, path, &file_module::WriteDxf);
}

bool NetworkWindow::ExportCsv(const QString& path) { return RunExport(ExportActionNamed("actionExportarCsv"), path, 0); }

bool NetworkWindow::ExportXlsx(const QString& path) {
    return RunExport(ExportActionNamed("actionExportarXlsx"), path, 0);
}

bool NetworkWindow::ExportReport(const QString& path, QPageSize::PageSizeId paper) {
    return RunExport(ExportActionNamed("actionExportarPdf"), path, paper == QPageSize::A3 ? 1 : 0);
}

bool NetworkWindow::ExportGeoPackage(const QString& path) {
    return RunExport(ExportActionNamed("actionExportarGpkg"), path, 0);
}

bool NetworkWindow::ExportDxf(const QString& path) { return RunExport(ExportActionNamed("actionExportarDxf"), path, 0); }

}  // namespace esgotos::network_window
