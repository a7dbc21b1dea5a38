// Merge and subtraction of two objects: the results on small drawings (one outline, a notch, the
// object number), every refusal with its message and the drawing restored exactly, the progress in
// the window, and results that the contour analysis closes.
#include "subtraktion.h"
#include "verschmelzen.h"

#include "geometrie.h"
#include "geomlibladen.h"
#include "hilfen.h"
#include "konturanalyse.h"
#include "undo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>

namespace {

using namespace optest;
using editorops::Objektwahl;

constexpr double pi = 3.141592653589793;

// Each test draws into m->tabelle, runs verschmelze or subtrahiere and then reads the table, wahl
// and the recorded window events. Tests with several cases call SetUp again between them: that
// swaps in a new Modell, while fenster stays the same object and has its events cleared in
// bereite.
class Verknuepfung : public ::testing::Test {
  protected:
    void SetUp() override {
        // The model gets a pointer to fenster, which is declared before m and so is destroyed
        // after it.
        m = std::make_unique<Modell>(&fenster);
        m->grenzen.rklein = 0.1;
        m->grenzen.rgross = 9000;
        // A value other than 1, so that the merge test can see the factor being set to 1.
        m->massfaktor = 2;
    }

    // The caller's part: analysis of the loaded drawing, then the snapshot right before.
    bool verschmelze(int16_t o1, int16_t o2) {
        bereite();
        wahl = Objektwahl{o1, o2, 0};
        return editorops::verschmelzen(*m, wahl);
    }
    bool subtrahiere(int16_t o1, int16_t o2) {
        bereite();
        wahl = Objektwahl{o1, o2, 0};
        return editorops::subtraktion(*m, wahl);
    }
    // The order matters. The analysis runs first, so whatever it writes into the table already
    // belongs to the snapshot and cannot count as a change made by the operation. The events are
    // cleared last, so front() in the checks is the first event of the operation itself and not
    // one from the preparation.
    void bereite() {
        konturanalyse(*m);
        kopieretabelle(m->tabelle, vorher);
        undosave(*m);
        fenster.ereignisse.clear();
    }
    void kreis(double mx, double my, double r, int16_t objekt) {
        haengebogen(m->tabelle, bogen(mx, my, r, 90, 270, objekt));
        haengebogen(m->tabelle, bogen(mx, my, r, 270, 90, objekt));
    }
    // The refusal took the drawing back exactly and said so.
    void abgelehnt(const std::string& meldung) {
        EXPECT_TRUE(gleichetabelle(m->tabelle, vorher));
        // Comparing whole lists demands exactly one message; a second one would fail as much as a
        // wrong text.
        EXPECT_EQ(fenster.mit("meldung:"), std::vector<std::string>{"meldung:" + meldung + "|Abbruch|kritisch"});
        // front() on an empty list is undefined, hence ASSERT. It leaves only this helper, and the
        // calling test goes on.
        ASSERT_FALSE(fenster.ereignisse.empty());
        EXPECT_EQ(fenster.ereignisse.front(), "fenster aus");
        EXPECT_EQ(fenster.mit("fenster an").size(), 1u);
    }
    // Counts the distinct object numbers over lines and arcs together, so an object made only of
    // arcs counts too; an empty table gives 0.
    int objekte() const {
        std::set<int16_t> o;
        for (int32_t i = 0; i < m->tabelle.linienanzahl; ++i)
            o.insert(m->tabelle.linien[i].objekt);
        for (int32_t k = 0; k < m->tabelle.boegenanzahl; ++k)
            o.insert(m->tabelle.boegen[k].objekt);
        return static_cast<int>(o.size());
    }
    // Needs at least one line in the table.
    int16_t objekt0() const { return m->tabelle.linien[0].objekt; }

    Fenster fenster;
    std::unique_ptr<Modell> m;
    Elementtabelle vorher;
    Objektwahl wahl;
};

TEST_F(Verknuepfung, TwoOverlappingSquaresUniteIntoOneOutline) {
    rechteck(m->tabelle, 0, 0, 10, 10, 1);
    rechteck(m->tabelle, 5, 5, 15, 15, 2);
    ASSERT_TRUE(verschmelze(1, 2));
    // Each square keeps two whole sides and two shortened ones: the cuts at (10, 5) and (5, 10)
    // remove the inner corner pieces, leaving 4 + 4 lines.
    EXPECT_EQ(m->tabelle.linienanzahl, 8);
    EXPECT_EQ(objekte(), 1);
    EXPECT_EQ(objekt0(), 1);
    // 100 + 100 less the common 5 x 5 square.
    EXPECT_NEAR(flaeche(m->tabelle), 175, 1e-9);
    EXPECT_EQ(offeneenden(*m), 0);
    EXPECT_EQ(wahl.objekt2, -1);
    EXPECT_EQ(wahl.nurwahl, 0);
    EXPECT_EQ(m->massfaktor, 1);

    std::vector<std::string> schritte;
    // A merge counts ten steps, a subtraction nine; the list also fixes their order and that none
    // is shown twice.
    for (int n = 1; n <= 10; ++n)
        schritte.push_back("label7:Verschmelzen.......bitte warten...............>>> Schritt  " + std::to_string(n) +
                           "/10");
    EXPECT_EQ(fenster.mit("label7:"), schritte);
    EXPECT_TRUE(fenster.mit("meldung:").empty());
    EXPECT_EQ(fenster.ereignisse.front(), "fenster aus");
    EXPECT_EQ(fenster.mit("anzahl:"), std::vector<std::string>{"anzahl: 8, 0"});
}

TEST_F(Verknuepfung, PickOrderDoesNotMatterForMerge) {
    rechteck(m->tabelle, 0, 0, 10, 10, 1);
    kreis(10, 5, 3, 2);
    ASSERT_TRUE(verschmelze(1, 2));
    // A copy of its own, because the next SetUp destroys the model and its table.
    Elementtabelle erst;
    kopieretabelle(m->tabelle, erst);
    // The circle's centre lies on the edge x = 10, so exactly half of its area, 9 pi / 2, sticks
    // out of the square.
    EXPECT_NEAR(flaeche(m->tabelle), 100 + 9 * pi / 2, 1e-6);
    EXPECT_EQ(offeneenden(*m), 0);

    SetUp();
    rechteck(m->tabelle, 0, 0, 10, 10, 1);
    kreis(10, 5, 3, 2);
    ASSERT_TRUE(verschmelze(2, 1));
    EXPECT_TRUE(gleichetabelle(m->tabelle, erst));
}

// Objects 3 and 1 become object 1, the smaller number, and the uninvolved object 2 keeps its own.
// The inner square adds neither lines nor area: 4 + 4 lines and 100 + 100 remain.
TEST_F(Verknuepfung, AContainedObjectVanishesInTheMergeAndNumbersAreNotCompacted) {
    rechteck(m->tabelle, 0, 0, 10, 10, 3);
    rechteck(m->tabelle, 3, 3, 6, 6, 1);
    rechteck(m->tabelle, 20, 0, 30, 10, 2);
    ASSERT_TRUE(verschmelze(3, 1));
    EXPECT_EQ(m->tabelle.linienanzahl, 8);
    std::set<int16_t> nummern;
    for (int32_t i = 0; i < m->tabelle.linienanzahl; ++i)
        nummern.insert(m->tabelle.linien[i].objekt);
    EXPECT_EQ(nummern, (std::set<int16_t>{1, 2}));
    EXPECT_NEAR(flaeche(m->tabelle), 200, 1e-9);
}

TEST_F(Verknuepfung, EdgesSharedFromOppositeSidesVanishAndFromTheSameSideStayOnce) {
    struct Fall {
        const char* name;
        std::function<void(Elementtabelle&)> zeichne;
        double flaeche;
    };
    // Two half circles with their seams at a and a + 180. The hole has seams at 0 and 180, the
    // disc at 90 and 270, so the coinciding arcs overlap by quarters only and no arc equals
    // another as a whole.
    const auto ring = [](Elementtabelle& t, double r, double a, int16_t objekt, int16_t kontur) {
        Bogen b1 = bogen(0, 0, r, a, a + 180, objekt), b2 = bogen(0, 0, r, a + 180, a, objekt);
        b1.kontur = b2.kontur = kontur;
        haengebogen(t, b1);
        haengebogen(t, b2);
    };
    // The areas by hand: both bridges give 32, once as 20 + 12 and once as 20 + 14 less an overlap
    // of 2. The O has 75 pi and its disc 25 pi, together 100 pi. The small square lies inside the
    // big one and shares parts of two sides, so 100 stays.
    const std::vector<Fall> faelle = {
        {"two squares side by side", [](Elementtabelle& t) {
             rechteck(t, 0, 0, 10, 10, 1);
             rechteck(t, 10, 0, 20, 10, 2);
         }, 200},
        {"a bridge snapped to a stem's corner", [](Elementtabelle& t) {
             rechteck(t, 0, 0, 2, 10, 1);
             rechteck(t, 2, 8, 8, 10, 2);
         }, 32},
        {"a bridge reaching into a stem", [](Elementtabelle& t) {
             rechteck(t, 0, 0, 2, 10, 1);
             rechteck(t, 1, 8, 8, 10, 2);
         }, 32},
        {"a disc filling the hole of an O", [&](Elementtabelle& t) {
             ring(t, 10, 0, 1, 0);
             ring(t, 5, 0, 1, 1);
             ring(t, 5, 90, 2, 2);
         }, 100 * pi},
        {"a square in the corner of a square", [](Elementtabelle& t) {
             rechteck(t, 0, 0, 10, 10, 1);
             rechteck(t, 0, 0, 5, 5, 2);
         }, 100},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        SetUp();
        f.zeichne(m->tabelle);
        ASSERT_TRUE(verschmelze(1, 2));
        EXPECT_EQ(offeneenden(*m), 0);
        // Starts at -1, so the 0 expected below has to come from maxkontur.
        int16_t mk = -1;
        maxkontur(m->tabelle, mk);
        EXPECT_EQ(mk, 0) << "one outline";
        EXPECT_NEAR(flaeche(m->tabelle), f.flaeche, 1e-6);
    }
}

TEST_F(Verknuepfung, FullCirclesAndAnglesAcrossZeroAreTakenModulo360) {
    struct Fall {
        const char* name;
        std::function<void(Elementtabelle&)> zeichne;
        bool merge;
        double flaeche;
    };
    // The angles are captured by value because the returned function runs after this call has
    // ended.
    const auto quadratundkreis = [](double a1, double a2) {
        return [a1, a2](Elementtabelle& t) {
            rechteck(t, 0, 0, 10, 10, 1);
            haengebogen(t, bogen(10, 5, 3, a1, a2, 2));
        };
    };
    // A start and an end that agree modulo 360 mean a full circle, not an empty arc: 450 - 360 =
    // 90, and -90 + 360 = 270. The edge x = 10 cuts the circle at 90 and 270 degrees, so some
    // seams fall exactly on a cut and the seam at 0 lies outside the square.
    const std::vector<Fall> faelle = {
        {"two equal circles, one arc 0 to 360 against 0 to 100 and 100 to 0", [](Elementtabelle& t) {
             haengebogen(t, bogen(0, 0, 3, 0, 360, 1));
             haengebogen(t, bogen(0, 0, 3, 0, 100, 2));
             haengebogen(t, bogen(0, 0, 3, 100, 0, 2));
         }, true, 9 * pi},
        {"a square and a circle of one arc 0 to 0, merged", quadratundkreis(0, 0), true, 100 + 9 * pi / 2},
        {"a square and a circle of one arc 90 to 90, merged", quadratundkreis(90, 90), true, 100 + 9 * pi / 2},
        {"a square and a circle of one arc 450 to 90, merged", quadratundkreis(450, 90), true, 100 + 9 * pi / 2},
        {"a square minus a circle of one arc 0 to 0", quadratundkreis(0, 0), false, 100 - 9 * pi / 2},
        {"a square minus a circle of one arc 270 to -90", quadratundkreis(270, -90), false, 100 - 9 * pi / 2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        SetUp();
        f.zeichne(m->tabelle);
        ASSERT_TRUE(f.merge ? verschmelze(1, 2) : subtrahiere(1, 2));
        EXPECT_EQ(offeneenden(*m), 0);
        EXPECT_NEAR(flaeche(m->tabelle), f.flaeche, 1e-6);
    }
}

TEST_F(Verknuepfung, RefusedMergesTakeTheDrawingBackExactly) {
    // Far apart.
    rechteck(m->tabelle, 0, 0, 10, 10, 1);
    rechteck(m->tabelle, 20, 0, 30, 10, 2);
    EXPECT_FALSE(verschmelze(1, 2));
    abgelehnt("Verschmelzen nicht möglich - Keine eindeutige Überschneidung !");

    // An L with a square standing in its notch: the boxes overlap, nothing lies inside.
    SetUp();
    // Bound only after SetUp has made the new model. The next SetUp destroys that table, so the
    // last case goes through m->tabelle again.
    Elementtabelle& t = m->tabelle;
    haengelinie(t, linie(0, 0, 10, 0, 1));
    haengelinie(t, linie(10, 0, 10, 5, 1));
    haengelinie(t, linie(10, 5, 5, 5, 1));
    haengelinie(t, linie(5, 5, 5, 10, 1));
    haengelinie(t, linie(5, 10, 0, 10, 1));
    haengelinie(t, linie(0, 10, 0, 0, 1));
    // The notch is the quarter from (5, 5) to (10, 10); the square stands in it with a gap of 1 to
    // the L.
    rechteck(t, 6, 6, 9, 9, 2);
    EXPECT_FALSE(verschmelze(1, 2));
    abgelehnt("Verschmelzen nicht möglich !");

    // Touching at one corner only: the boxes touch, nothing lies inside.
    SetUp();
    rechteck(m->tabelle, 0, 0, 10, 10, 1);
    rechteck(m->tabelle, 10, 10, 20, 20, 2);
    EXPECT_FALSE(verschmelze(1, 2));
    abgelehnt("Verschmelzen nicht möglich !");
}

TEST_F(Verknuepfung, AFullTableStopsMergeAndSubtractionWithTheDrawingBack) {
    for (const bool merge : {true, false}) {
        SetUp();
        Elementtabelle& t = m->tabelle;
        rechteck(t, 0, 0, 10, 10, 1);
        rechteck(t, 5, 5, 15, 15, 2);
        // Fills the table up to one below maxelemente with lines of a third object. They lie far
        // from the squares and each has its own y, so they neither cross nor coincide with
        // anything.
        while (t.linienanzahl < maxelemente - 1)
            haengelinie(t, linie(100, t.linienanzahl, 101, t.linienanzahl, 3));
        if (merge) {
            EXPECT_FALSE(verschmelze(1, 2));
            abgelehnt("Verschmelzen nicht möglich - Zu viele Elemente !");
        } else {
            EXPECT_FALSE(subtrahiere(1, 2));
            abgelehnt("Subtraktion nicht möglich - Zu viele Elemente !");
        }
        // The splits found no room: the step of the T-junctions is never shown.
        const auto schritte = fenster.mit("label7:");
        ASSERT_EQ(schritte.size(), 1u);
        EXPECT_NE(schritte[0].find("Schritt  1/"), std::string::npos);
    }
}

TEST_F(Verknuepfung, AMissingIntersectionLibraryIsReportedAndChangesNothing) {
    rechteck(m->tabelle, 0, 0, 10, 10, 1);
    rechteck(m->tabelle, 5, 5, 15, 15, 2);
    geomlib::setzebibliothek("/nonexistent/libgeomlib.so");
    // The result is kept and the path set again before any check, so an ASSERT that leaves the
    // test cannot skip that call.
    const bool ergebnis = verschmelze(1, 2);
    geomlib::setzebibliothek("");
    EXPECT_FALSE(ergebnis);
    EXPECT_TRUE(gleichetabelle(m->tabelle, vorher));
    ASSERT_EQ(fenster.mit("meldung:").size(), 1u);
    // The title here is Error, not the Abbruch that abgelehnt expects, so the checks are written
    // out.
    EXPECT_NE(fenster.mit("meldung:")[0].find("|Error|kritisch"), std::string::npos);
}

TEST_F(Verknuepfung, ASquareMinusACircleLeavesANotchOfTwoLinesAndAnArc) {
    rechteck(m->tabelle, 0, 0, 10, 10, 1);
    kreis(10, 5, 3, 2);
    ASSERT_TRUE(subtrahiere(1, 2));
    const Elementtabelle& t = m->tabelle;
    // Three whole sides, plus the right side in two pieces from y = 0 to 2 and from 8 to 10.
    ASSERT_EQ(t.linienanzahl, 5);
    ASSERT_EQ(t.boegenanzahl, 1);
    // Exact comparison is possible because kreis already splits the circle at 90 and 270, just
    // where the edge cuts it; the left half survives as drawn.
    EXPECT_EQ(t.boegen[0].startwinkel, 90);
    EXPECT_EQ(t.boegen[0].endwinkel, 270);
    int rechts = 0;
    for (int32_t i = 0; i < t.linienanzahl; ++i)
        if (t.linien[i].x1 == 10 && t.linien[i].x2 == 10) {
            ++rechts;
            EXPECT_NEAR(std::fabs(t.linien[i].y2 - t.linien[i].y1), 2, 1e-9);
        }
    EXPECT_EQ(rechts, 2);
    EXPECT_NEAR(flaeche(t), 100 - 9 * pi / 2, 1e-6);
    EXPECT_EQ(offeneenden(*m), 0);
    EXPECT_EQ(objekte(), 1);

    std::vector<std::string> schritte;
    for (int n = 1; n <= 9; ++n)
        schritte.push_back("label7:Subtraktion.......bitte warten...............>>> Schritt  " + std::to_string(n) +
                           "/9");
    EXPECT_EQ(fenster.mit("label7:"), schritte);
    EXPECT_EQ(wahl.objekt2, -1);
}

TEST_F(Verknuepfung, SubtractionCutsANotchTakesTheSmallerNumberAndDependsOnTheOrder) {
    rechteck(m->tabelle, 0, 0, 10, 10, 2);
    rechteck(m->tabelle, 8, 3, 12, 7, 1);
    ASSERT_TRUE(subtrahiere(2, 1));
    // The small square covers 2 x 4 of the big one: 100 - 8 = 92. The eight lines are three whole
    // sides, two pieces of the right side and three sides of the notch.
    EXPECT_NEAR(flaeche(m->tabelle), 92, 1e-9);
    EXPECT_EQ(m->tabelle.linienanzahl, 8);
    EXPECT_EQ(objekte(), 1);
    // The result takes number 1 although object 2 was the one cut.
    EXPECT_EQ(objekt0(), 1);
    EXPECT_EQ(offeneenden(*m), 0);

    SetUp();
    rechteck(m->tabelle, 0, 0, 10, 10, 2);
    rechteck(m->tabelle, 8, 3, 12, 7, 1);
    ASSERT_TRUE(subtrahiere(1, 2));
    // The other way round, the 4 x 4 square loses the same 8 and keeps 8.
    EXPECT_NEAR(flaeche(m->tabelle), 8, 1e-9);
    EXPECT_EQ(offeneenden(*m), 0);
}

TEST_F(Verknuepfung, RefusedSubtractionsTakeTheDrawingBackExactly) {
    rechteck(m->tabelle, 0, 0, 10, 10, 1);
    rechteck(m->tabelle, 3, 3, 6, 6, 2);
    // The second square lies wholly inside the first, so the outlines never meet.
    EXPECT_FALSE(subtrahiere(1, 2));
    abgelehnt("Subtraktion nicht möglich !");

    SetUp();
    rechteck(m->tabelle, 0, 0, 10, 10, 1);
    // The two squares share the whole edge x = 10, which has a message of its own.
    rechteck(m->tabelle, 10, 0, 20, 10, 2);
    EXPECT_FALSE(subtrahiere(1, 2));
    abgelehnt("Ausführung nicht möglich ! Kontur überlappt. Verschieben Sie ein Objekt.");

    SetUp();
    rechteck(m->tabelle, 0, 0, 10, 10, 1);
    // A gap of 0.5 leaves the outlines apart, and the third message is expected.
    rechteck(m->tabelle, 10.5, 0, 20, 10, 2);
    EXPECT_FALSE(subtrahiere(1, 2));
    abgelehnt("Subtraktion nicht möglich - Keine eindeutige Kontur-Überschneidung !");
}

TEST_F(Verknuepfung, WavyRingsOfLinesAndArcsMergeAndSubtractIntoClosedContours) {
    for (const bool merge : {true, false}) {
        SetUp();
        wellenring(m->tabelle, 0, 0, 20, 200, 1);
        wellenring(m->tabelle, 15, 3, 20, 200, 2);
        konturanalyse(*m);
        // The rings differ only in centre and object number, so half the total is the area of one.
        const double a = flaeche(m->tabelle) / 2;
        ASSERT_TRUE(merge ? verschmelze(1, 2) : subtrahiere(1, 2));
        EXPECT_EQ(offeneenden(*m), 0);
        EXPECT_EQ(objekte(), 1);
        // The wavy outline offers no simple exact value, so bounds are checked: a union of
        // overlapping rings lies between one and two areas, a difference between nothing and one.
        const double f = flaeche(m->tabelle);
        if (merge)
            EXPECT_TRUE(f > a && f < 2 * a) << f;
        else
            EXPECT_TRUE(f > 0 && f < a) << f;
    }
}

} // namespace
