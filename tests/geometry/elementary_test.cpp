// Tests of the elementary routines: direction angle, distance, points on a circle, rounding, the
// busy pause, and the square root and angle-on-arc rules shared by the library.
#include "geometry_test_support.h"

#include <chrono>
#include <vector>

using namespace geomtest;

namespace {

// The start value -1 lies outside the range 0 .. 2 pi of the results, so a routine that writes
// nothing fails the comparisons.
double angleOf(double x1, double y1, double x2, double y2, bool second = false) {
    double w = -1;
    if (second)
        winkelxb(&x1, &y1, &x2, &y2, &w);
    else
        winkelx(&x1, &y1, &x2, &y2, &w);
    return w;
}

struct AngleCase {
    Point from;
    Point to;
    double expected;
};

// The angles run from 0 up to, but not including, 2 pi. Two equal points have no direction and
// give 0, at the origin as well as elsewhere.
const std::vector<AngleCase> kAngleCases = {
    {{0, 0}, {1, 1}, kPi / 4},
    {{0, 0}, {-1, 1}, 3 * kPi / 4},
    {{0, 0}, {-1, -1}, 5 * kPi / 4},
    {{0, 0}, {1, -1}, 7 * kPi / 4},
    {{0, 0}, {0, 1}, kPi / 2},
    {{0, 0}, {-1, 0}, kPi},
    {{0, 0}, {0, -1}, 1.5 * kPi},
    {{0, 0}, {1, 0}, 0},
    {{0, 0}, {0, 0}, 0},
    {{3, -2}, {3, -2}, 0},
    {{2, 5}, {-4, 5}, kPi},
    {{-1, 7}, {-1, 2}, 1.5 * kPi},
};

TEST(Winkelx, GivesTheDirectionInEveryQuadrantAndOnTheAxes) {
    for (const AngleCase &c : kAngleCases) {
        SCOPED_TRACE(::testing::PrintToString(c.from) + " to " + ::testing::PrintToString(c.to));
        EXPECT_NEAR(angleOf(c.from.x, c.from.y, c.to.x, c.to.y), c.expected, 1e-15);
    }
}

// The grid contains dx = dy = 0, where atan2 also gives 0, so it needs no exception. The range is
// checked separately because a result just below zero or at 2 pi could pass or fail the comparison
// for the wrong reason.
TEST(Winkelx, AgreesWithTheTwoArgumentArctangentBroughtIntoZeroToTwoPi) {
    for (int i = -6; i <= 6; ++i) {
        for (int j = -6; j <= 6; ++j) {
            const double dx = 0.7 * i;
            const double dy = 1.3 * j;
            double expected = std::atan2(dy, dx);
            if (expected < 0)
                expected += kTwoPi;
            // The start point away from the origin makes the routine subtract coordinates again,
            // which costs a few last digits; hence 1e-12 here and 1e-15 in the table test.
            const double w = angleOf(10, -20, 10 + dx, -20 + dy);
            SCOPED_TRACE("dx " + std::to_string(dx) + " dy " + std::to_string(dy));
            EXPECT_NEAR(w, expected, 1e-12);
            EXPECT_GE(w, 0);
            EXPECT_LT(w, kTwoPi);
        }
    }
}

// The comparison is exact, so the two routines must agree to the last bit and not just within a
// tolerance.
TEST(Winkelxb, GivesExactlyTheResultsOfWinkelx) {
    for (const AngleCase &c : kAngleCases)
        EXPECT_EQ(angleOf(c.from.x, c.from.y, c.to.x, c.to.y, true),
                  angleOf(c.from.x, c.from.y, c.to.x, c.to.y));
    EXPECT_EQ(angleOf(0.1, 0.2, -3.7, 11.9, true), angleOf(0.1, 0.2, -3.7, 11.9));
}

TEST(Differenz, MeasuresTheDistance) {
    double x1 = 1, y1 = 2, x2 = 4, y2 = -2, d = 0;
    differenz(&x1, &y1, &x2, &y2, &d);
    EXPECT_DOUBLE_EQ(d, 5);
}

// kdaten adds r sin(a) to the centre's y and kdaten2 subtracts it: at pi/2 the same circle gives 3
// + 4 = 7 and 3 - 4 = -1.
TEST(Kdaten, PutsThePointOnTheCircleWithYUpOrDown) {
    double cx = 2, cy = 3, r = 4, a = kPi / 2, x = 0, y = 0;
    kdaten(&cx, &cy, &r, &a, &x, &y);
    EXPECT_TRUE(pointNear({x, y}, {2, 7}, 1e-12));
    kdaten2(&cx, &cy, &r, &a, &x, &y);
    EXPECT_TRUE(pointNear({x, y}, {2, -1}, 1e-12)) << "y downwards: above the centre on the screen";
    a = kPi;
    kdaten2(&cx, &cy, &r, &a, &x, &y);
    EXPECT_TRUE(pointNear({x, y}, {-2, 3}, 1e-12));
}

struct RoundCase {
    double x;
    std::int16_t n;
    double expected;
};

// True halves go to the even neighbour: 0.125 becomes 12.5 hundredths and so 0.12, 0.375 becomes
// 37.5 and so 0.38. The double nearest to 0.015 lies slightly below it and gives 0.01, whereas the
// one for 0.025 lies slightly above and gives 0.03; a product rounded to double would lose that
// difference. Zero or negative n leaves x alone, and 25 decimals act like 18: 1e-19 becomes 0 and
// 6e-19 becomes 1e-18.
TEST(Rounder, RoundsHalvesToEvenInExtendedPrecision) {
    const std::vector<RoundCase> cases = {
        {0.125, 2, 0.12},       {0.375, 2, 0.38},    {-0.125, 2, -0.12}, {2.5, 0, 2.5},
        {1.23456, -3, 1.23456}, {3.14159, 3, 3.142}, {0.005, 2, 0.01},   {0.015, 2, 0.01},
        {0.025, 2, 0.03},       {1e-19, 25, 0},      {6e-19, 25, 1e-18}, {6e-19, 18, 1e-18},
        {12345.5, 1, 12345.5},
    };
    for (const RoundCase &c : cases) {
        double x = c.x;
        std::int16_t n = c.n;
        rounder(&x, &n);
        EXPECT_EQ(x, c.expected) << c.x << " to " << c.n << " decimals";
        EXPECT_EQ(n, c.n);
    }
}

TEST(Rounder, LeavesANumberThatCannotBeRoundedUnchanged) {
    double x = INFINITY;
    std::int16_t n = 2;
    rounder(&x, &n);
    EXPECT_EQ(x, INFINITY);
}

// The zero pause has a generous limit for a busy machine. The real pause is checked for its
// minimum only, since the system may always delay it further.
TEST(Mpause, ReturnsAtOnceForZeroAndWaitsTheGivenTimeOtherwise) {
    using Clock = std::chrono::steady_clock;
    double sec = 0;
    Clock::time_point start = Clock::now();
    mpause(&sec);
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 0.25);

    sec = 0.5;
    start = Clock::now();
    mpause(&sec);
    EXPECT_GE(std::chrono::duration<double>(Clock::now() - start).count(), 0.5);
}

// A tiny negative value, such as rounding leaves where zero was meant, comes back as it is instead
// of turning into NaN, which would spread through later results.
TEST(SquareRootRule, HandsANegativeArgumentBack) {
    EXPECT_EQ(zev2_internal::rootOrSelf(6.25), 2.5);
    EXPECT_EQ(zev2_internal::rootOrSelf(0), 0);
    EXPECT_EQ(zev2_internal::rootOrSelf(-1e-12), -1e-12);
}

// With a1 greater than a2 the arc passes through zero: 5.5 .. 0.5 holds 6 and 0.2 but not 3, and
// zero counts whether written as 0 or 2 pi. Equal ends mean an empty arc, which does not even hold
// its own end, while 0 .. 2 pi is the full circle.
TEST(AngleOnArc, IncludesTheEndsAndHandlesArcsThroughZero) {
    struct Case {
        double t, a1, a2;
        bool on;
    };
    const std::vector<Case> cases = {
        {1, 0.5, 2, true},    {0.5, 0.5, 2, true},   {2, 0.5, 2, true},    {2.1, 0.5, 2, false},
        {6, 5.5, 0.5, true},  {0.2, 5.5, 0.5, true}, {0, 5.5, 0.5, true},  {kTwoPi, 5.5, 0.5, true},
        {3, 5.5, 0.5, false}, {1, 1, 1, false},      {0, 0, kTwoPi, true}, {kTwoPi, 0, kTwoPi, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(zev2_internal::angleOnArc(c.t, c.a1, c.a2), c.on)
            << c.t << " on " << c.a1 << " .. " << c.a2;
}

} // namespace
