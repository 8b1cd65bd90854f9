#pragma once
// The design report, A4 or A3, its pages in this order, all numbered: a
// summary (title, date, project, parameters, network figures), the result
// table on landscape pages with its header on each, the quantities, the
// budget, the plan when the manholes have coordinates (a key plan and sheets
// at a standard scale, report_plan.h), and one profile per collector. One
// painting routine for the PDF file and the printer.
#include <QDate>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QString>

#include <functional>
#include <optional>

#include "network_gis/network_plan.h"
#include "network_table/design_run.h"

namespace esgotos::network_window {

struct ReportInput {
    QString projectName;
    QDate date;
    const network_table::DesignResults* results = nullptr;
    // On A3 the whole result table fits the width of a page.
    QPageSize::PageSizeId paper = QPageSize::A4;
    // Where the manholes lie; with one, a plan page comes before the profiles.
    const network_gis::NetworkPlan* plan = nullptr;
    // Told the pages done of the pages in all, before each page; painting
    // stops (nothing written) when it returns false.
    std::function<bool(int done, int pages)> progress = nullptr;
};

// "A4" and "A3" (either case); nullopt for any other name.
std::optional<QPageSize::PageSizeId> PaperOfName(const QString& name);

// Paints every page on a device that has not begun painting yet; returns
// the number of pages, 0 when the device cannot be painted on or the
// progress stopped it.
int PaintReport(QPagedPaintDevice& device, const ReportInput& input);

// Writes the PDF atomically; an empty string on success, else the reason.
QString WriteReportPdf(const QString& path, const ReportInput& input);

}  // namespace esgotos::network_window
