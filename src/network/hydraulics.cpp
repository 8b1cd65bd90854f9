#include "network/hydraulics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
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

// LogShape on a grid of angles up to θ*, for a tight bracket and a first
// guess close enough that one Newton step mostly ends the solve, with an
// index over LogShape's values so that a solve finds its interval in a
// step or two instead of a search of the whole grid.
struct ShapeTable {
    static constexpr int kSteps = 8192;
    static constexpr int kBuckets = 16384;
    double theta[kSteps + 1];
    double logShape[kSteps + 1];
    // Bucket(x) cuts [logShape[1], logShape[kSteps]] in kBuckets equal
    // parts; firstIn[b] is the first k ≥ 1 with Bucket(logShape[k]) ≥ b.
    double bucketStart;
    double bucketsPerUnit;
    std::uint16_t firstIn[kBuckets + 1];

    ShapeTable() {
        const double top = ThetaOfMaximumFlow();
        for (int k = 1; k <= kSteps; ++k) {
            theta[k] = top * k / kSteps;
            logShape[k] = LogShape(theta[k]);
        }
        theta[kSteps] = top;
        theta[0] = 0;
        logShape[0] = -std::numeric_limits<double>::infinity();
        bucketStart = logShape[1];
        bucketsPerUnit = kBuckets / (logShape[kSteps] - logShape[1]);
        int k = 1;
        for (int b = 0; b <= kBuckets; ++b) {
            while (k <= kSteps && Bucket(logShape[k]) < b) ++k;
            firstIn[b] = static_cast<std::uint16_t>(k);
        }
    }

    // Rounding keeps this non-decreasing in x, which is all the index needs.
    int Bucket(double x) const {
        const double at = (x - bucketStart) * bucketsPerUnit;
        if (!(at >= 0)) return 0;
        return at >= kBuckets - 1 ? kBuckets - 1 : static_cast<int>(at);
    }
};
static_assert(ShapeTable::kSteps + 1 <= UINT16_MAX);

// The k with logShape[k] <= target < logShape[k + 1] (0 below the first grid
// angle, kSteps at or above the last). Grid points in buckets before
// Bucket(target) lie below the target and those in buckets after it above,
// so the k sought is in [firstIn[b] − 1, firstIn[b + 1] − 1].
int GridIntervalOf(const ShapeTable& table, double target) {
    if (!(target >= table.logShape[1])) return 0;
    if (target >= table.logShape[ShapeTable::kSteps]) return ShapeTable::kSteps;
    const int b = table.Bucket(target);
    int lo = std::max(1, table.firstIn[b] - 1);
    int hi = table.firstIn[b + 1] - 1;
    while (lo < hi) {
        const int middle = (lo + hi + 1) / 2;
        if (table.logShape[middle] <= target) {
            lo = middle;
        } else {
            hi = middle - 1;
        }
    }
    return lo;
}

const ShapeTable& Shapes() {
    static const ShapeTable table;
    return table;
}

// e^x, by its series where x is small (the Newton steps near the root): its
// terms to x⁴ leave an error below x⁵/120, under half an ulp for |x| < 1e-3.
double ExpOf(double x) {
    if (std::abs(x) >= 1e-3) return std::exp(x);
    return 1.0 + x * (1.0 + x * (0.5 + x * (1.0 / 6.0 + x * (1.0 / 24.0))));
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
    // flat near θ* a step that leaves it halves the bracket instead. After a
    // step s the error is about C·s², C = |g''|/(2g') in u, and |g''| stays
    // below 10 up to θ*: a step below 1e-7 where g' ≥ 0.01 leaves an error
    // under 5e-12, and one below 1e-9 is always done.
    double logTheta = std::log(theta);
    for (int i = 0; i < 200; ++i) {
        const Shape shape = ShapeAt(theta, logTheta);
        const double g = shape.logShape - target;
        if (g == 0) return theta;
        (g < 0 ? lo : hi) = theta;
        const double step = shape.slope > 0 ? -g / shape.slope : std::numeric_limits<double>::infinity();
        const double newton = theta * ExpOf(step);
        if (newton > lo && newton < hi) {
            const double size = std::abs(step);
            if (size <= 1e-9 || (size <= 1e-7 && shape.slope >= 0.01)) return newton;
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
    // One sine and cosine of θ/4 give both (1 − cos(θ/2))/2 and, from 1 rad
    // up where θ − sin θ loses nothing to cancellation, sin θ.
    const double sineQuarter = std::sin(theta / 4.0);
    const double cosineQuarter = std::cos(theta / 4.0);
    s.depthRatio = sineQuarter * sineQuarter;
    s.depth = s.depthRatio * d;
    const double sineHalf = 2.0 * sineQuarter * cosineQuarter;
    const double cosineHalf = 1.0 - 2.0 * s.depthRatio;
    const double thetaMinusSine = theta >= 1.0 ? theta - 2.0 * sineHalf * cosineHalf : ThetaMinusSine(theta);
    s.area = d * d * thetaMinusSine / 8.0;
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

std::optional<double> AngleForArea(double diameterM, double area) {
    const double target = 8.0 * area / (diameterM * diameterM);  // θ − sin θ
    const double top = ThetaOfMaximumFlow();
    if (!(target > 0) || !(target < ThetaMinusSineOfMaximum())) return std::nullopt;
    // θ − sin θ < θ³/6: the root of the cubic is a lower bound and a first
    // guess. θ − sin θ rises on (0, 2π), so Newton steps inside the bracket,
    // halving it when a step leaves it, close in on the one root.
    double lo = std::min(std::cbrt(6.0 * target), top);
    double hi = top;
    double theta = lo;
    for (int i = 0; i < 200; ++i) {
        const double sineHalf = std::sin(theta / 2.0);
        const double g = ThetaMinusSine(theta) - target;
        if (g == 0) return theta;
        (g < 0 ? lo : hi) = theta;
        const double derivative = 2.0 * sineHalf * sineHalf;  // 1 − cos θ
        const double newton = derivative > 0 ? theta - g / derivative : hi;
        if (newton > lo && newton < hi) {
            if (std::abs(newton - theta) <= 1e-15 * theta) return newton;
            theta = newton;
            continue;
        }
        const double middle = lo + (hi - lo) / 2;
        if (hi - lo <= 1e-15 * hi || middle <= lo || middle >= hi) return middle;
        theta = middle;
    }
    return theta;
}

std::optional<double> SlopeForVelocity(double diameterM, double manning, double flowM3s, double velocity) {
    if (!(velocity > 0) || !(flowM3s > 0) || !(diameterM > 0)) return std::nullopt;
    const double area = flowM3s / velocity;
    const std::optional<double> theta = AngleForArea(diameterM, area);
    if (!theta) return std::nullopt;
    const double radius = area / (*theta * diameterM / 2.0);
    const double root = manning * flowM3s / (area * std::cbrt(radius * radius));
    return root * root;
}

}  // namespace esgotos::network
