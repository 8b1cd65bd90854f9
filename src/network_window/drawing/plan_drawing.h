#pragma once
// The plan of a network (manholes and pipes in map coordinates, at equal
// scale on both axes), painted by one routine for the window and the report.
#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTransform>

#include <vector>

#include "network_gis/network_plan.h"
#include "network_project/project.h"
#include "network_table/design_run.h"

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
    // Of the whole design, ascending (network_gis::DiametersInUse): the
    // legend, and the rank that gives each its colour.
    std::vector<double> diameters;
    bool empty() const { return manholes.empty(); }
    QRectF Bounds() const;  // of the manholes, in map coordinates
};

// The pipes of the design (its diameters and flags) or, without one, of the
// rows as typed; pipes whose manholes the plan lacks are left out.
PlanPicture PlanOfResults(const network_gis::NetworkPlan& plan, const network_table::DesignResults& results);
PlanPicture PlanOfRows(const network_gis::NetworkPlan& plan, const network_project::Project& project);

// Map to device at equal scale, north up, the bounds centred in `target`.
QTransform FitPlan(const QRectF& bounds, const QRectF& target);

// The diameter's colour in the palette shared with the GeoPackage's style.
QColor DiameterColor(const PlanPicture& picture, double diameter);

// Degrees to turn a text laid along from→to (device coordinates) so that
// it reads left to right (a vertical one upwards): in [-90, 90).
double ReadingAngle(const QPointF& from, const QPointF& to);

// The manholes' radius, in pixels, for pipes whose median length on the
// device is `medianPipe` pixels: smaller as the pipes get shorter, so that
// a whole town's network stays a network and not a mass of circles.
double ManholeRadius(double medianPipe);

// The median length of the pipes mapped to the device (in map units
// without a transform), 0 without pipes.
double MedianPipe(const PlanPicture& picture, const QTransform& mapToDevice = {});

// Paints the pipes (the pipe of `highlightedRow` wider, flagged ones with
// an orange halo), the manholes, and the names where there is room, clipped
// to `area`. `pixel` is the size of a screen pixel in device units (pens
// and texts scale with it).
void PaintPlanNetwork(QPainter& painter, const PlanPicture& picture, const QTransform& mapToDevice,
                      const QRectF& area, int highlightedRow, double pixel);

// The legend (a swatch per diameter, the flag's halo): its size in the
// painter's `font` on `device`, and the legend painted with its top left
// corner at `at`.
QSizeF PlanLegendSize(const QFont& font, QPaintDevice* device, const PlanPicture& picture, double pixel);
void PaintPlanLegend(QPainter& painter, const PlanPicture& picture, const QPointF& at, double pixel);

// The network and the legend in the top right corner of `area`.
void PaintPlan(QPainter& painter, const PlanPicture& picture, const QTransform& mapToDevice, const QRectF& area,
               int highlightedRow, double pixel);

// The pipe drawn nearest to `point` (device units) within `reach`, -1 if none.
int PipeAt(const PlanPicture& picture, const QTransform& mapToDevice, const QPointF& point, double reach);

}  // namespace esgotos::network_window
