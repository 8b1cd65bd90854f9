// esgotos-rede with a drawing on its command line: the options of its
// reading (those of esgotos-calc rede), the window opening it, and the
// report written from it without a window.
#include <QProcess>
#include <QRegularExpression>

#include "drawing_fixtures.h"
#include "network_window/shell/command_line.h"
#include "pdf_text.h"
#include "window_fixture.h"

namespace esgotos::network_window::testing {
namespace {

using esgotos::network_window::testing::PdfText;

namespace fixtures = network_gis::fixtures;

TEST(DrawingCommandLine, ReadsAsEsgotosCalcRede) {
    const struct {
        QStringList arguments;
        const char* error;  // part of it; "" for none
    } cases[] = {
        {{"--camada", "rede", "--tolerancia", "0,1", "--pvs", "pvs.gpkg", "--terreno=mdt.tif", "rede.gpkg"}, ""},
        {{"--relatorio", "r.pdf", "--populacao-inicial", "2000", "--terreno", "mdt.tif", "rede.shp"}, ""},
        {{"--tolerancia", "-1", "rede.gpkg"}, "--tolerancia aceita uma distância em metros"},
        {{"--camada", "", "rede.gpkg"}, "--camada precisa de um valor não vazio"},
        {{"--terreno", "mdt.tif", "rede.csv"}, "--terreno vale só para a rede de um desenho"},
        {{"--pvs", "pvs.gpkg", "projeto.esgrede"}, "--pvs vale só para a rede de um desenho"},
        {{"--camada", "rede"}, "--camada vale só para a rede de um desenho"},
        {{"--gpkg", "saida.gpkg", "rede.gpkg"}, "opção desconhecida: --gpkg"},
    };
    for (const auto& c : cases) {
        // Puts the arguments of the case in each failure message, since all cases share the same
        // assertions.
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const CommandLine line = ParseCommandLine(c.arguments);
        // An empty expectation means the line must parse without an error; otherwise the fragment
        // must appear somewhere in the message.
        if (*c.error) {
            EXPECT_TRUE(line.error.contains(QString::fromUtf8(c.error))) << line.error.toStdString();
        } else {
            EXPECT_EQ(line.error, QString());
        }
    }
    // The first case is parsed again for its values: it has a decimal comma, 0,1 read as 0.1, and
    // an option joined to its value by an equals sign, as well as values given apart.
    const CommandLine line = ParseCommandLine(cases[0].arguments);
    EXPECT_EQ(line.drawing.layer, "rede");
    EXPECT_EQ(line.drawing.tolerance, 0.1);
    EXPECT_EQ(line.drawing.manholesPath, "pvs.gpkg");
    EXPECT_EQ(line.drawing.terrainPath, "mdt.tif");
    EXPECT_EQ(line.file, QStringLiteral("rede.gpkg"));
}

// Every option of the help stands apart from its text, the longest too.
TEST(DrawingCommandLine, HelpSeparatesEveryOptionFromItsText) {
    const QString usage = UsageText();
    EXPECT_TRUE(usage.contains(QStringLiteral("--largura-adicional-vala VALOR ")));
    EXPECT_TRUE(usage.contains(QStringLiteral("--terreno ARQUIVO")));
    // Matches an option line whose VALOR runs straight into the text: "VALORtexto" is caught,
    // "VALOR texto" is not. The multiline option lets ^ match at each line of the help and not
    // just at its start.
    const QRegularExpression glued(QStringLiteral("^  --\\S+ VALOR\\S"), QRegularExpression::MultilineOption);
    EXPECT_FALSE(usage.contains(glued)) << usage.toStdString();
}

// The worked example drawn in UTM 23S with a terrain model that is a plane
// falling east, 110 m at PV1: the ground comes from the model, not from
// the vertices' Z.
struct DrawnExample {
    // Must stay declared before the two paths, since members are initialised in the order of
    // declaration and both paths are built from the folder.
    std::filesystem::path folder = fixtures::TestFolder();
    QString lines = QString::fromStdString((folder / "rede.gpkg").string());
    QString terrain = QString::fromStdString((folder / "mdt.tif").string());
    DrawnExample() {
        fixtures::WriteLines(lines.toStdString(), "GPKG", {fixtures::WorkedExampleLayer()});
        fixtures::PlaneRaster plane;
        plane.x0 = 329950;
        plane.yTop = 7390100;
        plane.width = 50;
        plane.height = 20;
        // The height at x is a + b·x. With a = 110 + 3300 = 3410, x = 330000 gives 3410 − 3300 =
        // 110, and 100 m further east gives 109.
        plane.a = 110 + 0.01 * 330000;
        plane.b = -0.01;
        fixtures::WritePlaneRaster(terrain.toStdString(), plane);
    }
};

using DrawingWindowTest = WindowTest;

TEST_F(DrawingWindowTest, OpensADrawingWithTheCommandLinesReading) {
    const DrawnExample drawn;
    // The options have to be in place before OpenFile, which reads the drawing with them.
    window_->drawingOptions.terrainPath = drawn.terrain.toStdString();
    ASSERT_TRUE(window_->OpenFile(drawn.lines)) << errors_.join('\n').toStdString();
    EXPECT_EQ(model()->rowCount(), 6);
    // Six segments joined without a loop have seven manholes, one more than the segments.
    EXPECT_EQ(document()->plan().manholes.size(), 7u);
    EXPECT_TRUE(window_->windowTitle().contains(QStringLiteral("rede.gpkg")));
    const int ground = model()->TableColumnOfInput("cota_montante");
    // PV1's ground from the model (the vertex's Z is 104.2).
    const double pv1 = QString(Cell(0, ground)).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    EXPECT_NEAR(pv1, 110.0, 1e-6) << Cell(0, ground).toStdString();
}

// An exitCode of -1 means that the program did not start or did not end in time, and -2 that it
// crashed, so neither can pass for a code expected by the tests.
struct RedeRun {
    int exitCode = -1;
    QString errors;
};

RedeRun RunRede(const QStringList& arguments, const QString& program = QStringLiteral(ESGOTOS_REDE)) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without these variables the program finds no display and no platform chosen by the caller's
    // environment, so a report that needed a window would fail here.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(QString::fromLatin1(name));
    // LC_ALL takes precedence over the other locale variables, so the messages and numbers do not
    // follow the machine that runs the tests.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("pt_BR.UTF-8"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // Also false when the program could not be started. The empty result keeps exitCode at -1, and
    // the QProcess destructor kills a program still running after the 30 s.
    if (!process.waitForFinished(30000)) return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2,
            QString::fromUtf8(process.readAllStandardError())};
}

TEST(DrawingReport, IsWrittenFromADrawingWithItsTerrainModel) {
    const DrawnExample drawn;
    const QString pdf = QString::fromStdString((drawn.folder / "r.pdf").string());
    const RedeRun run = RunRede({QStringLiteral("--relatorio"), pdf, QStringLiteral("--populacao-inicial"),
                             QStringLiteral("2000"), QStringLiteral("--terreno"), drawn.terrain, drawn.lines});
    // Stops here with the program's own messages, since without a PDF there would be no text to
    // read.
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Planta da rede")));
    EXPECT_TRUE(text.contains(QStringLiteral("110,000")));   // PV1's ground, from the model
    EXPECT_FALSE(text.contains(QStringLiteral("104,200")));  // not the vertex's Z
    EXPECT_TRUE(text.contains(QStringLiteral("Perfil longitudinal 1 de 2")));
}

TEST(DrawingReport, AFaultOfTheReadingIsReportedAndNothingWritten) {
    const DrawnExample drawn;
    const QString pdf = QString::fromStdString((drawn.folder / "r.pdf").string());
    // The arguments are those of a good run but for the layer asked for, so the error must come
    // from reading the drawing and must name that layer.
    const RedeRun run = RunRede({QStringLiteral("--relatorio"), pdf, QStringLiteral("--populacao-inicial"),
                             QStringLiteral("2000"), QStringLiteral("--camada"), QStringLiteral("esgoto"), drawn.lines});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains(QStringLiteral("esgoto"))) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(QStringLiteral("o relatório não foi gravado")));
    // The path lies in this example's own folder, so a file there could only come from this run.
    EXPECT_FALSE(QFile::exists(pdf));
}

// A copy of the program without its files module reports a table: GDAL and
// the writers are not loaded for it. A drawing needs the module, and says so.
TEST(DrawingReport, ATableNeedsNoFilesModuleAndADrawingSaysItLacksIt) {
    const DrawnExample drawn;
    std::filesystem::create_directories(drawn.folder / "bin");
    const std::filesystem::path alone = drawn.folder / "bin" / "esgotos-rede";
    // Only the executable is copied, so the module that stands beside the original is not beside
    // this one.
    std::filesystem::copy_file(ESGOTOS_REDE, alone);
    const QString program = QString::fromStdString(alone.string());
    const QString csv = QString::fromStdString((drawn.folder / "rede.csv").string());
    QFile table(csv);
    ASSERT_TRUE(table.open(QIODevice::WriteOnly));
    table.write("trecho;pv_montante;pv_jusante;comprimento;cota_montante;cota_jusante\nT1;A;B;10;100;99\n");
    // Closing flushes the buffered table to disk before another process reads it.
    table.close();
    const QString pdf = QString::fromStdString((drawn.folder / "r.pdf").string());

    RedeRun run = RunRede({QStringLiteral("--relatorio"), pdf, QStringLiteral("--populacao-inicial"), QStringLiteral("10"), csv},
                          program);
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // Shows that the first run wrote the report, and clears the path so that the last check speaks
    // for the second run alone.
    EXPECT_TRUE(QFile::remove(pdf));
    run = RunRede({QStringLiteral("--relatorio"), pdf, QStringLiteral("--populacao-inicial"), QStringLiteral("10"),
                   drawn.lines},
                  program);
    EXPECT_EQ(run.exitCode, 1);
    // The lack of the module must be the first thing said, ahead of the line about the report not
    // written.
    EXPECT_TRUE(run.errors.startsWith(
        QStringLiteral("não foi possível carregar o módulo esgotos-rede-files.so; reinstale o programa.\n")))
        << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(QStringLiteral("o relatório não foi gravado")));
    EXPECT_FALSE(QFile::exists(pdf));
}

}  // namespace
}  // namespace esgotos::network_window::testing
