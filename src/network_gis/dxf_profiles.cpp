/*
 * Draws each collector's longitudinal profile as a sheet: title, elevation grid, ground, pipes,
 * water and manholes, with a table below. DrawProfiles adds the layers, builds one profile per
 * path and stacks the sheets downwards, using the height that each Draw returns. Draw first fixes
 * the sheet's origin and lowest elevation, and from then on X, Y and At turn distances and
 * elevations into drawing points. Sizes of texts and table rows are multiples of the text height,
 * while elevations are multiplied by the vertical exaggeration.
 */
#include "network_gis/dxf_profiles.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "network/profile_path.h"
#include "network_table/result_table.h"

namespace esgotos::network_gis {
namespace {

// A step of 1, 2 or 5 times a power of ten giving about `count` divisions.
double NiceStep(double range, double count) {
    // Written as a negation so that NaN is caught along with zero and negative ranges, for which
    // the logarithm below has no usable value.
    if (!(range > 0)) return 1;
    const double raw = range / count;
    // The power of ten at or below the raw step. A range of 7.6 over 6 divisions gives raw 1.27
    // and power 1, so the step is 2; a raw step of 7 passes all three factors and becomes 10.
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (raw <= factor * power) return factor * power;
    }
    return 10 * power;
}

// Just enough decimals to tell neighbouring grid labels apart: 0.5 needs one and 0.02 needs two.
// The 1e-9 keeps a rounding error in the logarithm of 0.1 from asking for a second one.
int StepDecimals(double step) { return step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9)); }

// The rows of the table under a profile: a value at each manhole.
struct ManholeRow {
    const char* label;
    int decimals;
    double (*value)(const network::ProfileManhole&);
};
// In drawing order from the top. The table's height follows from this list, so a new row needs no
// other change in Draw.
constexpr ManholeRow kManholeRows[] = {
    {"Cota do terreno (m)", 3, [](const network::ProfileManhole& m) { return m.ground; }},
    {"Cota de fundo (m)", 3, [](const network::ProfileManhole& m) { return m.bottom; }},
    {"Profundidade (m)", 2, [](const network::ProfileManhole& m) { return m.ground - m.bottom; }},
    {"Distância (m)", 2, [](const network::ProfileManhole& m) { return m.distance; }},
};

// One sheet object serves all the profiles: Draw overwrites the origin each time. It holds
// references, so the drawing and the design must outlive it.
class ProfileSheet {
public:
    ProfileSheet(DxfDrawing& drawing, const DesignForExport& design, double textHeight)
        : drawing_(drawing), design_(design), h_(textHeight) {}

    // Draws the profile of `path` with its top left corner at `topLeft`;
    // returns its height.
    double Draw(const network::Profile& profile, const std::vector<std::size_t>& path, MapPoint topLeft,
                const std::string& title) {
        // Needs at least one manhole; DrawProfiles passes only profiles that have segments.
        double low = profile.manholes.front().bottom, high = profile.manholes.front().ground;
        for (const auto& m : profile.manholes) {
            low = std::min(low, m.bottom);
            high = std::max(high, m.ground);
        }
        // A shallow pipe can have its crown above the ground, and the grid must still cover it.
        for (const auto& s : profile.segments) high = std::max({high, s.invertStart + s.diameter, s.invertEnd + s.diameter});
        const double step = NiceStep(high - low, 6);
        // Both limits are multiples of the step with a spare division beyond the data. With
        // elevations from 101.3 to 108.9 and a step of 2, the grid runs from 98 to 112.
        const double zBottom = std::floor(low / step) * step - step;
        const double zTop = std::ceil(high / step) * step + step;
        const double labelWidth = 14 * h_;
        x0_ = topLeft.x + labelWidth;
        const double titleHeight = 4.5 * h_;
        // The bottom edge of the grid, where the table starts. It is set with x0_ and zBottom_
        // before the first call of X, Y or At, which would otherwise use the previous sheet's
        // origin.
        y0_ = topLeft.y - titleHeight - (zTop - zBottom) * kProfileExaggeration;
        zBottom_ = zBottom;
        const double length = profile.length();

        drawing_.Text(kProfileTextLayer, {topLeft.x, topLeft.y - 1.4 * h_}, 1.4 * h_, title);
        drawing_.Text(kProfileTextLayer, {topLeft.x, topLeft.y - 3.2 * h_}, h_,
                      "Exagero vertical: " + network_table::FormatFixed(kProfileExaggeration, 0, design_.decimalSeparator) +
                          "× (horizontal na escala da planta)");

        // Grid: a line at each elevation step, one at each manhole.
        const long steps = std::lround((zTop - zBottom) / step);
        for (long i = 0; i <= steps; ++i) {
            const double z = zBottom + static_cast<double>(i) * step;
            drawing_.Line(kProfileGridLayer, At(0, z), At(length, z));
            drawing_.Text(kProfileTextLayer, {x0_ - 0.5 * h_, Y(z)}, 0.8 * h_,
                          network_table::FormatFixed(z, StepDecimals(step), design_.decimalSeparator), TextAnchor::MiddleRight);
        }
        drawing_.Line(kProfileGridLayer, At(0, zBottom), At(0, zTop));
        drawing_.Line(kProfileGridLayer, At(length, zBottom), At(length, zTop));
        // Stops at the manhole's invert, so that the line doesn't cross the manhole's outline.
        for (const auto& m : profile.manholes) drawing_.Line(kProfileGridLayer, At(m.distance, zBottom), At(m.distance, m.bottom));

        std::vector<MapPoint> ground;
        for (const auto& s : profile.segments) {
            // Only the first segment gives its start; each later one adds just its end, which
            // keeps the ground one continuous line without repeated points.
            if (ground.empty()) ground.push_back(At(s.start, s.groundStart));
            ground.push_back(At(s.end, s.groundEnd));
            // The closed outline goes along the invert and back along the crown. The diameter is
            // exaggerated with the elevations: 0.15 becomes 1.5 drawing units high.
            drawing_.Polyline(kProfilePipeLayer,
                              {At(s.start, s.invertStart), At(s.end, s.invertEnd), At(s.end, s.invertEnd + s.diameter),
                               At(s.start, s.invertStart + s.diameter)},
                              true);
            // A segment without a water depth gets no water line. The depth is capped at the
            // diameter so that the line stays inside the pipe.
            if (s.waterDepth) {
                const double y = std::min(*s.waterDepth, s.diameter);
                drawing_.Line(kProfileWaterLayer, At(s.start, s.invertStart + y), At(s.end, s.invertEnd + y));
            }
        }
        drawing_.Polyline(kProfileGroundLayer, std::move(ground));

        // The width of a manhole follows the text height, so it is a symbol and not a dimension;
        // its top and bottom are true elevations.
        const double half = 0.3 * h_;
        for (const auto& m : profile.manholes) {
            drawing_.Polyline(kProfileManholeLayer,
                              {{X(m.distance) - half, Y(m.ground)}, {X(m.distance) + half, Y(m.ground)},
                               {X(m.distance) + half, Y(m.bottom)}, {X(m.distance) - half, Y(m.bottom)}},
                              true);
            drawing_.Text(kProfileTextLayer, {X(m.distance), Y(m.ground) + 0.8 * h_}, h_, m.name,
                          TextAnchor::BottomCentre);
        }

        // The table under the grid: values at the manholes turned upright,
        // then the segments' name, DN, length and slope.
        const double rowHeight = 7 * h_;
        // The lower edge of the rows drawn so far; it moves down with each row and ends as the
        // bottom of the sheet.
        double top = y0_;
        const double right = x0_ + length;
        for (const ManholeRow& row : kManholeRows) {
            const double middle = top - rowHeight / 2;
            drawing_.Text(kProfileTextLayer, {x0_ - h_, middle}, 0.8 * h_, row.label, TextAnchor::MiddleRight);
            for (std::size_t i = 0; i < profile.manholes.size(); ++i) {
                // Beside the manhole's line, inside the table at the last one.
                const auto& m = profile.manholes[i];
                const double side = i + 1 < profile.manholes.size() ? 0.7 * h_ : -0.7 * h_;
                drawing_.Text(kProfileTextLayer, {X(m.distance) + side, middle}, 0.8 * h_,
                              network_table::FormatFixed(row.value(m), row.decimals, design_.decimalSeparator),
                              TextAnchor::MiddleCentre, std::numbers::pi / 2);
            }
            top -= rowHeight;
            drawing_.Line(kProfileGridLayer, {topLeft.x, top}, {right, top});
        }
        const double segmentRow = 3 * h_;
        drawing_.Text(kProfileTextLayer, {x0_ - h_, top - segmentRow / 2}, 0.8 * h_, "Trecho",
                      TextAnchor::MiddleRight);
        for (std::size_t i = 0; i < profile.segments.size(); ++i) {
            const network::ProfileSegment& s = profile.segments[i];
            // The segment i of the profile is taken to be the segment path[i] of the design, so
            // both must be in the same order.
            const network::SegmentInput& input = design_.inputs[path[i]];
            const network::SegmentResult& result = design_.design.results[path[i]];
            drawing_.Text(kProfileTextLayer, {X((s.start + s.end) / 2), top - segmentRow / 2}, 0.8 * h_,
                          PipeLabel(input, result, design_.decimalSeparator, true), TextAnchor::MiddleCentre);
        }
        top -= segmentRow;
        drawing_.Line(kProfileGridLayer, {topLeft.x, y0_}, {topLeft.x, top});
        drawing_.Line(kProfileGridLayer, {topLeft.x, top}, {right, top});
        for (const auto& m : profile.manholes) drawing_.Line(kProfileGridLayer, {X(m.distance), y0_}, {X(m.distance), top});
        // The whole sheet from title to table. With h = 1 and a grid from 98 to 112 that is 4.5 +
        // 140 + 4 × 7 + 3 = 175.5.
        return topLeft.y - top;
    }

private:
    double X(double distance) const { return x0_ + distance; }
    double Y(double z) const { return y0_ + (z - zBottom_) * kProfileExaggeration; }
    MapPoint At(double distance, double z) const { return {X(distance), Y(z)}; }

    DxfDrawing& drawing_;
    const DesignForExport& design_;
    const double h_;
    double x0_ = 0, y0_ = 0, zBottom_ = 0;
};

}  // namespace

void DrawProfiles(DxfDrawing& drawing, const DesignForExport& design, MapPoint topLeft, double h) {
    drawing.AddLayer(kProfileGridLayer, 8, 13);
    drawing.AddLayer(kProfileGroundLayer, 32, 35);
    drawing.AddLayer(kProfilePipeLayer, 5, 35);
    drawing.AddLayer(kProfileWaterLayer, 4, 18);
    drawing.AddLayer(kProfileManholeLayer, 7, 25);
    drawing.AddLayer(kProfileTextLayer, 7);
    const auto paths = network::CollectorPaths(design.inputs, design.design);
    ProfileSheet sheet(drawing, design, h);
    double top = topLeft.y;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const network::Profile profile = network::BuildProfile(design.inputs, design.design, paths[i]);
        // A skipped path still counts in the titles, since both the number and the total come from
        // the list of paths.
        if (profile.segments.empty()) continue;
        const std::string title = "Perfil longitudinal " + std::to_string(i + 1) + " de " + std::to_string(paths.size()) +
                                  ": " + profile.manholes.front().name + " a " + profile.manholes.back().name;
        // A gap of ten text heights separates this sheet from the next one below.
        top -= sheet.Draw(profile, paths[i], {topLeft.x, top}, title) + 10 * h;
    }
}

}  // namespace esgotos::network_gis
