/*
 * Splits the program's arguments into a file, the report's path, the paper and the engine's
 * parameters, and builds the usage text. The parser goes left to right and stops at the first
 * error, leaving what it had read so far in the result beside the error text. Both functions walk
 * network::ParameterTable(), so the parameter options accepted and those listed come from one
 * table.
 */
#include "network_window/command_line.h"

#include "network/network.h"
#include "network_window/report.h"

namespace esgotos::network_window {

CommandLine ParseCommandLine(const QStringList& arguments) {
    CommandLine line;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString argument = arguments[i];
        if (argument == QLatin1String("-h") || argument == QLatin1String("--help") ||
            argument == QLatin1String("--ajuda")) {
            line.help = true;
            continue;
        }
        if (!argument.startsWith(QLatin1String("--")) || argument == QLatin1String("--")) {
            // After "--" the next argument is the file even when it starts with dashes: "--
            // --rede.csv" gives the file "--rede.csv".
            if (argument == QLatin1String("--") && i + 1 < arguments.size()) argument = arguments[++i];
            if (!line.file.isEmpty()) {
                line.error = QStringLiteral("mais de um arquivo: “%1” e “%2”.").arg(line.file, argument);
                return line;
            }
            line.file = argument;
            continue;
        }
        QString name = argument, value;
        bool hasValue = false;
        // Only the first "=" splits, so a value may hold others; "--papel=A3" gives the name
        // "--papel" and the value "A3".
        if (const qsizetype equals = argument.indexOf(QLatin1Char('=')); equals > 0) {
            name = argument.left(equals);
            value = argument.mid(equals + 1);
            hasValue = true;
        }
        // hasValue decides, not an empty value, so "--papel=" hands on an empty text instead of
        // taking the next argument. Without "=", the captured i moves on, and the loop does not
        // read the value again as an argument.
        const auto takeValue = [&]() -> bool {
            if (hasValue) return true;
            if (i + 1 >= arguments.size()) {
                line.error = QStringLiteral("a opção %1 pede um valor.").arg(name);
                return false;
            }
            value = arguments[++i];
            return true;
        };
        if (name == QLatin1String("--relatorio")) {
            if (!takeValue()) return line;
            line.report = value;
            continue;
        }
        if (name == QLatin1String("--papel")) {
            if (!takeValue()) return line;
            if (!PaperOfName(value)) {
                line.error = QStringLiteral("papel desconhecido: %1 (use A4 ou A3).").arg(value);
                return line;
            }
            line.paper = value.toUpper();
            continue;
        }
        bool known = false;
        for (const auto& info : network::ParameterTable()) {
            if (name != QLatin1String(info.option)) continue;
            if (!takeValue()) return line;
            // The text goes on unparsed; an option given twice is stored twice, in the order
            // given.
            line.parameters.emplace_back(info.key, value.toStdString());
            known = true;
            break;
        }
        if (!known) {
            line.error = QStringLiteral("opção desconhecida: %1.").arg(name);
            return line;
        }
    }
    // Waits for the end of the loop because the file may come after --relatorio.
    if (!line.report.isEmpty() && line.file.isEmpty()) {
        line.error = QStringLiteral("--relatorio pede o arquivo da rede (projeto .esgrede ou planilha CSV).");
    }
    return line;
}

QString UsageText() {
    QString options;
    for (const auto& info : network::ParameterTable()) {
        // Pads to 32 characters so that the labels line up; a longer option is not cut.
        options += QStringLiteral("  %1 VALOR").arg(QLatin1String(info.option)).leftJustified(32);
        options += QString::fromUtf8(info.label);
        if (*info.unit) options += QStringLiteral(" (%1)").arg(QString::fromUtf8(info.unit));
        options += QLatin1Char('\n');
    }
    return QStringLiteral(
               "Uso: esgotos-rede [opções] [ARQUIVO]\n"
               "     esgotos-rede --relatorio SAIDA.pdf [--papel A4|A3] [opções] ARQUIVO\n"
               "\n"
               "Abre a janela de dimensionamento de redes de esgoto com o projeto (.esgrede)\n"
               "ou a planilha CSV indicada. Com --relatorio, dimensiona a rede e grava o\n"
               "relatório em PDF sem abrir janela (não precisa de tela). --papel A3 põe a\n"
               "tabela de resultados inteira numa página; em A4 (o padrão) ela vai em duas\n"
               "partes.\n"
               "\n"
               "Parâmetros (para uma planilha CSV; os mesmos de esgotos-calc rede):\n") +
           options;
}

}  // namespace esgotos::network_window
