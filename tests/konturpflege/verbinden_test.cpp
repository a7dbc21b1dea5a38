// Joining of collinear lines and of arcs of one circle.
#include "verbinden.h"

#include "hilfen.h"
#include "konturanalyse.h"
#include "referenz.h"

#include <gtest/gtest.h>

#include <cmath>

#include <memory>

namespace {

using namespace optest;

std::unique_ptr<Modell> modell() {
    auto m = std::make_unique<Modell>();
    m->grenzen.rklein = 0.1;
    m->grenzen.rgross = 9000;
    return m;
}

enum class Pass { linienjoin, verbindelinien };

void lauf(Modell& m, Pass p) {
    if (p == Pass::linienjoin)
        editorops::linienjoin(m, 1.0);
    else
        editorops::verbindelinien(m, 0);
}

TEST(Verbinden, ARunOfCollinearLinesBecomesOneLine) {
    for (Pass p : {Pass::linienjoin, Pass::verbindelinien}) {
        auto m = modell();
        Elementtabelle& t = m->tabelle;
        haengelinie(t, linie(0, 0, 1, 0, 1));
        haengelinie(t, linie(3, 0, 2, 0, 1));  // reversed
        haengelinie(t, linie(1, 0, 2, 0, 1));
        haengelinie(t, linie(3, 0, 4, 0, 1));
        lauf(*m, p);
        ASSERT_EQ(t.linienanzahl, 1);
        EXPECT_DOUBLE_EQ(std::fabs(t.linien[0].x2 - t.linien[0].x1), 4);
        EXPECT_EQ(t.reihenfolge[0], 0);
    }
}

TEST(Verbinden, KinksAndDirectionsAcrossZero) {
    // A = (0, 0)-(1, 0); B continues it with a kink of 0.01 rad. The deviation h of the shared
    // point from the chord is about 0.005 for B of length 1 and about 0.00001 for B of 0.001.
    struct Fall {
        double laengeb;
        Pass pass;
        double faktor;
        int32_t bleiben;
    };
    const double k = 0.01;
    const Fall faelle[] = {
        {1, Pass::verbindelinien, 0, 2},
        {1, Pass::linienjoin, 1.0, 1},
        {1, Pass::linienjoin, 0.1, 2},
        {0.001, Pass::linienjoin, 0.1, 1},
    };
    for (const Fall& f : faelle) {
        auto m = modell();
        haengelinie(m->tabelle, linie(0, 0, 1, 0, 1));
        haengelinie(m->tabelle, linie(1, 0, 1 + f.laengeb * std::cos(k), f.laengeb * std::sin(k), 1));
        if (f.pass == Pass::linienjoin)
            editorops::linienjoin(*m, f.faktor);
        else
            editorops::verbindelinien(*m, 0);
        EXPECT_EQ(m->tabelle.linienanzahl, f.bleiben) << f.laengeb << " " << f.faktor;
    }
    // Directions 0.0001 and 6.2831 are compared as plain numbers.
    for (Pass p : {Pass::linienjoin, Pass::verbindelinien}) {
        auto m = modell();
        haengelinie(m->tabelle, linie(0, 0, 1, 0.0001, 1));
        haengelinie(m->tabelle, linie(1, 0.0001, 2, 0.0001 - 0.0000853, 1));
        lauf(*m, p);
        EXPECT_EQ(m->tabelle.linienanzahl, 2);
    }
}

TEST(Verbinden, IdenticalLinesOnlyTheIntakePassReduces) {
    for (Pass p : {Pass::linienjoin, Pass::verbindelinien}) {
        auto m = modell();
        haengelinie(m->tabelle, linie(0, 0, 5, 5, 1));
        haengelinie(m->tabelle, linie(5, 5, 0, 0, 1));
        lauf(*m, p);
        EXPECT_EQ(m->tabelle.linienanzahl, p == Pass::linienjoin ? 1 : 2);
    }
}

TEST(Verbinden, NoJoinWhereAThirdEndMeets) {
    // Two squares side by side: their collinear bottom edges meet at (10, 0), where the shared
    // sides end too.
    for (Pass p : {Pass::linienjoin, Pass::verbindelinien}) {
        auto m = modell();
        Elementtabelle& t = m->tabelle;
        rechteck(t, 0, 0, 10, 10, 1);
        rechteck(t, 10, 0, 20, 10, 2);
        konturanalyse(*m);
        lauf(*m, p);
        EXPECT_EQ(t.linienanzahl, 8);
        EXPECT_EQ(offeneenden(*m), 0);
    }
}

TEST(Verbinden, ConcentricArcsJoin) {
    auto m = modell();
    Elementtabelle& t = m->tabelle;
    haengebogen(t, bogen(0, 0, 5, 90, 180, 1));
    haengebogen(t, bogen(0, 0, 5, 0, 90, 1));
    editorops::bogenjoin(*m, 0, 0);
    ASSERT_EQ(t.boegenanzahl, 1);
    EXPECT_DOUBLE_EQ(t.boegen[0].startwinkel, 0);
    EXPECT_DOUBLE_EQ(t.boegen[0].endwinkel, 180);
}

TEST(Verbinden, AClosedCircleKeepsAtLeastTwoArcs) {
    auto m = modell();
    Elementtabelle& t = m->tabelle;
    for (int q = 0; q < 4; ++q)
        haengebogen(t, bogen(0, 0, 5, q * 90.0, q * 90.0 + 90, 1));
    t.boegen[3].endwinkel = 0;
    konturanalyse(*m);
    editorops::bogenjoin(*m, 1, 0);
    EXPECT_GE(t.boegenanzahl, 2);
    EXPECT_EQ(offeneenden(*m), 0);
    EXPECT_NEAR(std::fabs(flaeche(t)), 25 * 3.141592653589793, 1e-9);
}

TEST(Verbinden, ArcsAcrossZeroAndOfOtherCirclesStayApart) {
    auto m = modell();
    Elementtabelle& t = m->tabelle;
    haengebogen(t, bogen(0, 0, 5, 300, 359.99999, 1));
    haengebogen(t, bogen(0, 0, 5, 0.00001, 30, 1));
    haengebogen(t, bogen(0, 0, 6, 30, 60, 1));
    editorops::bogenjoin(*m, 1, 0);
    EXPECT_EQ(t.boegenanzahl, 3);
}

TEST(Verbinden, TheMenuCommandCountsWhatDisappeared) {
    auto m = modell();
    Elementtabelle& t = m->tabelle;
    haengelinie(t, linie(0, 0, 5, 0, 1));
    haengelinie(t, linie(5, 0, 10, 0, 1));
    haengelinie(t, linie(10, 0, 10, 5, 1));
    haengebogen(t, bogen(5, 5, 5, 0, 90, 1));
    haengebogen(t, bogen(5, 5, 5, 90, 180, 1));
    haengelinie(t, linie(0, 5, 0, 0, 1));
    EXPECT_EQ(editorops::verbindeaehnliche(*m, -1), 2);
    EXPECT_EQ(offeneenden(*m), 0);
}

TEST(Verbinden, ResultsEqualThePlainPasses) {
    int wirkung[4] = {};
    for (uint32_t saat = 1; saat <= 16; ++saat) {
        for (int pass = 0; pass < 4; ++pass) {
            auto a = modell(), b = modell();
            pflegetest::zufallszeichnung(*a, saat, 250);
            pflegetest::zufallszeichnung(*b, saat, 250);
            switch (pass) {
            case 0:
                editorops::linienjoin(*a, 1.0);
                pflegetest::reflinienjoin(*b, 1.0);
                break;
            case 1:
                editorops::verbindelinien(*a, 0);
                pflegetest::refverbindelinien(*b, 0);
                break;
            case 2:
                editorops::verbindelinien(*a, 2);
                pflegetest::refverbindelinien(*b, 2);
                break;
            default:
                editorops::bogenjoin(*a, 1, saat % 2 ? 2 : 0);
                pflegetest::refbogenjoin(*b, saat % 2 ? 2 : 0);
                break;
            }
            EXPECT_TRUE(gleichetabelle(a->tabelle, b->tabelle)) << "seed " << saat << " pass " << pass;
            auto c = modell();
            pflegetest::zufallszeichnung(*c, saat, 250);
            wirkung[pass] += a->tabelle.elementanzahl() < c->tabelle.elementanzahl();
        }
    }
    // The drawings give every pass work.
    for (int pass = 0; pass < 4; ++pass)
        EXPECT_GT(wirkung[pass], 8) << pass;
}

} // namespace
