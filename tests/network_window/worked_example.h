#pragma once
// The worked example of the network design (its input file and result
// table are network::kExampleInput and kExampleOutput) and file helpers.
#include <QString>

#include <string>
#include <vector>

#include "network/worked_example.h"

namespace esgotos::network_window::testing {

// The result rows the design of the example gives, as the batch command
// writes them with a decimal comma (header first).
std::vector<std::vector<std::string>> WorkedExampleResults();

// Writes text to a file, creating it; returns the path.
QString WriteFile(const QString& path, const QByteArray& bytes);
QByteArray ReadFile(const QString& path);

}  // namespace esgotos::network_window::testing
