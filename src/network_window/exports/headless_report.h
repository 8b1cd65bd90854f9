#pragma once
// esgotos-rede --relatorio: reads a project, a CSV table or a drawing,
// designs it and writes the report, printing input errors and failures on
// standard error.
#include <QPageSize>
#include <QString>

#include <string>
#include <utility>
#include <vector>

#include "network_gis/drawing_reader.h"

namespace esgotos::network_window {

// Exit status: 0 written, 1 the file or the network cannot be used.
int WriteReportWithoutWindow(const QString& input, const QString& output, QPageSize::PageSizeId paper,
                             const std::vector<std::pair<std::string, std::string>>& parameters,
                             const network_gis::DrawingOptions& drawing = {});

}  // namespace esgotos::network_window
