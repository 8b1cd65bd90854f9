#pragma once
// A spreadsheet file read with the engine's CSV reader into the rows of a
// project, its columns matched by name and in any order.
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace esgotos::network_window {

// Empty on success, else why the file cannot be read; unknown columns are
// ignored with a warning, blank records kept as blank rows (the rows keep
// the numbers they have in the spreadsheet).
QString ReadCsvFileRows(const QString& path, std::vector<std::vector<std::string>>& rows, QStringList& warnings);

}  // namespace esgotos::network_window
