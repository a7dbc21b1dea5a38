// Geometry queries: extents and view window, arc boxes, sweeps, arc cosine, highest contour,
// small-arc test, segment intersection, drawing one segment.
#include "geometrie.h"
#include "fixtures.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace editormodel;
using namespace modelltest;

namespace {
// Checks the geometry queries against values worked out by hand, mostly as tables of cases run
// through one loop. Results come back through reference parameters, so several tests preset them
// with impossible values to notice a call that writes nothing. Table angles are in degrees while
// the arc box, small-arc and most sweep functions take radians, and this factor converts between
// them.
constexpr double rad = 0.0174532925199433;
}

TEST(Geometrie, ViewWindowOfOneLine) {
    Elementtabelle t;
    haenge(t, linie(0, 0, 100, 0));
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    minmaxall(t, xmin, ymin, xmax, ymax, 0);
    // With a last argument of 0 the result is a view window around the drawing, here about 160 by
    // 120, a ratio of 4:3 centred on (50, 0). With 1 it is the bare extents.
    EXPECT_NEAR(xmin, -29.99999998, 1e-9);
    EXPECT_NEAR(xmax, 129.99999998, 1e-9);
    EXPECT_DOUBLE_EQ(ymin, -60);
    EXPECT_DOUBLE_EQ(ymax, 60);
    minmaxall(t, xmin, ymin, xmax, ymax, 1);
    EXPECT_EQ(xmin, 0);
    EXPECT_EQ(xmax, 100);
    EXPECT_EQ(ymin, 0);
    EXPECT_EQ(ymax, 0);
}

TEST(Geometrie, ViewWindowOfOnePoint) {
    Elementtabelle t;
    haenge(t, linie(5, 7, 5, 7));
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    minmaxall(t, xmin, ymin, xmax, ymax, 0);
    // A single point has no extent to scale from, so the window falls back to 1024 by 768 around
    // it.
    EXPECT_NEAR(ymax - ymin, 768, 1e-9);
    EXPECT_NEAR(xmax - xmin, 1024, 1e-5);
    EXPECT_NEAR((xmin + xmax) / 2, 5, 1e-9);
}

TEST(Geometrie, EmptyTableKeepsTheCallersValues) {
    Elementtabelle t;
    double xmin = 1, ymin = 2, xmax = 3, ymax = 4;
    minmaxall(t, xmin, ymin, xmax, ymax, 0);
    // 1 + 2 + 3 + 4 = 10 shows the values untouched, whereas minmaxobj overwrites them with zeros
    // for an empty table.
    EXPECT_EQ(xmin + ymin + xmax + ymax, 10);
    minmaxobj(t, xmin, ymin, xmax, ymax, 1);
    EXPECT_EQ(xmin + ymin + xmax + ymax, 0);
}

TEST(Geometrie, ExtentsFoldArcAnglesInPlace) {
    Elementtabelle t;
    haenge(t, bogen(0, 0, 1, 370, -10, 2));
    haenge(t, linie(50, 50, 60, 60, 3));
    haenge(t, bogen(80, 0, 1, 370, -10, 3));
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    minmaxobj(t, xmin, ymin, xmax, ymax, 2);
    EXPECT_DOUBLE_EQ(t.boegen[0].startwinkel, 10);
    EXPECT_DOUBLE_EQ(t.boegen[0].endwinkel, 350);
    // From 10 to 350 degrees the arc passes 90, 180 and 270, so it reaches the full radius to the
    // left and at the top.
    EXPECT_DOUBLE_EQ(xmin, -1);
    EXPECT_DOUBLE_EQ(ymax, 1);
    // Arcs of other objects keep their angles until the whole drawing is measured.
    EXPECT_EQ(t.boegen[1].startwinkel, 370);
    EXPECT_EQ(t.boegen[1].endwinkel, -10);
    minmaxobj(t, xmin, ymin, xmax, ymax, 9);
    // No element belongs to object 9, but the table is not empty, so the starting values of the
    // search come back instead of zeros.
    EXPECT_EQ(xmin, 1E50);
    EXPECT_EQ(xmax, -1E50);
    minmaxall(t, xmin, ymin, xmax, ymax, 1);
    EXPECT_DOUBLE_EQ(t.boegen[1].startwinkel, 10);
    EXPECT_DOUBLE_EQ(t.boegen[1].endwinkel, 350);
    // The arc does not pass 0 degrees, so its rightmost point is its end point at 10 degrees, not
    // 81.
    EXPECT_NEAR(xmax, 80 + std::cos(10 * rad), 1e-12);
}

TEST(Geometrie, ArcBoxTakesTheExtremePointsItPasses) {
    double bxmin = 0, bymin = 0, bxmax = 0, bymax = 0;
    // This arc crosses 0 degrees and so reaches x = 2, while its end points at 2 * cos(10°), about
    // 1.97, set the left edge. The call below takes the remaining part of the circle.
    bogenbox(0, 0, 2, 350 * rad, 10 * rad, bxmin, bymin, bxmax, bymax);
    EXPECT_DOUBLE_EQ(bxmax, 2);
    EXPECT_GT(bxmin, 1.9);
    bogenbox(0, 0, 2, 10 * rad, 350 * rad, bxmin, bymin, bxmax, bymax);
    EXPECT_DOUBLE_EQ(bymax, 2);
    EXPECT_DOUBLE_EQ(bxmin, -2);
    EXPECT_DOUBLE_EQ(bymin, -2);
    EXPECT_LT(bxmax, 2);
}

TEST(Geometrie, SweepsLengthAndArcCosine) {
    double s = 0;
    bogenwinkel(1, 1, s);
    // Equal angles count as a full turn, not as an empty arc. An end below the start gains one
    // turn: 150 - 300 + 360 = 210 degrees.
    EXPECT_DOUBLE_EQ(s, 6.28318530717959);
    bogenwinkel(5, 1, s);
    EXPECT_DOUBLE_EQ(s, 6.28318530717959 - 4);
    bogenwinkelgrad(300, 150, s);
    EXPECT_DOUBLE_EQ(s, 210);
    bogenlaenge(2, 0, 1, s);
    EXPECT_DOUBLE_EQ(s, 2);
    struct Fall {
        double x, w;
    };
    // An argument above 1, as rounding can produce, gives the same result as 1.
    for (const Fall& f : std::vector<Fall>{{-1, 3.14159265358979}, {1, 0}, {1.5, 0}, {0, 1.5707963267949}}) {
        arccos(f.x, s);
        EXPECT_NEAR(s, f.w, 1e-14) << f.x;
    }
}

TEST(Geometrie, Maxkontur) {
    Elementtabelle t;
    int16_t k = 0;
    maxkontur(t, k);
    // An empty table gives -1, which is below the contour number 0.
    EXPECT_EQ(k, -1);
    Linie l = linie(0, 0, 1, 1);
    l.kontur = 3;
    haenge(t, l);
    Bogen b = bogen(0, 0, 1, 0, 90);
    b.kontur = 7;
    haenge(t, b);
    maxkontur(t, k);
    EXPECT_EQ(k, 7);
}

TEST(Geometrie, Kleinbogen) {
    Grenzwerte g{0.1, 9000, 9000, 0.1, 0.01};
    struct Fall {
        double r, a1, a2;
        int16_t erwartet;
    };
    // Radius 0.2 with a sweep of 0.4 is an arc 0.08 long and is flagged; radius 1 with a sweep of
    // 0.2 is 0.2 long and is not.
    const std::vector<Fall> faelle = {
        {10, 0, 1, 0},     {0.05, 0, 3, 1},     {10, 0, 5.1, 1},  {10000, 0, 1, 1},
        {0.2, 0, 0.4, 1},  {0.1, 0, 1.1, 1},    {1, 0, 0.2, 0},
        // Only the radius limits decide these; both limits and the sweep of 5 radians are inclusive.
        {0.09, 0, 2, 1},   {0.1, 0, 2, 0},      {9000, 0, 0.001, 0}, {1, 0, 5.0, 0},
    };
    for (const Fall& f : faelle) {
        int16_t flag = -1;
        kleinbogen(g, 3, 4, f.r, f.a1, f.a2, flag);
        EXPECT_EQ(flag, f.erwartet) << f.r << " " << f.a1 << " " << f.a2;
    }
}

TEST(Geometrie, Linienschnitt) {
    struct Fall {
        double x1, y1, x2, y2, x3, y3, x4, y4;
        int16_t treffer;
        double sx, sy;
    };
    const std::vector<Fall> faelle = {
        {0, 0, 10, 10, 0, 10, 10, 0, 1, 5, 5},         // crossing diagonals of a square
        {0, 0, 10, 0, 10, 0, 10, 10, 0, 0, 0},         // shared end point only
        {0, 0, 10, 0, 5, -5, 5, 5, 1, 5, 0},           // vertical second segment
        {5, -5, 5, 5, 0, 0, 10, 0, 1, 5, 0},           // vertical first segment
        {0, 0, 10, 0, 0, 1, 10, 1, 0, 0, 0},           // parallel
        {0, 0, 10, 0, 5, 0, 20, 0, 0, 0, 0},           // collinear overlap: never a hit
        {0, 0, 10, 0, 20, -5, 20, 5, 0, 0, 0},         // beyond the end of segment 1
        {0, 0, 4, 4, 0, 10, 10, 0, 0, 0, 0},           // the lines cross beyond segment 1
        {0, 0, 0, 10, 5, 0, 5, 10, 0, 0, 0},           // two vertical segments
        {5, -5, 5.00005, 5, 0, 0, 10, 0, 1, 5, 0},     // nearly vertical first segment: x taken from it
        {0, 0, 10, 0, 5, -5, 5.00005, 5, 1, 5, 0},     // nearly vertical second segment: x taken from it
    };
    for (const Fall& f : faelle) {
        double sx = -99, sy = -99;
        int16_t treffer = -1;
        linienschnitt(f.x1, f.y1, f.x2, f.y2, f.x3, f.y3, f.x4, f.y4, sx, sy, treffer);
        EXPECT_EQ(treffer, f.treffer) << f.x1 << "," << f.y1 << " " << f.x3 << "," << f.y3;
        // The zeros in the rows without a hit are only fillers, so the point is compared for hits
        // alone.
        if (f.treffer == 1) {
            // For the nearly vertical segments the exact crossing would be at x = 5.000025. The
            // tolerance of 1e-9 therefore demands the x of the segment's first point, 5.
            EXPECT_NEAR(sx, f.sx, 1e-9);
            EXPECT_NEAR(sy, f.sy, 1e-9);
        }
    }
}

TEST(Geometrie, ZeichnelinieClipsAndSetsTheColour) {
    Protokoll p;
    Modell m(&p);
    m.sichtfenster = {0, 640, 0, 480};
    zeichnelinie(m, 100, 100, 200, 100, 4);
    ASSERT_EQ(p.ereignisse.size(), 1u);
    EXPECT_EQ(m.zeichenfarbe, 4);
    // Both x values exceed 640 and both y values are below 0, so nothing is drawn, and the colour
    // stays 4 because it changes only along with a drawn line.
    zeichnelinie(m, 700, -100, 900, -300, 2);
    EXPECT_EQ(p.ereignisse.size(), 1u);
    EXPECT_EQ(m.zeichenfarbe, 4);
}
