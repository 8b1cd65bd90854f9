#pragma once
// The design report, A4: a summary page (title, date, project, parameters,
// network figures), the result table on landscape pages with its header on
// each, and the profile of every path from a head to its outfall, all pages
// numbered. One painting routine for the PDF file and the printer.
#include <QDate>
#include <QPagedPaintDevice>
#include <QString>

#include "network_window/design_run.h"

namespace esgotos::network_window {

struct ReportInput {
    QString projectName;
    QDate date;
    const DesignResults* results = nullptr;
};

// Paints every page on a device that has not begun painting yet; returns
// the number of pages, 0 when the device cannot be painted on.
int PaintReport(QPagedPaintDevice& device, const ReportInput& input);

// Writes the PDF atomically; an empty string on success, else the reason.
QString WriteReportPdf(const QString& path, const ReportInput& input);

}  // namespace esgotos::network_window
