// What the window writes and how it tells of it: the status bar's word on
// each file written, printing with progress, the profile's pictures; where
// the file dialogs start and the names they propose; the window kept on its
// screen; the keys listed in Ajuda.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QPrinter>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>

#include <algorithm>

#include "network_window/exports/export_progress.h"
#include "network_window/exports/report.h"
#include "network_window/model/window_texts.h"
#include "network_window/shell/network_window.h"

namespace esgotos::network_window {
namespace {

const QString kLastFolder = QStringLiteral("pastas/ultima");
constexpr int kMessageMs = 10000;

QString Escaped(const QString& text) { return text.toHtmlEscaped(); }

}  // namespace

void NetworkWindow::ShowWritten(const QString& what, const QString& path) {
    statusBar()->showMessage(
        QStringLiteral("%1 em %2.").arg(what, QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())), kMessageMs);
}

void NetworkWindow::ShowCancelled() {
    statusBar()->showMessage(QStringLiteral("Exportação cancelada: nenhum arquivo foi gravado."), kMessageMs);
}

void NetworkWindow::PrintReport(QPrinter& printer) {
    // On the paper chosen in the dialog, when it is A3; else A4.
    const QPageSize::PageSizeId paper =
        printer.pageLayout().pageSize().id() == QPageSize::A3 ? QPageSize::A3 : QPageSize::A4;
    // The results and the plan printed stay as they are while pages go out.
    const std::shared_ptr<const network_table::DesignResults> results = document_->results();
    const network_gis::NetworkPlan plan = document_->plan();
    ReportInput input{QFileInfo(ProjectName()).completeBaseName(), QDate::currentDate(), results.get(), paper, &plan};
    StepProgress progress(this, WindowTitleBase());
    int stoppedAt = 0;
    input.progress = [&](int done, int pages) {
        if (progress.Step(done, pages, QStringLiteral("Imprimindo o relatório: página %1 de %2").arg(done + 1).arg(pages))) {
            return true;
        }
        stoppedAt = done;
        // Where the print system can take the job back. Qt's CUPS and PDF
        // engines cannot: the pages painted so far still go out.
        printer.abort();
        return false;
    };
    const int pages = PaintReport(printer, input);
    if (progress.Cancelled()) {
        if (!printer.outputFileName().isEmpty()) {
            QFile::remove(printer.outputFileName());  // no part of a report left in the file
            statusBar()->showMessage(QStringLiteral("Impressão cancelada: nenhum arquivo foi gravado."), kMessageMs);
        } else {
            statusBar()->showMessage(QStringLiteral("Impressão cancelada depois de %1 página(s): as já preparadas "
                                                    "podem ter sido enviadas à impressora.")
                                         .arg(stoppedAt),
                                     kMessageMs);
        }
    } else if (pages == 0) {
        showError(QStringLiteral("Não foi possível imprimir o relatório."));
    } else if (!printer.outputFileName().isEmpty()) {
        ShowWritten(QStringLiteral("Relatório impresso (%1 páginas)").arg(pages), printer.outputFileName());
    } else {
        statusBar()->showMessage(
            QStringLiteral("Relatório enviado à impressora %1 (%2 páginas).").arg(printer.printerName()).arg(pages),
            kMessageMs);
    }
}

void NetworkWindow::ExportProfile(bool svg) {
    if (profile_->profile().segments.empty()) return;
    // A picture is of the design on screen, as every export is.
    if (!document_->ResultsCurrent()) {
        if (!EnsureDesigned()) return;
        UpdateProfile();
        if (profile_->profile().segments.empty()) return;
    }
    const QString kind = svg ? QStringLiteral("SVG") : QStringLiteral("PNG");
    const QString suffix = kind.toLower();
    const QString path = AskSavePath(QStringLiteral("Exportar perfil em %1").arg(kind),
                                     QStringLiteral("Imagem %1 (*.%2)").arg(kind, suffix), suffix,
                                     ProposedExportPath(QStringLiteral("-perfil.") + suffix));
    if (path.isEmpty()) return;
    const QString why = svg ? profile_->ExportSvg(path) : profile_->ExportPng(path);
    if (!why.isEmpty()) {
        showError(QStringLiteral("Não foi possível exportar o perfil em “%1”: %2").arg(path, why));
        return;
    }
    ShowWritten(QStringLiteral("Perfil em %1 gravado").arg(kind), path);
}

// ---- File dialogs -------------------------------------------------------------------

QString NetworkWindow::NameSource() const {
    if (!path_.isEmpty()) return path_;
    return !sheet_.isEmpty() ? sheet_ : drawing_;
}

QString NetworkWindow::StartFolder() const {
    const QString last = QSettings().value(kLastFolder).toString();
    if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
    const QString file = NameSource();
    return file.isEmpty() ? QString() : QFileInfo(file).absolutePath();
}

void NetworkWindow::RememberFolder(const QString& chosen) {
    if (!chosen.isEmpty()) QSettings().setValue(kLastFolder, QFileInfo(chosen).absolutePath());
}

QString NetworkWindow::ProposedExportPath(const QString& ending) const {
    const QString file = NameSource();
    const QString folder = StartFolder();
    if (file.isEmpty()) return folder;
    const QString name = QFileInfo(file).completeBaseName() + ending;
    return folder.isEmpty() ? name : QDir(folder).filePath(name);
}

QString NetworkWindow::AskOpenPath(const QString& title, const QString& filter) {
    const QString path = askOpenName(title, filter, StartFolder());
    RememberFolder(path);
    return path;
}

// ---- The window on its screen -----------------------------------------------------

void NetworkWindow::FitIntoScreen() {
    const QScreen* where = screen() ? screen() : QGuiApplication::primaryScreen();
    if (where == nullptr || isMaximized() || isFullScreen()) return;
    const QRect available = where->availableGeometry();
    if (available.contains(geometry())) return;
    // Saved on a larger screen: within this one, with room for the frame
    // and the title bar that the window manager adds.
    const QSize room = available.size() - QSize(16, 48);
    resize(size().boundedTo(room));
    const QRect area = geometry();
    const int x = std::clamp(area.x(), available.left() + 8, available.right() + 1 - 8 - area.width());
    const int y = std::clamp(area.y(), available.top() + 40, available.bottom() + 1 - 8 - area.height());
    move(pos() + QPoint(x - area.x(), y - area.y()));
}

// ---- Ajuda › Teclado ---------------------------------------------------------------

QString NetworkWindow::KeyboardHelpText() const {
    QStringList rows;
    const auto row = [&](const QString& keys, const QString& what) {
        rows << QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>").arg(Escaped(keys), Escaped(what));
    };
    row(QStringLiteral("Tab / Shift+Tab"), QStringLiteral("na tabela, a próxima / a anterior célula que se pode digitar"));
    row(QStringLiteral("F2"), QStringLiteral("editar a célula (ou comece a digitar)"));
    row(QStringLiteral("Enter / Esc"), QStringLiteral("confirmar / desistir do que foi digitado"));
    row(QStringLiteral("Delete"), QStringLiteral("apagar as células selecionadas"));
    row(QStringLiteral("Ctrl+Tab / Ctrl+Shift+Tab"), QStringLiteral("sair da tabela para o controle seguinte / anterior"));
    row(QStringLiteral("F6 / Shift+F6"), QStringLiteral("o painel seguinte / anterior"));
    // The panes' access keys, as their titles carry them, in the panes' F6 order.
    static const QStringList order{QStringLiteral("parameterPane"), QStringLiteral("tablePane"),
                                   QStringLiteral("quantitiesPane"), QStringLiteral("budgetPane"),
                                   QStringLiteral("errorPane"),
                                   QStringLiteral("profilePane"),   QStringLiteral("planPane")};
    QList<QGroupBox*> panes = findChildren<QGroupBox*>();
    std::stable_sort(panes.begin(), panes.end(), [](const QGroupBox* a, const QGroupBox* b) {
        const auto rank = [](const QGroupBox* pane) {
            const qsizetype at = order.indexOf(pane->objectName());
            return at < 0 ? order.size() : at;
        };
        return rank(a) < rank(b);
    });
    for (const QGroupBox* pane : panes) {
        const QString title = pane->title();
        const qsizetype amp = title.indexOf(QLatin1Char('&'));
        if (amp < 0 || amp + 1 >= title.size()) continue;
        row(QStringLiteral("Alt+") + title.at(amp + 1).toUpper(),
            QStringLiteral("o painel %1").arg(QString(title).remove(QLatin1Char('&'))));
    }
    // Every menu command with a key, as its menu shows it.
    for (const QAction* menuAction : menuBar()->actions()) {
        const QMenu* menu = menuAction->menu();
        if (menu == nullptr) continue;
        const QString menuName = QString(menuAction->text()).remove(QLatin1Char('&'));
        for (const QAction* action : menu->actions()) {
            if (action->shortcut().isEmpty()) continue;
            QStringList keys;
            for (const QKeySequence& key : action->shortcuts()) keys << key.toString(QKeySequence::NativeText);
            keys.removeDuplicates();
            // Undo and redo name the step they would take: only their command here.
            QString text = QString(action->text()).remove(QLatin1Char('&'));
            if (action->objectName() == QLatin1String("actionDesfazer")) text = QStringLiteral("Desfazer");
            if (action->objectName() == QLatin1String("actionRefazer")) text = QStringLiteral("Refazer");
            row(keys.join(QStringLiteral(" ou ")), QStringLiteral("%1 › %2").arg(menuName, text));
        }
    }
    return QStringLiteral("<table cellspacing=\"2\" cellpadding=\"3\">%1</table>").arg(rows.join(QString()));
}

void NetworkWindow::ShowKeyboardHelp() {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Teclado"), KeyboardHelpText(), QMessageBox::Close, this);
    box.setTextFormat(Qt::RichText);
    box.button(QMessageBox::Close)->setText(QStringLiteral("Fechar"));
    box.exec();
}

}  // namespace esgotos::network_window
