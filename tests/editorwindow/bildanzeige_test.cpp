// Drawing procedures of the drawing box without a window: arcs as polylines, the fold of stored
// angles, colours and markers of the redraw, the view check, the zoom limits of the buttons and the
// wheel, the size display and the quadratic curve.
#include "bildanzeige.h"

#include "workfile.h"
#include "zev2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace editorwindow;
using namespace editormodel;

namespace {

// Runs the drawing procedures against a recorder instead of a window and compares the strokes,
// boxes and colours they emit. Aufzeichnung serves as drawing surface and as the model's UI at
// once; Zeichnung ties one to a fresh model and command state, and the paint tests fill its table,
// set sichtfenster and call paint. The recorded lists grow from one paint to the next, so old
// entries have to be cleared before a second paint is counted. The zoom and curve tests work on
// plain values without the recorder.
struct Strich {
    double x1, y1, x2, y2;
    int32_t farbe;
};

// Records what the redraw draws, through the surface and through the model's segment routine.
class Aufzeichnung : public Zeichenflaeche, public EditorUi {
  public:
    std::vector<Strich> linien;
    std::vector<Strich> rahmenliste;
    std::vector<std::string> texte;
    int geloescht = 0;

    void loesche() override { ++geloescht; }
    void linie(double x1, double y1, double x2, double y2, int32_t farbe) override {
        linien.push_back({x1, y1, x2, y2, farbe});
    }
    void rahmen(double x1, double y1, double x2, double y2, int32_t farbe) override {
        rahmenliste.push_back({x1, y1, x2, y2, farbe});
    }
    void text(double, double, const std::string &s, int32_t) override { texte.push_back(s); }
    // Strokes that come through the model's UI arrive as float and join the same list, so anzahl
    // counts both routes. Their coordinates carry float rounding and need a tolerance when
    // compared.
    void zeichneLinie(float x1, float y1, float x2, float y2, int32_t farbe) override {
        linien.push_back({x1, y1, x2, y2, farbe});
    }
    int anzahl(int32_t farbe) const {
        int n = 0;
        for (const Strich &s : linien)
            n += s.farbe == farbe;
        return n;
    }
};

struct Zeichnung {
    Aufzeichnung bild;
    // The model gets the address of bild, so bild has to be declared before it: members are built
    // in this order and destroyed in reverse.
    std::unique_ptr<Modell> m = std::make_unique<Modell>(&bild);
    Befehlszustand z;

    void linie(double x1, double y1, double x2, double y2, int16_t objekt = 1) {
        Linie l;
        l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2, l.objekt = objekt;
        // A failed ASSERT leaves only this helper; the calling test runs on with the element
        // missing.
        ASSERT_TRUE(haengelinie(m->tabelle, l));
    }
    void bogen(double mx, double my, double r, double a1, double a2, int16_t objekt = 1) {
        Bogen b;
        b.mx = mx, b.my = my, b.radius = r, b.startwinkel = a1, b.endwinkel = a2, b.objekt = objekt;
        ASSERT_TRUE(haengebogen(m->tabelle, b));
    }
};

// The picture length, radius times sweep, selects the step. 6.4 * 1.25 = 8 units gives 5 chords;
// 100 * 1 = 100 units gives steps of 0.015 of the sweep, and 1 / 0.015 holds 66 whole steps. From
// 6 through 0 to 0.5 the sweep is 2 pi - 6 + 0.5 = 0.783, so radius 4 gives 3.1 units and radius
// 100 gives 78.
TEST(Kreis, SegmentCountFollowsThePictureLength) {
    struct Fall {
        const char *name;
        double r, w1, w2;
        std::size_t segmente;
    };
    const std::vector<Fall> faelle = {
        {"2.5 units: one chord", 2.5, 0, 1, 1},
        {"8 units: five steps of a fifth", 6.4, 0, 1.25, 5},
        {"long half circle: a hundredth of the sweep", 100, 0, 3.14159265358979, 100},
        {"one radian, 100 units: steps of 1.5 % of the sweep", 100, 0, 1, 66},
        {"through angle 0, 3.1 units: fifths on both sides of 0", 4, 6, 0.5, 5},
        {"through angle 0, 78 units: 1.5 % steps on both sides of 0", 100, 6, 0.5, 67},
    };
    for (const Fall &f : faelle) {
        Aufzeichnung a;
        kreis(a, 320, 240, f.r, f.w1, f.w2, farbe::hellrot);
        EXPECT_EQ(a.linien.size(), f.segmente) << f.name;
    }
}

TEST(Kreis, ArcThroughZeroStaysOnItsSideAndClosesAtTheEnds) {
    Aufzeichnung a;
    const double cx = 320, cy = 240, r = 100;
    // The angles are 270 and 90 degrees in radians. Between them, through 0, the cosine is not
    // negative, so a stroke left of cx would mean that the arc ran the other way, through 180
    // degrees.
    kreis(a, cx, cy, r, 4.71238898038469, 1.5707963267949, farbe::hellrot);
    ASSERT_FALSE(a.linien.empty());
    for (const Strich &s : a.linien) {
        EXPECT_GE(s.x1, cx - 1e-6);
        EXPECT_GE(s.x2, cx - 1e-6);
    }
    // Runs from the bottom of the picture (270 degrees, y downwards) through angle 0 to the top.
    const auto beruehrt = [&](double x, double y) {
        for (const Strich &s : a.linien)
            if ((std::fabs(s.x1 - x) < 1e-6 && std::fabs(s.y1 - y) < 1e-6) ||
                (std::fabs(s.x2 - x) < 1e-6 && std::fabs(s.y2 - y) < 1e-6))
                return true;
        return false;
    };
    EXPECT_TRUE(beruehrt(cx, cy + r));
    EXPECT_TRUE(beruehrt(cx + r, cy));
    EXPECT_TRUE(beruehrt(cx, cy - r));
}

TEST(Kreis, EqualAnglesDrawTheFullCircle) {
    Aufzeichnung a;
    kreis(a, 320, 240, 50, 1, 1, farbe::hellrot);
    double links = 1e9, rechts = -1e9;
    for (const Strich &s : a.linien) {
        links = std::min({links, s.x1, s.x2});
        rechts = std::max({rechts, s.x1, s.x2});
    }
    // The circle reaches from 320 - 50 to 320 + 50, but a chord end need not fall on the extreme.
    // With 100 chords the miss is at most 50 * (1 - cos(0.0314)), about 0.025, which the tolerance
    // covers.
    EXPECT_NEAR(links, 270, 0.1);
    EXPECT_NEAR(rechts, 370, 0.1);
}

TEST(Paint, FoldsAnArcEndingAt360AndDrawsItThroughZero) {
    Zeichnung d;
    d.bogen(320, 240, 100, 180, 360);
    d.m->sichtfenster = {0, 639, 0, 479};
    ASSERT_EQ(paint(*d.m, d.z, d.bild), Malergebnis::gemalt);
    // The fold changes the table itself, not a copy: 360 is stored back as 0, which makes the end
    // smaller than the start and so sends the arc through angle 0.
    EXPECT_EQ(d.m->tabelle.boegen[0].startwinkel, 180);
    EXPECT_EQ(d.m->tabelle.boegen[0].endwinkel, 0);
    ASSERT_FALSE(d.bild.linien.empty());
    // The lower half of the circle in the model: below its centre in the picture.
    double pcx = 0, pcy = 0, mx = 320, my = 240;
    // ersatz2 takes its values by address and writes the picture point to pcx and pcy, so centre
    // and view have to be variables.
    Sichtfenster &s = d.m->sichtfenster;
    ersatz2(&pcx, &pcy, &mx, &my, &s.xmin, &s.xmax, &s.ymin, &s.ymax);
    for (const Strich &st : d.bild.linien) {
        EXPECT_GE(st.y1, pcy - 1e-6);
        EXPECT_GE(st.y2, pcy - 1e-6);
    }
}

TEST(Paint, ColoursOfLinesArcsHighlightsAndMarkers) {
    Zeichnung d;
    d.linie(100, 100, 200, 100, 1);
    d.bogen(300, 300, 50, 0, 90, 1);
    d.linie(400, 100, 500, 100, 2);
    d.m->sichtfenster = {0, 639, 0, 479};

    ASSERT_EQ(paint(*d.m, d.z, d.bild), Malergebnis::gemalt);
    EXPECT_EQ(d.bild.anzahl(farbe::schwarz), 2);
    // The quarter circle is about 50 * 1.57 = 78 units long; steps of 1.5 % give some 66 chords,
    // so 50 is a loose lower bound.
    EXPECT_GT(d.bild.anzahl(farbe::hellrot), 50);
    EXPECT_TRUE(d.bild.rahmenliste.empty());

    // Object 2 highlighted while a command is armed; end-point markers on.
    d.bild.linien.clear();
    d.z.befehlsmodus = 131;
    d.z.markobjekt = 2;
    d.z.markeranzeige = 1;
    paint(*d.m, d.z, d.bild);
    EXPECT_EQ(d.bild.anzahl(farbe::schwarz), 1);
    EXPECT_EQ(d.bild.anzahl(farbe::hellgrau), 1);
    // Two lines and one arc have two end points each, which makes 3 * 2 = 6 boxes. Each is 6
    // picture units wide.
    ASSERT_EQ(d.bild.rahmenliste.size(), 6u);
    for (const Strich &r : d.bild.rahmenliste) {
        EXPECT_EQ(r.farbe, farbe::hellblau);
        EXPECT_DOUBLE_EQ(r.x2 - r.x1, 6);
    }
}

TEST(Paint, MarkedPointsAsBoxesOrCornerSquares) {
    Zeichnung d;
    d.linie(0, 0, 10, 0);
    d.m->sichtfenster = {0, 639, 0, 479};
    // The third value of an entry picks the colour once rundpanel is set: 1 gives green, 0 gives
    // red. The entry at x = 5000 gets no box in either mode, hence 2 boxes for 3 entries.
    d.m->eckenanzahl = 3;
    d.m->eckenliste[0] = {10, 10, 1, 0, 0, 0};
    d.m->eckenliste[1] = {20, 20, 0, 0, 0, 0};
    d.m->eckenliste[2] = {5000, 20, 0, 0, 0, 0}; // outside the picture
    d.z.markeranzeige = 2;
    paint(*d.m, d.z, d.bild);
    ASSERT_EQ(d.bild.rahmenliste.size(), 2u);
    EXPECT_EQ(d.bild.rahmenliste[0].farbe, farbe::hellblau);

    d.bild.rahmenliste.clear();
    d.z.rundpanel = 1;
    paint(*d.m, d.z, d.bild);
    ASSERT_EQ(d.bild.rahmenliste.size(), 2u);
    EXPECT_EQ(d.bild.rahmenliste[0].farbe, farbe::gruen);
    EXPECT_EQ(d.bild.rahmenliste[1].farbe, farbe::rot);
}

// The two rejections leave different traces: ueberlauf returns without clearing the surface and
// resets the view to 0..639 by 0..479, while abgebrochen has cleared the surface but draws
// nothing. A width of 200000 still passes, 220000 does not.
TEST(Paint, ViewCheck) {
    struct Fall {
        const char *name;
        Sichtfenster sicht;
        Malergebnis ergebnis;
        bool zurueckgesetzt;
    };
    const std::vector<Fall> faelle = {
        {"never set", {0, 0, 0, 0}, Malergebnis::abgebrochen, false},
        {"ordinary", {0, 639, 0, 479}, Malergebnis::gemalt, false},
        {"220000 wide", {-110000, 110000, 0, 479}, Malergebnis::ueberlauf, true},
        {"200000 wide", {-100000, 100000, 0, 479}, Malergebnis::gemalt, false},
        {"0.005 wide", {0, 0.005, 0, 479}, Malergebnis::ueberlauf, true},
        {"no height", {0, 100, 5, 5}, Malergebnis::abgebrochen, false},
    };
    for (const Fall &f : faelle) {
        Zeichnung d;
        d.linie(1, 1, 2, 2);
        d.m->sichtfenster = f.sicht;
        EXPECT_EQ(paint(*d.m, d.z, d.bild), f.ergebnis) << f.name;
        const Sichtfenster &s = d.m->sichtfenster;
        if (f.zurueckgesetzt) {
            EXPECT_EQ(d.bild.geloescht, 0) << f.name << ": nothing cleared";
            EXPECT_TRUE(s.xmin == 0 && s.xmax == 639 && s.ymin == 0 && s.ymax == 479) << f.name;
        } else {
            EXPECT_EQ(d.bild.geloescht, 1) << f.name;
        }
        if (f.ergebnis == Malergebnis::abgebrochen) {
            EXPECT_TRUE(d.bild.linien.empty()) << f.name;
        }
    }
}

// Zooming in halves the width; zooming out multiplies it by 2 with the button and by 2.2 with the
// wheel. 110000 may double to 220000 here although paint rejects a view that wide, and the wheel
// turns 25000 into 55000 but refuses 30000, which would give 66000. A refused zoom returns false
// and keeps the width.
TEST(Zoom, LimitsOfTheButtonsAndTheWheel) {
    using Zoom = bool (*)(Sichtfenster &);
    struct Fall {
        const char *name;
        std::function<bool(Sichtfenster &)> zoom;
        double breite;
        bool angenommen;
        double neuebreite;
    };
    // Binds the wheel functions to the point (7, 3), so that they fit the same one-argument
    // signature as the buttons. Only the width is compared, and the point does not enter into it.
    const auto rad = [](bool (*f)(Sichtfenster &, double, double)) {
        return [f](Sichtfenster &s) { return f(s, 7, 3); };
    };
    const std::vector<Fall> faelle = {
        {"button in from 0.04", Zoom(zoomrein), 0.04, true, 0.02},
        {"button in from 0.03", Zoom(zoomrein), 0.03, false, 0.03},
        {"button out from 110000", Zoom(zoomraus), 110000, true, 220000},
        {"button out from 120000", Zoom(zoomraus), 120000, false, 120000},
        {"wheel in from 0.05", rad(radrein), 0.05, true, 0.025},
        {"wheel in from 0.03", rad(radrein), 0.03, false, 0.03},
        {"wheel out from 25000", rad(radraus), 25000, true, 55000},
        {"wheel out from 30000", rad(radraus), 30000, false, 30000},
    };
    for (const Fall &f : faelle) {
        Sichtfenster s{0, f.breite, 0, f.breite * 0.75};
        EXPECT_EQ(f.zoom(s), f.angenommen) << f.name;
        // The tolerance is relative because the expected widths run from 0.02 to 220000.
        EXPECT_NEAR(s.xmax - s.xmin, f.neuebreite, f.neuebreite * 1e-9) << f.name;
    }
}

TEST(Zoom, WheelCentresOnTheModelPointButtonsOnTheView) {
    Sichtfenster s{0, 100, 0, 80};
    // Halving 100 by 80 about (30, 10) gives x 5..55 and y -10..30. The button then halves the
    // width of 50 to 25 and keeps the centre at 30.
    ASSERT_TRUE(radrein(s, 30, 10));
    EXPECT_DOUBLE_EQ((s.xmin + s.xmax) / 2, 30);
    EXPECT_DOUBLE_EQ((s.ymin + s.ymax) / 2, 10);
    ASSERT_TRUE(zoomrein(s));
    EXPECT_DOUBLE_EQ((s.xmin + s.xmax) / 2, 30);
    EXPECT_DOUBLE_EQ(s.xmax - s.xmin, 25);
}

TEST(Groesse, SizeAndObjectCount) {
    Zeichnung d;
    EXPECT_TRUE(groesse(d.m->tabelle).leer);
    d.linie(0, 0, 10, 0, 1);
    d.linie(0, 0, 0, 5, 2);
    // Centre 20 plus radius 2 puts the right edge at 22, while the top of the arc at 2 stays below
    // the line's 5. Objects 1, 2 and 5 count as 3: distinct numbers are counted, not the highest
    // one.
    d.bogen(20, 0, 2, 0, 180, 5);
    const Groesse g = groesse(d.m->tabelle);
    EXPECT_FALSE(g.leer);
    EXPECT_DOUBLE_EQ(g.breite, 22);
    EXPECT_DOUBLE_EQ(g.hoehe, 5);
    EXPECT_EQ(g.objekte, 3);
    EXPECT_EQ(workfile::formatNumber(g.objekte), " 3");
}

TEST(Groesse, TwoDecimalsInTheNumberForm) {
    EXPECT_EQ(zweistellig(12.3456), " 12.35");
    // 0.125 is exact in binary and so a true tie between .12 and .13; the even digit wins. A
    // positive number gets a blank where the minus sign would stand, and the zero before the point
    // is dropped.
    EXPECT_EQ(zweistellig(0.125), " .12");
    EXPECT_EQ(zweistellig(100), " 100");
    EXPECT_EQ(zweistellig(-0.5), "-.5");
}

TEST(Quadratic, PointsByForwardDifferencesAndTheSegmentLimit) {
    std::vector<Strich> striche;
    const Segmentroutine merke = [&](double x1, double y1, double x2, double y2, int32_t f) {
        striche.push_back({x1, y1, x2, y2, f});
    };
    // The first argument is the segment count, accepted from 1 to 1000. 0 and 1001 return false
    // before the segment routine is called.
    EXPECT_FALSE(Quadratic(0, 0, 0, 1, 1, 2, 0, 4, merke));
    EXPECT_FALSE(Quadratic(1001, 0, 0, 1, 1, 2, 0, 4, merke));
    EXPECT_TRUE(striche.empty());

    // With four steps the third stroke starts at t = 0.5, where x = 0.5 * 1 + 0.25 * 2 = 1 and y =
    // 0.5 * 2 = 1. The end is compared exactly, so the last stroke has to land on (2, 0) itself
    // and not on a sum with rounding left in it.
    ASSERT_TRUE(Quadratic(4, 0, 0, 1, 2, 2, 0, 4, merke));
    ASSERT_EQ(striche.size(), 4u);
    // B(0.5) = 0.25 P0 + 0.5 P1 + 0.25 P2.
    EXPECT_NEAR(striche[2].x1, 1, 1e-12);
    EXPECT_NEAR(striche[2].y1, 1, 1e-12);
    EXPECT_EQ(striche.back().x2, 2);
    EXPECT_EQ(striche.back().y2, 0);
    EXPECT_EQ(striche.back().farbe, 4);
    EXPECT_TRUE(Quadratic(1000, 0, 0, 1, 2, 2, 0, 4, merke));
}

} // namespace
