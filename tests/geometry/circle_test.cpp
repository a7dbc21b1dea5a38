// Tests of the circle through three points, the triangle solver with its arc functions, and the
// best-arc search built on them.
#include "geometry_test_support.h"

#include <string>
#include <vector>

using namespace geomtest;

namespace {

// The points are copies, so rech may be given their addresses freely. It takes the third point
// last, after the outputs, and writes the radius after the two angles, unlike the order of the
// fields in Arc. The -1 values make an output that was not written stand out.
Arc rechOf(Point p1, Point p2, Point p3) {
    Arc a{-1, -1, -1, -1, -1};
    rech(&p1.x, &p1.y, &p2.x, &p2.y, &a.cx, &a.cy, &a.a1, &a.a2, &a.r, &p3.x, &p3.y);
    return a;
}

// The points are start, end and the point that the arc has to pass through. The tolerance belongs
// to the case because some inputs are themselves rounded.
struct RechCase {
    std::string name;
    Point p1, p2, p3;
    Arc expected;
    double tolerance;
};

// Measures the angle counterclockwise with y upwards, as the expected arcs below do.
Point onCircle(Point c, double r, double a) {
    return {c.x + r * std::cos(a), c.y + r * std::sin(a)};
}

// An arc runs counterclockwise from a1 to a2, so the third point decides which of the two ends
// becomes the start. From (1, 0) to (0, 1) the arc 0 .. pi/2 misses (-1, 0) at angle pi; the ends
// are exchanged and pi/2 .. 0 runs through it. With (0.7071, 0.7071) the order stays, and the
// tolerance is 1e-4 because that point is rounded to four places.
TEST(Rech, OrientsTheArcThroughTheThirdPoint) {
    const Point c{5, -3};
    const std::vector<RechCase> cases = {
        {"third point off the arc: exchanged", {1, 0}, {0, 1}, {-1, 0}, {0, 0, 1, kPi / 2, 0}, 1e-12},
        {"third point on the arc", {1, 0}, {0, 1}, {0.7071, 0.7071}, {0, 0, 1, 0, kPi / 2}, 1e-4},
        {"equal y of start and end", {-1, 0}, {1, 0}, {0, 1}, {0, 0, 1, 0, kPi}, 1e-12},
        {"equal y, third point below", {-1, 0}, {1, 0}, {0, -1}, {0, 0, 1, kPi, 0}, 1e-12},
        {"offset circle",
         onCircle(c, 2, 0.3),
         onCircle(c, 2, 2.0),
         onCircle(c, 2, 1.0),
         {5, -3, 2, 0.3, 2.0},
         1e-9},
        {"offset circle, other side",
         onCircle(c, 2, 0.3),
         onCircle(c, 2, 2.0),
         onCircle(c, 2, 4.0),
         {5, -3, 2, 2.0, 0.3},
         1e-9},
        {"through angle zero",
         onCircle(c, 2, 5.0),
         onCircle(c, 2, 1.0),
         onCircle(c, 2, 0.1),
         {5, -3, 2, 5.0, 1.0},
         1e-9},
    };
    for (const RechCase &t : cases) {
        SCOPED_TRACE(t.name);
        EXPECT_TRUE(arcNear(rechOf(t.p1, t.p2, t.p3), t.expected, t.tolerance));
    }
}

// All arguments go in by address, so a change to the inputs would reach the caller. Start and end
// have equal y here, one of the special positions of the table above, and the comparison is exact.
TEST(Rech, LeavesItsInputPointsUnchanged) {
    double x1 = -1, y1 = 0, x2 = 1, y2 = 0, x3 = 0, y3 = 1, cx, cy, a1, a2, r;
    rech(&x1, &y1, &x2, &y2, &cx, &cy, &a1, &a2, &r, &x3, &y3);
    EXPECT_EQ(x1, -1);
    EXPECT_EQ(y1, 0);
    EXPECT_EQ(x2, 1);
    EXPECT_EQ(y2, 0);
    EXPECT_EQ(x3, 0);
    EXPECT_EQ(y3, 1);
}

// Each angle lies opposite the side with the same number. A zero stands for a value that is not
// given.
struct Triangle {
    double s1, s2, s3, w1, w2, w3;
};

struct TriangleCase {
    std::string name;
    Triangle in;
    Triangle expected;
    std::int16_t err;
};

const double kA = std::atan2(3.0, 4.0); // angle opposite the side 3 of the 3-4-5 triangle
// Angle opposite the side 4; together with kA it makes the right angle opposite the side 5.
const double kB = std::atan2(4.0, 3.0);

// The solver fills the zeros in place and returns 0, or returns 1 and leaves the values as they
// were. Every solvable case is the 3-4-5 triangle with its sides in some order, so the results can
// be checked by hand: s2 = 3 and s3 = 5 with a right angle w3 give s1 = sqrt(25 - 9) = 4.
TEST(Dreieck, SolvesTheTriangleFromWhatIsGiven) {
    const std::vector<TriangleCase> cases = {
        {"three sides", {3, 4, 5, 0, 0, 0}, {3, 4, 5, kA, kB, kPi / 2}, 0},
        {"two sides and the angle between", {3, 4, 0, 0, 0, kPi / 2}, {3, 4, 5, kA, kB, kPi / 2}, 0},
        {"two sides and a wide angle", {3, 5, 0, 0, kPi / 2, 0}, {3, 5, 4, kA, kPi / 2, kB}, 0},
        {"a side and two angles", {3, 0, 0, kA, kB, 0}, {3, 4, 5, kA, kB, kPi / 2}, 0},
        {"a side missing", {0, 4, 5, 0, 0, 0}, {0, 4, 5, 0, 0, 0}, 1},
        {"sides s2, s3 and a wide w3", {0, 3, 5, 0, 0, kPi / 2}, {4, 3, 5, kB, kA, kPi / 2}, 0},
        {"sides s1, s3 and a wide w1", {5, 0, 3, kPi / 2, 0, 0}, {5, 4, 3, kPi / 2, kB, kA}, 0},
        {"sides s1, s2 and a wide w1", {5, 4, 0, kPi / 2, 0, 0}, {5, 4, 3, kPi / 2, kB, kA}, 0},
        {"sides s2, s3 and a wide w2", {0, 5, 3, 0, kPi / 2, 0}, {4, 5, 3, kB, kPi / 2, kA}, 0},
        {"side s3 and the angles w1, w3", {0, 0, 5, kA, 0, kPi / 2}, {3, 4, 5, kA, kB, kPi / 2}, 0},
        {"side s2 and the angles w1, w2", {0, 4, 0, kA, kB, 0}, {3, 4, 5, kA, kB, kPi / 2}, 0},
        {"sides s1, s3 and the angle w2 between", {3, 0, 5, 0, kB, 0}, {3, 4, 5, kA, kB, kPi / 2}, 0},
        {"sides s2, s3 and the angle w1 between", {0, 4, 5, kA, 0, 0}, {3, 4, 5, kA, kB, kPi / 2}, 0},
        // Two sides with a narrow angle opposite one of them: no rule block solves it.
        {"sides s1, s2 and a narrow w2", {3, 4, 0, 0, kB, 0}, {3, 4, 0, 0, kB, 0}, 1},
        {"sides s1, s3 and a narrow w1", {3, 0, 5, kA, 0, 0}, {3, 0, 5, kA, 0, 0}, 1},
    };
    for (const TriangleCase &c : cases) {
        SCOPED_TRACE(c.name);
        Triangle t = c.in;
        EXPECT_EQ(zev2_internal::dreieck(t.s1, t.s2, t.s3, t.w1, t.w2, t.w3), c.err);
        EXPECT_NEAR(t.s1, c.expected.s1, 1e-6);
        EXPECT_NEAR(t.s2, c.expected.s2, 1e-6);
        EXPECT_NEAR(t.s3, c.expected.s3, 1e-6);
        EXPECT_NEAR(t.w1, c.expected.w1, 1e-6);
        EXPECT_NEAR(t.w2, c.expected.w2, 1e-6);
        EXPECT_NEAR(t.w3, c.expected.w3, 1e-6);
    }
}

// The sides 1 and 2 together are shorter than 10, so no triangle closes. Just the error code is
// checked, not what becomes of the values.
TEST(Dreieck, ReportsAnImpossibleTriangle) {
    Triangle t{1, 2, 10, 0, 0, 0};
    EXPECT_EQ(zev2_internal::dreieck(t.s1, t.s2, t.s3, t.w1, t.w2, t.w3), 1);
}

// The six values are passed by reference, so a solver that stores results before the fault shows
// would leave a mixture of given and computed values. The exact comparisons rule that out.
TEST(Dreieck, LeavesEveryValueAsGivenOnAnArithmeticFault) {
    Triangle t{INFINITY, 4, 5, 0, 0, 0};
    EXPECT_EQ(zev2_internal::dreieck(t.s1, t.s2, t.s3, t.w1, t.w2, t.w3), 1);
    EXPECT_EQ(t.s1, INFINITY);
    EXPECT_EQ(t.s2, 4);
    EXPECT_EQ(t.s3, 5);
    EXPECT_EQ(t.w1, 0);
    EXPECT_EQ(t.w2, 0);
    EXPECT_EQ(t.w3, 0);
}

// At the ends the functions return the ten-digit constant 1.570796327, about 2e-10 away from pi/2.
// The exact comparison therefore uses that literal and would fail against kPi / 2.
TEST(ArcFunctions, GiveTheAnglesAndTurnANegativeCosineArgumentPositive) {
    double res = 0;
    EXPECT_TRUE(zev2_internal::arcsin(1, res));
    EXPECT_EQ(res, 1.570796327);
    EXPECT_TRUE(zev2_internal::arcsin(-1, res));
    EXPECT_EQ(res, -1.570796327);
    EXPECT_TRUE(zev2_internal::arcsin(0.5, res));
    EXPECT_NEAR(res, kPi / 6, 1e-12);

    // arccos takes its argument by reference and changes it: -0.5 gives the correct angle 2 pi/3,
    // but x comes back as 0.5. A caller that still needs the sign must keep its own copy.
    double x = 0;
    EXPECT_TRUE(zev2_internal::arccos(x, res));
    EXPECT_EQ(res, 1.570796327);
    x = 0.5;
    EXPECT_TRUE(zev2_internal::arccos(x, res));
    EXPECT_NEAR(res, kPi / 3, 1e-12);
    EXPECT_EQ(x, 0.5);
    x = -0.5;
    EXPECT_TRUE(zev2_internal::arccos(x, res));
    EXPECT_NEAR(res, 2 * kPi / 3, 1e-9);
    EXPECT_EQ(x, 0.5);
}

// comparer writes the radius before the angles, the other way round from rech, so the argument
// lists of the two helpers cannot be exchanged.
Arc comparerOf(Point a, Point b, Point c, double w) {
    Arc out{-1, -1, -1, -1, -1};
    comparer(&a.x, &a.y, &b.x, &b.y, &c.x, &c.y, &w, &out.cx, &out.cy, &out.r, &out.a1, &out.a2);
    return out;
}

// Smallest distance of the radius direction at A from w, modulo pi.
double directionMiss(const Arc &arc, Point a, double w) {
    const double at = std::atan2(a.y - arc.cy, a.x - arc.cx);
    // remainder brings the difference into -pi/2 .. pi/2, so opposite directions count as equal:
    // with the radius at angle 0, w = pi gives 0 and w = pi/2 gives the largest possible miss.
    const double d = std::remainder(w - at, kPi);
    return std::fabs(d);
}

// The three points lie on the unit circle at 0, 45 and 90 degrees, so the radius at A has the
// direction 0. The direction pi must find the same arc, because a direction matches modulo pi.
TEST(Comparer, FindsTheArcWhoseRadiusAtTheStartMatchesTheDirection) {
    const Point a{1, 0};
    const Point b{std::cos(kPi / 4), std::sin(kPi / 4)};
    const Point c{0, 1};
    for (double w : {0.0, kPi}) {
        SCOPED_TRACE("direction " + std::to_string(w));
        const Arc arc = comparerOf(a, b, c, w);
        EXPECT_TRUE(pointNear({arc.cx, arc.cy}, {0, 0}, 1e-6)) << ::testing::PrintToString(arc);
        EXPECT_NEAR(arc.r, 1, 1e-6);
        EXPECT_TRUE(pointNear(arcStart(arc), a, 1e-6));
        EXPECT_TRUE(pointNear(arcEnd(arc), c, 1e-6));
    }
}

// The direction is at right angles to the radius that the unit arc has at A. The result still
// passes through A and C, but it misses the direction by more than 0.017 and is not the arc
// through B.
TEST(Comparer, FallsBackToTheLastCandidateWhenNoArcMatches) {
    const Point a{1, 0};
    const Point b{std::cos(kPi / 4), std::sin(kPi / 4)};
    const Point c{0, 1};
    const Arc arc = comparerOf(a, b, c, kPi / 2);
    EXPECT_GT(directionMiss(arc, a, kPi / 2), 0.017) << ::testing::PrintToString(arc);
    EXPECT_NEAR(distance({arc.cx, arc.cy}, a), arc.r, 1e-9);
    EXPECT_NEAR(distance({arc.cx, arc.cy}, c), arc.r, 1e-9);
    EXPECT_FALSE(arcNear(arc, {0, 0, 1, 0, kPi / 2}, 1e-3)) << "the best candidate was kept";
}

TEST(Comparer, EndsAnEmptySearchWithTheArcThroughTheMiddlePoint) {
    // A right angle at A leaves no search range; the search must still end.
    const Point a{0, 0};
    const Point b{0, 1};
    const Point c{2, 0};
    // The end C comes second and the middle point B last, as rech expects them. The circle here
    // has its centre at (1, 0.5) and the radius sqrt(1.25).
    EXPECT_TRUE(arcNear(comparerOf(a, b, c, 1.0), rechOf(a, c, b), 1e-12));
}

} // namespace
