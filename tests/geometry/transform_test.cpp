// Tests of scaling and rotation of lines and arcs.
#include "geometry_test_support.h"

#include <string>
#include <vector>

using namespace geomtest;

namespace {

struct LineScaleCase {
    std::string name;
    Point fixed;
    double sx, sy;
    Point p1, p2, out1, out2;
};

TEST(Lskalieren, ScalesBothEndsAboutTheFixedPoint) {
    // Each coordinate becomes fixed + factor * (value - fixed). In "separate factors" the point
    // (2, 2) about (1, 1) gives (1 + 2 * 1, 1 + 3 * 1) = (3, 4), and (3, 0) gives (5, -2).
    const std::vector<LineScaleCase> cases = {
        {"identity", {3, 4}, 1, 1, {1, 2}, {5, -6}, {1, 2}, {5, -6}},
        {"mirror at the y axis", {0, 0}, -1, 1, {1, 2}, {3, 4}, {-1, 2}, {-3, 4}},
        {"separate factors", {1, 1}, 2, 3, {2, 2}, {3, 0}, {3, 4}, {5, -2}},
    };
    for (const LineScaleCase &c : cases) {
        SCOPED_TRACE(c.name);
        Point f = c.fixed, p1 = c.p1, p2 = c.p2;
        double sx = c.sx, sy = c.sy;
        lskalieren(&f.x, &f.y, &sx, &sy, &p1.x, &p1.y, &p2.x, &p2.y);
        EXPECT_TRUE(pointNear(p1, c.out1, 1e-12));
        EXPECT_TRUE(pointNear(p2, c.out2, 1e-12));
    }
}

struct ArcScaleCase {
    std::string name;
    Point fixed;
    double sx, sy;
    Arc in, out;
};

// kskalieren takes the radius before the centre, unlike the field order of Arc and unlike
// drehkreis. The arguments are alike in type, so the compiler would not notice a mix-up.
Arc scaleArc(Arc a, Point fixed, double sx, double sy) {
    kskalieren(&fixed.x, &fixed.y, &sx, &sy, &a.r, &a.cx, &a.cy, &a.a1, &a.a2);
    return a;
}

TEST(Kskalieren, KeepsTheArcCounterClockwiseThroughItsScaledMiddle) {
    // A mirrored arc would run clockwise, so its ends are exchanged. Mirroring in x turns an angle
    // a into π - a: 0 and π/2 become π and π/2, returned as π/2 to π. For 5.5 to 0.5 this gives π
    // - 5.5, raised by 2π to about 3.92, as the end and π - 0.5, about 2.64, as the start.
    // Mirroring in y must return the end as 0, not 2π, since arcNear does not wrap angles. In the
    // last row the centre moves to 4 + 0.5 * (0 - 4) = 2.
    const std::vector<ArcScaleCase> cases = {
        {"mirror in x", {0, 0}, -1, 1, {0, 0, 1, 0, kPi / 2}, {0, 0, 1, kPi / 2, kPi}},
        {"mirror in y", {0, 0}, 1, -1, {0, 0, 1, 0, kPi / 2}, {0, 0, 1, 1.5 * kPi, 0}},
        {"radius follows sx only", {0, 0}, 2, 3, {0, 0, 1, 0, kPi / 2}, {0, 0, 2, 0, std::atan2(3, 0)}},
        {"through zero, enlarged", {1, 1}, 2, 2, {0, 0, 1, 5.5, 0.5}, {-1, -1, 2, 5.5, 0.5}},
        {"through zero, mirrored", {0, 0}, -1, 1, {0, 0, 1, 5.5, 0.5}, {0, 0, 1, kPi - 0.5, 3 * kPi - 5.5}},
        {"shrunk about another point", {4, 0}, 0.5, 0.5, {0, 0, 2, 1, 2}, {2, 0, 1, 1, 2}},
    };
    for (const ArcScaleCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(arcNear(scaleArc(c.in, c.fixed, c.sx, c.sy), c.out, 1e-9));
    }
}

struct LineTurnCase {
    std::string name;
    Point pivot;
    double w;
    Point p1, p2, out1, out2;
};

TEST(Drehlinie, RotatesBothEndsAboutThePivot) {
    // A positive w turns counter-clockwise: a quarter turn takes (1, 0) to (0, 1). In "half turn"
    // the point (2, 0) is (1, -1) from the pivot (1, 1), which becomes (-1, 1) and gives (0, 2).
    // An end on the pivot must stay where it is.
    const std::vector<LineTurnCase> cases = {
        {"quarter turn", {0, 0}, kPi / 2, {1, 0}, {2, 0}, {0, 1}, {0, 2}},
        {"end on the pivot", {1, 0}, kPi / 2, {1, 0}, {2, 0}, {1, 0}, {1, 1}},
        {"half turn", {1, 1}, kPi, {0, 0}, {2, 0}, {2, 2}, {0, 2}},
        {"backwards",
         {0, 0},
         -kPi / 4,
         {0, 2},
         {0, 4},
         {std::sqrt(2.0), std::sqrt(2.0)},
         {std::sqrt(8.0), std::sqrt(8.0)}},
    };
    for (const LineTurnCase &c : cases) {
        SCOPED_TRACE(c.name);
        Point pivot = c.pivot, p1 = c.p1, p2 = c.p2;
        double w = c.w;
        drehlinie(&pivot.x, &pivot.y, &w, &p1.x, &p1.y, &p2.x, &p2.y);
        EXPECT_TRUE(pointNear(p1, c.out1, 1e-12));
        EXPECT_TRUE(pointNear(p2, c.out2, 1e-12));
    }
}

struct ArcTurnCase {
    std::string name;
    Point pivot;
    double w;
    Arc in, out;
};

TEST(Drehkreis, RotatesTheArcAndKeepsAFullCircleFull) {
    // Turning moves the centre about the pivot and adds w to both angles, as in the half turn,
    // where 0 to π/2 becomes π to 1.5π. A full circle is the exception: its angles stay 0 to 2π
    // instead of starting at w. An arc that lacks just 0.001 of the full turn is treated the same
    // and comes back closed.
    const std::vector<ArcTurnCase> cases = {
        {"quarter turn about the centre", {0, 0}, kPi / 2, {0, 0, 1, 0, kPi / 2}, {0, 0, 1, kPi / 2, kPi}},
        {"half turn about the origin", {0, 0}, kPi, {2, 0, 1, 0, kPi / 2}, {-2, 0, 1, kPi, 1.5 * kPi}},
        {"full circle",
         {0, 0},
         1,
         {3, 0, 2, 0, kTwoPi},
         {3 * std::cos(1.0), 3 * std::sin(1.0), 2, 0, kTwoPi}},
        {"nearly full circle", {1, 1}, 2.5, {1, 1, 2, 0.0005, kTwoPi - 0.0005}, {1, 1, 2, 0, kTwoPi}},
    };
    for (const ArcTurnCase &c : cases) {
        SCOPED_TRACE(c.name);
        Point pivot = c.pivot;
        double w = c.w;
        Arc a = c.in;
        drehkreis(&pivot.x, &pivot.y, &w, &a.cx, &a.cy, &a.r, &a.a1, &a.a2);
        EXPECT_TRUE(arcNear(a, c.out, 1e-12));
    }
}

// The table above allows 1e-12; here the comparison is exact. Angles turned by 0.3 and back could
// carry a rounding error, which would fail this test.
TEST(Drehkreis, WritesTheFullCircleAnglesExactly) {
    double px = 5, py = -2, w = 0.3, cx = 1, cy = 1, r = 2, a1 = 0, a2 = kTwoPi;
    drehkreis(&px, &py, &w, &cx, &cy, &r, &a1, &a2);
    EXPECT_EQ(a1, 0);
    EXPECT_EQ(a2, kTwoPi);
    EXPECT_EQ(r, 2);
}

} // namespace
