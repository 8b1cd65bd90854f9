#include "network/hydraulics.h"

#include <cmath>
#include <numbers>

namespace esgotos::network {
namespace {

// θ − sin θ without the cancellation of small angles: its series below 1 rad
// (terms up to θ^19, error far below one ulp).
double ThetaMinusSine(double theta) {
    if (theta >= 1.0) return theta - std::sin(theta);
    const double t2 = theta * theta;
    double term = theta * t2 / 6.0;
    double sum = 0;
    for (int k = 1; k <= 9; ++k) {
        sum += term;
        term *= -t2 / ((2.0 * k + 2.0) * (2.0 * k + 3.0));
    }
    return sum;
}

// ln(A·Rh^(2/3)) − ln(D^(8/3)) as a function of θ: A^(5/3)·P^(−2/3) with
// A = D²(θ − sin θ)/8 and P = θD/2.
double LogShape(double theta) {
    return (5.0 / 3.0) * std::log(ThetaMinusSine(theta) / 8.0) - (2.0 / 3.0) * std::log(theta / 2.0);
}

// d LogShape / d ln θ, positive below θ*.
double LogShapeSlope(double theta) {
    const double oneMinusCos = 2.0 * std::sin(theta / 2.0) * std::sin(theta / 2.0);
    return theta * (5.0 / 3.0) * oneMinusCos / ThetaMinusSine(theta) - 2.0 / 3.0;
}

double ComputeThetaOfMaximumFlow() {
    // 3θ − 5θ cos θ + 2 sin θ is positive at 5 and negative at 5.5.
    double lo = 5.0, hi = 5.5;
    for (int i = 0; i < 200 && hi - lo > 0; ++i) {
        const double mid = lo + (hi - lo) / 2;
        if (mid <= lo || mid >= hi) break;
        const double h = 3 * mid - 5 * mid * std::cos(mid) + 2 * std::sin(mid);
        (h > 0 ? lo : hi) = mid;
    }
    return lo + (hi - lo) / 2;
}

// ln of the flow divided by the shape: ln(√I · D^(8/3) / n).
double LogScale(const Pipe& pipe) {
    return 0.5 * std::log(pipe.slope) + (8.0 / 3.0) * std::log(pipe.diameter) - std::log(pipe.manning);
}

}  // namespace

double ThetaOfMaximumFlow() {
    static const double theta = ComputeThetaOfMaximumFlow();
    return theta;
}

double FlowAtAngle(const Pipe& pipe, double theta) {
    const double d = pipe.diameter;
    const double area = d * d * ThetaMinusSine(theta) / 8.0;
    const double perimeter = theta * d / 2.0;
    return area * std::cbrt((area / perimeter) * (area / perimeter)) * std::sqrt(pipe.slope) / pipe.manning;
}

double MaximumFlow(const Pipe& pipe) { return FlowAtAngle(pipe, ThetaOfMaximumFlow()); }

std::optional<double> AngleForFlow(const Pipe& pipe, double flow) {
    const double thetaMax = ThetaOfMaximumFlow();
    if (!(flow > 0)) return std::nullopt;
    if (flow > MaximumFlow(pipe)) return std::nullopt;

    // Solve LogShape(θ) = target in u = ln θ. For small angles the shape is
    // θ^(13/3)·2^(2/3)/48^(5/3) and never below the true one, so that
    // approximation's root is a lower bound of the root.
    const double target = std::log(flow) - LogScale(pipe);
    const double logC = (2.0 / 3.0) * std::log(2.0) - (5.0 / 3.0) * std::log(48.0);
    double lo = std::exp((target - logC) * (3.0 / 13.0));
    double hi = thetaMax;
    if (!(lo < hi)) return thetaMax;
    if (LogShape(lo) >= target) return lo;

    // ln(shape) is concave in ln θ, so Newton steps from below stay below the
    // root; the bracket guards the flat end near θ*, where steps fall back to
    // halving the bracket (geometrically while it is wide).
    double theta = lo;
    for (int i = 0; i < 200; ++i) {
        const double g = LogShape(theta) - target;
        if (g == 0) return theta;
        (g < 0 ? lo : hi) = theta;
        const double slope = LogShapeSlope(theta);
        double next = slope > 0 ? theta * std::exp(-g / slope) : hi;
        if (!(next > lo && next < hi)) {
            next = hi > 2 * lo ? std::sqrt(lo * hi) : lo + (hi - lo) / 2;
        }
        if (std::abs(next - theta) <= 1e-15 * theta || hi - lo <= 1e-15 * hi) return next;
        if (next <= lo || next >= hi) return lo + (hi - lo) / 2;
        theta = next;
    }
    return theta;
}

FlowState StateAtAngle(const Pipe& pipe, double theta, double flow) {
    const double d = pipe.diameter;
    FlowState s;
    s.theta = theta;
    const double sineQuarter = std::sin(theta / 4.0);
    s.depthRatio = sineQuarter * sineQuarter;  // (1 − cos(θ/2))/2
    s.depth = s.depthRatio * d;
    s.area = d * d * ThetaMinusSine(theta) / 8.0;
    s.hydraulicRadius = s.area / (theta * d / 2.0);
    s.velocity = flow / s.area;
    return s;
}

std::optional<FlowState> PartlyFullFlow(const Pipe& pipe, double flow) {
    const std::optional<double> theta = AngleForFlow(pipe, flow);
    if (!theta) return std::nullopt;
    return StateAtAngle(pipe, *theta, flow);
}

}  // namespace esgotos::network
