// The file operations of the network window: the unsaved-changes question,
// projects opened and saved, CSV tables and drawings in, recent files.
#include <QCloseEvent>
#include <QListWidgetItem>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>

#include <algorithm>

#include "network_project/project_file.h"
#include "network_table/checked_input.h"
#include "network_table/csv.h"
#include "network_table/drawing_rows.h"
#include "network_table/input_error.h"
#include "network_window/exports/file_module_loader.h"
#include "network_window/model/csv_rows.h"
#include "network_window/model/item_roles.h"
#include "network_window/model/window_texts.h"
#include "network_window/shell/network_window.h"
#include "network_window/views/message_notes.h"

namespace esgotos::network_window {
namespace {

// Brings projects, CSV tables and drawings into the document and writes the project back to disk.
// Opening resets the document and sets which file the window stands for, whereas importing
// replaces the rows inside the present project. The fields path_, sheet_ and drawing_ record where
// the network came from and decide whether saving asks for a name and which one it proposes. A
// successful save marks the undo stack clean, and that mark is what the unsaved-changes question
// goes by. OpenFile does not ask that question, so its callers must do so first, as the
// recent-files menu does.
constexpr int kRecentCount = 8;

// Whether two paths name one file. QFileInfo's == holds for any two files
// that do not exist (their canonical paths are both empty): those are
// compared as written.
bool SameFile(const QString& a, const QString& b) {
    const QFileInfo first(a), second(b);
    // Canonical paths resolve links, so a file reached through a symbolic link still matches.
    if (first.exists() && second.exists()) return first.canonicalFilePath() == second.canonicalFilePath();
    // Also used when just one of the two exists. Cleaning makes “/a/b/../c.csv” equal to
    // “/a/c.csv”.
    return QDir::cleanPath(first.absoluteFilePath()) == QDir::cleanPath(second.absoluteFilePath());
}

}  // namespace

bool NetworkWindow::MaybeSave() {
    if (document_->undoStack()->isClean()) return true;
    QMessageBox box(QMessageBox::Warning, WindowTitleBase(),
                    QStringLiteral("O projeto “%1” tem alterações que não foram salvas.").arg(ProjectName()),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setInformativeText(QStringLiteral("Deseja salvar as alterações?"));
    box.button(QMessageBox::Save)->setText(QStringLiteral("Salvar"));
    box.button(QMessageBox::Discard)->setText(QStringLiteral("Descartar"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Cancelar"));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
        case QMessageBox::Save:
            // A cancelled file dialog or a failed write returns false here, so the caller stops
            // and the changes stay in the window.
            return Save();
        case QMessageBox::Discard:
            return true;
        default:
            return false;
    }
}

void NetworkWindow::closeEvent(QCloseEvent* event) {
    if (MaybeSave()) {
        // Stored once closing is settled; a refused close writes nothing.
        SaveWindowState();
        event->accept();
    } else {
        event->ignore();
    }
}

void NetworkWindow::NewProject() {
    document_->ResetProject({});
    // With no project path, the next save asks for a name instead of overwriting the project that
    // was open before.
    path_.clear();
    sheet_.clear();
    drawing_.clear();
    errors_->clear();
    UpdateTitle();
    UpdateProfile();
}

bool NetworkWindow::OpenFile(const QString& path) {
    // The drawing test comes first, then the project test; whatever neither recognises is read as
    // CSV.
    if (network_gis::IsDrawingPath(QFile::encodeName(path).toStdString())) return OpenDrawing(path);
    return network_project::IsProjectFile(path) ? OpenProject(path) : OpenCsv(path);
}

// A drawing opened as a new network, with the options of the command line.
bool NetworkWindow::OpenDrawing(const QString& path) {
    network_project::Project project;
    for (const auto& [key, text] : csvParameters) {
        // An empty text is skipped, so the parameter keeps what a new project starts with.
        if (!text.empty()) project.parameters[key] = text;
    }
    document_->ResetProject(std::move(project));
    path_.clear();
    // The drawing takes the place of the spreadsheet here: it names the project, and SaveTo
    // refuses to write the project over it.
    sheet_ = QFileInfo(path).absoluteFilePath();
    // Must come before the import, which fills this list with its errors or notes; clearing
    // afterwards would lose them.
    errors_->clear();
    const bool read = ImportDrawing(path, drawingOptions);
    UpdateTitle();
    UpdateProfile();
    return read;
}

bool NetworkWindow::OpenProject(const QString& path) {
    // Loaded before anything in the window changes, so a file that cannot be read leaves the
    // present project as it was.
    network_project::ProjectParse parse = network_project::LoadProjectFile(path);
    if (!parse.project) {
        showError(QStringLiteral("Não foi possível abrir “%1”: %2").arg(QFileInfo(path).fileName(), parse.error));
        return false;
    }
    document_->ResetProject(std::move(*parse.project));
    // Kept absolute, so that it does not depend on the working directory and the recent list meets
    // the same text for the same file.
    path_ = QFileInfo(path).absoluteFilePath();
    sheet_.clear();
    errors_->clear();
    RememberRecent(path_);
    UpdateTitle();
    UpdateProfile();
    return true;
}

bool NetworkWindow::OpenCsv(const QString& path) {
    std::vector<std::vector<std::string>> rows;
    QStringList warnings;
    // Read in full before the reset below; a failure returns with the present project still in
    // place.
    const QString why = ReadCsvFileRows(path, rows, warnings);
    if (!why.isEmpty()) {
        showError(QStringLiteral("Não foi possível abrir “%1”: %2").arg(QFileInfo(path).fileName(), why));
        return false;
    }
    network_project::Project project;
    for (const auto& [key, text] : csvParameters) {
        if (!text.empty()) project.parameters[key] = text;
    }
    document_->ResetProject(std::move(project));
    document_->ReplaceRows(std::move(rows), QStringLiteral("abrir planilha"));
    path_.clear();
    // path_ stays empty and the spreadsheet is remembered here, so saving asks for a project file
    // and proposes one beside the spreadsheet.
    sheet_ = QFileInfo(path).absoluteFilePath();
    errors_->clear();
    UpdateTitle();
    UpdateProfile();
    if (!warnings.isEmpty()) statusBar()->showMessage(warnings.join(QLatin1Char(' ')), 8000);
    return true;
}

// Unlike OpenCsv, this keeps the project's parameters and its file, and changes the rows and, if
// there is one, the plan.
bool NetworkWindow::ImportCsv(const QString& path) {
    std::vector<std::vector<std::string>> rows;
    QStringList warnings;
    const QString why = ReadCsvFileRows(path, rows, warnings);
    if (!why.isEmpty()) {
        showError(QStringLiteral("Não foi possível importar “%1”: %2").arg(QFileInfo(path).fileName(), why));
        return false;
    }
    // A table replaces the whole network: the manholes of a drawing read
    // before would place the new segments on old points. One undo brings
    // the rows and the plan back together.
    const bool hadPlan = !document_->plan().empty();
    if (hadPlan) {
        document_->ReplaceRowsAndPlan(std::move(rows), {}, QStringLiteral("importar planilha"));
        // Put ahead of the reader's warnings, so the status bar tells of the lost coordinates
        // first.
        warnings.prepend(QStringLiteral("As coordenadas do desenho anterior foram retiradas (Ctrl+Z as traz de volta)."));
    } else {
        document_->ReplaceRows(std::move(rows), QStringLiteral("importar planilha"));
    }
    DropNotes(errors_);  // they told of the drawing this table replaces
    statusBar()->showMessage(QStringLiteral("%1 trechos importados. ").arg(model_->rowCount()) + warnings.join(QLatin1Char(' ')),
                             8000);
    return true;
}

bool NetworkWindow::ImportDrawing(const QString& path, const network_gis::DrawingOptions& options) {
    const network_gis::DrawingReading reading =
        file_module::ReadDrawing(QFile::encodeName(path).toStdString(), options);
    // A single error rejects the whole drawing: the rows, the plan and drawing_ are left alone,
    // and the list shows the errors instead of what it held.
    if (!reading.errors.empty()) {
        errors_->clear();
        for (const network_table::InputError& error : reading.errors) {
            // The features are not the table's rows: an item leads nowhere.
            auto* item = new QListWidgetItem(FromUtf8(network_gis::DrawingErrorText(error)), errors_);
            item->setData(kErrorRowRole, -1);
        }
        // A near miss of two lines often explains the errors; they go with them.
        for (const std::string& warning : reading.warnings) {
            auto* item = new QListWidgetItem(QStringLiteral("aviso: ") + FromUtf8(warning), errors_);
            item->setData(kErrorRowRole, -1);
        }
        statusBar()->showMessage(QStringLiteral("%1 erro(s) no desenho “%2”: a rede não foi importada.")
                                     .arg(reading.errors.size())
                                     .arg(QFileInfo(path).fileName()));
        return false;
    }
    // The drawing's numbers become cell texts, written with the decimal separator the window is
    // using.
    std::vector<std::vector<std::string>> rows = network_table::DrawingTableRows(reading.table, DecimalSeparator());
    errors_->clear();
    document_->ReplaceRowsAndPlan(std::move(rows), reading.plan, QStringLiteral("importar desenho"));
    const QString imported =
        QStringLiteral("%1 trechos importados de “%2”.").arg(model_->rowCount()).arg(QFileInfo(path).fileName());
    // Set after the rows are in, so a rejected drawing never lends its name to the files proposed
    // later.
    drawing_ = QFileInfo(path).absoluteFilePath();
    // In the pane, whole and kept through the designs that follow.
    QStringList notes{imported};
    if (!reading.summary.empty()) notes << FromUtf8(reading.summary);
    for (const std::string& warning : reading.warnings) notes << QStringLiteral("aviso: ") + FromUtf8(warning);
    AddNotes(errors_, notes);
    statusBar()->showMessage(imported + QStringLiteral(" Resumo e avisos em Erros e mensagens."), 10000);
    return true;
}

QString NetworkWindow::AskSavePath(const QString& title, const QString& filter, const QString& suffix,
                                   const QString& start, QString* chosenFilter) {
    QString path = askSaveName(title, filter, start, chosenFilter);
    // “rede” with suffix “csv” becomes “rede.csv”, but “rede.v2” already counts as having a suffix
    // and is left as typed.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty()) path += QLatin1Char('.') + suffix;
    // Also reached when the dialog was cancelled, with an empty path.
    RememberFolder(path);
    return path;
}

QString NetworkWindow::ProposedProjectPath() const {
    // With neither a project file nor a spreadsheet, the name comes from the export proposal, and
    // the project suffix is added to it when a drawing was imported.
    if (path_.isEmpty() && sheet_.isEmpty()) {
        return ProposedExportPath(drawing_.isEmpty() ? QString() : QLatin1Char('.') + QLatin1String(network_project::kProjectSuffix));
    }
    if (!path_.isEmpty()) return path_;
    const QFileInfo sheet(sheet_);
    // completeBaseName drops the last suffix alone: “rede.2.csv” proposes “rede.2” plus the
    // project suffix.
    return sheet.dir().filePath(sheet.completeBaseName() + QLatin1Char('.') +
                                QLatin1String(network_project::kProjectSuffix));
}

bool NetworkWindow::Save() {
    if (!path_.isEmpty()) return SaveTo(path_);
    // A table read from a spreadsheet has no project file yet: Salvar asks
    // for one, as Salvar como… does.
    const QString path = AskSavePath(QStringLiteral("Salvar projeto como"), ProjectFilter(),
                                     QLatin1String(network_project::kProjectSuffix), ProposedProjectPath());
    return !path.isEmpty() && SaveTo(path);
}

bool NetworkWindow::SaveTo(const QString& path) {
    // Must run before the project is written, or a text still being typed in a cell would be
    // missing from the file.
    CommitPendingEdits();
    if (!sheet_.isEmpty() && SameFile(path, sheet_)) {
        showError(QStringLiteral("“%1” é a planilha de onde a tabela foi lida: o projeto não é gravado sobre ela. "
                                 "Escolha outro nome.")
                      .arg(QFileInfo(path).fileName()));
        return false;
    }
    const QString why = network_project::SaveProjectFile(path, document_->project());
    if (!why.isEmpty()) {
        showError(QStringLiteral("Não foi possível salvar o projeto em “%1”: %2\nNenhum arquivo foi alterado.").arg(path, why));
        return false;
    }
    // From here on the write has succeeded. A failure returned earlier, with the old path and the
    // unsaved mark intact.
    path_ = QFileInfo(path).absoluteFilePath();
    // The project has its own file now, so the spreadsheet no longer names it.
    sheet_.clear();
    document_->undoStack()->setClean();
    RememberRecent(path_);
    UpdateTitle();
    statusBar()->showMessage(QStringLiteral("Projeto salvo em %1.").arg(path_), 5000);
    return true;
}

void NetworkWindow::RememberRecent(const QString& path) {
    QSettings settings;
    QStringList recent = settings.value(QStringLiteral("recentes")).toStringList();
    // Removed before being put in front, so a file used again moves up instead of appearing twice.
    // A new path on a full list makes nine entries, and the last one is dropped.
    recent.removeAll(path);
    recent.prepend(path);
    while (recent.size() > kRecentCount) recent.removeLast();
    // Stored before the menu is rebuilt, because RebuildRecentMenu reads the list from the
    // settings.
    settings.setValue(QStringLiteral("recentes"), recent);
    RebuildRecentMenu();
}

void NetworkWindow::RebuildRecentMenu() {
    recentMenu_->clear();
    const QStringList recent = QSettings().value(QStringLiteral("recentes")).toStringList();
    for (const QString& path : recent) {
        QAction* open = recentMenu_->addAction(QFileInfo(path).fileName());
        open->setToolTip(path);
        // The path is captured by value: the loop's reference is gone by the time the entry is
        // clicked.
        connect(open, &QAction::triggered, this, [this, path] {
            if (MaybeSave()) OpenFile(path);
        });
    }
    recentMenu_->setEnabled(!recent.isEmpty());
}

}  // namespace esgotos::network_window
