// Working scale: the factor from bezugslaenge, the centre of the extents, what is scaled and the round
// trip.
#include "massstab.h"

#include "hilfen.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace optest;

// Checks that normieren scales a drawing about the centre of its extents and that entnormieren
// takes it back. The fixture puts something into each store that has to follow: a line and a half
// circle in the table, one entry in stegliste, a line and an arc in ausgangssatz, and the radius
// limits. The bezugslaenge passed in sets the factor: 0.05 doubles, while 0.1 and 0 change
// nothing.
std::unique_ptr<Modell> zeichnung(double bezugslaenge) {
    auto m = std::make_unique<Modell>();
    m->grenzen.bezugslaenge = bezugslaenge;
    m->grenzen.rklein = 0.1;
    m->grenzen.rgross = 9000;
    m->grenzen.rgross2 = 9000;
    haengelinie(m->tabelle, linie(0, 0, 10, 0, 1));
    haengebogen(m->tabelle, bogen(5, 0, 5, 0, 180, 1));
    m->stegliste.steganzahl = 1;
    m->stegliste.stege[0] = {0, 0, 10, 0};
    m->ausgangssatz.linienanzahl = 1;
    m->ausgangssatz.linien[0] = linie(0, 5, 10, 5, 1);
    m->ausgangssatz.boegenanzahl = 1;
    m->ausgangssatz.boegen[0] = bogen(5, 5, 1, 10, 20, 1);
    return m;
}

TEST(Massstab, HalfTheReferenceLengthDoublesEverythingAboutTheCentreOfTheExtents) {
    auto m = zeichnung(0.05);
    editorops::normieren(*m);
    // Extents 0..10 x 0..5, centre (5, 2.5).
    const Linie& l = m->tabelle.linien[0];
    // Centre plus twice the distance from it: 5 + 2 * (0 - 5) = -5, and 5 + 2 * (10 - 5) = 15 for
    // the other end.
    EXPECT_DOUBLE_EQ(l.x1, -5);
    EXPECT_NEAR(l.y1, -2.5, 1e-12);
    EXPECT_DOUBLE_EQ(l.x2, 15);
    const Bogen& b = m->tabelle.boegen[0];
    EXPECT_DOUBLE_EQ(b.mx, 5);
    EXPECT_NEAR(b.my, -2.5, 1e-12);
    EXPECT_DOUBLE_EQ(b.radius, 10);
    EXPECT_EQ(b.startwinkel, 0);
    EXPECT_EQ(b.endwinkel, 180);
    EXPECT_DOUBLE_EQ(m->stegliste.stege[0].x2, 15);
    // 2.5 + 2 * (5 - 2.5) = 7.5: ausgangssatz is scaled about the centre of the table, not about
    // one of its own.
    EXPECT_DOUBLE_EQ(m->ausgangssatz.linien[0].y1, 7.5);
    EXPECT_DOUBLE_EQ(m->ausgangssatz.boegen[0].radius, 2);
    EXPECT_EQ(m->ausgangssatz.boegen[0].startwinkel, 10);
    // The limits are lengths, so they take the factor alone, without the centre.
    EXPECT_DOUBLE_EQ(m->grenzen.rklein, 0.2);
    EXPECT_DOUBLE_EQ(m->grenzen.rgross, 18000);
    EXPECT_DOUBLE_EQ(m->grenzen.rgross2, 18000);

    editorops::entnormieren(*m);
    EXPECT_NEAR(m->tabelle.linien[0].x1, 0, 1e-12);
    EXPECT_NEAR(m->tabelle.linien[0].x2, 10, 1e-12);
    EXPECT_NEAR(m->tabelle.boegen[0].radius, 5, 1e-12);
    EXPECT_NEAR(m->ausgangssatz.boegen[0].mx, 5, 1e-12);
    EXPECT_NEAR(m->grenzen.rgross, 9000, 1e-9);
}

TEST(Massstab, FactorOneLeavesTheDrawingAsItIs) {
    // A bezugslaenge of 0 has to act as factor 1.
    for (const double bezug : {0.1, 0.0}) {
        auto m = zeichnung(bezug);
        Modell vorher;
        kopieretabelle(m->tabelle, vorher.tabelle);
        editorops::normieren(*m);
        EXPECT_TRUE(gleichetabelle(m->tabelle, vorher.tabelle)) << bezug;
        EXPECT_EQ(m->ausgangssatz.boegen[0].radius, 1);
        EXPECT_EQ(m->grenzen.rgross, 9000);
        editorops::entnormieren(*m);
        EXPECT_TRUE(gleichetabelle(m->tabelle, vorher.tabelle)) << bezug;
    }
}

TEST(Massstab, AnEmptyDrawingScalesAboutTheOrigin) {
    Modell m;
    m.grenzen.bezugslaenge = 0.05;
    m.stegliste.steganzahl = 1;
    m.stegliste.stege[0] = {1, 2, 3, 4};
    editorops::normieren(m);
    // The entry in stegliste does not count towards the extents: about its own middle (2, 3), x1
    // would become 0 instead of 2.
    EXPECT_DOUBLE_EQ(m.stegliste.stege[0].x1, 2);
    EXPECT_DOUBLE_EQ(m.stegliste.stege[0].y2, 8);
}

} // namespace
