// esgotos-rede-screenshots <directory>: the network window with a designed
// network and the profile of a segment, the profile alone, and the report
// as a PDF (the README shows its pages as pictures), rendered offscreen.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPixmap>
#include <QScrollBar>
#include <QTableView>

#include <cstdio>

#include "network_window/network_window.h"

namespace {

// The worked example of the network design with one more branch, as the
// extension of an existing street sewer (T1 and T2, already built), and T4
// held at 100 mm to show a flagged segment.
const char* const kExample =
    "trecho;pv_montante;pv_jusante;comprimento;cota_montante;cota_jusante;vazao_concentrada_inicial;vazao_concentrada_final;diametro;"
    "recobrimento_minimo;existente;cota_fundo_montante;cota_fundo_jusante\n"
    "T1;PV1;PV2;80,00;104,200;103,100;;;150;;sim;103,100;102,000\n"
    "T2;PV2;PV3;75,00;103,100;102,200;;;150;;sim;101,980;101,120\n"
    "T3;PV4;PV3;60,00;102,900;102,200;1,50;2,00\n"
    "T4;PV3;PV5;90,00;102,200;101,800;;;100\n"
    "T5;PV5;PV6;70,00;101,800;102,100;;\n"
    "T6;PV6;PV7;100,00;102,100;100,900;;\n"
    "T7;PV8;PV5;55,00;104,900;101,800;;\n";

bool Report(bool ok, const QString& path) {
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("uso: esgotos-rede-screenshots PASTA\n", stderr);
        return 2;
    }
    const QDir directory(QString::fromLocal8Bit(argv[1]));
    const QString csv = directory.filePath(QStringLiteral("rede-exemplo.csv"));
    {
        QFile file(csv);
        if (!file.open(QIODevice::WriteOnly) || file.write(kExample) < 0) return Report(false, csv) ? 0 : 1;
    }

    esgotos::network_window::NetworkWindow window;
    window.csvParameters = {{"populacao_inicial", "2000"}, {"populacao_final", "3000"}};
    bool ok = window.OpenFile(csv);
    QFile::remove(csv);
    ok = ok && window.SaveTo(directory.filePath(QStringLiteral("exemplo.esgrede")));
    ok = ok && window.Design();
    window.resize(1360, 860);
    window.show();
    // T2's profile: the existing pipes and the new ones that extend them.
    window.table()->setCurrentIndex(window.model()->index(1, 0));
    // Scroll the results into view, beside the names of the segments and
    // the columns of the existing ones.
    QApplication::processEvents();
    window.table()->horizontalScrollBar()->setValue(
        window.table()->columnViewportPosition(window.model()->TableColumnOfInput("existente")));
    QApplication::processEvents();
    ok = Report(window.grab().save(directory.filePath(QStringLiteral("network-window.png"))),
                directory.filePath(QStringLiteral("network-window.png"))) && ok;
    const QString profile = directory.filePath(QStringLiteral("network-profile.png"));
    ok = Report(window.profileView()->ExportPng(profile).isEmpty(), profile) && ok;
    const QString report = directory.filePath(QStringLiteral("network-report.pdf"));
    ok = Report(window.ExportReport(report), report) && ok;
    QFile::remove(directory.filePath(QStringLiteral("exemplo.esgrede")));
    return ok ? 0 : 1;
}
