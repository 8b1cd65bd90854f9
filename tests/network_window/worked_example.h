#pragma once
// The worked example of the network design: six segments, two branches
// joining at PV3, a school at PV4, an uphill segment, one outfall.
#include <QString>

#include <string>
#include <vector>

namespace esgotos::network_window::testing {

extern const char* const kWorkedExampleCsv;
// The result rows the design of the example gives, as the batch command
// writes them with a decimal comma (header first).
std::vector<std::vector<std::string>> WorkedExampleResults();

// Writes text to a file, creating it; returns the path.
QString WriteFile(const QString& path, const QByteArray& bytes);
QByteArray ReadFile(const QString& path);

}  // namespace esgotos::network_window::testing
