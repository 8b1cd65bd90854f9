// The partly full section: the angle of the largest flow, solving for the
// angle, and flows at and beyond what the pipe carries.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "network/hydraulics.h"


namespace esgotos::network {
namespace {

const Pipe kPipe{0.15, 0.013, 0.005};

TEST(ThetaOfMaximumFlow, IsTheRootOfTheDerivative) {
    const double t = ThetaOfMaximumFlow();
    EXPECT_NEAR(t, 5.278, 5e-4);
    // 3θ − 5θ cos θ + 2 sin θ changes sign within a few ulps of θ*.
    const auto h = [](double x) { return 3 * x - 5 * x * std::cos(x) + 2 * std::sin(x); };
    EXPECT_GT(h(t * (1 - 1e-14)), 0);
    EXPECT_LT(h(t * (1 + 1e-14)), 0);
    // y/D there is about 0.938, and Q falls on both sides.
    EXPECT_NEAR(std::pow(std::sin(t / 4), 2), 0.938, 5e-4);
    EXPECT_LT(FlowAtAngle(kPipe, t - 1e-3), MaximumFlow(kPipe));
    EXPECT_LT(FlowAtAngle(kPipe, t + 1e-3), MaximumFlow(kPipe));
    EXPECT_LT(FlowAtAngle(kPipe, 2 * std::acos(-1.0)), MaximumFlow(kPipe));
}

// Q(θ) for known angles, then the solver must give the angles back, from a
// sliver of water to close to θ*, in small and large pipes.
TEST(AngleForFlow, FindsTheAngleToTenDigits) {
    for (const Pipe pipe : {kPipe, Pipe{1.0, 0.010, 0.0004}, Pipe{0.1, 0.015, 0.3}}) {
        for (double theta : {1e-6, 1e-3, 0.05, 0.5, 1.0, 2.0, 3.14, 4.5, 5.0, 5.2}) {
            const std::optional<double> found = AngleForFlow(pipe, FlowAtAngle(pipe, theta));
            ASSERT_TRUE(found) << theta;
            EXPECT_LE(std::abs(*found - theta), 1e-10 * theta) << "D " << pipe.diameter << " θ " << theta;
        }
    }
}

// The same on a dense sweep: every interval of the solver's grid and of its
// index is met, with first guesses at every distance from the root (the
// steps between angles are not a multiple of the grid's).
TEST(AngleForFlow, FindsTheAngleToTenDigitsAcrossTheWholeRange) {
    const double top = ThetaOfMaximumFlow();
    std::vector<double> angles;
    for (int i = 1; i <= 60000; ++i) angles.push_back(5.25 * i / 60000.0 * (1 + 1e-7 * (i % 7)));
    for (double theta = 1e-7; theta < 0.01; theta *= 1.01) angles.push_back(theta);
    ASSERT_LT(angles[59999], top);
    for (const Pipe pipe : {kPipe, Pipe{1.0, 0.010, 0.0004}, Pipe{0.1, 0.015, 0.3}}) {
        int wrong = 0;
        for (double theta : angles) {
            const std::optional<double> found = AngleForFlow(pipe, FlowAtAngle(pipe, theta));
            if (!found || std::abs(*found - theta) > 1e-10 * theta) {
                if (++wrong <= 5) ADD_FAILURE() << "D " << pipe.diameter << " θ " << theta;
            }
        }
        EXPECT_EQ(wrong, 0) << "D " << pipe.diameter;
    }
}

TEST(AngleForFlow, TheLargestFlowFitsAndAnyMoreDoesNot) {
    const double qMax = MaximumFlow(kPipe);
    const std::optional<double> atMax = AngleForFlow(kPipe, qMax);
    ASSERT_TRUE(atMax);
    // Q is flat at θ*: the angle is found to the square root of the precision.
    EXPECT_NEAR(*atMax, ThetaOfMaximumFlow(), 1e-6);
    EXPECT_TRUE(AngleForFlow(kPipe, qMax * (1 - 1e-12)));
    EXPECT_FALSE(AngleForFlow(kPipe, qMax * (1 + 1e-12)));
    EXPECT_FALSE(AngleForFlow(kPipe, 10 * qMax));
    EXPECT_FALSE(PartlyFullFlow(kPipe, std::nextafter(qMax, 1.0)));
}

TEST(AngleForFlow, TinyFlowsStillConverge) {
    for (double q : {1e-300, 1e-100, 1e-20}) {
        const std::optional<double> theta = AngleForFlow(kPipe, q);
        ASSERT_TRUE(theta);
        EXPECT_LE(std::abs(FlowAtAngle(kPipe, *theta) / q - 1), 1e-9) << q;
    }
}

TEST(PartlyFullFlow, HalfFullIsHalfTheCircle) {
    // At θ = π: y/D = 0.5, A = πD²/8, Rh = D/4, V = Q/A.
    const double q = FlowAtAngle(kPipe, std::acos(-1.0));
    const std::optional<FlowState> s = PartlyFullFlow(kPipe, q);
    ASSERT_TRUE(s);
    EXPECT_NEAR(s->depthRatio, 0.5, 1e-12);
    EXPECT_NEAR(s->area, std::acos(-1.0) * 0.15 * 0.15 / 8, 1e-14);
    EXPECT_NEAR(s->hydraulicRadius, 0.15 / 4, 1e-13);
    EXPECT_NEAR(s->velocity, q / s->area, 1e-12);
    EXPECT_NEAR(s->depth, 0.075, 1e-12);
}

// The area of known angles solved back, from a sliver of water to close to
// θ*, in small and large pipes.
TEST(AngleForArea, FindsTheAngleToTenDigits) {
    for (const double d : {0.1, 0.15, 1.0}) {
        for (double theta : {1e-6, 1e-3, 0.05, 0.5, 1.0, 2.0, 3.14, 4.5, 5.0, 5.2, 5.27}) {
            // θ − sin θ by its series where the difference would cancel.
            const double t2 = theta * theta;
            const double thetaMinusSine =
                theta < 0.01 ? theta * t2 / 6 * (1 - t2 / 20 * (1 - t2 / 42)) : theta - std::sin(theta);
            const double area = d * d * thetaMinusSine / 8;
            const std::optional<double> found = AngleForArea(d, area);
            ASSERT_TRUE(found) << theta;
            EXPECT_LE(std::abs(*found - theta), 1e-10 * theta) << "D " << d << " θ " << theta;
        }
    }
}

// At the slope found the flow runs at the velocity asked; a hair steeper it
// runs faster, a hair flatter slower. Then the limits: an area at or above
// the one of θ* has no such slope, nor a velocity of zero.
TEST(SlopeForVelocity, TheFlowRunsAtTheVelocityAsked) {
    struct Case {
        double diameter, manning, flow, velocity;
    };
    for (const Case c : {Case{0.15, 0.013, 0.0015, 0.6}, Case{0.15, 0.013, 0.0095, 5.0}, Case{0.2, 0.013, 0.0015, 5.0},
                         Case{1.0, 0.010, 0.8, 3.0}, Case{0.1, 0.015, 1e-6, 0.05}}) {
        const std::optional<double> slope = SlopeForVelocity(c.diameter, c.manning, c.flow, c.velocity);
        ASSERT_TRUE(slope) << c.flow;
        const Pipe pipe{c.diameter, c.manning, *slope};
        const std::optional<FlowState> at = PartlyFullFlow(pipe, c.flow);
        ASSERT_TRUE(at);
        EXPECT_NEAR(at->velocity / c.velocity, 1, 1e-10) << c.flow;
        EXPECT_NEAR(at->area, c.flow / c.velocity, 1e-10 * at->area);
        const Pipe flatter{c.diameter, c.manning, *slope * (1 - 1e-9)};
        const Pipe steeper{c.diameter, c.manning, *slope * (1 + 1e-9)};
        EXPECT_LT(PartlyFullFlow(flatter, c.flow)->velocity, c.velocity) << c.flow;
        EXPECT_GT(PartlyFullFlow(steeper, c.flow)->velocity, c.velocity) << c.flow;
    }
}

TEST(SlopeForVelocity, NoneWhereEverySlopeThatCarriesTheFlowIsFaster) {
    const double d = 0.15;
    const double top = ThetaOfMaximumFlow();
    const double areaAtTop = d * d * (top - std::sin(top)) / 8;
    const double flow = 0.02;
    // The area of Q/V just below and at the area of θ*.
    EXPECT_TRUE(SlopeForVelocity(d, 0.013, flow, flow / (areaAtTop * (1 - 1e-9))));
    EXPECT_FALSE(SlopeForVelocity(d, 0.013, flow, flow / areaAtTop * (1 - 1e-12)));
    EXPECT_FALSE(SlopeForVelocity(d, 0.013, flow, flow / (2 * areaAtTop)));
    EXPECT_FALSE(SlopeForVelocity(d, 0.013, flow, 0));
    EXPECT_FALSE(AngleForArea(d, 0));
    EXPECT_TRUE(AngleForArea(d, areaAtTop * (1 - 1e-12)));
    EXPECT_FALSE(AngleForArea(d, areaAtTop * (1 + 1e-12)));
}

}  // namespace
}  // namespace esgotos::network
