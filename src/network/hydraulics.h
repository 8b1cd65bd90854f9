#pragma once
// The partly full circular section under Manning's equation. SI units inside:
// diameter in m, flow in m³/s.
#include <optional>

namespace esgotos::network {

inline constexpr double kGravity = 9.81;        // m/s²
inline constexpr double kUnitWeight = 10000.0;  // N/m³ of sewage

// The central angle where the section carries the most (≈ 5.278 rad): the
// root of d/dθ[A·Rh^(2/3)] = 0, i.e. 3θ − 5θ·cos θ + 2·sin θ = 0.
double ThetaOfMaximumFlow();

struct Pipe {
    double diameter;  // m
    double manning;   // n
    double slope;     // m/m, > 0
};

// Q(θ) for 0 < θ ≤ 2π, m³/s.
double FlowAtAngle(const Pipe& pipe, double theta);
// Q(θ*), the largest flow the pipe carries with a free surface.
double MaximumFlow(const Pipe& pipe);

// θ with Q(θ) = flow on (0, θ*], to a relative error far below 1e-10;
// empty when the flow exceeds MaximumFlow. A bounded number of steps.
std::optional<double> AngleForFlow(const Pipe& pipe, double flow);

struct FlowState {
    double theta = 0;
    double depthRatio = 0;       // y/D
    double depth = 0;            // y, m
    double area = 0;             // m²
    double hydraulicRadius = 0;  // m
    double velocity = 0;         // m/s
};
FlowState StateAtAngle(const Pipe& pipe, double theta, double flow);
// Empty when the flow does not fit the pipe. flow > 0.
std::optional<FlowState> PartlyFullFlow(const Pipe& pipe, double flow);

// A pipe with what every solve on it shares worked out once: the ln of its
// flow scale (√I·D^(8/3)/n) and its largest flow. The network design solves
// two flows on each pipe, with the logarithms of its slope, of the list's
// diameters and of n known beforehand.
struct ScaledPipe {
    Pipe pipe;
    double logScale;
    double maximumFlow;
};
ScaledPipe Scaled(const Pipe& pipe);
// The same from ln I, ln D (D in m) and ln n.
ScaledPipe Scaled(const Pipe& pipe, double logSlope, double logDiameter, double logManning);
std::optional<double> AngleForFlow(const ScaledPipe& pipe, double flow);
std::optional<FlowState> PartlyFullFlow(const ScaledPipe& pipe, double flow);

// The angle whose wetted area is `area` in a pipe of `diameterM` m,
// D²·(θ − sin θ)/8 = area, on (0, θ*) to a relative error far below 1e-10;
// empty when the area is not below the area at θ* (or not positive).
std::optional<double> AngleForArea(double diameterM, double area);

// The slope at which `flowM3s` runs at `velocity` in a pipe of `diameterM`
// m: the section of area Q/V, I_v = (n·Q / (A_v·Rh_v^(2/3)))². Empty when
// that area is not below the area at θ* (every slope that carries the flow
// is then faster) or when the velocity or the flow is not positive. A
// steeper slope runs the flow faster, a flatter one slower.
std::optional<double> SlopeForVelocity(double diameterM, double manning, double flowM3s, double velocity);

}  // namespace esgotos::network
