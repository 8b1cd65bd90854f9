/*
 * Turns the program's arguments into a CommandLine and builds the help text; it prints nothing and
 * never exits, so acting on the result is left to the caller. ParseCommandLine walks the arguments
 * once, left to right, passing each option first to IsOption and then to SetOption, which relies
 * on that order. The first error ends the walk with the later arguments unread. Rules that involve
 * several options wait for CheckTogether at the end, because options and file may come in whatever
 * order.
 */
#include "network_window/shell/command_line.h"

#include <algorithm>

#include "cli/rede_gis.h"
#include "network/network.h"
#include "network_gis/drawing_reader.h"
#include "network_table/parameter_texts.h"
#include "network_window/exports/report.h"

namespace esgotos::network_window {

namespace {

// Drawings are read as esgotos-calc reads them; --gpkg and --dxf are the
// window's exports.
bool IsDrawingOption(const QString& name) {
    // SetOption asks this same test, so the two export names never reach SetRedeGisOption from
    // here.
    return IsRedeGisOption(name.toStdString()) && name != QLatin1String("--gpkg") && name != QLatin1String("--dxf");
}

// Returns the address of the table's own entry, null for an unknown name. The loop must bind by
// reference: the address of a copy would be dead by the time the caller reads it.
const network_table::ParameterInfo* ParameterOption(const QString& name) {
    for (const auto& info : network_table::ParameterTable()) {
        if (name == QLatin1String(info.option)) return &info;
    }
    return nullptr;
}

// Every option but the help takes a value.
bool IsOption(const QString& name) {
    return name == QLatin1String("--relatorio") || name == QLatin1String("--papel") || IsDrawingOption(name) ||
           ParameterOption(name) != nullptr;
}

// Sets the option `name`; the reason, in Portuguese, when its value is wrong.
QString SetOption(CommandLine& line, const QString& name, const QString& value) {
    if (name == QLatin1String("--relatorio")) {
        line.report = value;
    } else if (name == QLatin1String("--papel")) {
        // Checked before it is stored, so a refused paper leaves the default in place. The upper
        // case brings "a3" to the "A3" form the field is documented to hold.
        if (!PaperOfName(value)) return QStringLiteral("papel desconhecido: %1 (use A4 ou A3).").arg(value);
        line.paper = value.toUpper();
    } else if (IsDrawingOption(name)) {
        const std::string why = SetRedeGisOption(line.drawing, name.toStdString(), value.toStdString());
        if (!why.empty()) return QString::fromStdString(why) + QLatin1Char('.');
    } else {
        // The pointer cannot be null here: IsOption accepted the name, and the branches above took
        // every other kind. The value stays as text, unchecked, and a repeated option adds a
        // second pair, where a repeated --relatorio or --papel replaces the first.
        line.parameters.emplace_back(ParameterOption(name)->key, value.toStdString());
    }
    return {};
}

// What the options ask for together: a report needs its network, a
// drawing's options a drawing.
QString CheckTogether(const CommandLine& line) {
    if (!line.report.isEmpty() && line.file.isEmpty()) {
        return QStringLiteral("--relatorio pede o arquivo da rede (projeto .esgrede, planilha CSV ou desenho).");
    }
    // Drawing options given with a file that is no drawing are put to DrawingsWithoutCoordinates,
    // whose reason, if it gives one, becomes the error.
    if (!network_gis::IsDrawingPath(line.file.toStdString())) {
        const std::string why = DrawingsWithoutCoordinates(line.drawing, true);
        if (!why.empty()) return QString::fromStdString(why) + QLatin1Char('.');
    }
    return {};
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
    CommandLine line;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString argument = arguments[i];
        if (argument == QLatin1String("-h") || argument == QLatin1String("--help") ||
            argument == QLatin1String("--ajuda")) {
            // Help does not end the walk: a bad option further on still sets the error, so both
            // can come back together.
            line.help = true;
            continue;
        }
        if (!argument.startsWith(QLatin1String("--")) || argument == QLatin1String("--")) {
            // After "--" the next argument is the file even if it starts with two dashes. This
            // covers that one argument only; the walk then goes on as before.
            if (argument == QLatin1String("--") && i + 1 < arguments.size()) argument = arguments[++i];
            if (!line.file.isEmpty()) {
                line.error = QStringLiteral("mais de um arquivo: “%1” e “%2”.").arg(line.file, argument);
                return line;
            }
            line.file = argument;
            continue;
        }
        QString name = argument, value;
        // The first "=" splits, so a value may hold others: "--pvs=a=b.shp" gives the name "--pvs"
        // and the value "a=b.shp". With no "=" the index is -1 and the value comes from the next
        // argument.
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        if (equals > 0) {
            name = argument.left(equals);
            value = argument.mid(equals + 1);
        }
        // Tested before a value is looked for, so that an unknown option in last place is reported
        // as unknown and not as lacking its value.
        if (!IsOption(name)) {
            line.error = QStringLiteral("opção desconhecida: %1.").arg(name);
            return line;
        }
        if (equals <= 0) {
            if (i + 1 >= arguments.size()) {
                line.error = QStringLiteral("a opção %1 pede um valor.").arg(name);
                return line;
            }
            // Taken whatever it looks like, and skipped by the loop through the increment.
            value = arguments[++i];
        }
        line.error = SetOption(line, name, value);
        if (!line.error.isEmpty()) return line;
    }
    line.error = CheckTogether(line);
    return line;
}

QString UsageText() {
    // The texts in one column, a space after the longest option.
    QList<std::pair<QString, QString>> parameters;
    for (const auto& info : network_table::ParameterTable()) {
        QString text = QString::fromUtf8(info.label);
        // An empty unit adds no parentheses; the test reads the first character, so the unit must
        // not be null.
        if (*info.unit) text += QStringLiteral(" (%1)").arg(QString::fromUtf8(info.unit));
        parameters.append({QStringLiteral("%1 VALOR").arg(QLatin1String(info.option)), text});
    }
    const QList<std::pair<QString, QString>> drawing = {
        {QStringLiteral("--camada NOME"), QStringLiteral("a camada de linhas; sem a opção, a única que houver")},
        {QStringLiteral("--tolerancia M"), QStringLiteral("pontas e vértices a menos de M m são um PV só; padrão: 0,05")},
        {QStringLiteral("--pvs ARQUIVO"), QStringLiteral("camada de pontos dos PVs, com a cota do terreno")},
        {QStringLiteral("--terreno ARQUIVO"), QStringLiteral("modelo digital do terreno (um raster, como um GeoTIFF)")},
    };
    // One width over both lists keeps their texts aligned, and it is measured because the
    // parameter options come from the table.
    qsizetype width = 0;
    for (const auto& list : {parameters, drawing}) {
        for (const auto& [option, text] : list) width = std::max(width, option.size());
    }
    const auto lines = [&](const QList<std::pair<QString, QString>>& list) {
        QString out;
        // Were the width 17, "--pvs ARQUIVO" (13 characters) would be padded to 18, and its text
        // would start after five spaces.
        for (const auto& [option, text] : list) out += QStringLiteral("  ") + option.leftJustified(width + 1) + text + '\n';
        return out;
    };
    return QStringLiteral(
               "Uso: esgotos-rede [opções] [ARQUIVO]\n"
               "     esgotos-rede --relatorio SAIDA.pdf [--papel A4|A3] [opções] ARQUIVO\n"
               "\n"
               "Abre a janela de dimensionamento de redes de esgoto com o projeto (.esgrede),\n"
               "a planilha CSV ou o desenho (.gpkg, .shp, .geojson, .kml ou .dxf) indicado.\n"
               "Com --relatorio, dimensiona a rede e grava o relatório em PDF sem abrir\n"
               "janela (não precisa de tela). --papel A3 põe a tabela de resultados inteira\n"
               "numa página; em A4 (o padrão) ela vai em duas partes.\n"
               "\n"
               "Parâmetros (para uma planilha CSV ou um desenho; os mesmos de esgotos-calc rede):\n") +
           lines(parameters) +
           QStringLiteral("\nDesenho (lido como em esgotos-calc rede e em Arquivo → Importar rede de SIG/CAD):\n") +
           lines(drawing);
}

}  // namespace esgotos::network_window
