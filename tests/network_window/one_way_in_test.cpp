// The same table through every way a network comes in (esgotos-calc on the
// spreadsheet, esgotos-calc on the project file, the window's import and
// design run, the headless report): the same errors, in the same order.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <sstream>
#include <string>
#include <vector>

#include "../cli/program_run.h"
#include "../common/case_name.h"
#include "network_project/project.h"
#include "network_project/project_design.h"
#include "network_project/project_file.h"
#include "network_table/design_run.h"
#include "network_table/input_error.h"
#include "network_window/model/csv_rows.h"

namespace esgotos::network_window {
namespace {

const std::string kHeader = "trecho;pv_montante;pv_jusante;comprimento;cota_montante;cota_jusante;existente\n";

struct WayCase {
    const char* name;
    std::string csv;
    std::vector<std::string> errors;  // as each way lists them
};
// GoogleTest finds this overload by argument lookup and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const WayCase& c, std::ostream* os) { *os << c.name; }

// The error lines esgotos-calc wrote before its closing count.
std::vector<std::string> ErrorLines(const std::string& err) {
    std::vector<std::string> lines;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);) {
        // rfind from position 0 matches only at the start of the line, so a prefix quoted further
        // along doesn't count. Order is kept, since the comparison covers it.
        if (line.rfind("linha ", 0) == 0 || line.rfind("parâmetro ", 0) == 0) lines.push_back(line);
    }
    return lines;
}

// Renders the window's errors as text, so that they compare with the lines the program printed.
std::vector<std::string> Texts(const std::vector<network_table::InputError>& errors) {
    std::vector<std::string> texts;
    for (const network_table::InputError& e : errors) texts.push_back(network_table::ErrorText(e));
    return texts;
}

class EveryWayIn : public ::testing::TestWithParam<WayCase> {};

TEST_P(EveryWayIn, ListsTheSameErrorsInTheSameOrder) {
    const WayCase& c = GetParam();
    // The table has no column for the population, so it comes as an option; the project below
    // holds the same 100.
    const testing::ProgramRun fromCsv =
        testing::RunEsgotosCalc("LC_ALL=C", "rede --populacao-inicial 100 \"$ENTRADA\"", c.csv, ".csv");
    // Status 1 is expected because every case has errors. EXPECT lets the other ways still run
    // after a mismatch here.
    EXPECT_EQ(fromCsv.exitStatus, 1) << fromCsv.err;
    EXPECT_EQ(ErrorLines(fromCsv.err), c.errors) << "esgotos-calc, planilha";

    // The window imports the spreadsheet into a project...
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString csvPath = dir.filePath(QStringLiteral("rede.csv"));
    QFile csvFile(csvPath);
    ASSERT_TRUE(csvFile.open(QIODevice::WriteOnly));
    csvFile.write(c.csv.data(), static_cast<qint64>(c.csv.size()));
    // Closed before the import opens the same path, so that the buffered bytes are on disk.
    csvFile.close();
    network_project::Project project;
    project.parameters["populacao_inicial"] = "100";
    QStringList warnings;
    // The import itself must succeed even with "setenta" as a length: the table's errors are
    // expected from RunDesign, not from here.
    ASSERT_TRUE(ReadCsvFileRows(csvPath, project.rows, warnings).isEmpty());
    EXPECT_EQ(Texts(network_project::RunDesign(project, ',').errors), c.errors) << "janela, Dimensionar";

    // ... which esgotos-calc reads as the spreadsheet.
    const QByteArray saved = network_project::SerializeProject(project);
    // No population option this time: it was set in the project's parameters before saving.
    const testing::ProgramRun fromProject = testing::RunEsgotosCalc(
        "LC_ALL=C", "rede \"$ENTRADA\"", saved.toStdString(), ".esgrede");
    EXPECT_EQ(fromProject.exitStatus, 1) << fromProject.err;
    EXPECT_EQ(ErrorLines(fromProject.err), c.errors) << "esgotos-calc, projeto";
}

INSTANTIATE_TEST_SUITE_P(
    Tables, EveryWayIn,
    ::testing::Values(
        WayCase{"RepeatedNameAndNotANumber",
                kHeader + "T1;PV1;PV2;80;104,2;103,1;\nT2;PV2;PV3;setenta;103,1;102,2;\nT1;PV4;PV3;60;102,9;102,2;\n",
                {"linha 3, coluna comprimento, \"setenta\": não é um número",
                 "linha 4, coluna trecho, \"T1\": trecho repetido (já está na linha 2)"}},
        WayCase{"BlankRecordStillCounted",
                kHeader + "T1;PV1;PV2;80;104,2;103,1;\n;;;;;;\nT2;PV2;PV3;-5;103,1;102,2;\n",
                {"linha 4, coluna comprimento, \"-5\": o comprimento deve ser maior que zero"}},
        WayCase{"AnUnknownWordAndTwoLeaving",
                kHeader + "T1;PV1;PV2;80;104,2;103,1;talvez\nT2;PV3;PV2;75;104,2;102,2;\nT3;PV3;PV4;75;104,2;102,2;\n",
                {"linha 2, coluna existente, \"talvez\": deve ser \"sim\" ou \"não\"",
                 "linha 4, coluna pv_montante, \"PV3\": segundo trecho saindo deste PV (o primeiro está na linha 3)"}}),
    esgotos::testing::CaseName());

}  // namespace
}  // namespace esgotos::network_window
