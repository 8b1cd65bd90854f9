/*
 * Reads a CSV file and appends its records to rows, each laid out in the order of SegmentColumns()
 * whatever the order in the file. A file that cannot be opened or parsed returns the error's text
 * before rows is touched; an empty string means success.
 */
#include "network_window/csv_rows.h"

#include <QFile>

#include "network/csv.h"
#include "network/network.h"

namespace esgotos::network_window {

QString ReadCsvFileRows(const QString& path, std::vector<std::vector<std::string>>& rows, QStringList& warnings) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return file.errorString();
    const QByteArray bytes = file.readAll();
    const network::CsvReading reading =
        network::ReadCsv(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!reading.errors.empty()) {
        QStringList lines;
        for (const auto& error : reading.errors) lines << QString::fromStdString(error.ToString());
        return lines.join(QLatin1Char('\n'));
    }
    // target[c] is the input column that the file's column c fills, or -1 to ignore it.
    std::vector<int> target;
    for (const std::string& name : reading.table.header) {
        const int column = network::SegmentColumnOfHeader(name);
        target.push_back(column);
        const QString text = QString::fromStdString(name);
        if (column < 0 && !text.trimmed().isEmpty()) warnings << QStringLiteral("Coluna ignorada: “%1”.").arg(text);
    }
    for (const auto& record : reading.table.records) {
        std::vector<std::string> row(network::SegmentColumns().size());
        bool blank = true;
        for (std::size_t c = 0; c < record.size() && c < target.size(); ++c) {
            if (target[c] < 0) continue;
            row[static_cast<std::size_t>(target[c])] = record[c];
            // Text in ignored columns does not count, so a record with nothing else is dropped.
            if (!record[c].empty()) blank = false;
        }
        if (!blank) rows.push_back(std::move(row));
    }
    return QString();
}

}  // namespace esgotos::network_window
