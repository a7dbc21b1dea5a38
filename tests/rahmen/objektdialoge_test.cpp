// The object dialogs' computation: rotation, shift, measurement, placing at a distance, enlargement
// checks and the analysis.
#include "objektdialoge.h"

#include "geometrie.h"

#include <gtest/gtest.h>

#include <memory>

using namespace editordialogs;
using editormodel::Bogen;
using editormodel::Linie;
using editormodel::Modell;

namespace {

// Object 1 is a closed half disc: the line (0,0)-(10,0) and the arc over it, box 0..10 x 0..5.
// Object 2 is one line that starts where object 1 ends, at (10,0), so a change that spilled over
// to touching elements would show. The tests rely on the order: line index 0 and arc index 0
// belong to object 1, line index 1 to object 2.
std::unique_ptr<Modell> zwei() {
    auto m = std::make_unique<Modell>();
    Linie l;
    l.x1 = 0, l.y1 = 0, l.x2 = 10, l.y2 = 0, l.objekt = 1;
    editormodel::haengelinie(m->tabelle, l);
    l.x1 = 10, l.y1 = 0, l.x2 = 30, l.y2 = 0, l.objekt = 2;
    editormodel::haengelinie(m->tabelle, l);
    Bogen b;
    b.mx = 5, b.my = 0, b.radius = 5, b.startwinkel = 0, b.endwinkel = 180, b.objekt = 1;
    editormodel::haengebogen(m->tabelle, b);
    return m;
}

} // namespace

TEST(Drehen, AnglesRefusedFoldedOrIgnored) {
    struct Fall {
        const char *text;
        bool meldung;
        bool aendert;
    };
    // Three outcomes are kept apart: beyond 360 either way gives a message, while 0, a full turn
    // and an empty box are accepted silently without a move.
    for (const Fall f : {Fall{"361", true, false}, Fall{"-400", true, false}, Fall{"0", false, false},
                         Fall{"360", false, false}, Fall{"-360", false, false}, Fall{"", false, false},
                         Fall{"90", false, true}}) {
        auto m = zwei();
        const auto meldung = drehe(m->tabelle, 1, drehmitte(m->tabelle, 1), f.text);
        EXPECT_EQ(bool(meldung), f.meldung) << f.text;
        if (meldung) {
            EXPECT_EQ(meldung->text, "Gradzahl ändern (-360 to 360).");
            EXPECT_EQ(meldung->titel, "Exit");
        }
        // The end (10,0) shows the turn: 90 degrees about (5, 2.5) takes it to (7.5, 7.5). The
        // comparison is exact, so rounding noise from a full turn would count as a change too.
        EXPECT_EQ(m->tabelle.linien[0].x2 != 10, f.aendert) << f.text;
        EXPECT_EQ(m->tabelle.linien[1].x2, 30) << "other objects never move";
    }
}

TEST(Drehen, MinusNinetyIsTwoSeventyAndTwoTurnsKeepTheFixedCentre) {
    auto m = zwei();
    const Punkt c = drehmitte(m->tabelle, 1);  // box 0..10 x 0..5: centre (5, 2.5)
    ASSERT_FALSE(drehe(m->tabelle, 1, c, "-90"));
    // Line (0,0)-(10,0) turned clockwise about (5, 2.5): (2.5, 7.5)-(2.5, -2.5).
    EXPECT_NEAR(m->tabelle.linien[0].x1, 2.5, 1e-9);
    EXPECT_NEAR(m->tabelle.linien[0].y1, 7.5, 1e-9);
    EXPECT_NEAR(m->tabelle.linien[0].y2, -2.5, 1e-9);
    // The arc 0..180 becomes -90..90, and the negative start has to be folded to 270.
    EXPECT_NEAR(m->tabelle.boegen[0].startwinkel, 270, 1e-9);
    EXPECT_NEAR(m->tabelle.boegen[0].endwinkel, 90, 1e-9);
    auto n = zwei();
    // Both turns use the centre taken before the first. After 45 degrees the box centre is near
    // (6.04, 1.46), so measuring it anew would make the object drift and miss the result of a
    // single 90 degree turn.
    drehe(n->tabelle, 1, c, "45");
    drehe(n->tabelle, 1, c, "45");
    EXPECT_NEAR(n->tabelle.linien[0].x1, 7.5, 1e-9);
    EXPECT_NEAR(n->tabelle.linien[0].y1, -2.5, 1e-9);
    EXPECT_NEAR(n->tabelle.boegen[0].endwinkel, 270, 1e-9);
}

TEST(Messen, PointsGiveDistancesAndDirection) {
    struct Fall {
        Punkt a, b;
        double dx, dy, d, w;
    };
    // Differences run from a to b and the direction lies counterclockwise from the x axis, 0 for
    // coinciding points. In the last case the tiny dy is rounded to 0 and d to 1, yet the angle
    // still comes from the unrounded values: 179.99943, not 180.
    for (const Fall f : {Fall{{0, 0}, {0, -1}, 0, -1, 1, 270}, Fall{{3, 3}, {3, 3}, 0, 0, 0, 0},
                         Fall{{1, 1}, {4, 5}, 3, 4, 5, 53.1301}, Fall{{0, 0}, {-1, 0.00001}, -1, 0, 1, 179.99943}}) {
        const Messung m = messpunkte(f.a, f.b);
        EXPECT_DOUBLE_EQ(m.dx, f.dx);
        EXPECT_DOUBLE_EQ(m.dy, f.dy);
        EXPECT_DOUBLE_EQ(m.d, f.d);
        EXPECT_NEAR(m.w, f.w, 1e-4);
    }
}

TEST(Abstand, MovesOnlyTheMovingObjectByTheDifference) {
    auto m = zwei();
    Punkt p2{20, 7.5};
    // With true the distance is vertical: p2 lies 7.5 above the fixed point and 10 is wanted, so
    // object 2 rises by 2.5. The picked point moves along to y 10.
    EXPECT_DOUBLE_EQ(setzeabstand(m->tabelle, 2, {5, 0}, p2, 10, true).value(), 10);
    EXPECT_DOUBLE_EQ(m->tabelle.linien[1].y1, 2.5);
    EXPECT_DOUBLE_EQ(p2.y, 10);
    // Because p2 was updated, the repeated call finds the distance already met and adds nothing.
    setzeabstand(m->tabelle, 2, {5, 0}, p2, 10, true);
    EXPECT_DOUBLE_EQ(m->tabelle.linien[1].y1, 2.5);
    Punkt p3{20, 0};
    // With false the distance is horizontal: 20 - 5 = 15 has to become 0, so x1 goes from 10 to
    // -5.
    EXPECT_DOUBLE_EQ(setzeabstand(m->tabelle, 2, {5, 0}, p3, 0, false).value(), 0);
    EXPECT_DOUBLE_EQ(m->tabelle.linien[1].x1, -5);
    EXPECT_DOUBLE_EQ(m->tabelle.linien[0].x1, 0);
}

TEST(Vergroessern, ChecksInTheirOrder) {
    struct Fall {
        Vergroesserung boxen;
        const char *text;
        const char *titel;
        double faktor;
    };
    // The boxes hold height, width, new height and new width, and the factor is new over old: 20 /
    // 10 = 2, or 30 / 20 = 1.5. The width 4001 is refused through the height it implies, 10 * 4001
    // / 20 = 2000.5. In the refused rows the factor is a filler that is not compared.
    const Fall faelle[] = {
        {{" 10", " 20", " 20", ""}, nullptr, nullptr, 2},
        {{" 10", " 20", "", " 30"}, nullptr, nullptr, 1.5},
        {{" 10", " 20", " 10", ""}, nullptr, nullptr, 1},
        {{" 10", " 20", "-5", ""}, "Keine negativen Werte möglich !", "Abbruch", 0},
        {{" 10", " 20", " 20", " 30"}, "Bitte nur eine neue Höhe oder eine neue Breite eingeben !", "Abbruch", 0},
        {{" 10", " 20", "", " 4001"}, "Maximale Höhe = 2000 !", "Abbruch", 0},
        {{" 0", " 20", " 5", ""}, "Keine Eingabe !", "Abbruch", 0},
        {{" 10", " 20", "9.9", ""}, "Verkleinerung nicht möglich.", "Exit", 0},
        {{" 10.0004", " 20", "10.0004", ""}, "Verkleinerung nicht möglich.", "Exit", 0},
        {{" 10", " 20", "", ""}, "Keine Eingabe !", "Abbruch", 0},
    };
    // Each case is copied because the check writes into the boxes it is given, and the table is
    // const.
    for (Fall f : faelle) {
        const Vergroesserungspruefung p = pruefeVergroesserung(f.boxen);
        if (!f.text) {
            EXPECT_FALSE(p.meldung);
            EXPECT_DOUBLE_EQ(p.faktor, f.faktor);
            continue;
        }
        ASSERT_TRUE(p.meldung) << f.text;
        EXPECT_EQ(p.meldung->text, f.text);
        EXPECT_EQ(p.meldung->titel, f.titel);
        EXPECT_EQ(p.meldung->symbol, quenzel::Symbol::information);
    }
    // The size left empty is filled in with the same factor: 10 * 1.5 = 15.
    Vergroesserung v{" 10", " 20", "", " 30"};
    pruefeVergroesserung(v);
    EXPECT_EQ(v.neuehoehe, " 15");
    EXPECT_EQ(v.neuebreite, " 30");
}

TEST(Vergroessern, ScalesTheObjectAboutItsBoxAndWarnsOfLargeRadii) {
    auto m = zwei();
    const auto undo = m->undo.undoanzahl;
    // Scaling is about the centre of the box passed in, here (5, 2.5): x1 becomes 5 - 5 * 2 = -5
    // and y1 becomes 2.5 - 2.5 * 2 = -2.5.
    EXPECT_FALSE(vergroessere(*m, 1, {0, 0, 10, 5}, 2));
    EXPECT_EQ(m->undo.undoanzahl, undo + 1);
    EXPECT_DOUBLE_EQ(m->tabelle.linien[0].x1, -5);
    EXPECT_DOUBLE_EQ(m->tabelle.linien[0].y1, -2.5);
    EXPECT_DOUBLE_EQ(m->tabelle.boegen[0].radius, 10);
    EXPECT_DOUBLE_EQ(m->tabelle.linien[1].x2, 30);
    m->grenzen.rgross = 15;
    // The box is the one the first enlargement produced. The radius goes from 10 to 20, over the
    // limit of 15, but the message is a warning and the scaling still takes place.
    const auto w = vergroessere(*m, 1, {-5, -2.5, 15, 7.5}, 2);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->text, "(-> Voreinstellung) Maximaler Bogenradius wurde überschritten !");
    EXPECT_EQ(w->titel, "Info");
    EXPECT_DOUBLE_EQ(m->tabelle.boegen[0].radius, 20);
}

TEST(Analyse, ValuesPlaceholdersAndOpenContours) {
    auto m = zwei();
    Bogen voll;
    // Equal start and end angles stand for a full circle, not for an arc of length zero. Its 2 *
    // pi * 2 = 12.566 is shorter than the half circle's 15.708.
    voll.mx = 50, voll.radius = 2, voll.startwinkel = 30, voll.endwinkel = 30;
    editormodel::haengebogen(m->tabelle, voll);
    Analyse a = analysiere(*m);
    EXPECT_EQ(a.kleinsterradius, " 2");
    EXPECT_EQ(a.groessterradius, " 5");
    EXPECT_EQ(a.kuerzesterbogen, " 12.566");  // the full circle counts whole
    EXPECT_EQ(a.kuerzestelinie, " 10");
    // The end (30,0) of object 2 meets no other element.
    EXPECT_TRUE(a.offen);
    EXPECT_EQ(m->eckenanzahl, 0);

    Modell leer;
    a = analysiere(leer);
    EXPECT_TRUE(a.leer);
    EXPECT_EQ(a.kleinsterradius, " -");
    EXPECT_EQ(a.kuerzestelinie, " -");

    Modell kreis;
    Bogen b;
    b.radius = 3, b.startwinkel = 0, b.endwinkel = 180;
    editormodel::haengebogen(kreis.tabelle, b);
    // The second half ends at 360 where the first starts at 0; both must count as the same point
    // for the contour to be closed.
    b.startwinkel = 180, b.endwinkel = 360;
    editormodel::haengebogen(kreis.tabelle, b);
    a = analysiere(kreis);
    EXPECT_FALSE(a.offen);
    EXPECT_EQ(a.kuerzestelinie, " -");
}
