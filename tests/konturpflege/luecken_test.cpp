// Gap closing and the end moves it rests on.
#include "luecken.h"

#include "hilfen.h"
#include "referenz.h"

#include <gtest/gtest.h>

#include <cmath>

#include <memory>

namespace {

using namespace optest;

// With bezugslaenge at 0.1 the intake pass has a tolerance of 1.0; the test that needs another
// tolerance changes it after building the model.
std::unique_ptr<Modell> modell() {
    auto m = std::make_unique<Modell>();
    m->grenzen.rklein = 0.1;
    m->grenzen.rgross = 9000;
    m->grenzen.bezugslaenge = 0.1;
    return m;
}

// A square 0..10 whose last side stops `spalt` short of the start.
void offenesquadrat(Elementtabelle& t, double spalt) {
    haengelinie(t, linie(0, 0, 10, 0, 1));
    haengelinie(t, linie(10, 0, 10, 10, 1));
    haengelinie(t, linie(10, 10, 0, 10, 1));
    // Both open ends lie on x = 0, so the gap is exactly as long as spalt.
    haengelinie(t, linie(0, 10, 0, spalt, 1));
}

// The last two members are expectations: the change flag after the pass, and the open ends left, 2
// for a gap that stays.
struct Spaltfall {
    double spalt;
    int16_t geaendert;
    int offen;
};

TEST(Luecken, TheMenuPassClosesGapsBelowOneTenth) {
    // The limit is strict: 0.0999 is closed and 0.1 is not.
    for (const Spaltfall& f : {Spaltfall{0.05, 1, 0}, Spaltfall{0.0999, 1, 0}, Spaltfall{0.1, 0, 2}}) {
        auto m = modell();
        offenesquadrat(m->tabelle, f.spalt);
        // The 7 is neither result, so the pass has to write the flag even when it changes nothing.
        int16_t geaendert = 7;
        editorops::schliessluecken(*m, geaendert);
        EXPECT_EQ(geaendert, f.geaendert) << f.spalt;
        EXPECT_EQ(offeneenden(*m), f.offen) << f.spalt;
        EXPECT_EQ(m->tabelle.linienanzahl, 4);
        if (f.offen == 0) {
            // Moving one corner from (0, 0) to (0, 0.0999) takes 0.0999 * 10 / 2 = 0.4995 off the
            // area, just inside the tolerance of 0.5.
            EXPECT_NEAR(std::fabs(flaeche(m->tabelle)), 100, 0.5);
        }
    }
}

TEST(Luecken, TheIntakePassFollowsTheReferenceLength) {
    // The gap of 0.9 lies between the two tolerances. A longer reference length gives a smaller
    // tolerance, so the first run must leave the gap for the second to close.
    auto m = modell();
    offenesquadrat(m->tabelle, 0.9);
    m->grenzen.bezugslaenge = 0.2;  // tolerance 0.5
    editorops::schliessluecken2(*m);
    EXPECT_EQ(offeneenden(*m), 2);
    m->grenzen.bezugslaenge = 0.1;  // tolerance 1.0
    editorops::schliessluecken2(*m);
    EXPECT_EQ(offeneenden(*m), 0);
}

TEST(Luecken, LooseElementsGoOnlyInTheIntakePass) {
    for (bool intake : {false, true}) {
        auto m = modell();
        rechteck(m->tabelle, 0, 0, 10, 10, 1);
        haengelinie(m->tabelle, linie(20, 0, 25, 0, 2));
        haengebogen(m->tabelle, bogen(40, 0, 2, 90, 90, 3));  // full turn: two open ends at one point
        int16_t geaendert = 0;
        if (intake)
            editorops::schliessluecken2(*m);
        else
            editorops::schliessluecken(*m, geaendert);
        // The rectangle's four lines survive both passes. The lone line and the full-turn arc are
        // dropped by the intake pass, while the menu pass keeps them and reports no change.
        EXPECT_EQ(m->tabelle.linienanzahl, intake ? 4 : 5);
        EXPECT_EQ(m->tabelle.boegenanzahl, intake ? 0 : 1);
        EXPECT_EQ(geaendert, 0);
    }
}

TEST(Luecken, PartnersComeOnlyFromLaterEntries) {
    // Open ends in list order A (line 0 start), B (line 1 start), C (line 2 end): C is 0.05 from A
    // and 0.01 from B; A takes C and B stays open.
    auto m = modell();
    Elementtabelle& t = m->tabelle;
    haengelinie(t, linie(0, 0, 0, -5, 1));         // A = (0, 0)
    haengelinie(t, linie(0.06, 0, 0.06, -5, 1));   // B = (0.06, 0)
    haengelinie(t, linie(0, 5, 0.05, 0, 1));       // C = (0.05, 0)
    // These two lines close the far ends at (0, -5), (0.06, -5) and (0, 5). Besides A, B and C
    // only (-3, 5) stays open, too far away to be a partner.
    haengelinie(t, linie(0, -5, 0.06, -5, 1));
    haengelinie(t, linie(0, 5, -3, 5, 1));
    int16_t geaendert = 0;
    editorops::schliessluecken(*m, geaendert);
    EXPECT_EQ(geaendert, 1);
    // The earlier end moves onto the later one: A goes from 0 to 0.05. A also has B within reach
    // at 0.06 but takes the nearer C, which is then gone for B.
    EXPECT_DOUBLE_EQ(t.linien[0].x1, 0.05);
    EXPECT_DOUBLE_EQ(t.linien[1].x1, 0.06);
}

// The change flag has to agree with the plain pass as well as the table.
TEST(Luecken, ResultsEqualThePlainPass) {
    int wirkung = 0;
    for (uint32_t saat = 1; saat <= 12; ++saat) {
        auto a = modell(), b = modell();
        pflegetest::zufallszeichnung(*a, saat, 300);
        pflegetest::zufallszeichnung(*b, saat, 300);
        int16_t ga = 0, gb = 0;
        Elementtabelle vorher;
        kopieretabelle(a->tabelle, vorher);
        editorops::schliessluecken(*a, ga);
        pflegetest::refschliessluecken(*b, gb);
        EXPECT_EQ(ga, gb);
        EXPECT_TRUE(gleichetabelle(a->tabelle, b->tabelle)) << "seed " << saat;
        wirkung += !gleichetabelle(a->tabelle, vorher);
    }
    // At least 6 of the 12 drawings must have been changed, so that equality says something about
    // the closing itself.
    EXPECT_GT(wirkung, 5);
}

} // namespace
