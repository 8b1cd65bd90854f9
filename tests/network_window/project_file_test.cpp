// The project file: round trip to the byte, the title and its asterisk, the
// question before unsaved changes are lost, damaged files refused, a save
// that cannot complete.
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include "common/brazilian_c_locale.h"
#include "network_project/project_file.h"
#include "network_table/parameter_texts.h"
#include "network_table/segments_reading.h"
#include "window_fixture.h"

namespace esgotos::network_window::testing {
namespace {

using ProjectFileTest = WindowTest;

// Reads the title from the native window, where Qt has already turned the [*] placeholder into an
// asterisk or nothing; windowTitle() would return the placeholder itself. windowHandle() is null
// until the native window exists, so the window must have been shown first.
QString ShownTitle(QWidget* window) { return window->windowHandle()->title(); }

// The window, its headless report and esgotos-calc rede tell a project from
// a spreadsheet file by this one rule.
TEST(ProjectRecognition, ByNameOrByAJsonObjectAtTheStart) {
    struct Case {
        const char* fileName;
        std::string_view firstBytes;
        bool project;
    };
    // The extension counts in any letter case, even with nothing before it, but only at the very
    // end of the name: rede.esgrede.csv fails. Otherwise the first bytes decide, with a byte order
    // mark and white space skipped before the brace. A brace later in the text, as in the fifth
    // case, doesn't count, nor does empty input.
    const Case cases[] = {
        {"rede.esgrede", "trecho;pv_montante", true},
        {"REDE.EsgRede", "", true},
        {"rede.csv", "{\"formato\"", true},
        {"-", "\xEF\xBB\xBF \r\n\t{", true},
        {"rede.csv", "trecho;pv_montante;{", false},
        {"rede.esgrede.csv", "\xEF\xBB\xBFtrecho", false},
        {"/projetos/.esgrede", "", true},
        {"-", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(network_project::LooksLikeProject(c.fileName, c.firstBytes), c.project) << c.fileName;
    }
}

// A project saved before existing segments and the depth parameters: its
// ten columns and fifteen parameters open unchanged, the new columns empty
// (new segments) and the new parameters at their defaults; saved again it
// carries them all.
TEST(ProjectFormat, APreviousProjectOpensWithTheDefaults) {
    // Twelve of the fifteen parameters are blank and three are filled, so the test covers both
    // blank entries and entries that are absent altogether.
    const QByteArray previous = R"({
    "colunas": ["trecho", "pv_montante", "pv_jusante", "comprimento", "cota_montante", "cota_jusante",
                "vazao_concentrada_inicial", "vazao_concentrada_final", "diametro", "recobrimento_minimo"],
    "formato": "esgotos-rede",
    "parametros": {"coef_retorno": "", "diametro_minimo": "", "diametros": "", "infiltracao": "", "k1": "",
                   "k2": "", "lamina_maxima": "", "manning": "", "per_capita": "", "populacao_final": "3000",
                   "populacao_inicial": "2000", "recobrimento_minimo": "1,0", "tensao_minima": "",
                   "vazao_minima": "", "velocidade_maxima": ""},
    "trechos": [["T1", "PV1", "PV2", "80,00", "104,200", "103,100", "", "", "", ""],
                ["T2", "PV2", "PV3", "75,00", "103,100", "102,200", "", "", "200", "1,2"]],
    "versao": 1
})";
    const network_project::ProjectParse parse = network_project::ParseProject(previous);
    ASSERT_TRUE(parse.project) << parse.error.toStdString();
    const network_project::Project& project = *parse.project;
    const std::map<std::string, std::string> given{
        {"populacao_final", "3000"}, {"populacao_inicial", "2000"}, {"recobrimento_minimo", "1,0"}};
    // Blank parameters are dropped on reading: the map holds the three filled ones and no empty
    // texts for the other twelve.
    EXPECT_EQ(project.parameters, given);
    const auto& columns = network_table::SegmentColumns();
    ASSERT_EQ(project.rows.size(), 2u);
    // Rows of ten texts come back widened to the present number of columns. The assertion also
    // guards the indexing by column below.
    for (const auto& row : project.rows) ASSERT_EQ(row.size(), columns.size());
    // The old columns keep their positions, so 8 is still diametro and 9 recobrimento_minimo. What
    // was added since starts at 10, where the loop below begins.
    EXPECT_EQ(project.rows[1][8], "200");
    EXPECT_EQ(project.rows[1][9], "1,2");
    for (std::size_t c = 10; c < columns.size(); ++c) EXPECT_EQ(project.rows[1][c], "") << columns[c];

    const network_table::ParametersReading parameters = network_table::ReadParameters(network_project::ParameterTexts(project));
    ASSERT_TRUE(parameters.errors.empty());
    // Most expectations compare with a default-constructed Parameters, so they follow a change of
    // default. The two written as numbers, 1.25 and 0.01, have to be edited by hand if those
    // defaults change.
    const network::Parameters defaults;
    // The text "1,0" typed with a decimal comma is read as 1.0, so the value comes from the file
    // and not from a default.
    EXPECT_EQ(parameters.parameters.recobrimentoMinimo, 1.0);
    EXPECT_EQ(parameters.parameters.aprofundamentoMaximo, defaults.aprofundamentoMaximo);
    EXPECT_EQ(parameters.parameters.degrauDesprezivel, defaults.degrauDesprezivel);
    EXPECT_EQ(parameters.parameters.profundidadeMaxima, defaults.profundidadeMaxima);
    EXPECT_EQ(parameters.parameters.larguraAdicionalVala, defaults.larguraAdicionalVala);
    EXPECT_EQ(parameters.parameters.faixasProfundidade, defaults.faixasProfundidade);
    EXPECT_EQ(parameters.parameters.profundidadeEscoramento, 1.25);
    EXPECT_EQ(parameters.parameters.passoOtimizacao, 0.01);
    const network_table::SegmentsReading segments = network_table::ReadSegments(network_project::ProjectTable(project), true);
    ASSERT_TRUE(segments.errors.empty());
    // An empty existente cell reads as false, which makes both old segments new pipes.
    EXPECT_FALSE(segments.segments[0].existente || segments.segments[1].existente);

    // Saved now, the file names every column and parameter of today.
    const QByteArray saved = network_project::SerializeProject(project);
    // Three columns and seven parameters that the old text lacks. The names are searched with
    // their quotes, so a longer name that merely contains one of them can't match.
    for (const char* name : {"\"existente\"", "\"cota_fundo_montante\"", "\"cota_fundo_jusante\"",
                             "\"aprofundamento_maximo\"", "\"degrau_desprezivel\"", "\"profundidade_maxima\"",
                             "\"largura_adicional_vala\"", "\"faixas_profundidade\"",
                             "\"profundidade_escoramento\"", "\"passo_otimizacao\""}) {
        EXPECT_TRUE(saved.contains(name)) << name;
    }
    // The parameters that were written out blank are dropped again on this second reading, which
    // is why the two maps can be compared directly.
    const network_project::ProjectParse again = network_project::ParseProject(saved);
    ASSERT_TRUE(again.project);
    EXPECT_EQ(again.project->rows, project.rows);
    EXPECT_EQ(again.project->parameters, project.parameters);
}

// Manholes typed or kept without their coordinate system still place the
// plan; the coordinates are JSON numbers with a point on any system.
TEST(ProjectFormat, ManholesWithoutACoordinateSystemOpenAndKeepTheirDecimals) {
    const QByteArray bytes = R"({"formato": "esgotos-rede", "versao": 1, "parametros": {},
        "colunas": ["trecho", "pv_montante", "pv_jusante"], "trechos": [["T1", "PV1", "PV2"]],
        "pvs": [{"nome": "PV1", "x": 333000.125, "y": 7394000.5}, {"nome": "PV2", "x": 333080.25, "y": 7394000}]})";
    const network_project::ProjectParse parse = network_project::ParseProject(bytes);
    ASSERT_TRUE(parse.project) << parse.error.toStdString();
    const network_gis::NetworkPlan& plan = parse.project->plan;
    ASSERT_EQ(plan.manholes.size(), 2u);
    // Exact comparison works here because the fractions .125, .25 and .5 have exact binary forms,
    // so any difference is a loss in reading or writing.
    EXPECT_EQ(plan.manholes[0].at.x, 333000.125);
    EXPECT_EQ(plan.manholes[1].at.x, 333080.25);
    // With no "sistema_de_coordenadas" in the file the system stays empty, and this isn't an
    // error.
    EXPECT_TRUE(plan.coordinateSystem.empty());

    QByteArray saved;
    {
        // The locale with the decimal comma is in force only while the project is written, and the
        // block restores it before the text is checked and parsed again. Number formatting that
        // followed the C locale would write 333000,125, which isn't valid JSON.
        const esgotos::testing::ScopedBrazilianCLocale brazilian;
        // Skipping returns from the test at this point, so without the locale the checks on the
        // saved text don't run, though those above already have.
        if (!brazilian.Active()) GTEST_SKIP() << esgotos::testing::ScopedBrazilianCLocale::kMissing;
        saved = network_project::SerializeProject(*parse.project);
    }
    EXPECT_TRUE(saved.contains("333000.125")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("7394000.5"));
    const network_project::ProjectParse again = network_project::ParseProject(saved);
    ASSERT_TRUE(again.project) << again.error.toStdString();
    EXPECT_EQ(again.project->plan.manholes[1].at.x, 333080.25);
}

TEST_F(ProjectFileTest, SaveReopenAndSaveAgainGivesTheSameBytes) {
    OpenExample();
    // The asterisk is there from the start: a spreadsheet file that has been opened counts as a
    // project not yet saved.
    EXPECT_EQ(ShownTitle(window_.get()), QStringLiteral("Rede de esgotos — rede.csv*"));
    // Texts kept as typed, even the ones that are not valid numbers yet.
    TypeInto(0, model()->TableColumnOfInput("trecho"), QStringLiteral("Trecho \"Açaí\"; 1"));
    TypeInto(1, model()->TableColumnOfInput("comprimento"), QStringLiteral("75.000"));
    TypeInto(2, model()->TableColumnOfInput("diametro"), QStringLiteral("1.000,0"));
    const QString first = Path("rede.esgrede");
    ASSERT_TRUE(window_->SaveTo(first));
    EXPECT_EQ(ShownTitle(window_.get()), QStringLiteral("Rede de esgotos — rede.esgrede"));

    NetworkWindow reopened;
    // Replaces the window's error box, which would wait for a click and hang the test, and gathers
    // the messages for the check below.
    reopened.showError = [this](const QString& text) { errors_ << text; };
    ASSERT_TRUE(reopened.OpenFile(first));
    // The saved window is still open, so the reopened project is compared with the one in memory
    // and not merely with the file.
    EXPECT_EQ(reopened.document()->project().rows, document()->project().rows);
    EXPECT_EQ(reopened.document()->project().parameters, document()->project().parameters);
    EXPECT_FALSE(reopened.isWindowModified());
    const QString second = Path("copia.esgrede");
    ASSERT_TRUE(reopened.SaveTo(second));
    // Equal bytes under two different names mean that neither the file name nor the moment of
    // saving gets into the contents, and that the order of the entries is stable.
    EXPECT_EQ(ReadFile(first), ReadFile(second));
    EXPECT_TRUE(errors_.isEmpty()) << errors_.join('\n').toStdString();

    // An edit brings the asterisk back; undoing it to the saved state removes it.
    TypeInto(0, 3, QStringLiteral("81"));
    EXPECT_EQ(ShownTitle(window_.get()), QStringLiteral("Rede de esgotos — rede.esgrede*"));
    // One undo is enough because one typed cell makes one step on the stack. The window follows
    // the stack's saved position, so returning to it clears the modified mark.
    document()->undoStack()->undo();
    EXPECT_EQ(ShownTitle(window_.get()), QStringLiteral("Rede de esgotos — rede.esgrede"));
}

// Answers the next unsaved-changes question with the button of that text,
// after checking the question's buttons.
void AnswerNextQuestion(const QString& answer, QStringList* buttons) {
    // Must be called before the action that asks. The question blocks its caller in an event loop
    // of its own, and the timer fires inside that loop. The lambda keeps a copy of the answer but
    // only the pointer to the list, so the list must outlive the timer.
    QTimer::singleShot(0, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // With no question open the list stays empty, which is how a caller can tell that nothing
        // was asked.
        if (!box) return;
        for (QAbstractButton* button : box->buttons()) *buttons << button->text();
        // Button order differs between platforms, so the texts are sorted to give one expected
        // list.
        buttons->sort();
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == answer) button->click();
        }
    });
}

TEST_F(ProjectFileTest, ClosingWithUnsavedChangesAsksFirst) {
    OpenExample();
    QStringList buttons;
    AnswerNextQuestion(QStringLiteral("Cancelar"), &buttons);
    window_->close();
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("Cancelar"), QStringLiteral("Descartar"), QStringLiteral("Salvar")}));
    // Cancelling must stop the close itself, not just dismiss the question. The next part relies
    // on the same window still being open with its changes.
    EXPECT_TRUE(window_->isVisible());

    buttons.clear();
    AnswerNextQuestion(QStringLiteral("Descartar"), &buttons);
    window_->close();
    EXPECT_EQ(buttons.size(), 3);
    EXPECT_FALSE(window_->isVisible());

    // Nothing to ask once saved.
    window_->show();
    // Saving clears the modified mark left by the discarded close, so the next close has nothing
    // to ask about.
    ASSERT_TRUE(window_->SaveTo(Path("salvo.esgrede")));
    buttons.clear();
    AnswerNextQuestion(QStringLiteral("Cancelar"), &buttons);
    window_->close();
    // No question opened a loop for the timer, so it is still pending. It has to run here, while
    // buttons exists; left for later, it would hold a pointer to a destroyed list, and the check
    // below would pass without having looked.
    QApplication::processEvents();
    EXPECT_TRUE(buttons.isEmpty());
    EXPECT_FALSE(window_->isVisible());
}

// The name becomes the file name and labels failures; the reason needs to be only a distinctive
// piece of the message, so the rest of the wording can change.
struct DamagedFile {
    const char* name;
    QByteArray bytes;
    const char* reason;  // part of the message shown
};

TEST_F(ProjectFileTest, ADamagedOrForeignFileIsRefusedAndChangesNothing) {
    OpenExample();
    const QString good = Path("bom.esgrede");
    ASSERT_TRUE(window_->SaveTo(good));
    const QByteArray saved = ReadFile(good);
    // A copy, not a reference, since a failed opening that altered the document would otherwise
    // alter the expected value along with it.
    const network_project::Project before = document()->project();

    // The first case is half of a real save and the others are complete JSON with a fault in the
    // contents. Versions 0 and 9 are both refused while 1 opens elsewhere in these tests. Messages
    // count items from 1, so "T2", the second entry, is reported as segment 2, and its limit of
    // one text comes from the single column declared.
    const DamagedFile cases[] = {
        {"cortado", saved.left(saved.size() / 2), "JSON inválido"},
        {"alheio", R"({"formato": "outro programa", "versao": 1})", "não é um projeto de rede de esgotos"},
        {"zero", R"({"formato": "esgotos-rede", "versao": 0, "parametros": {}, "colunas": [], "trechos": []})",
         "\"versao\""},
        {"futuro", R"({"formato": "esgotos-rede", "versao": 9, "parametros": {}, "colunas": [], "trechos": []})",
         "formato 9"},
        {"numero", R"({"formato": "esgotos-rede", "versao": 1, "parametros": {}, "colunas": ["trecho", "comprimento"],
                       "trechos": [["T1", 80]]})",
         "não é texto na coluna \"comprimento\""},
        {"coluna", R"({"formato": "esgotos-rede", "versao": 1, "parametros": {}, "colunas": ["trexo"], "trechos": []})",
         "coluna desconhecida \"trexo\""},
        {"parametro", R"({"formato": "esgotos-rede", "versao": 1, "parametros": {"populacao": "1"}, "colunas": [], "trechos": []})",
         "parâmetro desconhecido \"populacao\""},
        // Of two faults, the one in the earlier part of the file.
        {"dois", R"({"formato": "esgotos-rede", "versao": 1, "parametros": {"populacao": "1"}, "colunas": ["trexo"]})",
         "parâmetro desconhecido \"populacao\""},
        {"repetida", R"({"formato": "esgotos-rede", "versao": 1, "parametros": {}, "colunas": ["trecho", "trecho"],
                         "trechos": []})",
         "coluna repetida \"trecho\""},
        {"sem trechos", R"({"formato": "esgotos-rede", "versao": 1, "parametros": {}, "colunas": []})",
         "falta a lista de trechos"},
        {"linha", R"({"formato": "esgotos-rede", "versao": 1, "parametros": {}, "colunas": ["trecho"],
                      "trechos": [["T1"], "T2"]})",
         "o trecho 2 da lista não é uma lista de até 1 textos"},
        {"pv", R"({"formato": "esgotos-rede", "versao": 1, "parametros": {}, "colunas": [], "trechos": [],
                   "pvs": [{"nome": "PV1", "x": 1}]})",
         "o poço de visita 1 da lista \"pvs\""},
        {"sistema", R"({"formato": "esgotos-rede", "versao": 1, "parametros": {}, "colunas": [], "trechos": [],
                        "pvs": [{"nome": "PV1", "x": 1, "y": 2}], "sistema_de_coordenadas": 31983})",
         "(\"sistema_de_coordenadas\") não é um texto"},
    };
    for (const DamagedFile& damaged : cases) {
        SCOPED_TRACE(damaged.name);
        const QString path = WriteFile(Path(QString::fromLatin1(damaged.name) + QStringLiteral(".esgrede")), damaged.bytes);
        // Cleared for each case so that the count below belongs to this file alone: a refusal
        // gives exactly one message, even for the file with two faults.
        errors_.clear();
        EXPECT_FALSE(window_->OpenFile(path));
        ASSERT_EQ(errors_.size(), 1);
        EXPECT_TRUE(errors_.front().contains(QString::fromUtf8(damaged.reason))) << errors_.front().toStdString();
        // Refusing must not rewrite or repair the file on disk.
        EXPECT_EQ(ReadFile(path), damaged.bytes);
        EXPECT_EQ(document()->project().rows, before.rows);
        // The window still points to the good project, so a later save can't land on the refused
        // file. It also stays unmodified, as it was after the save above.
        EXPECT_EQ(window_->path(), QFileInfo(good).absoluteFilePath());
        EXPECT_FALSE(window_->isWindowModified());
    }
}

TEST_F(ProjectFileTest, ASaveThatCannotCompleteIsReportedAndKeepsTheOldFile) {
    OpenExample();
    const QString good = Path("rede.esgrede");
    ASSERT_TRUE(window_->SaveTo(good));
    const QByteArray saved = ReadFile(good);
    // Makes the document differ from the saved file; without this edit, the checks that the old
    // bytes and the modified mark survive would prove little.
    TypeInto(0, 3, QStringLiteral("90"));

    // A folder that is a file: no permission check lets this write through.
    WriteFile(Path("pasta"), "um arquivo comum\n");
    const QString impossible = Path("pasta/rede.esgrede");
    errors_.clear();
    EXPECT_FALSE(window_->SaveTo(impossible));
    ASSERT_EQ(errors_.size(), 1);
    EXPECT_TRUE(errors_.front().startsWith(QStringLiteral("Não foi possível salvar o projeto em “%1”").arg(impossible)))
        << errors_.front().toStdString();
    EXPECT_EQ(ReadFile(good), saved);
    EXPECT_EQ(ReadFile(Path("pasta")), QByteArray("um arquivo comum\n"));
    // A failed save doesn't adopt the new path or clear the modified mark, so closing would still
    // ask and the next save would still go to the old file.
    EXPECT_EQ(window_->path(), QFileInfo(good).absoluteFilePath());
    EXPECT_TRUE(window_->isWindowModified());
    // Two of the three files are rede.esgrede and pasta, both written above. Hidden files are
    // listed too, since a temporary file whose name starts with a dot would otherwise escape the
    // count.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden).size(), 3) << "no temporary file left";
}

}  // namespace
}  // namespace esgotos::network_window::testing

namespace esgotos::network_window::testing {
namespace {

// The other tests replace showError; this one leaves it alone to check the real message box.
TEST_F(ProjectFileTest, TheErrorBoxItselfShowsTheReason) {
    NetworkWindow window;  // with its own error box, not the captured one
    window.show();
    QString shown;
    // Queued before OpenFile because the box blocks inside that call. The lambda may capture by
    // reference, as it runs while the locals are still alive.
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            // Title and text are joined with a bar so that one comparison checks both. If no box
            // appears, shown stays empty and the check at the end fails.
            shown = box->windowTitle() + QLatin1Char('|') + box->text();
            // Closes the box; otherwise OpenFile wouldn't return.
            box->accept();
        }
    });
    EXPECT_FALSE(window.OpenFile(WriteFile(Path("x.esgrede"), "{")));
    // The message names the file without its folder. Only the beginning is compared, because the
    // reason after the colon is covered by the damaged-file cases.
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Rede de esgotos|Não foi possível abrir “x.esgrede”: "))) << shown.toStdString();
}

}  // namespace
}  // namespace esgotos::network_window::testing
