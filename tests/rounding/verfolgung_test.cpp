// Corner tracing, splitting and fillet planning on small drawings, and the library fillets with
// scripted routines that misbehave.
#include "bibliotheksrundung.h"
#include "eckenplanung.h"
#include "eckenverfolgung.h"
#include "elementtabelle.h"
#include "geometrie.h"
#include "geomlibladen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>

namespace {

using namespace editormodel;
using namespace rounding;

// Object 2 and mark 3 are fixed values that differ from each other, so a test can see whether the
// new piece of a split line inherits them. A failed assertion here ends only this helper, not the
// calling test.
void linie(Elementtabelle& t, double x1, double y1, double x2, double y2, int16_t kontur = 1) {
    Linie l;
    l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2;
    l.kontur = kontur, l.objekt = 2, l.marke = 3;
    ASSERT_TRUE(haengelinie(t, l));
}

// Angles are in degrees and stored as given, without folding, which the test with 370 degrees
// relies on.
void bogen(Elementtabelle& t, double mx, double my, double r, double a1, double a2) {
    Bogen b;
    b.mx = mx, b.my = my, b.radius = r, b.startwinkel = a1, b.endwinkel = a2;
    b.kontur = 1, b.objekt = 2, b.marke = 3;
    ASSERT_TRUE(haengebogen(t, b));
}

struct Pkt {
    double x, y;
};

// Appends a corner that is already selected (wahl 1). In the tests below rundecken sets wahl to 0
// when it has rounded the corner and leaves 1 when it has not.
void ecke(Modell& m, double x, double y, int32_t refa, int32_t refb) {
    Eckpunkt& e = m.eckenliste[static_cast<std::size_t>(m.eckenanzahl++)];
    e.x = x, e.y = y, e.refa = refa, e.refb = refb, e.wahl = 1;
}

// Every test gets a new, empty model. The reference t is initialised from m, so m has to stay
// declared before it.
class Verfolgung : public ::testing::Test {
  protected:
    void SetUp() override { geomlib::setzebibliothek(GEOMLIB_LIBRARY_PATH); }
    std::unique_ptr<Modell> m = std::make_unique<Modell>();
    Elementtabelle& t = m->tabelle;
};

TEST_F(Verfolgung, NearestEndTiesGoToLinesThenLowerIndexThenStart) {
    linie(t, 1, 0, 5, 0);
    linie(t, 0, 1, 0, 5);
    bogen(t, 0, 0, 1, 0, 90);  // ends at (1,0) and (0,1)
    // Odd starting values, so that the checks show that the search has really written its results.
    double ox = 9, oy = 9;
    int32_t g = -5;
    int16_t flag = 7;
    suchnachbar(t, 1, 0, -1, ox, oy, g, flag);
    EXPECT_EQ(g, 0);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(ox, 5);
    suchnachbar(t, 1, 0, 0, ox, oy, g, flag);
    EXPECT_EQ(g, bogenref + 0);
    // Just over 0.01 away: still found, flag 1.
    suchnachbar(t, 5.0101, 0, -1, ox, oy, g, flag);
    EXPECT_EQ(g, 0);
    EXPECT_EQ(flag, 1);
    Elementtabelle leer;
    suchnachbar(leer, 0, 0, -1, ox, oy, g, flag);
    EXPECT_EQ(g, 0);
    EXPECT_EQ(flag, 1);
}

TEST_F(Verfolgung, ChainsWalkRoundAClosedTriangleFiveDeep) {
    linie(t, 0, 0, 4, 0);
    linie(t, 4, 0, 0, 3);
    linie(t, 0, 3, 0, 0);
    ecke(*m, 0, 0, 0, 2);
    Kette b{}, a{};
    int16_t nb = 0, na = 0;
    eckelemente(*m, 0, b, nb, a, na);
    EXPECT_EQ(na, 5);
    EXPECT_EQ(nb, 5);
    EXPECT_EQ((std::array<int32_t, 5>{a[0], a[1], a[2], a[3], a[4]}), (std::array<int32_t, 5>{0, 1, 2, 0, 1}));
    EXPECT_EQ((std::array<int32_t, 5>{b[0], b[1], b[2], b[3], b[4]}), (std::array<int32_t, 5>{2, 1, 0, 2, 1}));
}

TEST_F(Verfolgung, SplitsAtTheMiddleButNotNearAnEnd) {
    linie(t, 0, 0, 10, 0);
    int16_t n = 0;
    // The point lies on the line but only 0.01 from its end, too near to be split off.
    tangentpruef(t, 9.99, 0, n);
    EXPECT_EQ(n, 0);
    tangentpruef(t, 5, 0, n);
    EXPECT_EQ(n, 1);
    ASSERT_EQ(t.linienanzahl, 2);
    // The old line keeps its index and its start and is shortened to the split point; the rest is
    // appended as a new line with the old end and also entered in reihenfolge.
    EXPECT_EQ(t.linien[0].x2, 5);
    EXPECT_EQ(t.linien[1].x1, 5);
    EXPECT_EQ(t.linien[1].x2, 10);
    EXPECT_EQ(t.linien[1].kontur, 1);
    EXPECT_EQ(t.linien[1].objekt, 2);
    EXPECT_EQ(t.linien[1].marke, 3);
    EXPECT_EQ(t.reihenfolge[1], 1);
}

TEST_F(Verfolgung, ArcsAreFoldedAndSplitInsideTheirRange) {
    // The start is deliberately one turn too high. After folding the arc runs from 10 to 100
    // degrees, so 45 degrees lies inside it.
    bogen(t, 0, 0, 2, 370, 100);  // from 10 to 100 degrees
    int16_t n = 0;
    tangentpruef(t, 50, 50, n);  // far away: no split, yet folded
    EXPECT_EQ(n, 0);
    EXPECT_NEAR(t.boegen[0].startwinkel, 10, 1e-12);
    const double w = 45 * gradzurad;
    tangentpruef(t, 2 * std::cos(w), 2 * std::sin(w), n);
    EXPECT_EQ(n, 1);
    ASSERT_EQ(t.boegenanzahl, 2);
    EXPECT_NEAR(t.boegen[0].endwinkel, 45, 1e-9);
    EXPECT_NEAR(t.boegen[1].startwinkel, 45, 1e-9);
    // Compared exactly: the end is handed to the new piece as it was, while the split angle is
    // computed from the point and is only nearly 45.
    EXPECT_EQ(t.boegen[1].endwinkel, 100);
    EXPECT_EQ(t.reihenfolge[1], bogenref + 1);
}

TEST_F(Verfolgung, ASplitThatFindsNoRoomChangesNothing) {
    linie(t, 0, 0, 10, 0);
    // Pretends that the table is full, so that the second piece cannot be appended. The line must
    // then keep its end at 10, since shortening it without the rest would leave a gap in the
    // contour. The preset 7 shows that n is reset to 0.
    t.linienanzahl = maxelemente;
    int16_t n = 7;
    tangentpruef(t, 5, 0, n);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(t.linien[0].x2, 10);
}

// The lines run from the corner along +x and +y, so a fillet of radius 1 touches them at (1,0) and
// (0,1) and has its centre at (1,1). The sweep between the tangent points is 90 degrees.
TEST_F(Verfolgung, PlanningAPerpendicularCornerGivesAQuarterCircle) {
    linie(t, 0, 0, 5, 0);
    linie(t, 0, 5, 0, 0);
    ecke(*m, 0, 0, 0, 1);
    Rundbogentabelle rb(eckenslots);
    planeecke(*m, rb, 0, 1);
    EXPECT_EQ(rb[0].radius, 1);
    EXPECT_NEAR(rb[0].mx, 1, 1e-12);
    EXPECT_NEAR(rb[0].my, 1, 1e-12);
    double s = 0;
    bogenwinkelgrad(rb[0].startwinkel, rb[0].endwinkel, s);
    EXPECT_NEAR(s, 90, 1e-9);
}

TEST_F(Verfolgung, PlanningANearlyStraightCornerGivesNone) {
    // The second line turns by only 0.05 degrees. A radius of 0 in the slot is the sign that no
    // fillet was planned.
    const double w = 0.05 * gradzurad;
    linie(t, -5, 0, 0, 0);
    linie(t, 0, 0, 5 * std::cos(w), 5 * std::sin(w));
    ecke(*m, 0, 0, 0, 1);
    Rundbogentabelle rb(eckenslots);
    planeecke(*m, rb, 0, 1);
    EXPECT_EQ(rb[0].radius, 0);
}

TEST_F(Verfolgung, PlanningReachesPastAShortFirstElement) {
    // At a right angle the tangent point lies one radius, here 1, from the corner. The first line
    // is only 0.3 long, so planning has to follow the contour into the second line to reach (1,0).
    linie(t, 0, 0, 0.3, 0);
    linie(t, 0.3, 0, 5, 0);
    linie(t, 0, 5, 0, 0);
    ecke(*m, 0, 0, 0, 2);
    Rundbogentabelle rb(eckenslots);
    planeecke(*m, rb, 0, 1);
    EXPECT_EQ(rb[0].radius, 1);
    EXPECT_NEAR(rb[0].mx, 1, 1e-12);
}

TEST_F(Verfolgung, TracingTheReplacedElementsStopsAtTheTangentPoints) {
    linie(t, 0, 0, 5, 0);
    linie(t, 0, 5, 0, 0);
    ecke(*m, 0, 0, 0, 1);
    Rundbogentabelle rb(eckenslots);
    Kette b{}, a{};
    int16_t nb = 0, na = 0, f = 7;
    // The tangent points (5,0) and (0,5) are the far ends of the two corner lines, so each chain
    // consists of just one element. The preset 7 in f shows that success writes 0.
    eckelemente2(*m, rb, 0, b, nb, a, na, 5, 0, 0, 5, f);
    EXPECT_EQ(f, 0);
    EXPECT_EQ(na, 1);
    EXPECT_EQ(nb, 1);
    // A zeroed corner element gives up.
    rb[0].radius = 1;
    t.linien[1] = Linie{};
    // Now f reports the failure and the planned radius, set to 1 just before, goes back to 0, so
    // the slot no longer counts as a fillet.
    eckelemente2(*m, rb, 0, b, nb, a, na, 5, 0, 0, 5, f);
    EXPECT_EQ(f, 1);
    EXPECT_EQ(rb[0].radius, 0);
}

// Library fillets with scripted routines.
struct Skript {
    // The routine is passed as a plain function pointer and has no object to carry a setting, so
    // the test chooses its behaviour through this static value.
    static inline int modus = 0;
    static void klrund(double* cx, double* cy, double* r, double* a1, double* a2, double* x1, double* y1,
                       double* x2, double* y2, double* fcx, double* fcy, double* rr, double* fa1, double* fa2,
                       int16_t* flag) {
        (void)cx, (void)cy, (void)r, (void)a1, (void)a2, (void)x2, (void)y2;
        *flag = 0;
        *fcx = 0, *fcy = 0, *fa1 = 0, *fa2 = 1;
        // Either way the routine reports flag 0, so only a check of the returned coordinates can
        // discover the bad result: a NaN in mode 1, a line end moved by 0.5 in mode 0.
        if (modus == 1)
            *x1 = std::numeric_limits<double>::quiet_NaN();
        else
            *y1 = *y1 + 0.5;  // the line no longer meets the fillet
        *rr = 1;
    }
};

TEST_F(Verfolgung, LibraryFilletsThatDoNotJoinOrAreNotFiniteAreRefused) {
    // The line comes up to (0,0) and the arc leaves it at 270 degrees along +x, a right-angled
    // corner that by itself could be rounded.
    linie(t, 0, -5, 0, 0);
    bogen(t, 0, 1, 1, 270, 0);
    ecke(*m, 0, 0, 0, bogenref + 0);
    Elementtabelle vorher;
    kopieretabelle(t, vorher);
    geomlib::Rundungsroutinen fake;
    fake.klrund = &Skript::klrund;
    for (int modus : {0, 1}) {
        Skript::modus = modus;
        Bibliothekseinstellung e;
        e.rundradius = 0.5;
        rundecken(*m, e, &fake);
        // The corner stays selected, no arc is added and the line keeps its end, so the refusal
        // comes before anything is stored. The second mode depends on this, as it uses the same
        // drawing.
        EXPECT_EQ(m->eckenliste[0].wahl, 1);
        EXPECT_EQ(t.boegenanzahl, 1);
        EXPECT_EQ(t.linien[0].y2, 0);
    }
}

// All three attempts use one drawing, so each refusal must leave it untouched for the next one.
TEST_F(Verfolgung, LineCornersStartAtTheCornerAndRefuseShortRests) {
    linie(t, 5, 0, 0, 0);  // ends at the corner: stored reversed afterwards
    linie(t, 0, 0, 0, 5);
    ecke(*m, 0, 0, 0, 1);
    m->eckenliste[0].refa = fangbogenref + 3;  // pick form: skipped
    Bibliothekseinstellung e;
    e.rundradius = 1;
    rundecken(*m, e);
    EXPECT_EQ(m->eckenliste[0].wahl, 1);
    m->eckenliste[0].refa = 0;
    // At the right angle the fillet takes 4.99 from each line of length 5.
    e.rundradius = 4.99;  // rest of 0.01 < 0.02
    rundecken(*m, e);
    EXPECT_EQ(m->eckenliste[0].wahl, 1);
    EXPECT_EQ(t.boegenanzahl, 0);
    e.rundradius = 1;
    rundecken(*m, e);
    EXPECT_EQ(m->eckenliste[0].wahl, 0);
    // After rounding, the line starts at the tangent point (1,0) and ends at its former start
    // (5,0): its direction has been turned round.
    EXPECT_NEAR(t.linien[0].x1, 1, 1e-8);
    EXPECT_EQ(t.linien[0].x2, 5);
    EXPECT_EQ(t.boegenanzahl, 1);
}

} // namespace

namespace {

// The indexed searches find what the full scans find: random short elements around a few points, many
// ends meeting there, splits at random points of the elements.
TEST_F(Verfolgung, IndexedSearchesAndSplitsMatchTheFullScans) {
    // The fixed seed gives the same drawings in every run, so a failure can be repeated.
    std::mt19937 rng(4711);
    std::uniform_real_distribution<double> u(0, 1);
    const Pkt knoten[4] = {{0, 0}, {1, 0.5}, {0.2, 1.3}, {-1, 0.7}};
    int teilungen = 0, gefunden = 0;
    for (int fall = 0; fall < 20; ++fall) {
        auto a = std::make_unique<Modell>();
        for (int e = 0; e < 60; ++e) {
            const Pkt p = knoten[e % 4];
            const Pkt q = knoten[(e * 7 + fall) % 4];
            if (e % 3 == 0) {
                const double r = 0.3 + u(rng);
                const double w = u(rng) * 360;
                // The centre is set back from p by the radius in direction w, so the arc starts at
                // the node up to rounding. Some arcs get another 360 degrees on their end, so that
                // unfolded angles are covered too.
                bogen(a->tabelle, p.x - r * std::cos(w * gradzurad), p.y - r * std::sin(w * gradzurad), r, w,
                      w + 20 + 200 * u(rng) + (e % 5 == 0 ? 360 : 0));
            } else {
                // The starts are scattered by up to 0.004 around the node, so many ends compete
                // for being the nearest.
                linie(a->tabelle, p.x + 0.004 * u(rng), p.y, q.x + 0.5 * u(rng), q.y + 0.5 * u(rng));
            }
        }
        auto b = std::make_unique<Modell>();
        kopieretabelle(a->tabelle, b->tabelle);
        // The index belongs to b and is built once, before any split. It is handed to tangentpruef
        // below, and later searches must still agree with the full scan after the table has grown.
        Endenindex index(b->tabelle);
        for (int s = 0; s < 40; ++s) {
            const Pkt p = knoten[s % 4];
            const double x = p.x + 0.02 * (u(rng) - 0.5), y = p.y + 0.02 * (u(rng) - 0.5);
            double ox1 = 0, oy1 = 0, ox2 = 0, oy2 = 0;
            int32_t g1 = 0, g2 = 0;
            int16_t f1 = 0, f2 = 0;
            // s doubles as the excluded element: each drawing starts with 40 lines, so 0 to 39
            // always name existing ones. The results are compared exactly, including which of
            // several near ends was chosen.
            suchnachbar(a->tabelle, x, y, s, ox1, oy1, g1, f1);
            index.suchnachbar(x, y, s, ox2, oy2, g2, f2);
            ASSERT_EQ(f1, f2);
            ASSERT_EQ(g1, g2);
            ASSERT_EQ(ox1, ox2);
            ASSERT_EQ(oy1, oy2);
            // A split at a point of a random line or arc.
            const int32_t j = static_cast<int32_t>(u(rng) * a->tabelle.linienanzahl);
            const Linie l = a->tabelle.linien[static_cast<std::size_t>(j)];
            const double t = u(rng);
            double sx = l.x1 + t * (l.x2 - l.x1), sy = l.y1 + t * (l.y2 - l.y1);
            if (s % 2 == 1) {
                const int32_t k = static_cast<int32_t>(u(rng) * a->tabelle.boegenanzahl);
                const Bogen& bg = a->tabelle.boegen[static_cast<std::size_t>(k)];
                // Every arc is created with a sweep of at least 20 degrees, so a point 10 degrees
                // past its start lies inside it.
                const double w = (bg.startwinkel + 10) * gradzurad;
                sx = bg.mx + bg.radius * std::cos(w), sy = bg.my + bg.radius * std::sin(w);
            }
            int16_t n1 = 0, n2 = 0;
            // Both tables get the same split, once by full scan and once with the index. They have
            // to stay equal, because the next random picks use a's counts and a's elements for
            // both.
            tangentpruef(a->tabelle, sx, sy, n1);
            tangentpruef(b->tabelle, sx, sy, n2, &index);
            ASSERT_EQ(n1, n2);
            teilungen += n1;
            // Flag 0 marks a neighbour found within the tolerance. Together with the number of
            // splits this feeds the last two checks.
            gefunden += f1 == 0;
        }
        ASSERT_EQ(a->tabelle.linienanzahl, b->tabelle.linienanzahl);
        ASSERT_EQ(a->tabelle.boegenanzahl, b->tabelle.boegenanzahl);
        for (int32_t j = 0; j < a->tabelle.linienanzahl; ++j) {
            const Linie &p = a->tabelle.linien[static_cast<std::size_t>(j)], &q = b->tabelle.linien[static_cast<std::size_t>(j)];
            // Exact comparison is intended: the index may change how an element is found, not the
            // values or the order of what is stored.
            ASSERT_TRUE(p.x1 == q.x1 && p.y1 == q.y1 && p.x2 == q.x2 && p.y2 == q.y2) << j;
        }
        for (int32_t k = 0; k < a->tabelle.boegenanzahl; ++k) {
            const Bogen &p = a->tabelle.boegen[static_cast<std::size_t>(k)], &q = b->tabelle.boegen[static_cast<std::size_t>(k)];
            ASSERT_TRUE(p.startwinkel == q.startwinkel && p.endwinkel == q.endwinkel) << k;
        }
    }
    // Guards against a test that passes without testing: the 800 rounds must have produced plenty
    // of real splits and hits.
    EXPECT_GT(teilungen, 300);
    EXPECT_GT(gefunden, 300);
}

} // namespace
