/*
 * Loads the whole file into memory, parses it and hands the table to the engine, which arranges it
 * into segment rows. Failure comes back as text and leaves the caller's rows as they were.
 */
#include "network_window/model/csv_rows.h"

#include <QFile>

#include "network/network.h"
#include "network_table/checked_input.h"
#include "network_table/csv.h"
#include "network_table/input_error.h"

namespace esgotos::network_window {

QString ReadCsvFileRows(const QString& path, std::vector<std::vector<std::string>>& rows, QStringList& warnings) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return file.errorString();
    const QByteArray bytes = file.readAll();
    const network_table::CsvReading reading =
        network_table::ReadCsv(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    // A single parse error rejects the whole file; the messages are joined one per line, so the
    // user sees them together.
    if (!reading.errors.empty()) {
        QStringList lines;
        for (const auto& error : reading.errors) lines << QString::fromStdString(network_table::ErrorText(error));
        return lines.join(QLatin1Char('\n'));
    }
    std::vector<std::string> ignored;
    rows = network_table::SegmentRowsOfTable(reading.table, &ignored);
    for (const std::string& name : ignored) {
        warnings << QStringLiteral("Coluna ignorada: “%1”.").arg(QString::fromStdString(name));
    }
    return QString();
}

}  // namespace esgotos::network_window
