#pragma once
// The plan on the report's paper: sheets at a standard scale (1:1000 or
// 1:2000, the smaller scale when the names still read on it) that together
// cover the network, each with its scale bar, north arrow, legend and a
// small key that shows where it lies; before them, when there is more than
// one sheet, a key plan of the whole network with the sheets outlined.
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <vector>

#include "network_window/drawing/plan_drawing.h"

namespace esgotos::network_window {

struct PlanSheet {
    int number = 0;       // 1.. in reading order, from the north-west
    int column = 0, row = 0;  // in the grid of sheets, row 0 the northernmost
    QRectF map;           // map coordinates: x east, y north (y is the south edge)
};

struct PlanSheets {
    int scale = 0;  // the denominator: 1000 or 2000
    std::vector<PlanSheet> sheets;  // only those a pipe crosses
    QRectF extent;  // of every sheet of the grid, in map coordinates
};

// The sheets for a frame of `frameMm` on paper (the map's part of a page).
PlanSheets LayoutPlanSheets(const PlanPicture& picture, const QSizeF& frameMm);

// The plan's pages of a report: laid out once, painted page by page.
class ReportPlan {
public:
    // `body` is a landscape page's room below its heading, in device units;
    // `mm` is a millimetre in device units.
    ReportPlan(PlanPicture picture, const QRectF& body, double mm, char decimalSeparator);

    int PageCount() const;
    QString Heading(int page) const;
    void PaintPage(QPainter& painter, int page) const;
    const PlanSheets& sheets() const { return sheets_; }

private:
    QRectF MapFrame() const;
    QRectF Panel() const;
    void PaintKeyPlan(QPainter& painter) const;
    void PaintSheet(QPainter& painter, const PlanSheet& sheet) const;
    void PaintLocator(QPainter& painter, const QRectF& box, const PlanSheet& sheet) const;
    void PaintNeighbours(QPainter& painter, const QRectF& frame, const PlanSheet& sheet) const;
    double PanelBottomBlock(QPainter& painter, const QTransform& mapToDevice, const QString& scale) const;

    PlanPicture picture_;
    QRectF body_;
    double mm_;
    char decimal_;
    PlanSheets sheets_;
};

}  // namespace esgotos::network_window
