// Short-element and flat-arc passes, the sagitta, the shift to the origin and the short-element search.
#include "kurzelemente.h"

#include "hilfen.h"
#include "konturanalyse.h"
#include "referenz.h"
#include "zeichnungmerken.h"

#include <gtest/gtest.h>

#include <cmath>

#include <memory>

namespace {

using namespace optest;

// Both upper radius limits are 9000, so the flat-arc test below has one boundary whichever of the
// two a pass reads; its radii 9000 and 9000.5 must change along with them.
std::unique_ptr<Modell> modell() {
    auto m = std::make_unique<Modell>();
    m->grenzen.rklein = 0.1;
    m->grenzen.rgross = 9000;
    m->grenzen.rgross2 = 9000;
    m->grenzen.bezugslaenge = 0.1;
    return m;
}

// The second line is 0.05 long. Dropping it alone would leave a gap from (10, 0) to (10.05, 0), so
// three lines and no open end mean a neighbour was moved across.
TEST(Kurzelemente, AShortLineInAClosedContourIsBridgedAndTheContourStaysClosed) {
    auto m = modell();
    Elementtabelle& t = m->tabelle;
    haengelinie(t, linie(0, 0, 10, 0, 1));
    haengelinie(t, linie(10, 0, 10.05, 0, 1));
    haengelinie(t, linie(10.05, 0, 10.05, 10, 1));
    haengelinie(t, linie(10.05, 10, 0, 0, 1));
    konturanalyse(*m);
    editorops::endenpass(*m);
    EXPECT_EQ(t.linienanzahl, 3);
    EXPECT_EQ(offeneenden(*m), 0);
}

// The line at x = 20 is as short as the one removed above, but neither of its ends meets another
// element. The whole table is compared, so a moved end or changed order would fail too.
TEST(Kurzelemente, AShortLineAtAnOpenEndAndLongElementsStay) {
    auto m = modell();
    Elementtabelle& t = m->tabelle;
    haengelinie(t, linie(0, 0, 10, 0, 1));
    haengelinie(t, linie(20, 0, 20.05, 0, 1));
    haengebogen(t, bogen(0, 5, 5, 0, 90, 1));
    konturanalyse(*m);
    Elementtabelle vorher;
    kopieretabelle(t, vorher);
    editorops::endenpass(*m);
    editorops::killkurz(*m);
    EXPECT_TRUE(gleichetabelle(t, vorher));
}

// The sides are 0.05, a length the pass removed in the first test; with the factor at 0 all four
// stay.
TEST(Kurzelemente, AZeroMassFactorMakesNothingShort) {
    auto m = modell();
    m->massfaktor = 0;
    rechteck(m->tabelle, 0, 0, 0.05, 0.05, 1);
    editorops::endenpass(*m);
    EXPECT_EQ(m->tabelle.linienanzahl, 4);
}

// One seed builds the same drawing twice, once for the pass and once for the plain reference.
TEST(Kurzelemente, ResultsEqualThePlainPass) {
    int wirkung = 0;
    for (uint32_t saat = 1; saat <= 12; ++saat) {
        auto a = modell(), b = modell();
        pflegetest::zufallszeichnung(*a, saat, 300);
        pflegetest::zufallszeichnung(*b, saat, 300);
        Elementtabelle vorher;
        kopieretabelle(a->tabelle, vorher);
        editorops::endenpass(*a);
        pflegetest::refendenpass(*b);
        EXPECT_TRUE(gleichetabelle(a->tabelle, b->tabelle)) << "seed " << saat;
        wirkung += !gleichetabelle(a->tabelle, vorher);
    }
    // At least 6 of the 12 seeds must change the drawing, otherwise two passes that do nothing
    // would count as equal.
    EXPECT_GT(wirkung, 5);
}

TEST(Kurzelemente, AFlatArcBecomesALine) {
    struct Fall {
        double radius;
        bool linie;
    };
    // The limit is strict: 9000.5 lies above it and gives a line, exactly 9000 stays an arc.
    for (const Fall& f : {Fall{9000.5, true}, Fall{9000, false}}) {
        auto m = modell();
        Elementtabelle& t = m->tabelle;
        haengebogen(t, bogen(0, -f.radius, f.radius, 89.99, 90.01, 3));
        t.boegen[0].kontur = 4;
        haengebogen(t, bogen(0, 0, 5, 0, 90, 1));
        // The ends are read before the pass because the arc then leaves the table. They are
        // compared without tolerance, so neighbours that met the arc still meet the line.
        double sx = 0, sy = 0, ex = 0, ey = 0;
        bogenanfang(t.boegen[0], sx, sy);
        bogenende(t.boegen[0], ex, ey);
        editorops::flachbogen(*m);
        ASSERT_EQ(t.linienanzahl, f.linie ? 1 : 0);
        EXPECT_EQ(t.boegenanzahl, f.linie ? 1 : 2);
        if (!f.linie)
            continue;
        EXPECT_EQ(t.linien[0].x1, sx);
        EXPECT_EQ(t.linien[0].y1, sy);
        EXPECT_EQ(t.linien[0].x2, ex);
        EXPECT_EQ(t.linien[0].y2, ey);
        EXPECT_EQ(t.linien[0].kontur, 4);
        EXPECT_EQ(t.linien[0].objekt, 3);
        // The second arc moves down to index 0 and its order entry follows; the new line comes
        // last in the order.
        EXPECT_EQ(t.reihenfolge[0], bogenref + 0);
        EXPECT_EQ(t.reihenfolge[1], 0);
    }
}

TEST(Kurzelemente, FlatArcsBeyondAFullLineTableStay) {
    auto m = modell();
    Elementtabelle& t = m->tabelle;
    // One place is left in the line table, so the first flat arc becomes a line and the second has
    // to stay an arc.
    for (int32_t i = 0; i < maxelemente - 1; ++i)
        haengelinie(t, linie(i, 0, i, 1, 1));
    haengebogen(t, bogen(0, -9500, 9500, 89.99, 90.01, 1));
    haengebogen(t, bogen(0, -9500, 9500, 89.98, 89.99, 1));
    editorops::flachbogen(*m);
    EXPECT_EQ(t.linienanzahl, maxelemente);
    EXPECT_EQ(t.boegenanzahl, 1);
    // The start angle tells which arc is left: 89.98 belongs to the second, now at index 0.
    EXPECT_DOUBLE_EQ(t.boegen[0].startwinkel, 89.98);
}

// Angles are in radians. An arc with no opening has height 0, and the -1 set before shows that it
// is written; a half circle of radius 2 has height 2.
TEST(Kurzelemente, Sagitta) {
    double h = -1;
    editorops::bogenhoehe(2, 1, 1, h);
    EXPECT_EQ(h, 0);
    editorops::bogenhoehe(2, 0, 3.141592653589793, h);
    EXPECT_NEAR(h, 2, 1e-12);
}

TEST(Kurzelemente, ShiftToTheOrigin) {
    auto m = modell();
    rechteck(m->tabelle, -5, 12, 0, 20, 1);
    haengebogen(m->tabelle, bogen(-2, 15, 1, 0, 90, 1));
    // The smallest corner (-5, 12) goes to (0, 0), a shift of (+5, -12), which takes the arc
    // centre from (-2, 15) to (3, 3).
    editorops::nullpunkt(*m);
    EXPECT_DOUBLE_EQ(m->tabelle.linien[0].x1, 0);
    EXPECT_DOUBLE_EQ(m->tabelle.linien[0].y1, 0);
    EXPECT_DOUBLE_EQ(m->tabelle.boegen[0].mx, 3);
    EXPECT_DOUBLE_EQ(m->tabelle.boegen[0].my, 3);
}

TEST(Kurzelemente, ShortElementSearchMarksMiddles) {
    auto m = modell();
    haengelinie(m->tabelle, linie(0, 0, 0.02, 0, 1));
    haengelinie(m->tabelle, linie(0, 0, 0.025, 0, 1));  // exactly lmin: not marked
    haengebogen(m->tabelle, bogen(5, 5, 0.01, 0, 90, 1));
    // One entry already counts in the list, so the finds are appended at 1 and 2. The arc is 0.01
    // * pi / 2 = 0.0157 long, below 0.025, and is marked at its middle, at 45 degrees.
    m->eckenanzahl = 1;
    editorops::suchekurz(*m, 0.025);
    ASSERT_EQ(m->eckenanzahl, 3);
    EXPECT_NEAR(m->eckenliste[1].x, 0.01, 1e-12);
    EXPECT_NEAR(m->eckenliste[2].x, 5 + 0.01 * std::cos(0.7853981633974483), 1e-12);
}

} // namespace
