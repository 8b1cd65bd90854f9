#pragma once
// esgotos-rede [opções] [ARQUIVO]
// esgotos-rede --relatorio SAIDA.pdf [--papel A4|A3] [opções] ARQUIVO
// The parameter options and those of a drawing's reading are those of
// `esgotos-calc rede`.
#include <QString>
#include <QStringList>

#include <string>
#include <utility>
#include <vector>

#include "cli/rede_gis_options.h"

namespace esgotos::network_window {

struct CommandLine {
    bool help = false;
    QString report;  // the PDF to write without a window
    QString paper = QStringLiteral("A4");  // the report's, "A4" or "A3"
    QString file;
    std::vector<std::pair<std::string, std::string>> parameters;
    RedeGisOptions drawing;  // how a drawing is read: --camada, --tolerancia, --pvs, --terreno
    QString error;  // a bad option, in Portuguese
};

CommandLine ParseCommandLine(const QStringList& arguments);  // without the program name
QString UsageText();

}  // namespace esgotos::network_window
