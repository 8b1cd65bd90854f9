// A spreadsheet opened as the window's file, the window's place on the
// screen kept between runs, Qt's own texts in Portuguese, the messages of a
// damaged project file.
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QTest>

#include <map>
#include <string>

#include "network_project/project_file.h"
#include "network_window/shell/qt_translations.h"
#include "window_fixture.h"

namespace esgotos::network_window::testing {
namespace {

using FilesWindowTest = WindowTest;

// The title names the spreadsheet, but path() stays empty because only a project file counts as
// the window's own. Salvar therefore goes through askSaveName both times here, first refused and
// then accepted.
TEST_F(FilesWindowTest, ASpreadsheetOpenedShowsItsNameAndSavesAsAProjectBesideIt) {
    OpenExample();
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("Rede de esgotos — rede.csv[*]"));
    const QByteArray sheet = ReadFile(Path("rede.csv"));

    // Salvar asks for a project file, proposing one beside the spreadsheet;
    // the spreadsheet itself is refused.
    QStringList proposed;
    // The callback captures this by reference, so assigning it again below changes the next reply
    // without installing a new callback. The first reply is the open spreadsheet itself.
    QString answer = Path("rede.csv");
    window_->askSaveName = [&](const QString&, const QString&, const QString& start, QString*) {
        proposed << start;
        return answer;
    };
    // The edit gives the project a content the spreadsheet lacks: T1x must turn up in the saved
    // project, while the bytes of rede.csv stay as read above.
    TypeInto(0, 0, QStringLiteral("T1x"));
    window_->action(QStringLiteral("actionSalvar"))->trigger();
    // The whole list is compared, so this also proves that a refused name is not asked for again
    // within the same save.
    ASSERT_EQ(proposed, QStringList{Path("rede.esgrede")});
    ASSERT_EQ(errors_.size(), 1);
    EXPECT_TRUE(errors_.front().contains(QStringLiteral("planilha"))) << errors_.front().toStdString();
    EXPECT_EQ(ReadFile(Path("rede.csv")), sheet);
    EXPECT_TRUE(window_->path().isEmpty());

    // The refusal must leave the window able to save: the same action, given an acceptable name,
    // now writes rede.esgrede and makes it the window's file.
    answer = Path("rede");  // the suffix is added
    window_->action(QStringLiteral("actionSalvar"))->trigger();
    EXPECT_EQ(ReadFile(Path("rede.csv")), sheet);
    const network_project::ProjectParse saved = network_project::LoadProjectFile(Path("rede.esgrede"));
    ASSERT_TRUE(saved.project) << saved.error.toStdString();
    EXPECT_EQ(saved.project->rows.front().front(), "T1x");
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("Rede de esgotos — rede.esgrede[*]"));
    EXPECT_FALSE(window_->isWindowModified());
}

// The spreadsheet gone from the disk, a new project file is no spreadsheet:
// two paths of files that do not exist are told apart.
TEST_F(FilesWindowTest, AProjectSavesBesideASpreadsheetThatIsGone) {
    OpenExample();
    ASSERT_TRUE(QFile::remove(Path("rede.csv")));
    // SaveTo takes the path directly, with no dialog. Neither file exists at this moment, and Qt
    // gives an empty canonical path for a missing file, so comparing canonical paths alone would
    // take the two for the same file and refuse the save.
    EXPECT_TRUE(window_->SaveTo(Path("exemplo.esgrede"))) << errors_.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(errors_.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(Path("exemplo.esgrede")));
}

// The export dialog's file types choose the paper: A3 takes the whole
// result table on one page, A4 two parts (a page more).
TEST_F(FilesWindowTest, TheReportsPaperIsChosenInTheExportDialog) {
    OpenExample();
    std::map<std::string, QByteArray> pdfs;
    for (const char* type : {"A3", "A4"}) {
        // Stands in for the user picking a file type: the filter holds the offered types separated
        // by ";;", and the entry naming the paper goes back through the last argument, as a file
        // dialog reports its selected filter. The returned name has no suffix, yet the file is
        // read back below as .pdf, so the export has to add it.
        window_->askSaveName = [&](const QString&, const QString& filter, const QString&, QString* chosen) {
            for (const QString& offered : filter.split(QStringLiteral(";;"))) {
                if (offered.contains(QLatin1String(type))) *chosen = offered;
            }
            return Path(QStringLiteral("relatorio-%1").arg(QLatin1String(type)));
        };
        window_->action(QStringLiteral("actionExportarPdf"))->trigger();
        pdfs[type] = ReadFile(Path(QStringLiteral("relatorio-%1.pdf").arg(QLatin1String(type))));
    }
    // Qt writes one page object for each page, with its size in points.
    const auto pages = [](const QByteArray& pdf) { return pdf.count("/Type /Page\n"); };
    // The newline in the counted text matters: without it the "/Type /Pages" node of the page tree
    // would be counted as a page too.
    EXPECT_EQ(pages(pdfs["A4"]), pages(pdfs["A3"]) + 1);
    // PDF points are 1/72 inch, so A3's 420 x 297 mm becomes 1191 x 842 and A4's 297 x 210 mm
    // becomes 842 x 595.
    EXPECT_GE(pdfs["A3"].count("/MediaBox [0 0 1191.000000 842.000000]"), 2);  // A3 landscape
    // 842 is a side of both papers, so only 595 betrays an A4 page in the A3 report, and only 1191
    // the reverse.
    EXPECT_FALSE(pdfs["A3"].contains("595.000000"));
    EXPECT_GE(pdfs["A4"].count("/MediaBox [0 0 842.000000 595.000000]"), 3);  // A4 landscape
    EXPECT_FALSE(pdfs["A4"].contains("1191.000000"));
}

TEST_F(FilesWindowTest, TheWindowOpensWithinTheScreenAndKeepsItsPlaceAndPanes) {
    // Removing the group drops every key under it, so the first window opens as on a first run,
    // whatever earlier runs stored.
    QSettings().remove(QStringLiteral("janela"));
    auto first = std::make_unique<NetworkWindow>();
    first->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(first.get()));
    const QRect available = first->screen()->availableGeometry();
    EXPECT_TRUE(available.contains(first->geometry()))
        << first->width() << "x" << first->height() << " on " << available.width() << "x" << available.height();

    // Half the screen at an offset of (20, 30) lies inside the available area, so fitting the
    // window to the screen on reopening has no reason to alter it.
    first->resize(available.width() / 2, available.height() / 2);
    first->move(available.topLeft() + QPoint(20, 30));
    auto* panes = first->findChild<QSplitter*>(QStringLiteral("panes"));
    ASSERT_NE(panes, nullptr);
    panes->setSizes({100, 150});
    // QSplitter spreads the requested 100 and 150 over the space it really has, so the sizes to
    // expect later are read back rather than assumed.
    const QList<int> sizes = panes->sizes();
    const QRect geometry = first->geometry();
    // The first window is closed and destroyed before the second is built, so the place and panes
    // can reach the second only through the settings.
    ASSERT_TRUE(first->close());
    first.reset();

    NetworkWindow second;
    second.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
    EXPECT_EQ(second.geometry(), geometry);
    EXPECT_EQ(second.findChild<QSplitter*>(QStringLiteral("panes"))->sizes(), sizes);
    QSettings().remove(QStringLiteral("janela"));
}

// Saved on a larger screen (or with a monitor since removed), the window
// comes back within the available area of the screen it opens on.
TEST_F(FilesWindowTest, AWindowSavedOnALargerScreenOpensWithinThisOne) {
    const QRect available = window_->screen()->availableGeometry();
    QWidget larger;
    // Starting 60 right and 40 down while being 234 wider and 232 higher, this rectangle passes
    // the available area by 294 on the right and 272 at the bottom. Both its size and its position
    // have to be corrected.
    larger.setGeometry(available.left() + 60, available.top() + 40, available.width() + 234, available.height() + 232);
    QSettings().setValue(QStringLiteral("janela/geometria"), larger.saveGeometry());
    NetworkWindow reopened;
    reopened.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&reopened));
    EXPECT_TRUE(available.contains(reopened.geometry()))
        << reopened.geometry().x() << "," << reopened.geometry().y() << " " << reopened.width() << "x"
        << reopened.height() << " on " << available.width() << "x" << available.height();
    EXPECT_GT(reopened.width(), available.width() / 2);  // as large as fits, not the first run's size
    QSettings().remove(QStringLiteral("janela"));
}

TEST_F(FilesWindowTest, ALayoutSavedWithFewerPanesLeavesTheNewOnesOpen) {
    // A layout of a version whose splitters had one pane less, with the last
    // pane shut: restored as it is, it would hide the pane added since.
    auto older = [](int panes, bool counted) {
        QSplitter splitter;
        // The splitter takes ownership of the widgets, so they go with it when the lambda returns.
        for (int i = 0; i < panes; ++i) splitter.addWidget(new QWidget);
        QList<int> sizes(panes, 200);
        sizes.back() = 0;
        splitter.setSizes(sizes);
        const QString state = QString::fromLatin1(splitter.saveState().toBase64());
        // Two stored forms must be understood: the pane count before the state, as in "2:" and the
        // base64 text, and the bare state with no count.
        return counted ? QString::number(panes) + QLatin1Char(':') + state : state;
    };
    // This window serves only to tell how many panes each splitter has now, so the test follows
    // the layout when panes are added.
    NetworkWindow current;
    QStringList saved;
    // In the order the window saves them.
    for (const char* name : {"panes", "topPanes", "bottomPanes"}) {
        const auto* splitter = current.findChild<QSplitter*>(QLatin1String(name));
        // The list size runs 0, 1, 2 as entries are added, so panes and bottomPanes get the
        // counted form and topPanes the bare one.
        ASSERT_NE(splitter, nullptr) << name;
        saved << older(splitter->count() - 1, saved.size() % 2 == 0);
    }
    QSettings().setValue(QStringLiteral("janela/paineis"), saved);

    NetworkWindow reopened;
    reopened.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&reopened));
    // A size of 0 means a collapsed pane, so a restored old state would show up here in whichever
    // splitter took it.
    for (QSplitter* splitter : reopened.findChildren<QSplitter*>()) {
        for (int size : splitter->sizes()) EXPECT_GT(size, 0) << splitter->objectName().toStdString();
    }
    QSettings().remove(QStringLiteral("janela"));
}

TEST(QtTranslations, StandardButtonsAndFileDialogsSpeakBrazilianPortuguese) {
    // Needs to run before the widgets below are made, because they take their texts from the
    // translator as they are created. The caller gets the translator back and has to remove and
    // delete it.
    QTranslator* translator = InstallQtTranslations(*QCoreApplication::instance(), QLocale(QLocale::Portuguese, QLocale::Brazil));
    ASSERT_NE(translator, nullptr) << "qtbase_pt_BR.qm not found (package qt6-translations-l10n)";
    QDialogButtonBox buttons(QDialogButtonBox::Save | QDialogButtonBox::Cancel | QDialogButtonBox::Open);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Save)->text(), QStringLiteral("Salvar"));

    QFileDialog dialog(nullptr, QStringLiteral("Abrir projeto"));
    // Only Qt's own dialog is made of child widgets; a native one would have no labels to look
    // through.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QStringList labels;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) labels << label->text();
    // Looks for the English source texts being gone, so the check does not depend on the exact
    // Portuguese wording.
    EXPECT_FALSE(labels.contains(QStringLiteral("File &name:"))) << labels.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(labels.contains(QStringLiteral("Look in:"))) << labels.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dialog.labelText(QFileDialog::Reject), QStringLiteral("Cancelar"));

    QCoreApplication::removeTranslator(translator);
    delete translator;
    // A new button box reads English again, which shows that the translation does not carry over
    // into tests run later in the same process.
    EXPECT_EQ(QDialogButtonBox(QDialogButtonBox::Cancel).button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));
}

// Damaged files: every message in Portuguese, none of Qt's English reasons.
TEST(ProjectFileMessages, ADamagedProjectIsDescribedInPortuguese) {
    struct Case {
        const char* bytes;
        const char* reason;
    };
    // The reasons follow the error Qt's parser reports, not always the obvious one: a missing
    // comma between members counts as an unterminated object, while between array values it is a
    // missing separator. The text ending right after the digit 1 counts as ending within a number.
    for (const Case& c : {Case{"{\"formato\": \"esgotos-rede\", \"versao\": 1, \"parametros\": {\"per_capita", "texto não terminado"},
                          Case{"{\"formato\": \"esgotos-rede\" \"versao\": 1}", "objeto não terminado"},
                          Case{"{\"formato\": \"esgotos-rede\"} x", "sobra texto depois do fim do documento"},
                          Case{"{\"formato\": [1 2]}", "falta o separador “,” entre valores"},
                          Case{"{\"formato\": \"esgotos-rede\", \"versao\": 1", "o arquivo termina no meio de um número"},
                          Case{"{\"formato\" \"esgotos-rede\"}", "falta o separador “:” depois do nome"},
                          Case{"{\"formato\": tru}", "valor inválido"},
                          Case{"{\"versao\": 1.5e}", "número inválido"}}) {
        const QByteArray bytes(c.bytes);
        QJsonParseError english;
        // Qt parses the same bytes first, giving the reference: the offset the Portuguese message
        // must quote and the English reason it must not contain. The assertion below also catches
        // a case that is valid JSON by mistake.
        QJsonDocument::fromJson(bytes, &english);
        ASSERT_NE(english.error, QJsonParseError::NoError) << c.bytes;
        const network_project::ProjectParse parse = network_project::ParseProject(bytes);
        ASSERT_FALSE(parse.project);
        EXPECT_TRUE(parse.error.contains(QString::fromUtf8(c.reason))) << parse.error.toStdString();
        EXPECT_TRUE(parse.error.contains(QStringLiteral("posição %1").arg(english.offset))) << parse.error.toStdString();
        EXPECT_FALSE(parse.error.contains(english.errorString())) << parse.error.toStdString();
    }
    QTemporaryDir dir;
    // Failures outside the JSON itself: a file that is missing, a folder given as the file, and a
    // save into a folder that does not exist. SaveProjectFile returns its error as text, so an
    // empty project is enough to reach it.
    EXPECT_EQ(network_project::LoadProjectFile(dir.filePath(QStringLiteral("nenhum.esgrede"))).error,
              QStringLiteral("o arquivo não existe."));
    EXPECT_TRUE(network_project::LoadProjectFile(dir.path()).error.endsWith(QStringLiteral("não um arquivo.")));
    EXPECT_TRUE(network_project::SaveProjectFile(dir.filePath(QStringLiteral("falta/p.esgrede")), {})
                    .startsWith(QStringLiteral("a pasta")));
}

}  // namespace
}  // namespace esgotos::network_window::testing
