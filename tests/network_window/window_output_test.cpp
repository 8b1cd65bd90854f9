// What the window writes and tells: a table imported over a drawing takes
// its plan out, every export says what it wrote and where, a long one can
// be cancelled leaving no part of a file, the dialogs start in the folder
// last used with a name from the project's, the old profile does not pass
// for the current one.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include <atomic>
#include <string>
#include <thread>

#include "drawing_fixtures.h"
#include "network_project/project_file.h"
#include "network_window/exports/export_progress.h"
#include "window_fixture.h"

namespace esgotos::network_window::testing {
namespace {

namespace fixtures = network_gis::fixtures;

QStringList FilesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Cancels the progress dialog under `parent` once it has counted `steps`,
// from inside the work's own event processing.
class Canceller {
public:
    Canceller(QWidget* parent, int steps) {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this, parent, steps] {
            auto* dialog = parent->findChild<QProgressDialog*>();
            if (dialog == nullptr || dialog->value() < steps) return;
            dialog->cancel();
            cancelled_ = true;
            timer_.stop();
        });
        timer_.start();
    }
    bool cancelled() const { return cancelled_; }

private:
    QTimer timer_;
    bool cancelled_ = false;
};

class OutputWindowTest : public WindowTest {
protected:
    // The worked example drawn in UTM 23S, imported and designed.
    void ImportDrawing() {
        const auto path = fixtures::TestFolder() / "rede.gpkg";
        fixtures::WriteLines(path, "GPKG", {fixtures::WorkedExampleLayer()});
        document()->EditParameter("populacao_inicial", QStringLiteral("2000"));
        document()->EditParameter("populacao_final", QStringLiteral("3000"));
        ASSERT_TRUE(window_->ImportDrawing(QString::fromStdString(path.string()), {}));
        ASSERT_TRUE(window_->Design());
    }
    QString Message() const { return window_->statusBar()->currentMessage(); }
};

TEST_F(OutputWindowTest, ATableImportedOverADrawingTakesThePlanOutAndUndoBringsItBack) {
    ImportDrawing();
    const network_gis::NetworkPlan drawn = document()->plan();
    ASSERT_EQ(drawn.manholes.size(), 7u);
    // The same manhole names, another network: the old points must not place it.
    const QString table = WriteFile(Path("outra.csv"), QByteArray("trecho;pv_montante;pv_jusante;comprimento;cota_montante;cota_jusante\n"
                                                                  "T1;PV1;PV2;50,00;104,200;103,100\n"
                                                                  "T4;PV3;PV9;90,00;102,200;101,800\n"));
    ASSERT_TRUE(window_->ImportCsv(table));
    EXPECT_TRUE(document()->plan().empty());
    EXPECT_TRUE(document()->plan().coordinateSystem.empty());
    EXPECT_TRUE(Message().contains(QStringLiteral("coordenadas do desenho anterior foram retiradas"))) << Message().toStdString();
    EXPECT_TRUE(window_->planView()->picture().empty());
    ASSERT_TRUE(window_->Design());
    EXPECT_FALSE(window_->action(QStringLiteral("actionExportarGpkg"))->isEnabled());
    EXPECT_FALSE(window_->ExportGeoPackage(Path("nova.gpkg")));
    EXPECT_FALSE(QFile::exists(Path("nova.gpkg")));
    ASSERT_TRUE(window_->SaveTo(Path("nova.esgrede")));
    const QByteArray saved = ReadFile(Path("nova.esgrede"));
    EXPECT_FALSE(saved.contains("\"pvs\""));
    EXPECT_FALSE(saved.contains("sistema_de_coordenadas"));

    // Undo: the design's state, then the import with the plan.
    document()->undoStack()->undo();
    EXPECT_EQ(model()->rowCount(), 6);
    EXPECT_EQ(document()->plan().coordinateSystem, drawn.coordinateSystem);
    ASSERT_EQ(document()->plan().manholes.size(), drawn.manholes.size());
    EXPECT_EQ(document()->plan().manholes.front().at.x, drawn.manholes.front().at.x);
    document()->undoStack()->redo();
    EXPECT_TRUE(document()->plan().empty());
    EXPECT_EQ(model()->rowCount(), 2);
}

// Each export ends with a line in the status bar naming the file written.
TEST_F(OutputWindowTest, EveryExportSaysWhatItWroteAndWhere) {
    ImportDrawing();
    ASSERT_TRUE(window_->SaveTo(Path("rede.esgrede")));
    window_->table()->setCurrentIndex(model()->index(3, 0));  // a profile to export
    struct Case {
        const char* action;  // or a profile button
        const char* file;
        const char* said;
    };
    const Case cases[] = {
        {"actionExportarCsv", "rede-resultados.csv", "Resultados CSV gravados"},
        {"actionExportarXlsx", "rede.xlsx", "Planilha Excel gravada"},
        {"actionExportarPdf", "rede.pdf", "Relatório PDF gravado (%1 páginas)"},
        {"actionExportarGpkg", "rede-dimensionada.gpkg", "GeoPackage gravado"},
        {"actionExportarDxf", "rede-dimensionada.dxf", "DXF gravado"},
        {"profileSvg", "rede-perfil.svg", "Perfil em SVG gravado"},
        {"profilePng", "rede-perfil.png", "Perfil em PNG gravado"},
    };
    for (const Case& c : cases) {
        QString proposed;
        window_->askSaveName = [&](const QString&, const QString&, const QString& start, QString*) {
            proposed = start;
            return start;  // the name proposed, accepted as it is
        };
        window_->statusBar()->clearMessage();
        if (QAction* action = window_->action(QLatin1String(c.action))) {
            action->trigger();
        } else {
            window_->findChild<QToolButton*>(QLatin1String(c.action))->click();
        }
        const QString path = Path(QLatin1String(c.file));
        EXPECT_EQ(proposed, path) << c.action;
        EXPECT_GT(QFileInfo(path).size(), 100) << c.action;
        QString said = QString::fromUtf8(c.said);
        // Qt writes one page object for each page.
        if (said.contains(QLatin1String("%1"))) said = said.arg(ReadFile(path).count("/Type /Page\n"));
        EXPECT_EQ(Message(), QStringLiteral("%1 em %2.").arg(said, QDir::toNativeSeparators(path))) << c.action;
    }
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
    // Nothing but the files asked for: no hidden part left behind.
    for (const QString& name : FilesIn(dir_.path())) EXPECT_FALSE(name.startsWith(QLatin1Char('.'))) << name.toStdString();
}

TEST_F(OutputWindowTest, ACancelledReportLeavesTheFileAsItWas) {
    OpenExample();
    const QString path = WriteFile(Path("rede.pdf"), QByteArray("o relatório de ontem"));
    window_->askSaveName = [&](const QString&, const QString&, const QString&, QString*) { return path; };
    const Canceller canceller(window_.get(), 2);
    window_->action(QStringLiteral("actionExportarPdf"))->trigger();
    EXPECT_TRUE(canceller.cancelled());
    EXPECT_EQ(ReadFile(path), QByteArray("o relatório de ontem"));
    EXPECT_EQ(Message(), QStringLiteral("Exportação cancelada: nenhum arquivo foi gravado."));
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();
    EXPECT_EQ(FilesIn(dir_.path()), (QStringList{QStringLiteral("rede.csv"), QStringLiteral("rede.pdf")}));
}

// Work long enough for its dialog to show: when it ends, the keyboard is
// the window's again (a parameter half typed goes on being typed).
TEST_F(OutputWindowTest, TheWindowIsActiveAgainWhenTheProgressDialogCloses) {
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    {
        StepProgress progress(window_.get(), QStringLiteral("Rede de esgotos"));
        QTest::qWait(StepProgress::kShowAfterMs + 20);
        EXPECT_TRUE(progress.Step(1, 3, QStringLiteral("Gravando")));
        auto* dialog = window_->findChild<QProgressDialog*>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
    }
    EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
}

// A writer on a worker thread, cancelled while it writes: the window goes
// on at once, and the part it wrote goes when it ends.
TEST(BackgroundWrites, ACancelledWriteLeavesNothingAndAFailedOneNamesTheFileAsked) {
    QTemporaryDir dir;
    QWidget window;
    const QString target = dir.filePath(QStringLiteral("rede.gpkg"));
    std::atomic<bool> release = false;
    {
        BackgroundWrites writes;
        const Canceller canceller(&window, -1);
        const BackgroundOutcome outcome = writes.Run(&window, QStringLiteral("Gravando"), target, [&](const std::string& file) {
            QFile part(QString::fromStdString(file));
            if (!part.open(QIODevice::WriteOnly) || part.write("metade") != 6) return std::string("não abriu");
            part.close();
            while (!release) std::this_thread::yield();
            return std::string();
        });
        EXPECT_TRUE(outcome.cancelled);
        EXPECT_TRUE(canceller.cancelled());
        EXPECT_FALSE(QFile::exists(target));
        release = true;
    }  // waits for the writer
    EXPECT_EQ(FilesIn(dir.path()), QStringList());

    BackgroundWrites writes;
    const BackgroundOutcome failed = writes.Run(&window, QStringLiteral("Gravando"), target, [](const std::string& file) {
        QFile part(QString::fromStdString(file));
        part.open(QIODevice::WriteOnly);
        part.write("metade");
        return "Não foi possível gravar \"" + file + "\": disco cheio";
    });
    EXPECT_FALSE(failed.cancelled);
    EXPECT_EQ(failed.error, "Não foi possível gravar \"" + target.toStdString() + "\": disco cheio");
    EXPECT_EQ(FilesIn(dir.path()), QStringList());

    // Written over an older file: its contents replaced, its permissions kept.
    ASSERT_FALSE(WriteFile(target, QByteArray("antigo")).isEmpty());
    const auto permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(target, permissions));
    const BackgroundOutcome written = writes.Run(&window, QStringLiteral("Gravando"), target, [](const std::string& file) {
        QFile part(QString::fromStdString(file));
        return part.open(QIODevice::WriteOnly) && part.write("novo") == 4 ? std::string() : std::string("falhou");
    });
    EXPECT_TRUE(written.error.empty()) << written.error;
    EXPECT_EQ(ReadFile(target), QByteArray("novo"));
    const QFileDevice::Permissions unix = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                          QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                          QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_EQ(QFile::permissions(target) & unix, permissions);
    EXPECT_EQ(FilesIn(dir.path()), QStringList{QStringLiteral("rede.gpkg")});
}

TEST_F(OutputWindowTest, OpenDialogsStartInTheFolderLastUsed) {
    QSettings().remove(QStringLiteral("pastas"));
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("outra")));
    const QString elsewhere = WriteFile(Path(QStringLiteral("outra/rede.csv")), QByteArray::fromStdString(network::kExampleInput));
    QStringList starts;
    QString answer = elsewhere;
    window_->askOpenName = [&](const QString&, const QString&, const QString& start) {
        starts << start;
        return answer;
    };
    OpenExample();
    window_->action(QStringLiteral("actionImportarCsv"))->trigger();
    answer.clear();  // cancelled: the folder stays
    window_->action(QStringLiteral("actionImportarCsv"))->trigger();
    window_->action(QStringLiteral("actionImportarCsv"))->trigger();
    ASSERT_EQ(starts.size(), 3);
    EXPECT_EQ(starts[0], dir_.path());  // the folder of the table opened
    EXPECT_EQ(starts[1], Path(QStringLiteral("outra")));  // the folder chosen last
    EXPECT_EQ(starts[2], Path(QStringLiteral("outra")));
    // Salvar como… of a project without a file starts there too.
    QString proposed;
    window_->askSaveName = [&](const QString&, const QString&, const QString& start, QString*) {
        proposed = start;
        return QString();
    };
    window_->NewProject();
    window_->action(QStringLiteral("actionSalvarComo"))->trigger();
    EXPECT_EQ(proposed, Path(QStringLiteral("outra")));
    QSettings().remove(QStringLiteral("pastas"));
}

// A project begun from a drawing takes the drawing's name, beside it; the
// exports never propose the drawing itself.
TEST_F(OutputWindowTest, AProjectFromADrawingIsProposedBesideIt) {
    QSettings().remove(QStringLiteral("pastas"));
    const auto folder = fixtures::TestFolder();
    const auto drawing = folder / "bairro.gpkg";
    fixtures::WriteLines(drawing, "GPKG", {fixtures::WorkedExampleLayer()});
    document()->EditParameter("populacao_inicial", QStringLiteral("2000"));
    ASSERT_TRUE(window_->ImportDrawing(QString::fromStdString(drawing.string()), {}));
    ASSERT_TRUE(window_->Design());
    QStringList proposed;
    window_->askSaveName = [&](const QString&, const QString&, const QString& start, QString*) {
        proposed << start;
        return QString();
    };
    window_->action(QStringLiteral("actionSalvarComo"))->trigger();
    window_->action(QStringLiteral("actionExportarGpkg"))->trigger();
    const QDir beside(QString::fromStdString(folder.string()));
    EXPECT_EQ(proposed, (QStringList{beside.filePath(QStringLiteral("bairro.esgrede")),
                                     beside.filePath(QStringLiteral("bairro-dimensionada.gpkg"))}));
    window_->NewProject();
    proposed.clear();
    window_->action(QStringLiteral("actionSalvarComo"))->trigger();
    EXPECT_EQ(proposed, QStringList{QString()});  // a new project has no name yet
}

TEST_F(OutputWindowTest, TheOldProfileIsClearedByAnImportAndGreyedByAnEdit) {
    OpenExample();
    ASSERT_TRUE(window_->Design());
    window_->table()->setCurrentIndex(model()->index(3, 0));
    ASSERT_FALSE(window_->profileView()->profile().segments.empty());
    EXPECT_FALSE(window_->profileView()->outOfDate());
    TypeInto(5, 3, QStringLiteral("120"));
    EXPECT_TRUE(window_->profileView()->outOfDate());
    ASSERT_TRUE(window_->Design());
    EXPECT_FALSE(window_->profileView()->outOfDate());

    const QString table = WriteFile(Path("outra.csv"), QByteArray("trecho;pv_montante;pv_jusante;comprimento;cota_montante;cota_jusante\n"
                                                                  "A1;P1;P2;50,00;104,200;103,100\n"));
    ASSERT_TRUE(window_->ImportCsv(table));
    EXPECT_TRUE(window_->profileView()->profile().segments.empty());
    EXPECT_TRUE(window_->profileView()->title().isEmpty());
}

}  // namespace
}  // namespace esgotos::network_window::testing
