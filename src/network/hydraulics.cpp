#include "network/hydraulics.h"

#include <algorithm>
#include <cmath>
#include <limits>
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

// LogShape and its derivative in ln θ (positive below θ*) with one sine and
// cosine of θ/2 and one logarithm, ln θ being known.
struct Shape {
    double logShape;
    double slope;
};
Shape ShapeAt(double theta, double logTheta) {
    const double sineHalf = std::sin(theta / 2.0);
    const double cosineHalf = std::cos(theta / 2.0);
    const double thetaMinusSine = theta >= 1.0 ? theta - 2.0 * sineHalf * cosineHalf : ThetaMinusSine(theta);
    const double oneMinusCosine = 2.0 * sineHalf * sineHalf;
    return {(5.0 / 3.0) * std::log(thetaMinusSine / 8.0) - (2.0 / 3.0) * (logTheta - std::numbers::ln2),
            theta * (5.0 / 3.0) * oneMinusCosine / thetaMinusSine - 2.0 / 3.0};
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

// LogShape on a grid of angles up to θ*, for a tight bracket and a good
// first guess: Newton then needs two steps (1024 angles, 16 KB: the table
// stays in the first-level cache).
struct ShapeTable {
    static constexpr int kSteps = 1024;
    double theta[kSteps + 1];
    double logShape[kSteps + 1];
    ShapeTable() {
        const double top = ThetaOfMaximumFlow();
        for (int k = 1; k <= kSteps; ++k) {
            theta[k] = top * k / kSteps;
            logShape[k] = LogShape(theta[k]);
        }
        theta[kSteps] = top;
        theta[0] = 0;
        logShape[0] = -std::numeric_limits<double>::infinity();
    }
};

// The k with logShape[k] <= target < logShape[k + 1] (kSteps when target is
// at or above the last one): what std::upper_bound over logShape[1..kSteps]
// finds, less one, without its branches: each solve lands anywhere in the
// table, so the branches of a plain binary search are mispredicted half
// the time.
int GridIntervalOf(const ShapeTable& table, double target) {
    static_assert((ShapeTable::kSteps & (ShapeTable::kSteps - 1)) == 0, "a power of two");
    const double* base = table.logShape + 1;
    for (std::size_t n = ShapeTable::kSteps; n > 1;) {
        const std::size_t half = n / 2;
        base = target < base[half] ? base : base + half;
        n -= half;
    }
    return static_cast<int>(base - table.logShape) - (target < *base ? 1 : 0);
}

const ShapeTable& Shapes() {
    static const ShapeTable table;
    return table;
}

// ln of the flow divided by the shape: ln(√I · D^(8/3) / n).
double LogScale(double logSlope, double logDiameter, double logManning) {
    return 0.5 * logSlope + (8.0 / 3.0) * logDiameter - logManning;
}

// θ* − sin θ*, the same for every pipe.
double ThetaMinusSineOfMaximum() {
    static const double value = ThetaMinusSine(ThetaOfMaximumFlow());
    return value;
}

// FlowAtAngle with θ − sin θ given.
double FlowWith(const Pipe& pipe, double theta, double thetaMinusSine) {
    const double d = pipe.diameter;
    const double area = d * d * thetaMinusSine / 8.0;
    const double perimeter = theta * d / 2.0;
    return area * std::cbrt((area / perimeter) * (area / perimeter)) * std::sqrt(pipe.slope) / pipe.manning;
}

}  // namespace

double ThetaOfMaximumFlow() {
    static const double theta = ComputeThetaOfMaximumFlow();
    return theta;
}

double FlowAtAngle(const Pipe& pipe, double theta) { return FlowWith(pipe, theta, ThetaMinusSine(theta)); }

double MaximumFlow(const Pipe& pipe) { return FlowWith(pipe, ThetaOfMaximumFlow(), ThetaMinusSineOfMaximum()); }

ScaledPipe Scaled(const Pipe& pipe) {
    return Scaled(pipe, std::log(pipe.slope), std::log(pipe.diameter), std::log(pipe.manning));
}

ScaledPipe Scaled(const Pipe& pipe, double logSlope, double logDiameter, double logManning) {
    return {pipe, LogScale(logSlope, logDiameter, logManning), MaximumFlow(pipe)};
}

std::optional<double> AngleForFlow(const Pipe& pipe, double flow) { return AngleForFlow(Scaled(pipe), flow); }

std::optional<double> AngleForFlow(const ScaledPipe& scaled, double flow) {
    const double thetaMax = ThetaOfMaximumFlow();
    if (!(flow > 0)) return std::nullopt;
    if (flow > scaled.maximumFlow) return std::nullopt;

    // Solve LogShape(θ) = target in u = ln θ, inside the bracket of the
    // grid. Below the first grid angle the shape is nearly
    // θ^(13/3)·2^(2/3)/48^(5/3), never below the true one, so that
    // approximation's root is a lower bound of the root and a first guess.
    const double target = std::log(flow) - scaled.logScale;
    const ShapeTable& table = Shapes();
    const int k = GridIntervalOf(table, target);
    if (k >= ShapeTable::kSteps) return thetaMax;  // target = LogShape(θ*)
    double lo = table.theta[k];
    double hi = table.theta[k + 1];
    double theta;
    if (k == 0) {
        const double logC = (2.0 / 3.0) * std::log(2.0) - (5.0 / 3.0) * std::log(48.0);
        lo = std::min(std::exp((target - logC) * (3.0 / 13.0)), hi);
        theta = lo;
    } else {
        const double fraction = (target - table.logShape[k]) / (table.logShape[k + 1] - table.logShape[k]);
        theta = lo + fraction * (hi - lo);
    }

    // Newton steps in u = ln θ, kept inside the bracket; where the shape is
    // flat near θ* a step that leaves it halves the bracket instead. Once a
    // Newton step is below 1e-9 the next error is of its square: done.
    double logTheta = std::log(theta);
    for (int i = 0; i < 200; ++i) {
        const Shape shape = ShapeAt(theta, logTheta);
        const double g = shape.logShape - target;
        if (g == 0) return theta;
        (g < 0 ? lo : hi) = theta;
        const double step = shape.slope > 0 ? -g / shape.slope : std::numeric_limits<double>::infinity();
        const double newton = theta * std::exp(step);
        if (newton > lo && newton < hi) {
            if (std::abs(step) <= 1e-9) return newton;
            theta = newton;
            logTheta += step;
            continue;
        }
        const double middle = hi > 2 * lo ? std::sqrt(lo * hi) : lo + (hi - lo) / 2;
        if (hi - lo <= 1e-15 * hi || middle <= lo || middle >= hi) return middle;
        theta = middle;
        logTheta = std::log(theta);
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

std::optional<FlowState> PartlyFullFlow(const Pipe& pipe, double flow) { return PartlyFullFlow(Scaled(pipe), flow); }

std::optional<FlowState> PartlyFullFlow(const ScaledPipe& pipe, double flow) {
    const std::optional<double> theta = AngleForFlow(pipe, flow);
    if (!theta) return std::nullopt;
    return StateAtAngle(pipe.pipe, *theta, flow);
}

}  // namespace esgotos::network
