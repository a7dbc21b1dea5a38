// Tests of the intersections of segments and arcs, their tolerances and the outputs they leave alone.
#include "geometry_test_support.h"

#include <string>
#include <vector>

using namespace geomtest;

namespace {

// Outputs start at this value so that a test sees which ones a routine wrote.
constexpr double kUntouched = -777;
// Neither 0 nor 1, the two values the cases expect from a routine that sets its flag, so a flag
// left alone stands out.
constexpr std::int16_t kUntouchedFlag = 9;

// The first segment runs from p1 to p2, the second from p3 to p4. Their order matters, as the
// collinear rows show.
struct SegmentCase {
    std::string name;
    Point p1, p2, p3, p4;
    std::int16_t hit;
    Point s; // {kUntouched, kUntouched} when no point is written
};

// The flag and the point are checked independently. A row may expect hit 0 together with a point,
// because the crossing of the two infinite lines is written even when it lies outside a segment.
TEST(Lschnittpunkt, FindsCrossingsAndRejectsTouchingEnds) {
    const Point none{kUntouched, kUntouched};
    // In "crossing beyond the first" the lines y = x and x + y = 10 meet at (5, 5), past the end
    // (4, 4), so the point is written with hit 0. The "nearly vertical" row expects x = 5, the x
    // of p1, although the exact crossing is at 5.000025: a difference of 0.00005 counts as
    // vertical. The rows at 0.004 and 0.006 enclose the distance from an end below which a
    // crossing is not counted. For collinear horizontal segments the result depends on which one
    // is passed first.
    const std::vector<SegmentCase> cases = {
        {"crossing diagonals", {0, 0}, {10, 10}, {0, 10}, {10, 0}, 1, {5, 5}},
        {"meeting at an end", {0, 0}, {10, 0}, {10, 0}, {10, 10}, 0, {10, 0}},
        {"vertical and horizontal", {5, -5}, {5, 5}, {0, 0}, {10, 0}, 1, {5, 0}},
        {"horizontal and vertical", {0, 0}, {10, 0}, {5, -5}, {5, 5}, 1, {5, 0}},
        {"nearly vertical", {5, -5}, {5.00005, 5}, {0, 0}, {10, 0}, 1, {5, 0}},
        {"crossing beyond the first", {0, 0}, {4, 4}, {0, 10}, {10, 0}, 0, {5, 5}},
        {"crossing behind the start", {4, 4}, {10, 10}, {0, 2}, {2, 0}, 0, {1, 1}},
        {"crossing 0.004 from an end", {0, 0}, {10, 0}, {0.004, -5}, {0.004, 5}, 0, {0.004, 0}},
        {"crossing 0.006 from an end", {0, 0}, {10, 0}, {0.006, -5}, {0.006, 5}, 1, {0.006, 0}},
        {"collinear horizontal, overlapping", {0, 0}, {10, 0}, {5, 0}, {15, 0}, 1, none},
        {"collinear horizontal, reversed", {10, 0}, {0, 0}, {15, 0}, {5, 0}, 1, none},
        {"collinear horizontal, second inside", {0, 0}, {10, 0}, {2, 0}, {4, 0}, 0, none},
        {"collinear horizontal, first inside", {2, 0}, {4, 0}, {0, 0}, {10, 0}, 1, none},
        {"collinear horizontal, ends touching", {0, 0}, {10, 0}, {10, 0}, {20, 0}, 0, none},
        {"parallel slanted", {0, 0}, {10, 10}, {0, 1}, {10, 11}, 0, none},
        {"both vertical", {1, 0}, {1, 5}, {1, 2}, {1, 8}, 0, none},
    };
    for (const SegmentCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The routine takes addresses, so it gets copies; the case keeps the originals for the
        // check below.
        Point p1 = c.p1, p2 = c.p2, p3 = c.p3, p4 = c.p4;
        Point s = none;
        std::int16_t hit = kUntouchedFlag;
        lschnittpunkt(&p1.x, &p1.y, &p2.x, &p2.y, &p3.x, &p3.y, &p4.x, &p4.y, &s.x, &s.y, &hit);
        EXPECT_EQ(hit, c.hit);
        // For rows that expect none this proves that s still holds its preset.
        EXPECT_TRUE(pointNear(s, c.s, 1e-9));
        // Tolerance 0 makes this an exact comparison: the inputs may not change even by rounding.
        EXPECT_TRUE(pointNear(p1, c.p1, 0) && pointNear(p2, c.p2, 0) && pointNear(p3, c.p3, 0) &&
                    pointNear(p4, c.p4, 0))
            << "inputs changed";
    }
}

// What the arc routines deliver: two candidate points, each with its own flag. A candidate with
// flag 0 can still carry coordinates, and the tests check those too.
struct Outcome {
    Point p1;
    std::int16_t ok1;
    Point p2;
    std::int16_t ok2;
};

// Uses EXPECT rather than ASSERT, so a mismatch in the first candidate does not hide one in the
// second. The caller's SCOPED_TRACE names the row that failed.
void expectOutcome(const Outcome &actual, const Outcome &expected, double tolerance) {
    EXPECT_TRUE(pointNear(actual.p1, expected.p1, tolerance));
    EXPECT_EQ(actual.ok1, expected.ok1);
    EXPECT_TRUE(pointNear(actual.p2, expected.p2, tolerance));
    EXPECT_EQ(actual.ok2, expected.ok2);
}

// Serves both as the preset of the outputs and as the expected result where a routine returns
// without writing. It must differ from kNoCrossing, or the two endings could not be told apart.
const Outcome kNothingWritten{
    {kUntouched, kUntouched}, kUntouchedFlag, {kUntouched, kUntouched}, kUntouchedFlag};
// The result when a routine gets as far as computing and finds no crossing: it then writes zeros
// to the points and to both flags.
const Outcome kNoCrossing{{0, 0}, 0, {0, 0}, 0};

struct SegmentArcCase {
    std::string name;
    Point p1, p2;
    Arc arc;
    Outcome expected;
};

TEST(Klschnittpunkt, ReportsEachCandidateWithItsFlag) {
    const Arc unit{0, 0, 1, 0, kTwoPi};
    // Half the chord of the unit circle at distance 0.5 from the centre: 0.25 + 0.75 = 1, so the
    // points are (0.5, ±0.866).
    const double h = std::sqrt(0.75);
    // A flag is 1 when its candidate lies on the segment and on the arc. The quarter arc from 0 to
    // π/2 keeps (1, 0), since its end angles count, and drops (-1, 0) at angle π. With the segment
    // ending at (0, 0), (1, 0) lies beyond the end and gets 0. The order of the candidates is part
    // of the expectation. A line passing at y = 1.005 yields zeros, while segments with both ends
    // beyond one side of the circle, and a zero radius, leave the presets.
    const std::vector<SegmentArcCase> cases = {
        {"through the full circle", {-2, 0}, {2, 0}, unit, {{1, 0}, 1, {-1, 0}, 1}},
        {"through a quarter arc", {-2, 0}, {2, 0}, {0, 0, 1, 0, kPi / 2}, {{1, 0}, 1, {-1, 0}, 0}},
        {"through an arc over angle zero",
         {-2, 0},
         {2, 0},
         {0, 0, 1, 1.5 * kPi, kPi / 2},
         {{1, 0}, 1, {-1, 0}, 0}},
        {"empty arc", {-2, 0}, {2, 0}, {0, 0, 1, 1, 1}, {{1, 0}, 0, {-1, 0}, 0}},
        {"vertical segment", {0.5, -2}, {0.5, 2}, unit, {{0.5, h}, 1, {0.5, -h}, 1}},
        {"vertical tangent", {1, -2}, {1, 2}, unit, {{1, 0}, 1, {1, 0}, 1}},
        // Just outside the circle the arc cosine takes the root of a negative value by the library's
        // rule: both candidates are written, neither lies on the circle.
        {"vertical segment just outside",
         {1.005, -2},
         {1.005, 2},
         unit,
         {{1.005, -0.009974628137211042}, 0, {1.005, 0.009974628137211042}, 0}},
        {"segment ending inside", {-2, 0}, {0, 0}, unit, {{1, 0}, 0, {-1, 0}, 1}},
        {"segment ending on the circle", {1, 0}, {2, 0}, unit, {{1, 0}, 1, {-1, 0}, 0}},
        {"tangent", {-2, 1}, {2, 1}, unit, {{0, 1}, 1, {0, 1}, 1}},
        {"offset circle", {0, 3}, {10, 3}, {5, 3, 2, 0, kTwoPi}, {{7, 3}, 1, {3, 3}, 1}},
        {"line passing by", {-2, 1.005}, {2, 1.005}, unit, kNoCrossing},
        {"both ends right of the circle", {1.5, 0}, {2, 3}, unit, kNothingWritten},
        {"both ends below the circle", {-3, -1.02}, {3, -1.5}, unit, kNothingWritten},
        {"zero radius", {-2, 0}, {2, 0}, {0, 0, 0, 0, kTwoPi}, kNothingWritten},
    };
    for (const SegmentArcCase &c : cases) {
        SCOPED_TRACE(c.name);
        Point p1 = c.p1, p2 = c.p2;
        Arc a = c.arc;
        Outcome out = kNothingWritten;
        klschnittpunkt(&p1.x, &p1.y, &p2.x, &p2.y, &a.cx, &a.cy, &a.r, &a.a1, &a.a2, &out.p1.x, &out.p1.y,
                       &out.ok1, &out.p2.x, &out.p2.y, &out.ok2);
        expectOutcome(out, c.expected, 1e-9);
    }
}

// Checks properties instead of fixed numbers. Each segment has its middle at (2, 1), which is 2
// from the centre and so inside the radius of 3. Its half length of 6 exceeds 2 + 3, so both
// crossings with the circle fall within the segment and the arc's angles decide the flags.
TEST(Klschnittpunkt, ValidPointsLieOnTheSegmentAndOnTheArc) {
    const Arc arc{2, -1, 3, 0.4, 2.9};
    // Half a turn is enough, because a further half turn would give the same segments with their
    // ends exchanged.
    for (double angle = 0; angle < kPi; angle += 0.2) {
        Point p1{2 - 6 * std::cos(angle), 1 - 6 * std::sin(angle)};
        Point p2{2 + 6 * std::cos(angle), 1 + 6 * std::sin(angle)};
        Arc a = arc;
        Outcome out = kNothingWritten;
        klschnittpunkt(&p1.x, &p1.y, &p2.x, &p2.y, &a.cx, &a.cy, &a.r, &a.a1, &a.a2, &out.p1.x, &out.p1.y,
                       &out.ok1, &out.p2.x, &out.p2.y, &out.ok2);
        for (auto [p, ok] : {std::pair{out.p1, out.ok1}, std::pair{out.p2, out.ok2}}) {
            if (ok != 1)
                continue;
            SCOPED_TRACE(::testing::PrintToString(p));
            EXPECT_NEAR(distance(p, {arc.cx, arc.cy}), arc.r, 1e-3);
            // The distances to both ends add up to the length of the segment just when the point
            // lies between them, so one check covers both the line and its ends.
            EXPECT_NEAR(distance(p, p1) + distance(p, p2), distance(p1, p2), 1e-2);
            // atan2 returns negative angles below the centre, while the arc's angles count from 0
            // to 2π. A point straight below gives -π/2, and adding 2π makes it 3π/2.
            EXPECT_TRUE(zev2_internal::angleOnArc(
                std::atan2(p.y - arc.cy, p.x - arc.cx) + (p.y < arc.cy ? kTwoPi : 0), arc.a1, arc.a2));
        }
    }
}

// The tolerance belongs to the row because the accuracy differs: circles with centres at one
// height are held to 1e-4, the other crossings to 1e-9. Rows with 0 demand exact zeros or
// untouched presets.
struct ArcArcCase {
    std::string name;
    Arc first, second;
    Outcome expected;
    double tolerance;
};

TEST(Kschnittpunkt, ReportsCrossingsOnBothArcsOnly) {
    const double h = std::sqrt(0.75);
    // Unit circles around (0, 0) and (0, 1) cross at y = 0.5 and x = ±h. Seen from (0, 1), the
    // right point is at 11π/6, within the arc from 1.5π to 2π, and the left one at 7π/6 is not. In
    // "apart within the boxes" the centres are about 2.12 apart against radii adding up to 1.5,
    // yet the bounding boxes meet at (1, 1), so zeros are written. With the boxes apart the
    // presets stay. Circles that merely touch count as not crossing.
    const std::vector<ArcArcCase> cases = {
        {"two full circles", {0, 0, 1, 0, kTwoPi}, {0, 1, 1, 0, kTwoPi}, {{h, 0.5}, 1, {-h, 0.5}, 1}, 1e-9},
        {"limited by the first arc",
         {0, 0, 1, 0, kPi / 2},
         {0, 1, 1, 0, kTwoPi},
         {{h, 0.5}, 1, {-h, 0.5}, 0},
         1e-9},
        {"limited by the second arc",
         {0, 0, 1, 0, kTwoPi},
         {0, 1, 1, 1.5 * kPi, kTwoPi},
         {{h, 0.5}, 1, {-h, 0.5}, 0},
         1e-9},
        {"centres at one height",
         {0, 0, 1, 0, kTwoPi},
         {1, 0, 1, 0, kTwoPi},
         {{0.5, -h}, 1, {0.5, h}, 1},
         1e-4},
        {"touching circles", {0, 0, 1, 0, kTwoPi}, {0, 2, 1, 0, kTwoPi}, kNoCrossing, 0},
        {"apart within the boxes", {0, 0, 1, 0, kTwoPi}, {1.5, 1.5, 0.5, 0, kTwoPi}, kNoCrossing, 0},
        {"boxes apart", {0, 0, 1, 0, kTwoPi}, {5, 0, 1, 0, kTwoPi}, kNothingWritten, 0},
        {"boxes apart vertically", {0, 0, 1, 0, kTwoPi}, {0.5, -3, 1, 0, kTwoPi}, kNothingWritten, 0},
    };
    for (const ArcArcCase &c : cases) {
        SCOPED_TRACE(c.name);
        Arc a = c.first, b = c.second;
        Outcome out = kNothingWritten;
        kschnittpunkt(&a.cx, &a.cy, &a.r, &a.a1, &a.a2, &b.cx, &b.cy, &b.r, &b.a1, &b.a2, &out.p1.x,
                      &out.p1.y, &out.ok1, &out.p2.x, &out.p2.y, &out.ok2);
        expectOutcome(out, c.expected, c.tolerance);
    }
}

} // namespace
