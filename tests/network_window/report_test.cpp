// The report written by `esgotos-rede --relatorio` without a display: its
// pages and texts as pdftotext reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "network_project/project_design.h"
#include "network_project/project_file.h"
#include "network_table/design_run.h"
#include "network_window/exports/report.h"
#include "network_window/model/csv_rows.h"
#include "pdf_text.h"
#include "worked_example.h"

namespace esgotos::network_window::testing {
namespace {

using esgotos::network_window::testing::PdfPages;

struct ProgramRun {
    int exitCode = -1;
    QString errors;
};

// The program with no display in its environment at all.
ProgramRun RunProgram(const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // No session either: no runtime folder, as from a script or a server.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"}) {
        environment.remove(QString::fromLatin1(name));
    }
    // Numbers in the report follow the locale.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("pt_BR.UTF-8"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(ESGOTOS_REDE), arguments);
    if (!process.waitForFinished(30000)) return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2,
            QString::fromUtf8(process.readAllStandardError())};
}

// The numbers on a page of a PDF as pdftotext places them: the heights of
// their boxes, which are their font's size and a little more.
struct WordBoxes {
    double pageWidth = 0;
    std::vector<double> numberHeights;
};

WordBoxes ReadWordBoxes(const QString& pdf, int page) {
    QProcess process;
    const QString number = QString::number(page);
    process.start(QStringLiteral(PDFTOTEXT),
                  {QStringLiteral("-bbox"), QStringLiteral("-f"), number, QStringLiteral("-l"), number, pdf, QStringLiteral("-")});
    process.waitForFinished(30000);
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    WordBoxes boxes;
    const QRegularExpression size(QStringLiteral("<page width=\"([0-9.]+)\""));
    if (const auto found = size.match(html); found.hasMatch()) boxes.pageWidth = found.captured(1).toDouble();
    const QRegularExpression word(QStringLiteral("yMin=\"([0-9.]+)\"[^>]*yMax=\"([0-9.]+)\">-?[0-9]+,[0-9]+<"));
    for (auto match = word.globalMatch(html); match.hasNext();) {
        const auto found = match.next();
        boxes.numberHeights.push_back(found.captured(2).toDouble() - found.captured(1).toDouble());
    }
    return boxes;
}

// Every word of a PDF where pdftotext places it, page by page, in points.
struct PdfWord {
    QString text;
    double xMin, yMin, xMax, yMax;
};
struct PdfPageWords {
    double width = 0, height = 0;
    std::vector<PdfWord> words;
    QString Text() const {
        QStringList texts;
        for (const PdfWord& word : words) texts << word.text;
        return texts.join(QLatin1Char(' '));
    }
};

std::vector<PdfPageWords> ReadPdfWords(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral(PDFTOTEXT), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    process.waitForFinished(30000);
    const QString html =
        QString::fromUtf8(process.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
    std::vector<PdfPageWords> pages;
    const QRegularExpression item(QStringLiteral(
        "<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">|"
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    for (auto match = item.globalMatch(html); match.hasNext();) {
        const auto found = match.next();
        if (!found.captured(1).isEmpty()) {
            pages.push_back({found.captured(1).toDouble(), found.captured(2).toDouble(), {}});
        } else if (!pages.empty()) {
            QString text = found.captured(7);
            text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
            pages.back().words.push_back({text, found.captured(3).toDouble(), found.captured(4).toDouble(),
                                          found.captured(5).toDouble(), found.captured(6).toDouble()});
        }
    }
    return pages;
}

// No text past the 12 mm margins, and none over the footer ("Rede de
// esgotos — NAME" and "Página N de M"): only the footer's own words stand
// on its line.
void ExpectInsideTheMarginsAndAboveTheFooter(const QString& pdf, const QString& project) {
    const std::vector<PdfPageWords> pages = ReadPdfWords(pdf);
    ASSERT_FALSE(pages.empty());
    constexpr double kMargin = 12 / 25.4 * 72, kSlack = 0.5;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const PdfPageWords& page = pages[p];
        const std::string where = "page " + std::to_string(p + 1);
        const auto footer = std::find_if(page.words.rbegin(), page.words.rend(),
                                         [](const PdfWord& w) { return w.text == QStringLiteral("Página"); });
        ASSERT_NE(footer, page.words.rend()) << where;
        const double footerTop = footer->yMin;
        QStringList footerWords = QStringLiteral("Rede de esgotos — %1 Página %2 de %3")
                                      .arg(project).arg(p + 1).arg(pages.size())
                                      .split(QLatin1Char(' '));
        for (const PdfWord& word : page.words) {
            EXPECT_GE(word.xMin, kMargin - kSlack) << where << ": " << word.text.toStdString();
            EXPECT_LE(word.xMax, page.width - kMargin + kSlack) << where << ": " << word.text.toStdString();
            EXPECT_LE(word.yMax, page.height - kMargin + kSlack) << where << ": " << word.text.toStdString();
            if (word.yMax <= footerTop + kSlack) continue;
            EXPECT_TRUE(footerWords.removeOne(word.text)) << where << ": \"" << word.text.toStdString()
                                                          << "\" over the footer";
        }
    }
}

TEST(HeadlessReport, WritesTheSummaryTheResultPagesTheQuantitiesTheBudgetAndOneProfilePerCollector) {
    QTemporaryDir dir;
    const QString csv = WriteFile(dir.filePath(QStringLiteral("exemplo.csv")), QByteArray::fromStdString(network::kExampleInput));
    const QString pdf = dir.filePath(QStringLiteral("exemplo.pdf"));
    const ProgramRun run = RunProgram({QStringLiteral("--relatorio"), pdf, QStringLiteral("--populacao-inicial"),
                                QStringLiteral("2000"), QStringLiteral("--populacao-final=3000"), csv});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // A report that went well says nothing.
    EXPECT_EQ(run.errors, QString());

    const QStringList pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 7);
    const auto expectOn = [&](int page, const QStringList& texts) {
        for (const QString& text : texts) {
            EXPECT_TRUE(pages[page].contains(text)) << "page " << page + 1 << " lacks " << text.toStdString();
        }
        EXPECT_TRUE(pages[page].contains(QStringLiteral("Página %1 de 7").arg(page + 1)));
    };
    expectOn(0, {QStringLiteral("Dimensionamento da rede de esgotos"), QStringLiteral("Projeto:"),
                 QStringLiteral("exemplo"), QStringLiteral("Data:"), QStringLiteral("3000 hab"),
                 QStringLiteral("Extensão total:"), QStringLiteral("475,00 m"), QStringLiteral("0,015789 L/(s·m)"),
                 QStringLiteral("Todos os trechos atendem")});
    // The result table in two parts, each with the segments' names: flows
    // and hydraulics, then elevations, depths and situation (T4's upstream
    // invert is set by T2's water level).
    const auto results = WorkedExampleResults();
    const auto value = [&](int segment, const std::string& column) {
        const auto& header = results.front();
        const auto found = std::find(header.begin(), header.end(), column);
        return QString::fromStdString(results[static_cast<std::size_t>(segment)][static_cast<std::size_t>(found - header.begin())]);
    };
    expectOn(1, {QStringLiteral("Resultados do dimensionamento: vazões e hidráulica"), QStringLiteral("T4"),
                 QStringLiteral("-0,00429"), value(4, "vazao_final_jusante"), value(4, "velocidade_critica")});
    expectOn(2, {QStringLiteral("Resultados do dimensionamento: cotas, profundidades e situação"), QStringLiteral("T4"),
                 QStringLiteral("Situação"), QStringLiteral("101,089"), value(6, "cota_fundo_jusante")});
    EXPECT_FALSE(pages[1].contains(QStringLiteral("101,089")));
    EXPECT_FALSE(pages[2].contains(QStringLiteral("-0,00429")));
    // The quantities after the results: each item with its amount, as
    // esgotos-calc rede --quantitativos writes them.
    QStringList quantities{QStringLiteral("Quantitativos")};
    for (const QString& line : QString::fromStdString(network::kExampleQuantities).split(QLatin1Char('\n')).mid(1)) {
        if (line.isEmpty()) continue;
        const QStringList cells = line.split(QLatin1Char(';'));
        // The amount is the last cell; an item may hold a comma of its own.
        quantities << cells.front() << cells.back();
    }
    expectOn(3, quantities);
    expectOn(4, {QStringLiteral("Orçamento")});
    // One profile per collector, each from its head: the main one from T1
    // (the farthest head) to the outfall PV7, then T3 to PV3, where it joins.
    expectOn(5, {QStringLiteral("Perfil longitudinal 1 de 2"), QStringLiteral("PV1 → PV7"),
                 QStringLiteral("Distância (m)"), QStringLiteral("Exagero vertical"), QStringLiteral("DN 200")});
    expectOn(6, {QStringLiteral("Perfil longitudinal 2 de 2"), QStringLiteral("PV4 → PV3"), QStringLiteral("T3")});
    EXPECT_FALSE(pages[6].contains(QStringLiteral("T4")));

    // The table's numbers are set in 7 pt or more.
    for (const int page : {2, 3}) {
        const WordBoxes boxes = ReadWordBoxes(pdf, page);
        EXPECT_NEAR(boxes.pageWidth, 841.89, 1);  // A4 landscape, in points
        EXPECT_GT(boxes.numberHeights.size(), 40u);
        for (const double height : boxes.numberHeights) EXPECT_GE(height, 7.0) << "page " << page;
    }
}

// A3: the whole table on one page, in 7 pt or more.
TEST(HeadlessReport, OnA3TheWholeTableFitsOnePage) {
    QTemporaryDir dir;
    const QString csv = WriteFile(dir.filePath(QStringLiteral("exemplo.csv")), QByteArray::fromStdString(network::kExampleInput));
    const QString pdf = dir.filePath(QStringLiteral("a3.pdf"));
    const ProgramRun run = RunProgram({QStringLiteral("--relatorio"), pdf, QStringLiteral("--papel"), QStringLiteral("a3"),
                                       QStringLiteral("--populacao-inicial=2000"), csv});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(run.errors, QString());
    const QStringList pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 6);
    for (const QString& text : {QStringLiteral("Qf jus."), QStringLiteral("Fundo"), QStringLiteral("Situação"),
                                QStringLiteral("Página 2 de 6")}) {
        EXPECT_TRUE(pages[1].contains(text)) << text.toStdString();
    }
    const WordBoxes boxes = ReadWordBoxes(pdf, 2);
    EXPECT_NEAR(boxes.pageWidth, 1190.55, 1);  // A3 landscape, in points
    EXPECT_GT(boxes.numberHeights.size(), 100u);
    for (const double height : boxes.numberHeights) EXPECT_GE(height, 7.0);

    EXPECT_EQ(RunProgram({QStringLiteral("--relatorio"), pdf, QStringLiteral("--papel"), QStringLiteral("carta"), csv}).exitCode, 2);
}

TEST(HeadlessReport, ResultTableHeaderRepeatsOnEveryPage) {
    QTemporaryDir dir;
    network_project::Project project;
    project.parameters["populacao_inicial"] = "20000";
    // A chain of 120 segments: more rows than one landscape page holds.
    for (int i = 0; i < 120; ++i) {
        project.rows.push_back({"C" + std::to_string(i + 1), "P" + std::to_string(i), "P" + std::to_string(i + 1), "50",
                                std::to_string(200 - i * 0.25), std::to_string(200 - (i + 1) * 0.25)});
    }
    const QString file = dir.filePath(QStringLiteral("cadeia.esgrede"));
    ASSERT_TRUE(network_project::SaveProjectFile(file, project).isEmpty());
    const QString pdf = dir.filePath(QStringLiteral("cadeia.pdf"));
    const ProgramRun run = RunProgram({QStringLiteral("--relatorio"), pdf, file});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QStringList pages = PdfPages(pdf);
    int tablePages = 0;
    for (const QString& page : pages) {
        if (!page.contains(QStringLiteral("Resultados do dimensionamento"))) continue;
        ++tablePages;
        // Each part's header on each of its pages, with the names of the segments.
        EXPECT_TRUE(page.contains(QStringLiteral("Trecho")));
        EXPECT_TRUE(page.contains(QStringLiteral("Situação")) || page.contains(QStringLiteral("Qf jus.")));
    }
    EXPECT_GE(tablePages, 4);
    EXPECT_EQ(tablePages % 2, 0);
    EXPECT_TRUE(pages.last().contains(QStringLiteral("Perfil longitudinal 1 de 1")));
    EXPECT_TRUE(pages.last().contains(QStringLiteral("Página %1 de %1").arg(pages.size())));
}

TEST(PrintedReport, ThePrinterGetsTheSamePagesAsThePdf) {
    QTemporaryDir dir;
    network_project::Project project;
    QStringList warnings;
    ASSERT_TRUE(ReadCsvFileRows(WriteFile(dir.filePath(QStringLiteral("r.csv")), QByteArray::fromStdString(network::kExampleInput)), project.rows, warnings)
                    .isEmpty());
    project.parameters = {{"populacao_inicial", "2000"}, {"populacao_final", "3000"}};
    const network_table::DesignRun run = network_project::RunDesign(project, ',');
    ASSERT_TRUE(run.results);
    const ReportInput input{QStringLiteral("exemplo"), QDate(2026, 12, 16), run.results.get()};

    const QString pdf = dir.filePath(QStringLiteral("pdf.pdf"));
    ASSERT_TRUE(WriteReportPdf(pdf, input).isEmpty());
    // A printer that prints to a file, as a print queue would receive it.
    const QString printed = dir.filePath(QStringLiteral("impresso.pdf"));
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        // At the PDF's resolution: at another one the fonts' hinting moves the
        // plot by a pixel, and the profile's exaggeration, rounded, may differ.
        printer.setResolution(300);
        printer.setOutputFileName(printed);
        EXPECT_EQ(PaintReport(printer, input), 7);
    }
    const QStringList pdfPages = PdfPages(pdf);
    const QStringList printedPages = PdfPages(printed);
    ASSERT_EQ(printedPages.size(), 7);
    for (int page = 0; page < 7; ++page) {
        // Same texts (the resolution may differ).
        EXPECT_EQ(pdfPages[page].simplified(), printedPages[page].simplified()) << "page " << page + 1;
    }
    EXPECT_TRUE(printedPages[0].contains(QStringLiteral("16/12/2026")));
}

// The window's progress is told of every page before it is painted, and
// stops the painting: a PDF stopped is not written, a print stopped is
// taken back from the printer.
TEST(PrintedReport, TheProgressSeesEveryPageAndStopsThePainting) {
    QTemporaryDir dir;
    network_project::Project project;
    QStringList warnings;
    ASSERT_TRUE(ReadCsvFileRows(WriteFile(dir.filePath(QStringLiteral("r.csv")), QByteArray::fromStdString(network::kExampleInput)), project.rows, warnings)
                    .isEmpty());
    project.parameters = {{"populacao_inicial", "2000"}, {"populacao_final", "3000"}};
    const network_table::DesignRun run = network_project::RunDesign(project, ',');
    ASSERT_TRUE(run.results);
    ReportInput input{QStringLiteral("exemplo"), QDate(2026, 12, 16), run.results.get()};
    std::vector<std::pair<int, int>> told;
    input.progress = [&](int done, int pages) {
        told.emplace_back(done, pages);
        return true;
    };
    const QString pdf = dir.filePath(QStringLiteral("inteiro.pdf"));
    ASSERT_TRUE(WriteReportPdf(pdf, input).isEmpty());
    const int pages = static_cast<int>(PdfPages(pdf).size());
    ASSERT_EQ(static_cast<int>(told.size()), pages);
    for (int page = 0; page < pages; ++page) EXPECT_EQ(told[static_cast<std::size_t>(page)], std::make_pair(page, pages));

    told.clear();
    input.progress = [&](int done, int) { return done < 2; };
    EXPECT_FALSE(WriteReportPdf(dir.filePath(QStringLiteral("parado.pdf")), input).isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("parado.pdf"))));

    // A printer gets no page after the one the progress stopped at.
    const QString printed = dir.filePath(QStringLiteral("impresso.pdf"));
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        EXPECT_EQ(PaintReport(printer, input), 0);
    }
    EXPECT_EQ(PdfPages(printed).size(), 2);
}

TEST(HeadlessReport, InputErrorsAreListedAndNoFileIsWritten) {
    QTemporaryDir dir;
    const QString csv = WriteFile(dir.filePath(QStringLiteral("erro.csv")), QByteArray::fromStdString(network::kExampleInput));
    const QString pdf = dir.filePath(QStringLiteral("erro.pdf"));
    // Without the required initial population.
    const ProgramRun run = RunProgram({QStringLiteral("--relatorio"), pdf, csv});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains(QStringLiteral("populacao_inicial"))) << run.errors.toStdString();
    EXPECT_FALSE(QFileInfo::exists(pdf));

    EXPECT_EQ(RunProgram({QStringLiteral("--relatorio"), pdf, QStringLiteral("--populacao"), csv}).exitCode, 2);
}

// A4: a chain of 120 segments fills whole pages of results, the default
// list of diameters is longer than a line of page 1, and its manholes in a
// serpentine of streets make plan sheets; nothing on any page runs past
// the margins or over the footer.
TEST(ReportPages, EveryPageKeepsItsTextInsideTheMarginsAndAboveTheFooter) {
    QTemporaryDir dir;
    network_project::Project project;
    project.parameters["populacao_inicial"] = "20000";
    constexpr int kSegments = 120, kPerStreet = 12;
    const auto place = [&](int manhole) {
        const int street = manhole / (kPerStreet + 1), along = manhole % (kPerStreet + 1);
        return network_gis::MapPoint{330000.0 + 50 * (street % 2 == 0 ? along : kPerStreet - along),
                                     7390000.0 - 60 * street};
    };
    int manhole = 0;
    for (int i = 0; i < kSegments; ++i) {
        // The last manhole of a street is the first of the next.
        const int from = manhole, to = (manhole + 1) % (kPerStreet + 1) == kPerStreet ? manhole + 2 : manhole + 1;
        project.rows.push_back({"C" + std::to_string(i + 1), "P" + std::to_string(from), "P" + std::to_string(to), "50",
                                std::to_string(200 - i * 0.25), std::to_string(200 - (i + 1) * 0.25)});
        manhole = to;
    }
    for (int m = 0; m <= manhole; ++m) project.plan.manholes.push_back({"P" + std::to_string(m), place(m)});
    const network_table::DesignRun run = network_project::RunDesign(project, ',');
    ASSERT_TRUE(run.results);
    ReportInput input{QStringLiteral("cadeia"), QDate(2026, 12, 16), run.results.get()};
    input.plan = &project.plan;
    const QString pdf = dir.filePath(QStringLiteral("cadeia.pdf"));
    ASSERT_TRUE(WriteReportPdf(pdf, input).isEmpty());
    ExpectInsideTheMarginsAndAboveTheFooter(pdf, QStringLiteral("cadeia"));

    // The plan: a key plan, then sheets at 1:2000 (the pipes are 50 m) with
    // their scale and where they lie, every segment named on one of them.
    const std::vector<PdfPageWords> pages = ReadPdfWords(pdf);
    std::set<QString> named;
    int sheets = 0;
    bool keyPlan = false;
    for (const PdfPageWords& page : pages) {
        const QString text = page.Text();
        if (!text.startsWith(QStringLiteral("Planta da rede"))) continue;
        if (text.contains(QStringLiteral("planta geral"))) {
            keyPlan = true;
            continue;
        }
        ++sheets;
        EXPECT_TRUE(text.contains(QStringLiteral("escala 1:2000"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Escala 1:2000")));
        EXPECT_TRUE(text.contains(QStringLiteral("Situação da folha")));
        EXPECT_TRUE(text.contains(QStringLiteral(" N ")));
        for (const PdfWord& word : page.words) {
            if (word.text.startsWith(QLatin1Char('C'))) named.insert(word.text);
        }
    }
    EXPECT_TRUE(keyPlan);
    EXPECT_GE(sheets, 2);
    // pdftotext reads level text only: the joins between streets (every
    // twelfth segment) are drawn aslant.
    for (int i = 1; i <= kSegments; ++i) {
        if (i % kPerStreet != 0) {
            EXPECT_TRUE(named.count(QStringLiteral("C%1").arg(i))) << "C" << i;
        }
    }
}

}  // namespace
}  // namespace esgotos::network_window::testing
