#include "worked_example.h"

#include <QFile>

#include <sstream>

namespace esgotos::network_window::testing {

const char* const kWorkedExampleCsv =
    "trecho;pv_montante;pv_jusante;comprimento;cota_montante;cota_jusante;vazao_concentrada_inicial;vazao_concentrada_final\n"
    "T1;PV1;PV2;80,00;104,200;103,100;;\n"
    "T2;PV2;PV3;75,00;103,100;102,200;;\n"
    "T3;PV4;PV3;60,00;102,900;102,200;1,50;2,00\n"
    "T4;PV3;PV5;90,00;102,200;101,800;;\n"
    "T5;PV5;PV6;70,00;101,800;102,100;;\n"
    "T6;PV6;PV7;100,00;102,100;100,900;;\n";

namespace {
const char* const kResults =
    "trecho;pv_montante;pv_jusante;comprimento;vazao_inicial_montante;vazao_inicial_jusante;vazao_final_montante;vazao_final_jusante;diametro;declividade_terreno;declividade_minima;declividade;cota_terreno_montante;cota_terreno_jusante;cota_fundo_montante;cota_fundo_jusante;profundidade_montante;profundidade_jusante;degrau;lamina_inicial;lamina_final;velocidade_inicial;velocidade_final;velocidade_critica;tensao_trativa;situacao\n"
    "T1;PV1;PV2;80,00;0,000;0,702;0,000;1,263;150;0,01375;0,00455;0,01375;104,200;103,100;103,150;102,050;1,05;1,05;0,00;0,196;0,196;0,61;0,61;2,50;2,44;OK\n"
    "T2;PV2;PV3;75,00;0,702;1,360;1,263;2,447;150;0,01200;0,00455;0,01200;103,100;102,200;102,041;101,141;1,06;1,06;0,01;0,203;0,259;0,59;0,67;2,83;2,20;OK\n"
    "T3;PV4;PV3;60,00;1,500;2,026;2,000;2,947;150;0,01167;0,00395;0,01167;102,900;102,200;101,850;101,150;1,05;1,05;0,00;0,237;0,287;0,63;0,70;2,95;2,45;OK\n"
    "T4;PV3;PV5;90,00;3,386;4,175;5,395;6,816;150;0,00444;0,00281;0,00444;102,200;101,800;101,089;100,689;1,11;1,11;0,05;0,447;0,600;0,55;0,62;3,83;1,55;OK\n"
    "T5;PV5;PV6;70,00;4,175;4,789;6,816;7,921;200;-0,00429;0,00263;0,00263;101,800;102,100;100,683;100,498;1,12;1,60;0,01;0,365;0,483;0,46;0,53;4,15;1,05;OK\n"
    "T6;PV6;PV7;100,00;4,789;5,667;7,921;9,500;200;0,01200;0,00243;0,01200;102,100;100,900;100,498;99,298;1,60;1,60;0,00;0,269;0,351;0,83;0,97;3,70;3,74;OK\n";
}  // namespace

std::vector<std::vector<std::string>> WorkedExampleResults() {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(kResults);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> cells;
        std::istringstream fields(line);
        for (std::string cell; std::getline(fields, cell, ';');) cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

QString WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return {};
    return path;
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace esgotos::network_window::testing

#include "network_window/column_labels.h"
#include <QLineEdit>

#include "window_fixture.h"

namespace esgotos::network_window::testing {

QString WindowTest::ResultCell(int row, const char* name) const {
    const int column = model()->TableColumnOfResult(ResultColumnIndex(name));
    return column < 0 ? QStringLiteral("<oculta>") : Cell(row, column);
}

void WindowTest::TypeInto(int row, int column, const QString& text) {
    QTableView* table = window_->table();
    const QModelIndex index = model()->index(row, column);
    table->setCurrentIndex(index);
    table->setFocus();
    QTest::keyClick(table, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(table->indexWidget(index));
    ASSERT_NE(editor, nullptr) << "no editor opened";
    editor->selectAll();
    bool ascii = true;
    for (const QChar ch : text) ascii = ascii && ch.unicode() < 128 && ch != QLatin1Char('\n');
    if (ascii) {
        QTest::keyClicks(editor, text);
    } else {
        editor->insert(text);  // QTest types ASCII keys only
    }
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits the text in a queued call.
    QCoreApplication::processEvents();
}

}  // namespace esgotos::network_window::testing
