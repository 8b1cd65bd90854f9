/*
 * Draws the designed network in plan, with every size taken from one text height h. PlanTextHeight
 * derives that height from the segment lengths, and DrawPlan then adds the layers, draws the pipes
 * with their arrows and labels, and draws the manholes last. PipeLayer gives both the layer table
 * and the pipes their layer name, so a pipe finds the colour of its diameter. Segment s must be
 * the same segment in the inputs, the results and the placed ends.
 */
#include "network_gis/dxf_plan.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>
#include "network_table/result_table.h"

namespace esgotos::network_gis {
namespace {

// AutoCAD colour indexes for the diameters in ascending order (no red or
// white: those are left for marks and texts).
constexpr int kDiameterColours[] = {5, 3, 30, 6, 4, 2, 150, 90, 210, 8};

// The angle of a text along from→to, turned to read left to right.
double ReadingAngle(MapPoint from, MapPoint to) {
    // The result lies above -90° and up to 90°. A pipe drawn due west gives 180° and is turned to
    // 0°; one drawn straight down gives -90° and is turned to 90°, so both vertical directions
    // read upwards. The 1e-9 keeps rounding from flipping a vertical text.
    double angle = std::atan2(to.y - from.y, to.x - from.x);
    if (angle > std::numbers::pi / 2 + 1e-9) angle -= std::numbers::pi;
    if (angle <= -std::numbers::pi / 2 + 1e-9) angle += std::numbers::pi;
    return angle;
}

}  // namespace

std::string PipeLayer(double diameterMm) { return "TUBO_DN" + network_table::FormatFixed(diameterMm, 0, '.'); }

double PlanTextHeight(const DesignForExport& design) {
    std::vector<double> lengths;
    lengths.reserve(design.inputs.size());
    for (const network::SegmentInput& s : design.inputs) lengths.push_back(s.comprimento);
    if (lengths.empty()) return 1;
    // The median, found without a full sort; an even count takes the upper of the two middle
    // lengths. Lengths 10, 20, 30 and 60 give 30 / 40 = 0.75.
    std::nth_element(lengths.begin(), lengths.begin() + static_cast<std::ptrdiff_t>(lengths.size() / 2), lengths.end());
    return std::clamp(lengths[lengths.size() / 2] / 40, 0.2, 10.0);
}

void DrawPlan(DxfDrawing& drawing, const DesignForExport& design, const DesignOnPlan& placed, double h) {
    const double radius = 0.6 * h;
    std::vector<double> diameters;
    // Rounded before duplicates are removed, so 149.8 and 150.2 make one layer and use one colour.
    for (const network::SegmentResult& r : design.design.results) diameters.push_back(std::round(r.diametro));
    std::sort(diameters.begin(), diameters.end());
    diameters.erase(std::unique(diameters.begin(), diameters.end()), diameters.end());
    for (std::size_t i = 0; i < diameters.size(); ++i) {
        drawing.AddLayer(PipeLayer(diameters[i]), kDiameterColours[i % std::size(kDiameterColours)], 50);
    }
    drawing.AddLayer(kManholeLayer, 7, 35);
    drawing.AddLayer(kPipeTextLayer, 7);
    drawing.AddLayer(kManholeTextLayer, 7);

    const std::size_t count = placed.upstream.size();
    for (std::size_t s = 0; s < count; ++s) {
        const network::SegmentResult& result = design.design.results[s];
        const MapPoint from = placed.manholes[placed.upstream[s]].at;
        const MapPoint to = placed.manholes[placed.downstream[s]].at;
        const double dx = to.x - from.x, dy = to.y - from.y;
        const double length = std::hypot(dx, dy);
        const std::string layer = PipeLayer(result.diametro);
        // The two circles touch or overlap, so nothing is left between them for an arrow or a
        // label. This also keeps coincident manholes from dividing by a zero length below.
        if (length <= 2 * radius) {
            drawing.Line(layer, from, to);
            continue;
        }
        // From circle to circle, an arrow of the flow at the middle.
        const double ux = dx / length, uy = dy / length;
        drawing.Line(layer, {from.x + ux * radius, from.y + uy * radius}, {to.x - ux * radius, to.y - uy * radius});
        const MapPoint middle{(from.x + to.x) / 2, (from.y + to.y) / 2};
        const MapPoint tip{middle.x + ux * 0.5 * h, middle.y + uy * 0.5 * h};
        // Each stroke goes back 0.8 h from the tip and 0.35 h to one side. For a pipe going east
        // with h = 1 and its middle at (10, 0), the tip is (10.5, 0) and the strokes end at (9.7,
        // ±0.35).
        for (const double side : {-1.0, 1.0}) {
            drawing.Line(layer, tip, {tip.x - ux * 0.8 * h - side * uy * 0.35 * h, tip.y - uy * 0.8 * h + side * ux * 0.35 * h});
        }
        // The label above the pipe as it is read.
        const double angle = ReadingAngle(from, to);
        // The offset is perpendicular to the reading angle, not to the flow; otherwise the label
        // of a pipe flowing west would fall below it.
        const MapPoint above{middle.x - std::sin(angle) * 0.5 * h, middle.y + std::cos(angle) * 0.5 * h};
        drawing.Text(kPipeTextLayer, above, h,
                     PipeLabel(design.inputs[s], result, design.decimalSeparator, true), TextAnchor::BottomCentre,
                     angle);
    }

    for (const ExportManhole& m : placed.manholes) {
        drawing.Circle(kManholeLayer, m.at, radius);
        const double left = m.at.x + radius + 0.4 * h;
        drawing.Text(kManholeTextLayer, {left, m.at.y + 1.5 * h}, h, m.name);
        drawing.Text(kManholeTextLayer, {left, m.at.y + 0.1 * h}, 0.8 * h,
                     "CT " + network_table::FormatFixed(m.ground, 3, design.decimalSeparator));
        drawing.Text(kManholeTextLayer, {left, m.at.y - 1.2 * h}, 0.8 * h,
                     "CF " + network_table::FormatFixed(m.bottom, 3, design.decimalSeparator));
    }
}

}  // namespace esgotos::network_gis
