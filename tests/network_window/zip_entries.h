#pragma once
// Reads the files of a zip archive (an .xlsx workbook) through its central
// directory, for the tests of the Excel export.
#include <QByteArray>
#include <QString>

#include <map>

namespace esgotos::network_window::testing {

// Name -> contents; empty when the archive cannot be read.
std::map<QString, QByteArray> ZipEntries(const QByteArray& archive);

}  // namespace esgotos::network_window::testing
