// Picking, snapping, moving ends and extending arcs.
#include "picking.h"
#include "fixtures.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace editormodel;
using namespace modelltest;

namespace {
// Turns degrees into radians: the tests write an angle in degrees, as in 100 * rad, and multiply
// before calling std::cos or std::sin.
constexpr double rad = 0.0174532925199433;
}

// The arc starts at (10, 0), where the line ends, and runs out at (15, 5). A point 0.0005 off in x
// and y still counts as that joint, and art 1 with index 0 must name the line, although the arc
// was appended first. At (15, 5) the arc alone has an end, so art is 2; 0.001 beside it nothing is
// found and art is 0.
TEST(Picking, SucheendePrefersTheLineWhereALineAndAnArcMeet) {
    Elementtabelle t;
    haenge(t, bogen(10, 5, 5, 270, 0));
    haenge(t, linie(0, 0, 10, 0));
    int16_t art = -1;
    int32_t index = -1;
    sucheende(t, 10.0005, 0.0005, art, index);
    EXPECT_EQ(art, 1);
    EXPECT_EQ(index, 0);
    sucheende(t, 15, 5, art, index);
    EXPECT_EQ(art, 2);
    EXPECT_EQ(index, 0);
    sucheende(t, 15, 5.001, art, index);
    EXPECT_EQ(art, 0);
}

// Each case clicks once with a catch distance of 1.0 and checks the element found and the point
// returned on it. For a line that point lies as far from the start as the click does: a click at
// (4, 0.5) is sqrt(16.25), about 4.03, from (0, 0), so the result is (4.03, 0) and not the foot
// (4, 0). For an arc it is the point of the circle at the angle of the click.
TEST(Picking, SuchelementHitsAtTheClicksDistanceFromTheStart) {
    Elementtabelle t;
    haenge(t, linie(0, 0, 10, 0, 1));
    haenge(t, bogen(0, 20, 5, 0, 90, 2));
    haenge(t, bogen(30, 0, 5, 270, 90, 3));  // runs through angle 0
    haenge(t, bogen(60, 0, 5, 45, 180, 3));
    struct Fall {
        int16_t objekt1;
        double px, py;
        int16_t art;
        int32_t index;
        double fx, fy;
    };
    // Just past pi / 4, but short of 45 degrees converted with 0.01745329252.
    const double schraeg = M_PI / 4 + 1e-12;
    // With objekt1 at -1 every element here can be hit; with 1 or 2 the element of that object is
    // passed over. The click at (3.8, 23.8) is 3.8 right of and above the centre (0, 20), so 5.37
    // away at 45 degrees, and 0.37 from the circle.
    const std::vector<Fall> faelle = {
        {-1, 4, 0.5, 1, 0, std::sqrt(16.25), 0},
        {-1, 10.5, 0.2, 0, 0, 0, 0},                       // beyond the end of the line
        {1, 4, 0.5, 0, 0, 0, 0},                           // the line belongs to objekt1
        {-1, 3.8, 23.8, 2, 0, 5 * std::cos(M_PI / 4), 20 + 5 * std::sin(M_PI / 4)},
        {2, 3.8, 23.8, 0, 0, 0, 0},
        {-1, -3.5, 23.5, 0, 0, 0, 0},                      // on the circle, outside the arc
        {-1, 5.3, 20, 2, 0, 5, 20},                        // at the start angle: bounds inclusive
        {-1, 35.3, 0, 2, 1, 35, 0},                        // an arc across angle 0
        {-1, 24.7, 0, 0, 0, 0, 0},                         // the gap of that arc
        // Before 45 degrees read with the pick factor.
        {-1, 60 + 5.3 * std::cos(schraeg), 5.3 * std::sin(schraeg), 0, 0, 0, 0},
    };
    for (const Fall& f : faelle) {
        int16_t art = -1;
        int32_t index = -1;
        double fx = 0, fy = 0;
        suchelement(t, f.objekt1, 1.0, f.px, f.py, art, index, fx, fy);
        EXPECT_EQ(art, f.art) << f.px << "," << f.py;
        // On a miss only art is compared; the index and the point are left open.
        if (f.art != 0) {
            EXPECT_EQ(index, f.index);
            EXPECT_NEAR(fx, f.fx, 1e-9);
            EXPECT_NEAR(fy, f.fy, 1e-9);
        }
    }
}

// At 10.3 the end of the line is 0.3 away and is taken. At 10.6 it is 0.6 away: art turns 0 and
// both coordinates become -1, which callers must not take for a point. The last query lies about
// 0.22 from the arc's end at (30, 5).
TEST(Picking, FangpunktSnapsOnlyWithinTheDistance) {
    Elementtabelle t;
    haenge(t, linie(0, 0, 10, 0));
    haenge(t, bogen(30, 0, 5, 0, 90));
    double fx = 0, fy = 0;
    int16_t art = -1;
    int32_t index = -1;
    fangpunkt(t, 0.5, 10.3, 0, fx, fy, art, index);
    EXPECT_EQ(art, 1);
    EXPECT_EQ(fx, 10);
    fangpunkt(t, 0.5, 10.6, 0, fx, fy, art, index);
    EXPECT_EQ(art, 0);
    EXPECT_EQ(fx, -1);
    EXPECT_EQ(fy, -1);
    fangpunkt(t, 0.5, 30.2, 5.1, fx, fy, art, index);
    EXPECT_EQ(art, 2);
    EXPECT_EQ(index, 0);
    EXPECT_NEAR(fy, 5, 1e-9);
}

// The distances 10.5 - 10 and 0 - (-0.5) are exact in binary, so these cases test the comparison
// itself and not rounding.
TEST(Picking, FangpunktAtTheEdgeOfTheDistance) {
    Elementtabelle t;
    haenge(t, linie(0, 0, 10, 0));
    struct Fall {
        double px;
        int16_t art;
        double fx;
    };
    // Exactly d away still snaps; the least bit farther does not.
    for (const Fall& f : std::vector<Fall>{{10.5, 1, 10}, {10.5000001, 0, -1}, {-0.5, 1, 0}}) {
        // Starting at 7, a value no case expects, shows that the call writes both coordinates on a
        // hit and on a miss.
        double fx = 7, fy = 7;
        int16_t art = -1;
        int32_t index = -1;
        fangpunkt(t, 0.5, f.px, 0, fx, fy, art, index);
        EXPECT_EQ(art, f.art) << f.px;
        EXPECT_EQ(fx, f.fx) << f.px;
        EXPECT_EQ(fy, f.art == 0 ? -1 : 0) << f.px;
    }
}

// The arguments after the limits are the old place of the end, its new place, then kind and index
// of the element. A flag of 0 means moved and 1 refused, the reverse of verbunden below, where 1
// means joined.
TEST(Picking, MoveendMovesOneLineEndOrRefitsTheArc) {
    Grenzwerte g{0.1, 9000, 9000, 0.1, 0.01};
    Elementtabelle t;
    haenge(t, linie(0, 0, 10, 0));
    haenge(t, bogen(0, 0, 10, 0, 90));
    int16_t flag = -1;
    // The old place is 0.00005 off the line's end and must still be recognised as that end.
    moveend(t, g, 10, 0.00005, 10, 5, 1, 0, flag);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(t.linien[0].y2, 5);
    EXPECT_EQ(t.linien[0].y1, 0);
    // The line has no end at (3, 3), so there is nothing to move and flag becomes 1.
    moveend(t, g, 3, 3, 10, 5, 1, 0, flag);
    EXPECT_EQ(flag, 1);

    // The new end lies on the same circle at 100 degrees, so the refit must keep radius 10 and
    // change the end angle alone.
    moveend(t, g, 0, 10, 10 * std::cos(100 * rad), 10 * std::sin(100 * rad), 2, 0, flag);
    EXPECT_EQ(flag, 0);
    EXPECT_NEAR(t.boegen[0].radius, 10, 1e-9);
    EXPECT_NEAR(t.boegen[0].endwinkel, 100, 1e-9);
    // A refit that would sweep more than 3.14 radians is refused.
    const Bogen vorher = t.boegen[0];
    // Taking the end from 100 to 180 degrees would make a sweep of pi, just above 3.14. The arc
    // must come out with its old end angle.
    moveend(t, g, 10 * std::cos(100 * rad), 10 * std::sin(100 * rad), -10, 0, 2, 0, flag);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(t.boegen[0].endwinkel, vorher.endwinkel);
}

TEST(Picking, MoveendKeepsARefitOnlyWithinTheRadiusLimits) {
    // The start of a quarter circle of radius 10 slides back along its circle to -10 degrees.
    struct Fall {
        double rklein, rgross;
        int16_t flag;
    };
    // The refitted radius is 10 in every case: 9.999 to 10.001 lets it through, an upper limit of
    // 9.99 or a lower one of 10.01 does not.
    const std::vector<Fall> faelle = {
        {0.1, 9000, 0}, {9.999, 10.001, 0}, {0.1, 9.99, 1}, {10.01, 9000, 1},
    };
    for (const Fall& f : faelle) {
        Grenzwerte g{0.1, f.rgross, f.rgross, f.rklein, 0.01};
        Elementtabelle t;
        haenge(t, bogen(0, 0, 10, 0, 90));
        int16_t flag = -1;
        moveend(t, g, 10, 0.00005, 10 * std::cos(-10 * rad), 10 * std::sin(-10 * rad), 2, 0, flag);
        EXPECT_EQ(flag, f.flag) << f.rklein << " " << f.rgross;
        // Angles come back from 0 up to 360, so -10 degrees reads as 350. After a refusal the
        // start is still 0.
        EXPECT_NEAR(t.boegen[0].startwinkel, f.flag == 0 ? 350 : 0, 1e-9);
        EXPECT_NEAR(t.boegen[0].endwinkel, 90, 1e-9);
    }
}

// The arc ends at (0, 10), where its tangent is horizontal, and the line goes on from there to
// (-1, 10). The joined arc keeps its start and ends at the line's far end, and the line leaves the
// table. The reference 200000 passed here stands for arc 0, while the order list names the same
// arc 100000.
TEST(Picking, VerbundenAbsorbsATangentialLine) {
    Elementtabelle t;
    haenge(t, linie(0, 10, -1, 10));
    haenge(t, bogen(0, 0, 10, 0, 90));
    int16_t flag = -1;
    verbunden(t, 0, 200000, flag);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(t.linienanzahl, 0);
    const Bogen& b = t.boegen[0];
    double sx = 0, sy = 0, ex = 0, ey = 0;
    bogenanfang(b, sx, sy);
    bogenende(b, ex, ey);
    EXPECT_NEAR(sx, 10, 1e-4);
    EXPECT_NEAR(sy, 0, 1e-4);
    EXPECT_NEAR(ex, -1, 1e-4);
    EXPECT_NEAR(ey, 10, 1e-4);
    EXPECT_EQ(t.reihenfolge[0], 100000);
}

// The line goes on along the tangent from the arc's end at 290 degrees, 2 long. Its far end lies
// atan(2 / 10), about 11.3 degrees, farther round, so the joined arc would pass 300 degrees. Line
// and arc must both stay as they were.
TEST(Picking, VerbundenRefusesAJoinedArcOf300Degrees) {
    Elementtabelle t;
    const double e = 290 * rad;
    const double x = 10 * std::cos(e), y = 10 * std::sin(e);
    haenge(t, linie(x, y, x - 2 * std::sin(e), y + 2 * std::cos(e)));
    haenge(t, bogen(0, 0, 10, 0, 290));
    int16_t flag = -1;
    verbunden(t, 0, 200000, flag);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(t.linienanzahl, 1);
    EXPECT_EQ(t.boegen[0].endwinkel, 290);
    // The table holds no arc 1, so the call must come back with flag 0.
    verbunden(t, 0, 200001, flag);
    EXPECT_EQ(flag, 0);
}
