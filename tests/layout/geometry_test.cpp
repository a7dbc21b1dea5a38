// Segment intersection, corner join, the forward-difference sampling of quadratic curves, and the
// centre and radius of a circle through three points without its angles.
#include "geometrycalls.h"
#include "sampling.h"
#include "segments.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

struct Schnittfall {
    const char* name;
    // Points 1 and 2 are the ends of the first segment, points 3 and 4 those of the second.
    double x1, y1, x2, y2, x3, y3, x4, y4;
    int16_t f1, f2;
    double sx, sy, tx, ty; // checked only where the flag is 1
};

class Linienschnitt : public ::testing::TestWithParam<Schnittfall> {};

TEST_P(Linienschnitt, GivesThePointsAndFlags) {
    const auto& f = GetParam();
    // No case expects -7 or 9, so a flag left unwritten, or a flag set without its point, fails
    // the comparison.
    double sx = -7, sy = -7, tx = -7, ty = -7;
    int16_t f1 = 9, f2 = 9;
    layout::linienschnitt(f.x1, f.y1, f.x2, f.y2, f.x3, f.y3, f.x4, f.y4, sx, sy, f1, tx, ty, f2);
    EXPECT_EQ(f1, f.f1);
    EXPECT_EQ(f2, f.f2);
    if (f.f1 == 1) {
        EXPECT_NEAR(sx, f.sx, 1e-9);
        EXPECT_NEAR(sy, f.sy, 1e-9);
    }
    if (f.f2 == 1) {
        EXPECT_NEAR(tx, f.tx, 1e-9);
        EXPECT_NEAR(ty, f.ty, 1e-9);
    }
}

// A plain crossing gives the same point in both results. Collinear overlap gives two: 0 to 10 and
// 5 to 15 share 5 to 10, so the results are x = 5 and x = 10. With segment 1 inside segment 2 only
// the second result is valid, and it is the end at 4 on the horizontal but the end at 2 on the
// vertical.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Linienschnitt,
    ::testing::Values(
        Schnittfall{"horizontal crosses vertical", 0, 5, 10, 5, 4, 0, 4, 10, 1, 1, 4, 5, 4, 5},
        Schnittfall{"vertical crosses horizontal", 4, 0, 4, 10, 0, 5, 10, 5, 1, 1, 4, 5, 4, 5},
        Schnittfall{"vertical crossed by a steep segment", 2, 0, 2, 10, 0, 0, 4, 8, 1, 1, 2, 4, 2, 4},
        Schnittfall{"steep segment crossing a vertical one", 0, 0, 4, 8, 2, 0, 2, 10, 1, 1, 2, 4, 2, 4},
        Schnittfall{"general crossing", 0, 0, 10, 10, 0, 10, 10, 0, 1, 1, 5, 5, 5, 5},
        Schnittfall{"overlapping horizontals", 0, 0, 10, 0, 5, 0, 15, 0, 1, 1, 5, 0, 10, 0},
        Schnittfall{"segment 1 inside segment 2 on a horizontal", 2, 0, 4, 0, 0, 0, 10, 0, 0, 1, 0, 0, 4, 0},
        Schnittfall{"segment 1 inside segment 2 on a vertical", 0, 2, 0, 4, 0, 0, 0, 10, 0, 1, 0, 0, 0, 2},
        Schnittfall{"parallel oblique segments", 0, 0, 10, 10, 0, 1, 10, 11, 0, 0, 0, 0, 0, 0},
        Schnittfall{"meeting only on the extensions", 0, 0, 1, 1, 3, 0, 2, 1.5, 0, 0, 0, 0, 0, 0},
        Schnittfall{"boxes apart", 0, 0, 1, 1, 5, 5, 6, 7, 0, 0, 0, 0, 0, 0},
        Schnittfall{"boxes touching at one coordinate", 0, 0, 2, 2, 2, 2, 4, 0, 1, 1, 2, 2, 2, 2}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, and they must be
        // unique, so two descriptions may not differ in punctuation alone.
        std::string n = info.param.name;
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return n;
    });

// Only the flags are cleared here, and they start at 1 to prove it. The coordinates keep whatever
// the caller had in them, so they mean nothing until the flag has been checked.
TEST(Linienschnitt, KeepsTheFirstResultWhenTheBoxesAreApart) {
    double sx = 3, sy = 4, tx = 5, ty = 6;
    int16_t f1 = 1, f2 = 1;
    layout::linienschnitt(0, 0, 1, 1, 5, 5, 6, 7, sx, sy, f1, tx, ty, f2);
    EXPECT_EQ(sx, 3);
    EXPECT_EQ(tx, 5);
    EXPECT_EQ(f1 + f2, 0);
}

// The first call repeats the table's case of segment 1 inside segment 2, where only the second
// result (4, 0) is valid. The second call enters with gefunden still 1 and so also shows that a
// miss resets it.
TEST(Schnittfinden, TakesTheSecondResultWhenOnlyItIsValid) {
    double sx = 0, sy = 0;
    int16_t gefunden = 0;
    layout::schnittfinden(2, 0, 4, 0, 0, 0, 10, 0, sx, sy, gefunden);
    EXPECT_EQ(gefunden, 1);
    EXPECT_DOUBLE_EQ(sx, 4);
    layout::schnittfinden(0, 0, 1, 1, 3, 0, 2, 1.5, sx, sy, gefunden);
    EXPECT_EQ(gefunden, 0);
}

// The end of the first segment and the start of the second are changed in place: the lines y = 0
// and x = 2 meet at (2, 0), so (1, 0) and (2, 1) both move there.
TEST(Eckschnitt, JoinsTwoSegmentsAtTheirCorner) {
    double x1 = 0, y1 = 0, x2 = 1, y2 = 0, x3 = 2, y3 = 1, x4 = 2, y4 = 3;
    int16_t fehler = 9;
    layout::eckschnitt(x1, y1, x2, y2, x3, y3, x4, y4, fehler);
    EXPECT_EQ(fehler, 0);
    EXPECT_NEAR(x2, 2, 1e-9);
    EXPECT_NEAR(y2, 0, 1e-9);
    EXPECT_NEAR(x3, 2, 1e-9);
    EXPECT_NEAR(y3, 0, 1e-9);

    // Parallel lines have no corner. fehler is still 0 from the call above, so the 1 must come
    // from this one.
    double p1 = 0, q1 = 0, p2 = 1, q2 = 0, p3 = 0, q3 = 1, p4 = 1, q4 = 1;
    layout::eckschnitt(p1, q1, p2, q2, p3, q3, p4, q4, fehler);
    EXPECT_EQ(fehler, 1);
}

TEST(Abtastung, SplinepunkteLeavesOutTheEndPoint) {
    std::vector<double> px, py;
    int32_t index = 0;
    // With control point (10, 20) the curve reduces to x = 20t, y = 40t(1 - t). The 20 points run
    // from t = 0 to 0.95, so the last lies at x = 19 and a caller needing the end (20, 0) must add
    // it.
    layout::splinepunkte(px, py, index, 20, 0, 0, 10, 20, 20, 0);
    EXPECT_EQ(index, 20);
    for (int k = 0; k < 20; ++k) {
        const double t = k / 20.0;
        EXPECT_NEAR(px[k], 20 * t, 1e-9);
        EXPECT_NEAR(py[k], 40 * t * (1 - t), 1e-9);
    }
}

TEST(Abtastung, BezierminmaxEndsExactlyOnTheCurveEnd) {
    std::vector<double> px, py;
    // The count is added to, not overwritten: 5 plus 21 points (20 steps and the end) gives 26.
    // The points themselves still start at px[0], which makes index 20 the last one.
    int32_t anzahl = 5;
    layout::bezierminmax(20, 0.1, 0.2, 3.3, 7.7, 10.3, 0.7, px, py, anzahl);
    EXPECT_EQ(anzahl, 26);
    // Compared exactly, because end values reached by summing differences could be off in the last
    // bits.
    EXPECT_EQ(px[20], 10.3);
    EXPECT_EQ(py[20], 0.7);
}

TEST(Abtastung, QsplinesegCountsOrFillsSegments) {
    std::vector<float> ax, ay, bx, by;
    int32_t index = 0;
    // The last argument selects the mode: 0 only advances index and leaves the vectors untouched,
    // 1 also stores the segments. Both must arrive at the same count.
    layout::qsplineseg(20, 0, 0, 5, 0, 10, 0, ax, ay, bx, by, index, 0);
    EXPECT_EQ(index, 20);
    EXPECT_TRUE(ax.empty());
    index = 0;
    layout::qsplineseg(20, 0, 0, 5, 0, 10, 0, ax, ay, bx, by, index, 1);
    EXPECT_EQ(index, 20);
    // A control point in the middle of the chord gives even steps along it.
    for (int k = 0; k < 20; ++k) {
        EXPECT_NEAR(ax[k], 0.5f * k, 1e-5);
        EXPECT_NEAR(bx[k] - ax[k], 0.5f, 1e-5);
    }
    // Unlike splinepunkte, the segments run up to the curve's end, and the last one must hit it
    // exactly.
    EXPECT_EQ(bx[19], 10.0f);
}

// The arc fit tests a candidate circle by kreismitte and takes kreisdurch only when it passes: the two
// must agree to the last bit, on ordinary points and on the awkward ones (a chord along an axis,
// points in a line, repeated points, coordinates far from the origin).
TEST(Kreismitte, GivesTheCentreAndRadiusOfKreisdurchBitForBit) {
    struct Drei {
        std::string name;
        double x1, y1, x2, y2, x3, y3;
    };
    std::vector<Drei> faelle = {
        {"quarter circle", 10, 0, 0, 10, 7.0710678118654755, 7.0710678118654755},
        {"chord along the x axis", -3, 2, 5, 2, 1, 6},
        {"chord along the y axis", 2, -3, 2, 5, 6, 1},
        {"points in a line", 0, 0, 1, 1, 2, 2},
        {"start and end alike", 4, 4, 4, 4, 1, 9},
        {"all three alike", 4, 4, 4, 4, 4, 4},
        {"far from the origin", 22000.125, 380.5, 22003.75, 381.25, 22001.5, 381.0625},
        {"nearly in a line", 0, 0, 1000, 1e-9, 500, 3e-10},
    };
    // The fixed seed repeats the same draws on each run, so a failure can be reproduced.
    std::mt19937_64 zufall(20261218);
    for (double massstab : {1e-3, 1.0, 250.0, 3e4}) {
        std::uniform_real_distribution<double> wert(-massstab, massstab);
        for (int i = 0; i < 2000; ++i) {
            // Braces evaluate their values from left to right, so the draws reach the coordinates
            // in a defined order.
            Drei d{"random at scale " + std::to_string(massstab), wert(zufall), wert(zufall), wert(zufall),
                   wert(zufall), wert(zufall), wert(zufall)};
            // Short chords far out, as the samples of a long lettering give them.
            if (i % 2) {
                // At scale 3e4 the first point may lie 30000 out while the others stay within 30
                // of it in x and y.
                d.x2 = d.x1 + wert(zufall) * 1e-3, d.y2 = d.y1 + wert(zufall) * 1e-3;
                d.x3 = d.x1 + wert(zufall) * 1e-3, d.y3 = d.y1 + wert(zufall) * 1e-3;
            }
            faelle.push_back(d);
        }
    }
    // Comparing bits lets identical NaNs match, which == would reject, and tells 0.0 from -0.0,
    // which == would not. Degenerate triples can lead to such values.
    const auto bits = [](double v) { return std::bit_cast<uint64_t>(v); };
    for (const auto& d : faelle) {
        const layout::Kreis k = layout::kreisdurch(d.x1, d.y1, d.x2, d.y2, d.x3, d.y3);
        const layout::Kreismitte m = layout::kreismitte(d.x1, d.y1, d.x2, d.y2, d.x3, d.y3);
        ASSERT_EQ(bits(m.cx), bits(k.cx)) << d.name;
        ASSERT_EQ(bits(m.cy), bits(k.cy)) << d.name;
        ASSERT_EQ(bits(m.r), bits(k.r)) << d.name;
    }
}

} // namespace
