// Tests of the fillets between two lines, an arc and a line, and two arcs: exact results for the
// plain corner, and for other corners the properties every fillet must have.
#include "geometry_test_support.h"

#include <string>
#include <vector>

using namespace geomtest;

namespace {

// Fills the outputs before each call; a field that still holds it afterwards was not written.
constexpr double kUntouched = -777;

struct Line {
    Point a, b;
};

// Holds the arguments of one call and, afterwards, its results: the routine shortens the lines in
// place. The error starts at -1, which is neither success (0) nor failure (1), so a code that was
// not set shows up.
struct LineFillet {
    Line l1, l2;
    Arc fillet; // r is the radius passed in
    std::int16_t err = -1;
    double dw = kUntouched;
};

// The lines are taken by value and copied into the result, so the caller's originals stay
// available for comparing before and after. Mode 0 makes the fillet; mode 1 asks for the turn
// only.
LineFillet filletOfLines(Line l1, Line l2, double r, std::int16_t mode = 0) {
    LineFillet f{l1, l2, {kUntouched, kUntouched, r, kUntouched, kUntouched}};
    zev2_roundl(&f.l1.a.x, &f.l1.a.y, &f.l1.b.x, &f.l1.b.y, &f.l2.a.x, &f.l2.a.y, &f.l2.b.x, &f.l2.b.y,
                &f.fillet.r, &f.fillet.cx, &f.fillet.cy, &f.fillet.a1, &f.fillet.a2, &f.err, &f.dw, &mode);
    return f;
}

// The tolerance 0 asks for the identical coordinates, not just for close ones.
void expectLinesUnchanged(const LineFillet &f, Line l1, Line l2) {
    EXPECT_TRUE(pointNear(f.l1.a, l1.a, 0) && pointNear(f.l1.b, l1.b, 0)) << "line 1 changed";
    EXPECT_TRUE(pointNear(f.l2.a, l2.a, 0) && pointNear(f.l2.b, l2.b, 0)) << "line 2 changed";
}

// With radius 1 the centre is (1, 1) and the lines are cut back to (1, 0) and (0, 1). Seen from
// the centre these points lie at 1.5 pi and pi, and the counterclockwise arc between them that
// faces the corner starts at pi. The order of the lines must not change the arc, only which line
// gets which tangent point.
TEST(Roundl, RoundsARightCornerWhateverTheOrderOfTheLines) {
    const Line x{{0, 0}, {10, 0}};
    const Line y{{0, 0}, {0, 10}};
    const Arc expected{1, 1, 1, kPi, 1.5 * kPi};

    LineFillet f = filletOfLines(x, y, 1);
    EXPECT_EQ(f.err, 0);
    EXPECT_NEAR(f.dw, kPi / 2, 1e-12);
    EXPECT_TRUE(arcNear(f.fillet, expected, 1e-8));
    EXPECT_TRUE(pointNear(f.l1.a, {1, 0}, 1e-12) && pointNear(f.l1.b, {10, 0}, 0));
    EXPECT_TRUE(pointNear(f.l2.a, {0, 1}, 1e-12) && pointNear(f.l2.b, {0, 10}, 0));

    f = filletOfLines(y, x, 1);
    EXPECT_EQ(f.err, 0);
    EXPECT_NEAR(f.dw, kPi / 2, 1e-12);
    EXPECT_TRUE(arcNear(f.fillet, expected, 1e-8));
    EXPECT_TRUE(pointNear(f.l1.a, {0, 1}, 1e-12) && pointNear(f.l1.b, {0, 10}, 0));
    EXPECT_TRUE(pointNear(f.l2.a, {1, 0}, 1e-12) && pointNear(f.l2.b, {10, 0}, 0));
}

// Both lines start at the corner; dirA and dirB are their directions away from it in radians.
struct CornerCase {
    Point corner;
    double dirA, dirB, r;
};

// Several corners appear with the directions in both orders, and some span the direction zero,
// where the plain difference of the angles is not the angle between the lines.
TEST(Roundl, FilletIsTangentToBothLinesAndFacesTheCorner) {
    const std::vector<CornerCase> cases = {
        {{2, 3}, 0, 2 * kPi / 3, 0.5}, {{2, 3}, 2 * kPi / 3, 0, 0.5}, {{-4, 1}, 0.2, 5.9, 1},
        {{-4, 1}, 5.9, 0.2, 1},        {{0, 0}, 3, 4.5, 2},           {{7, -7}, 1, 3.8, 0.3},
        {{7, -7}, 4.0, 1.2, 0.3},      {{1, 1}, 0.1, 0.5, 0.2},
    };
    for (const CornerCase &c : cases) {
        SCOPED_TRACE("corner " + ::testing::PrintToString(c.corner) + " directions " +
                     std::to_string(c.dirA) + " and " + std::to_string(c.dirB));
        // The length 10 leaves room for every tangent point of the table; the longest cut, for the
        // directions 0.2 and 5.9 with radius 1, is about 3.33.
        const Line l1{c.corner, {c.corner.x + 10 * std::cos(c.dirA), c.corner.y + 10 * std::sin(c.dirA)}};
        const Line l2{c.corner, {c.corner.x + 10 * std::cos(c.dirB), c.corner.y + 10 * std::sin(c.dirB)}};
        const LineFillet f = filletOfLines(l1, l2, c.r);
        ASSERT_EQ(f.err, 0);
        // Takes the smaller of the two angles between the directions: 0.2 and 5.9 differ by 5.7,
        // so the turn is 2 pi - 5.7, about 0.583.
        const double turn = std::min(std::fabs(c.dirA - c.dirB), kTwoPi - std::fabs(c.dirA - c.dirB));
        EXPECT_NEAR(f.dw, turn, 1e-9);

        const Point centre{f.fillet.cx, f.fillet.cy};
        // The centre lies on the bisector, which forms a right triangle with the radius and the
        // line. The tangent point is therefore r / tan(turn / 2) from the corner and the centre r
        // / sin(turn / 2); a right angle with r = 1 gives 1 and about 1.414.
        const double tangent = c.r / std::tan(turn / 2);
        // Each line now starts at its tangent point, keeps its far end, and the fillet ends there.
        EXPECT_TRUE(pointNear(
            f.l1.a, {c.corner.x + tangent * std::cos(c.dirA), c.corner.y + tangent * std::sin(c.dirA)},
            1e-6));
        EXPECT_TRUE(pointNear(
            f.l2.a, {c.corner.x + tangent * std::cos(c.dirB), c.corner.y + tangent * std::sin(c.dirB)},
            1e-6));
        EXPECT_TRUE(pointNear(f.l1.b, l1.b, 0) && pointNear(f.l2.b, l2.b, 0));
        EXPECT_NEAR(distance(centre, f.l1.a), c.r, 1e-6);
        EXPECT_NEAR(distance(centre, f.l2.a), c.r, 1e-6);
        EXPECT_NEAR(distance(centre, c.corner), c.r / std::sin(turn / 2), 1e-6);
        const Point s = arcStart(f.fillet), e = arcEnd(f.fillet);
        // Arcs run counterclockwise, so which line the fillet starts on depends on the corner.
        // Either pairing is right as long as both ends meet the lines.
        EXPECT_TRUE((pointNear(s, f.l1.a, 1e-6) && pointNear(e, f.l2.a, 1e-6)) ||
                    (pointNear(s, f.l2.a, 1e-6) && pointNear(e, f.l1.a, 1e-6)))
            << ::testing::PrintToString(f.fillet);
        // The rest of the same circle has the same two end points, so the checks above cannot tell
        // it apart; the sweep below pi can.
        EXPECT_LT(sweep(f.fillet), kPi) << "the fillet faces the corner";
    }
}

// Everything but the turn and the error code must stay as it was passed in, including the fillet's
// centre and angles, which still hold the fill value; the 1 in the expected arc is the radius
// given.
TEST(Roundl, ModeOneDeliversOnlyTheTurn) {
    const Line l1{{0, 0}, {10, 0}};
    const Line l2{{0, 0}, {0, 10}};
    const LineFillet f = filletOfLines(l2, l1, 1, 1);
    EXPECT_NEAR(f.dw, kPi / 2, 1e-12);
    EXPECT_EQ(f.err, 0);
    expectLinesUnchanged(f, l2, l1);
    EXPECT_TRUE(arcNear(f.fillet, {kUntouched, kUntouched, 1, kUntouched, kUntouched}, 0));
}

// Radius 20 in a right corner would need tangent points 20 away on lines that are 10 long. Lines
// in the same direction have the turn 0, so no circle fits between them.
TEST(Roundl, RefusesWhatCannotBeRoundedAndLeavesTheLines) {
    struct Case {
        std::string name;
        Line l1, l2;
        double r;
    };
    const std::vector<Case> cases = {
        {"radius too large", {{0, 0}, {10, 0}}, {{0, 0}, {0, 10}}, 20},
        {"radius too large, other order", {{0, 0}, {0, 10}}, {{0, 0}, {10, 0}}, 20},
        {"same direction", {{0, 0}, {10, 0}}, {{0, 0}, {5, 0}}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const LineFillet f = filletOfLines(c.l1, c.l2, c.r);
        EXPECT_EQ(f.err, 1);
        expectLinesUnchanged(f, c.l1, c.l2);
    }
}

// As with two lines, the arc and the line go in and come back shortened in the same fields, and
// the error starts at a value that is neither success nor failure.
struct ArcLineFillet {
    Arc arc;
    Line line;
    Arc fillet;
    std::int16_t err = -1;
};

// roundkl takes the fillet radius before its centre and angles, while the radius of the arc comes
// after its centre.
ArcLineFillet filletOfArcAndLine(Arc arc, Line line, double rr) {
    ArcLineFillet f{arc, line, {kUntouched, kUntouched, rr, kUntouched, kUntouched}};
    roundkl(&f.arc.cx, &f.arc.cy, &f.arc.r, &f.arc.a1, &f.arc.a2, &f.line.a.x, &f.line.a.y, &f.line.b.x,
            &f.line.b.y, &f.fillet.r, &f.fillet.cx, &f.fillet.cy, &f.fillet.a1, &f.fillet.a2, &f.err);
    return f;
}

// Distance of p from the infinite line through the segment.
double distanceFromLine(Point p, Line l) {
    // The cross product of the line's direction and the offset to p is the area of a
    // parallelogram; divided by the length it gives the height. A line of length zero would divide
    // by zero.
    const double len = distance(l.a, l.b);
    return std::fabs((l.b.x - l.a.x) * (l.a.y - p.y) - (l.a.x - p.x) * (l.b.y - l.a.y)) / len;
}

struct ArcLineCase {
    std::string name;
    Arc arc;
    Line line;
    double rr;
    Point centre;
    bool startMoves; // the arc's start (not its end) is the shared point
};

TEST(Roundkl, FilletTouchesTheArcAndTheLineInEitherLineDirection) {
    const Arc quarter{0, 0, 10, 0, kPi / 2};
    // The fillet lies outside the arc and touches the x axis from above, so its centre has y = 1
    // and the distance 10 + 1 from the origin: x = sqrt(121 - 1), about 10.954.
    const double outside = std::sqrt(120.0);
    const std::vector<ArcLineCase> cases = {
        {"line from the arc's start", quarter, {{10, 0}, {20, 0}}, 1, {outside, 1}, true},
        {"line towards the arc's start", quarter, {{20, 0}, {10, 0}}, 1, {outside, 1}, true},
        {"line from the arc's end", quarter, {{0, 10}, {0, 20}}, 1, {1, outside}, false},
    };
    for (const ArcLineCase &c : cases) {
        SCOPED_TRACE(c.name);
        const ArcLineFillet f = filletOfArcAndLine(c.arc, c.line, c.rr);
        ASSERT_EQ(f.err, 0);
        const Point centre{f.fillet.cx, f.fillet.cy};
        EXPECT_TRUE(pointNear(centre, c.centre, 1e-3));
        EXPECT_NEAR(distanceFromLine(centre, c.line), c.rr, 1e-3);
        EXPECT_NEAR(distance(centre, {c.arc.cx, c.arc.cy}), c.arc.r + c.rr, 1e-3);

        // The line runs from its tangent point to its far end; the arc's shared end moved to its own.
        const Point far =
            distance(c.line.a, arcStart(c.arc)) < 0.001 || distance(c.line.a, arcEnd(c.arc)) < 0.001
                ? c.line.b
                : c.line.a;
        // The line comes back with the tangent point first and its far end second, whatever its
        // direction was. The line given as (20, 0) to (10, 0) is therefore turned round.
        EXPECT_TRUE(pointNear(f.line.b, far, 0));
        // The shortened ends lie slightly off the ideal fillet circle, because they are found with
        // a test circle that is a little larger; the tolerance has to cover that.
        EXPECT_NEAR(distance(f.line.a, centre), c.rr, 2e-3);
        EXPECT_NEAR(distanceFromLine(f.line.a, c.line), 0, 1e-9);
        const Point moved = c.startMoves ? arcStart(f.arc) : arcEnd(f.arc);
        EXPECT_NEAR(distance(moved, centre), c.rr, 2e-3);
        // The end of the arc away from the corner keeps its angle exactly; only the shared end may
        // move.
        EXPECT_EQ(c.startMoves ? f.arc.a2 : f.arc.a1, c.startMoves ? c.arc.a2 : c.arc.a1);

        const std::vector<Point> ends = {arcStart(f.fillet), arcEnd(f.fillet)};
        EXPECT_TRUE((pointNear(ends[0], moved, 1e-3) && pointNear(ends[1], f.line.a, 1e-3)) ||
                    (pointNear(ends[1], moved, 1e-3) && pointNear(ends[0], f.line.a, 1e-3)))
            << ::testing::PrintToString(f.fillet);
        // Of the two arcs between these ends the fillet is the shorter one; the end points alone
        // do not show which was chosen.
        EXPECT_LT(sweep(f.fillet), kPi);
    }
}

TEST(Roundkl, TakesTheFirstPairingOfTheTestCircleCrossings) {
    // The test circle around the centre is 0.0001 larger than the fillet; it cuts the arc and the line
    // twice each. The arc's crossing at the smaller angle and the line's crossing farther out win.
    const Arc quarter{0, 0, 10, 0, kPi / 2};
    const ArcLineFillet f = filletOfArcAndLine(quarter, {{10, 0}, {20, 0}}, 1);
    ASSERT_EQ(f.err, 0);
    const Point centre{std::sqrt(120.0), 1};
    const double test = 1.0001;
    const double d = std::hypot(centre.x, centre.y);
    // The origin, the fillet centre and the crossing form a triangle with the sides 10, d = 11 and
    // 1.0001. The law of cosines gives the angle at the origin, and subtracting it from the
    // centre's direction selects the crossing at the smaller angle, about 0.0897.
    const double arcAngle =
        std::atan2(centre.y, centre.x) - std::acos((100 + d * d - test * test) / (20 * d));
    EXPECT_NEAR(f.arc.a1, arcAngle, 1e-6);
    // The line runs 1 below the centre, so the test circle cuts it sqrt(1.0001^2 - 1), about
    // 0.0141, to either side of the centre's x. The plus sign selects the crossing farther out.
    EXPECT_TRUE(pointNear(f.line.a, {centre.x + std::sqrt(test * test - 1), 0}, 1e-6));
}

// In the first case the line starts 0.5 away from the arc's start, so they share no corner. In the
// second it ends at x = 10.5, before the tangent point near 10.95. The fillet's angles must stay
// unwritten in both; its centre is not checked.
TEST(Roundkl, FailsWithoutChangingTheElements) {
    const Arc quarter{0, 0, 10, 0, kPi / 2};
    struct Case {
        std::string name;
        Line line;
    };
    const std::vector<Case> cases = {
        {"no shared end", {{10.5, 0}, {20, 0}}},
        {"line too short for the fillet", {{10, 0}, {10.5, 0}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ArcLineFillet f = filletOfArcAndLine(quarter, c.line, 1);
        EXPECT_EQ(f.err, 1);
        EXPECT_TRUE(arcNear(f.arc, quarter, 0));
        EXPECT_TRUE(pointNear(f.line.a, c.line.a, 0) && pointNear(f.line.b, c.line.b, 0));
        EXPECT_EQ(f.fillet.a1, kUntouched);
        EXPECT_EQ(f.fillet.a2, kUntouched);
    }
}

struct ArcArcFillet {
    Arc first, second;
    Arc fillet;
    std::int16_t err = -1;
};

// roundkk takes the fillet's centre before its radius, the reverse of roundkl.
ArcArcFillet filletOfArcs(Arc first, Arc second, double rr) {
    ArcArcFillet f{first, second, {kUntouched, kUntouched, rr, kUntouched, kUntouched}};
    roundkk(&f.first.cx, &f.first.cy, &f.first.r, &f.first.a1, &f.first.a2, &f.second.cx, &f.second.cy,
            &f.second.r, &f.second.a1, &f.second.a2, &f.fillet.cx, &f.fillet.cy, &f.fillet.r, &f.fillet.a1,
            &f.fillet.a2, &f.err);
    return f;
}

TEST(Roundkk, FilletTouchesBothArcsInEitherOrder) {
    // A quarter arc leaving (10, 0) upwards and an arc leaving the same point to the right.
    const Arc up{0, 0, 10, 0, kPi / 2};
    const Arc right{10, 10, 10, 1.5 * kPi, 6.0};
    const double rr = 1;
    for (bool swapped : {false, true}) {
        SCOPED_TRACE(swapped ? "arcs swapped" : "arcs in order");
        const ArcArcFillet f = swapped ? filletOfArcs(right, up, rr) : filletOfArcs(up, right, rr);
        ASSERT_EQ(f.err, 0);
        // Undoes the exchange of the arguments, so that the checks below hold for both orders.
        const Arc &newUp = swapped ? f.second : f.first;
        const Arc &newRight = swapped ? f.first : f.second;
        const Point centre{f.fillet.cx, f.fillet.cy};
        // Outside the first circle and inside the second, in the corner at (10, 0).
        EXPECT_NEAR(distance(centre, {0, 0}), 10 + rr, 1e-3);
        // The fillet touches the second circle from within, so the distance is the difference of
        // the radii. Together with the distance 11 from the origin this leaves two centres, and
        // the two checks that follow select the one near (10, 0), at about (10.95, 1.05).
        EXPECT_NEAR(distance(centre, {10, 10}), 10 - rr, 1e-3);
        EXPECT_GT(centre.x, 10);
        EXPECT_GT(centre.y, 0);

        // Only the shared starts moved, onto the fillet circle, and the fillet ends there.
        EXPECT_EQ(newUp.a2, up.a2);
        EXPECT_EQ(newRight.a2, right.a2);
        const Point t1 = arcStart(newUp);
        const Point t2 = arcStart(newRight);
        EXPECT_NEAR(distance(t1, centre), rr, 2e-3);
        EXPECT_NEAR(distance(t2, centre), rr, 2e-3);
        const Point s = arcStart(f.fillet), e = arcEnd(f.fillet);
        EXPECT_TRUE((pointNear(s, t1, 1e-3) && pointNear(e, t2, 1e-3)) ||
                    (pointNear(s, t2, 1e-3) && pointNear(e, t1, 1e-3)))
            << ::testing::PrintToString(f.fillet);
        EXPECT_LT(sweep(f.fillet), kPi);
    }
}

// The second arc is almost a full circle and passes (0, 10) at its angle pi, so that crossing lies
// on both arcs although the shared ends are at (10, 0).
TEST(Roundkk, TheLastCandidateThatTouchesBothArcsWins) {
    // Long arcs that also cross near (0, 10): several candidate centres touch both arcs, and the last
    // one tried (outside the first circle, inside the second, near that crossing) is kept.
    const Arc first{0, 0, 10, 0, 6.0};
    const Arc second{10, 10, 10, 1.5 * kPi, 1.4 * kPi};
    const ArcArcFillet f = filletOfArcs(first, second, 1);
    ASSERT_EQ(f.err, 0);
    // |P| = 11 and |P - (10, 10)| = 9 meet on x + y = 12, at x = (24 -+ sqrt(392)) / 4.
    const double x = (24 - std::sqrt(392.0)) / 4;
    EXPECT_TRUE(pointNear({f.fillet.cx, f.fillet.cy}, {x, 12 - x}, 1e-6));
    EXPECT_EQ(f.first.a2, first.a2);
    EXPECT_EQ(f.second.a2, second.a2);
}

// The nearest ends are (10, 0) and (20, 0), still 10 apart. Both arcs must come back exactly as
// given, and of the fillet only the radius passed in holds a value.
TEST(Roundkk, FailsForArcsWithoutASharedEnd) {
    const Arc a{0, 0, 10, 0, kPi / 2};
    const Arc b{30, 0, 10, kPi / 2, kPi};
    const ArcArcFillet f = filletOfArcs(a, b, 1);
    EXPECT_EQ(f.err, 1);
    EXPECT_TRUE(arcNear(f.first, a, 0));
    EXPECT_TRUE(arcNear(f.second, b, 0));
    EXPECT_TRUE(arcNear(f.fillet, {kUntouched, kUntouched, 1, kUntouched, kUntouched}, 0));
}

} // namespace
