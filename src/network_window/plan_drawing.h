#pragma once
// The plan of a network (manholes and pipes in map coordinates, at equal
// scale on both axes), painted by one routine for the window and the report.
#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <vector>

#include "network_gis/network_plan.h"
#include "network_project/project.h"
#include "network_window/design_run.h"

namespace esgotos::network_window {

struct PlanPicture {
    struct Manhole {
        QString name;
        QPointF at;  // map coordinates
    };
    struct Pipe {
        int from = -1, to = -1;  // manholes
        QString name;
        int row = -1;            // the project row (0-based) the pipe is drawn from
        double diameter = 0;     // mm; 0 before a design
        bool flagged = false;
    };
    std::vector<Manhole> manholes;
    std::vector<Pipe> pipes;
    bool empty() const { return manholes.empty(); }
    QRectF Bounds() const;  // of the manholes, in map coordinates
};

// The pipes of the design (its diameters and flags) or, without one, of the
// rows as typed; pipes whose manholes the plan lacks are left out.
PlanPicture PlanOfResults(const network_gis::NetworkPlan& plan, const DesignResults& results);
PlanPicture PlanOfRows(const network_gis::NetworkPlan& plan, const network_project::Project& project);

// Map to device at equal scale, north up, the bounds centred in `target`.
QTransform FitPlan(const QRectF& bounds, const QRectF& target);

// One colour per diameter of the picture, from the smallest up.
QColor DiameterColor(const PlanPicture& picture, double diameter);

// Paints the pipes (the pipe of `highlightedRow` wider, flagged ones with
// an orange halo), the manholes, their names when there is room, and the
// legend in the top right corner of `area`. `pixel` is the size of a screen
// pixel in device units (pens and texts scale with it).
void PaintPlan(QPainter& painter, const PlanPicture& picture, const QTransform& mapToDevice, const QRectF& area,
               int highlightedRow, double pixel);

// The scale bar (a round length) and the north arrow in the bottom left of
// `area`, for the report's page.
void PaintScaleAndNorth(QPainter& painter, const QTransform& mapToDevice, const QRectF& area, double pixel);

// The pipe drawn nearest to `point` (device units) within `reach`, -1 if none.
int PipeAt(const PlanPicture& picture, const QTransform& mapToDevice, const QPointF& point, double reach);

}  // namespace esgotos::network_window
