#include "network_project/project_file.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <string>

#include "network/network.h"
#include "network_project/json_members.h"
#include "network_project/price_json.h"
#include "network_project/project_json.h"
#include "network_table/input_error.h"
#include "network_table/parameter_texts.h"
#include "network_table/segments_reading.h"

namespace esgotos::network_project {
namespace {

constexpr const char* kFormatName = "esgotos-rede";

// QString::fromStdString drops a BOM at the start of a text; a cell pasted
// from a file may begin with one, and a project keeps its texts unchanged.
QString FromUtf8(const std::string& text) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

bool IsParameterKey(const QString& key) {
    const auto& table = network_table::ParameterTable();
    return std::any_of(table.begin(), table.end(),
                       [&](const network_table::ParameterInfo& info) { return key == QLatin1String(info.key); });
}

// Qt's texts for these are English, and this file's readers may run without
// Qt's translations (esgotos-calc).
QString JsonErrorText(QJsonParseError::ParseError error) {
    switch (error) {
        case QJsonParseError::NoError: return QStringLiteral("nenhum erro");
        case QJsonParseError::UnterminatedObject: return QStringLiteral("objeto não terminado");
        case QJsonParseError::MissingNameSeparator: return QStringLiteral("falta o separador “:” depois do nome");
        case QJsonParseError::UnterminatedArray: return QStringLiteral("lista não terminada");
        case QJsonParseError::MissingValueSeparator: return QStringLiteral("falta o separador “,” entre valores");
        case QJsonParseError::IllegalValue: return QStringLiteral("valor inválido");
        case QJsonParseError::TerminationByNumber: return QStringLiteral("o arquivo termina no meio de um número");
        case QJsonParseError::IllegalNumber: return QStringLiteral("número inválido");
        case QJsonParseError::IllegalEscapeSequence: return QStringLiteral("sequência de escape inválida");
        case QJsonParseError::IllegalUTF8String: return QStringLiteral("texto com UTF-8 inválido");
        case QJsonParseError::UnterminatedString: return QStringLiteral("texto não terminado (falta a aspa final)");
        case QJsonParseError::MissingObject: return QStringLiteral("falta o objeto principal");
        case QJsonParseError::DeepNesting: return QStringLiteral("aninhamento profundo demais");
        case QJsonParseError::DocumentTooLarge: return QStringLiteral("documento grande demais");
        case QJsonParseError::GarbageAtEnd: return QStringLiteral("sobra texto depois do fim do documento");
    }
    return QStringLiteral("erro de sintaxe");
}

// Why a file could not be opened, in Portuguese; Qt's own reason (the C
// library's, in English on most systems) only when none of these applies.
QString OpenFailure(const QString& path, const QFileDevice& file, bool writing) {
    const QFileInfo info(path);
    if (writing) {
        const QFileInfo folder(info.absolutePath());
        if (!folder.exists()) return QStringLiteral("a pasta “%1” não existe.").arg(folder.filePath());
        if (info.isDir()) return QStringLiteral("“%1” é uma pasta.").arg(info.fileName());
        if (!folder.isWritable() || (info.exists() && !info.isWritable())) {
            return QStringLiteral("sem permissão para gravar em “%1”.").arg(info.absolutePath());
        }
    } else {
        if (!info.exists()) return QStringLiteral("o arquivo não existe.");
        if (info.isDir()) return QStringLiteral("“%1” é uma pasta, não um arquivo.").arg(info.fileName());
        if (!info.isReadable()) return QStringLiteral("sem permissão para ler o arquivo.");
    }
    return file.errorString();
}

// The parts of a project read through Qt: each returns why the file is not
// a project this program reads, or an empty text.

// "formato" names this format and "versao" is one this program reads.
QString CheckFormat(const QJsonDocument& document, int formatVersion) {
    if (!document.isObject() || document.object().value(QStringLiteral("formato")).toString() !=
                                    QLatin1String(kFormatName)) {
        return QStringLiteral("o arquivo não é um projeto de rede de esgotos (falta \"formato\": \"%1\").")
            .arg(QLatin1String(kFormatName));
    }
    const QJsonValue version = document.object().value(QStringLiteral("versao"));
    if (!version.isDouble() || version.toDouble() != static_cast<double>(version.toInt()) ||
        version.toInt() < 1) {
        return QStringLiteral("a versão do formato (\"versao\") falta ou não é um número inteiro.");
    }
    if (version.toInt() > formatVersion) {
        return QStringLiteral("o projeto foi salvo no formato %1, mais novo que o deste programa (%2).")
            .arg(version.toInt())
            .arg(formatVersion);
    }
    return QString();
}

// The parameters' texts, each under one of our keys; a blank one is left out.
QString ReadParameterTexts(const QJsonObject& root, Project& project) {
    const QJsonValue parameters = root.value(QStringLiteral("parametros"));
    if (!parameters.isObject()) return QStringLiteral("falta a lista de parâmetros (\"parametros\").");
    const QJsonObject parameterObject = parameters.toObject();
    for (auto it = parameterObject.begin(); it != parameterObject.end(); ++it) {
        if (!IsParameterKey(it.key())) return QStringLiteral("parâmetro desconhecido \"%1\".").arg(it.key());
        if (!it.value().isString()) return QStringLiteral("o parâmetro \"%1\" não é um texto.").arg(it.key());
        if (!it.value().toString().isEmpty()) {
            project.parameters[it.key().toStdString()] = it.value().toString().toStdString();
        }
    }
    return QString();
}

// The file's columns may be in any order; each maps onto one of ours, its
// index in SegmentColumns() put in `target`.
QString ReadColumns(const QJsonObject& root, std::vector<int>& target) {
    const QJsonValue columns = root.value(QStringLiteral("colunas"));
    if (!columns.isArray()) return QStringLiteral("falta a lista de colunas (\"colunas\").");
    const auto& ours = network_table::SegmentColumns();
    for (const QJsonValue& column : columns.toArray()) {
        const std::string name = column.toString().toStdString();
        const auto found = std::find(ours.begin(), ours.end(), name);
        if (!column.isString() || found == ours.end()) {
            return QStringLiteral("coluna desconhecida \"%1\".").arg(column.toVariant().toString());
        }
        const int index = static_cast<int>(found - ours.begin());
        if (std::find(target.begin(), target.end(), index) != target.end()) {
            return QStringLiteral("coluna repetida \"%1\".").arg(column.toString());
        }
        target.push_back(index);
    }
    return QString();
}

// The segments' rows, each cell moved to the column `target` maps it onto.
QString ReadRows(const QJsonObject& root, const std::vector<int>& target, Project& project) {
    const QJsonValue rows = root.value(QStringLiteral("trechos"));
    if (!rows.isArray()) return QStringLiteral("falta a lista de trechos (\"trechos\").");
    const auto& ours = network_table::SegmentColumns();
    const QJsonArray rowArray = rows.toArray();
    project.rows.reserve(static_cast<std::size_t>(rowArray.size()));
    for (qsizetype r = 0; r < rowArray.size(); ++r) {
        const QJsonValue row = rowArray.at(r);
        const QJsonArray cells = row.toArray();
        if (!row.isArray() || cells.size() > static_cast<qsizetype>(target.size())) {
            return QStringLiteral("o trecho %1 da lista não é uma lista de até %2 textos.")
                .arg(r + 1)
                .arg(target.size());
        }
        std::vector<std::string> values(ours.size());
        for (qsizetype c = 0; c < cells.size(); ++c) {
            const std::size_t column = static_cast<std::size_t>(target[static_cast<std::size_t>(c)]);
            if (!cells.at(c).isString()) {
                return QStringLiteral("o trecho %1 da lista tem um valor que não é texto na coluna \"%2\".")
                    .arg(r + 1)
                    .arg(FromUtf8(ours[column]));
            }
            values[column] = cells.at(c).toString().toStdString();
        }
        project.rows.push_back(std::move(values));
    }
    return QString();
}

// The manholes' coordinates and their coordinate system, where there are.
QString ReadPlan(const QJsonObject& root, Project& project) {
    const QJsonValue manholes = root.value(QStringLiteral("pvs"));
    if (manholes.isUndefined()) return QString();
    if (!manholes.isArray()) return QStringLiteral("a lista de poços de visita (\"pvs\") não é uma lista.");
    const QJsonArray manholeArray = manholes.toArray();
    for (qsizetype m = 0; m < manholeArray.size(); ++m) {
        const auto [name, x, y] = MembersOf(manholeArray.at(m), {"nome", "x", "y"});
        if (!manholeArray.at(m).isObject() || !name.isString() || !x.isDouble() || !y.isDouble()) {
            return QStringLiteral("o poço de visita %1 da lista \"pvs\" não tem \"nome\" (texto), "
                                  "\"x\" e \"y\" (números).")
                .arg(m + 1);
        }
        project.plan.manholes.push_back({name.toString().toStdString(), {x.toDouble(), y.toDouble()}});
    }
    const QJsonValue system = root.value(QStringLiteral("sistema_de_coordenadas"));
    if (!system.isUndefined() && !system.isString()) {
        return QStringLiteral("o sistema de coordenadas (\"sistema_de_coordenadas\") não é um texto.");
    }
    project.plan.coordinateSystem = system.toString().toStdString();
    return QString();
}

// The project's own unit prices, where it has them.
QString ReadPrices(const QJsonObject& root, Project& project) {
    const QJsonValue prices = root.value(QStringLiteral("precos"));
    if (prices.isUndefined()) return QString();
    PricesFromJson read = ReadPricesJson(prices);
    if (!read.error.isEmpty()) return read.error;
    project.prices = std::move(read.prices);
    return QString();
}

}  // namespace

bool IsProjectFile(const QString& path) {
    QFile file(path);
    const QByteArray head = file.open(QIODevice::ReadOnly) ? file.peek(64) : QByteArray();
    return LooksLikeProject(path.toStdString(), std::string_view(head.constData(), static_cast<std::size_t>(head.size())));
}

QByteArray SerializeProjectWithQt(const Project& project, int formatVersion) {
    QJsonObject parameters;
    for (const auto& info : network_table::ParameterTable()) {
        const auto found = project.parameters.find(info.key);
        parameters.insert(QLatin1String(info.key),
                          found == project.parameters.end() ? QString() : FromUtf8(found->second));
    }
    QJsonArray columns;
    for (const auto& name : network_table::SegmentColumns()) columns.append(FromUtf8(name));
    QJsonArray rows;
    for (const auto& row : project.rows) {
        QJsonArray cells;
        for (const auto& cell : row) cells.append(FromUtf8(cell));
        rows.append(cells);
    }
    QJsonObject root;
    root.insert(QStringLiteral("formato"), QLatin1String(kFormatName));
    root.insert(QStringLiteral("versao"), formatVersion);
    root.insert(QStringLiteral("parametros"), parameters);
    root.insert(QStringLiteral("colunas"), columns);
    root.insert(QStringLiteral("trechos"), rows);
    // Written only for a network with a plan, so a project typed by hand
    // keeps the file it always had.
    if (!project.plan.empty()) {
        QJsonArray manholes;
        for (const auto& manhole : project.plan.manholes) {
            manholes.append(QJsonObject{{QStringLiteral("nome"), FromUtf8(manhole.name)},
                                        {QStringLiteral("x"), manhole.at.x},
                                        {QStringLiteral("y"), manhole.at.y}});
        }
        root.insert(QStringLiteral("sistema_de_coordenadas"), FromUtf8(project.plan.coordinateSystem));
        root.insert(QStringLiteral("pvs"), manholes);
    }
    // Only custom prices are written: a project at the default prices keeps
    // the file it always had, and follows the defaults as they are revised.
    if (project.prices) root.insert(QStringLiteral("precos"), PricesToJson(*project.prices));
    // Qt's JSON reader drops a BOM written as such at the start of a text,
    // so it is written escaped (U+FEFF can only be inside a string here).
    return QJsonDocument(root).toJson(QJsonDocument::Indented).replace("\xEF\xBB\xBF", "\\ufeff");
}

QByteArray SerializeProject(const Project& project) {
    std::optional<QByteArray> bytes = WriteProjectJson(project, kProjectFormatVersion);
    return bytes ? std::move(*bytes) : SerializeProjectWithQt(project, kProjectFormatVersion);
}

ProjectParse ParseProject(const QByteArray& bytes) {
    // Qt's JSON classes take most of the time of a large project, and a file
    // the program wrote is plainly valid: read directly, and through Qt only
    // what that declines, which Qt then reads or explains.
    if (std::optional<Project> project = ReadProjectJson(bytes, kProjectFormatVersion)) {
        return {std::move(*project), QString()};
    }
    return ParseProjectWithQt(bytes, kProjectFormatVersion);
}

ProjectParse ParseProjectWithQt(const QByteArray& bytes, int formatVersion) {
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        return {std::nullopt,
                QStringLiteral("o arquivo não é um projeto de rede de esgotos (JSON inválido na posição %1: %2).")
                    .arg(parseError.offset)
                    .arg(JsonErrorText(parseError.error))};
    }
    // The parts in turn: the first fault found is the one reported.
    Project project;
    std::vector<int> target;
    QString why = CheckFormat(document, formatVersion);
    const QJsonObject root = document.object();
    if (why.isEmpty()) why = ReadParameterTexts(root, project);
    if (why.isEmpty()) why = ReadColumns(root, target);
    if (why.isEmpty()) why = ReadRows(root, target, project);
    if (why.isEmpty()) why = ReadPlan(root, project);
    if (why.isEmpty()) why = ReadPrices(root, project);
    if (!why.isEmpty()) return {std::nullopt, why};
    return {std::move(project), QString()};
}

QString SaveProjectFile(const QString& path, const Project& project) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return OpenFailure(path, file, true);
    const QByteArray bytes = SerializeProject(project);
    if (file.write(bytes) != bytes.size()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return why;
    }
    if (!file.commit()) return file.errorString();
    return QString();
}

ProjectParse LoadProjectFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {std::nullopt, OpenFailure(path, file, false)};
    return ParseProject(file.readAll());
}

}  // namespace esgotos::network_project
