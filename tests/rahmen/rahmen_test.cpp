// Frames around the drawing: geometry of the rectangles, ellipses and circles, the input checks, the
// boundary ellipse and the enclosing circle.
#include "rahmen.h"

#include "befehlsfehler.h"
#include "checkkontur.h"
#include "geometrie.h"
#include "undo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <vector>

using namespace editordialogs;
using editormodel::Bogen;
using editormodel::Linie;
using editormodel::Modell;

namespace {

void linie(Modell &m, double x1, double y1, double x2, double y2, int16_t objekt = 0) {
    Linie l;
    l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2, l.objekt = objekt;
    editormodel::haengelinie(m.tabelle, l);
}

void bogen(Modell &m, double mx, double my, double r, double a1, double a2, int16_t objekt = 0) {
    Bogen b;
    b.mx = mx, b.my = my, b.radius = r, b.startwinkel = a1, b.endwinkel = a2, b.objekt = objekt;
    editormodel::haengebogen(m.tabelle, b);
}

// A closed drawing: rectangle 0..100 x 0..40 with a half circle of radius 20 on top (up to y 60).
std::unique_ptr<Modell> zeichnung() {
    // The outline runs counterclockwise, with the arc leading from (70,40) to (30,40). Tests count
    // on 5 lines and 1 arc, on the arc having index 0, and on the elements starting out as object
    // 0.
    auto m = std::make_unique<Modell>();
    linie(*m, 0, 0, 100, 0);
    linie(*m, 100, 0, 100, 40);
    linie(*m, 100, 40, 70, 40);
    bogen(*m, 50, 40, 20, 0, 180);
    linie(*m, 30, 40, 0, 40);
    linie(*m, 0, 40, 0, 0);
    return m;
}

// The limits start inverted, with the minimum above the maximum, so that real coordinates replace
// them in both directions.
struct Box {
    double xmin = 1e50, ymin = 1e50, xmax = -1e50, ymax = -1e50;
};

Box objektbox(Modell &m, int16_t objekt) {
    Box b;
    editormodel::minmaxobj(m.tabelle, b.xmin, b.ymin, b.xmax, b.ymax, objekt);
    return b;
}

// The result is 0 both for an empty table and for one whose elements all belong to object 0.
int16_t hoechstesobjekt(const Modell &m) {
    int16_t h = 0;
    for (int32_t i = 0; i < m.tabelle.linienanzahl; ++i)
        h = std::max(h, m.tabelle.linien[i].objekt);
    for (int32_t i = 0; i < m.tabelle.boegenanzahl; ++i)
        h = std::max(h, m.tabelle.boegen[i].objekt);
    return h;
}

// checkkontur leaves its count in the model, so it is read and then set back to 0 to keep the
// marks out of whatever the test does next.
int offeneenden(Modell &m) {
    editorops::checkkontur(m);
    const int n = m.eckenanzahl;
    m.eckenanzahl = 0;
    return n;
}

// The angle is in degrees and is not checked against the arc's own range; values past 360 work,
// since sine and cosine repeat.
Punkt bogenpunkt(const Bogen &b, double grad) {
    const double w = grad * editormodel::gradzurad;
    return {b.mx + b.radius * std::cos(w), b.my + b.radius * std::sin(w)};
}

// Subtracting the angles would fail for arcs that pass angle 0: 300 to 60 is a sweep of 120, while
// the difference is -240.
double sweep(const Bogen &b) {
    double s = 0;
    editormodel::bogenwinkelgrad(b.startwinkel, b.endwinkel, s);
    return s;
}

} // namespace

// ---- rectangle ---------------------------------------------------------------------------------

TEST(Rechteckrahmen, ChecksRefuseInTheirOrderWithTheExactMessages) {
    struct Fall {
        const char *name;
        Rechteckboxen w;
        const char *text;
        const char *titel;
    };
    // Boxes: 0 b, 1 h, 2 r, 3 r2, 4 b2, 6 h2.
    const Fall faelle[] = {
        {"all empty", {}, "h = h2 ?? Bitte ändern.", "Exit"},
        {"b 100, h 0, h2 5", {100, 0, 0, 0, 0, 0, 5}, "Rechteck 1 -> Kein Wert ? Exit", "??"},
        {"6000.001", {6000.001, 10}, "Eingabewert zu groß ! (Max. 6000)", "Bitte ändern !"},
        {"-0.001", {10, -0.001}, "Eingabe < 0 ?", "Bitte ändern !"},
        {"h 1, h2 1.01", {10, 1, 0, 0, 20, 0, 1.01}, "h = h2 ?? Bitte ändern.", "Exit"},
        {"b 10 b2 10.02", {10, 1, 0, 0, 10.02, 0, 2}, "b = b2 ?? Bitte ändern.", "Exit"},
        {"only h2", {10, 5, 0, 0, 0, 0, 7}, "Rechteck 2 -> Nur ein Wert ? Exit", "??"},
        {"only b2", {10, 5, 0, 0, 12}, "Rechteck 2 -> Nur ein Wert ? Exit", "??"},
        {"r 0.03", {10, 10, 0.03}, "Radius r zu klein !", "Error !"},
        {"h 10 r 4.99", {20, 10, 4.99}, "r zu groß oder h zu klein !", "Error"},
        {"b 10 r 4.99", {10, 20, 4.99}, "r zu groß oder b zu klein !", "Error"},
        {"r2 0.03", {10, 10, 0, 0.03, 20, 0, 20}, "Radius r2 zu klein !", "Error !"},
        {"frame 2 empty, r2 1", {10, 10, 0, 1}, "r2 zu groß oder h2 zu klein !", "Error"},
        {"r2 too large for b2", {10, 10, 0, 3, 5.9, 0, 20}, "r2 zu groß oder b2 zu klein !", "Error"},
    };
    // The rows pin the order as well as the limits. All boxes empty could break several rules, but
    // equal heights (0 and 0) are reported first. The radius limit shows in r2 3 with b2 5.9,
    // where two radii need 6.
    for (const Fall &f : faelle) {
        const auto m = pruefeRechteck(f.w);
        ASSERT_TRUE(m) << f.name;
        EXPECT_EQ(m->text, f.text) << f.name;
        EXPECT_EQ(m->titel, f.titel) << f.name;
        EXPECT_EQ(m->symbol, quenzel::Symbol::kritisch) << f.name;
    }
    // These sit just inside the limits: 6000 is still allowed, heights 0.03 apart count as
    // different, and a radius of 0.04 is large enough. Leaving all boxes of frame 2 empty is
    // accepted as a single frame.
    const Rechteckboxen gut[] = {{6000, 6000}, {10, 1, 0, 0, 20, 0, 1.03}, {20, 10, 4.9}, {10, 10, 0.04}};
    for (const Rechteckboxen &w : gut)
        EXPECT_FALSE(pruefeRechteck(w)) << w[0] << " " << w[1] << " " << w[2];
}

TEST(Rechteckrahmen, DrawnFramesAreClosedCentredAtTheGivenDistanceAndOneObject) {
    struct Fall {
        double r, r2;
        int elemente;
    };
    // A frame with square corners adds 4 lines, a rounded one 4 lines and 4 arcs. Hence 4 + 4 = 8,
    // 8 + 8 = 16, and 4 + 8 = 12 when just the second frame is rounded.
    for (const Fall f : {Fall{0, 0, 8}, Fall{4, 6, 16}, Fall{0, 2, 12}}) {
        auto m = zeichnung();
        const int16_t undovorher = m->undo.undoanzahl;
        // Frame 1: 10 wider and 6 higher than the drawing (100 x 60), frame 2: 30 and 20.
        const Rechteckboxen w{110, 66, f.r, f.r2, 130, 0, 80};
        ASSERT_FALSE(pruefeRechteck(w));
        zeichnerechtecke(*m, w);
        EXPECT_EQ(m->undo.undoanzahl, undovorher + 1);
        EXPECT_EQ(m->tabelle.elementanzahl(), 6 + f.elemente) << f.r;
        EXPECT_EQ(offeneenden(*m), 0) << "frames closed, r " << f.r;
        // One new object above the drawing's, holding both frames, around every element.
        const int16_t neu = hoechstesobjekt(*m);
        // The drawing keeps object 0 here, unlike with ellipses and circles, where the frames
        // become object 1 and the drawing object 2.
        EXPECT_EQ(neu, 1);
        const Box b = objektbox(*m, neu);
        // The outer frame, 130 x 80, decides the box. Centred on the drawing's middle (50, 30) it
        // reaches 50 - 65 = -15 to 115 and 30 - 40 = -10 to 70.
        EXPECT_NEAR(b.xmin, -15, 1e-9);
        EXPECT_NEAR(b.xmax, 115, 1e-9);
        EXPECT_NEAR(b.ymin, -10, 1e-9);
        EXPECT_NEAR(b.ymax, 70, 1e-9);
        const Box z = objektbox(*m, 0);
        EXPECT_NEAR(z.xmin, 0, 1e-9);
        EXPECT_NEAR(z.ymax, 60, 1e-9);
        // Two contours more than the drawing's one.
        int16_t k = 0;
        editormodel::maxkontur(m->tabelle, k);
        EXPECT_EQ(k, 2);
    }
}

TEST(Rechteckrahmen, RoundedFrameHasQuarterArcsWithTheExactAngles) {
    editormodel::Elementtabelle t;
    // The frame is 20 x 10 around the origin with corner radius 2, contour 5 and object 7. The
    // first line starts on the bottom edge after the corner, at x = -10 + 2 = -8.
    haengerechteck(t, 0, 0, 20, 10, 2, 5, 7);
    ASSERT_EQ(t.linienanzahl, 4);
    ASSERT_EQ(t.boegenanzahl, 4);
    // The angles are compared exactly, including their tiny deviation from 180, 270, 360 and 90.
    // Rounding them or reordering the calculation would fail here even though the shape stays the
    // same.
    EXPECT_EQ(t.boegen[0].startwinkel, 179.99999999999974);
    EXPECT_EQ(t.boegen[0].endwinkel, 269.9999999999999);
    EXPECT_EQ(t.boegen[1].endwinkel, 360.00000000000006);
    EXPECT_EQ(t.boegen[3].startwinkel, 0);
    EXPECT_EQ(t.boegen[3].endwinkel, 90.00000000000017);
    EXPECT_EQ(t.linien[0].x1, -8);
    EXPECT_EQ(t.linien[0].y1, -5);
    EXPECT_EQ(t.linien[0].kontur, 5);
    EXPECT_EQ(t.boegen[2].objekt, 7);
}

TEST(Rechteckrahmen, PreviewLeavesTableAndUndoHistoryUntouched) {
    auto m = zeichnung();
    const int32_t l = m->tabelle.linienanzahl, b = m->tabelle.boegenanzahl;
    const auto undo = m->undo.undoanzahl;
    int gezeigt = 0;
    int32_t sichtbar = 0;
    // vorschau runs the first function to add the frames, the second to show them, and then
    // restores the table. The element count must therefore be taken inside the second function, as
    // the frames are gone once the call returns.
    vorschau(
        m->tabelle, [&] { haengerechtecke(m->tabelle, Rechteckboxen{110, 66, 3, 0, 130, 0, 80}, 100, 100); },
        [&] {
            ++gezeigt;
            sichtbar = m->tabelle.elementanzahl();
        });
    EXPECT_EQ(gezeigt, 1);
    // Frame 1 is rounded and has 8 elements, frame 2 has square corners and 4.
    EXPECT_EQ(sichtbar, 6 + 12);
    EXPECT_EQ(m->tabelle.linienanzahl, l);
    EXPECT_EQ(m->tabelle.boegenanzahl, b);
    EXPECT_EQ(m->undo.undoanzahl, undo);
}

// ---- ellipse -----------------------------------------------------------------------------------

TEST(Ellipsenrahmen, FortyArcsCloseExactlyAndPassThroughTheEllipse) {
    struct Fall {
        double cx, cy, a, b;
    };
    // One ellipse is wide, one is tall and off the origin, and one has equal axes, which must
    // yield true circle arcs.
    for (const Fall f : {Fall{0, 0, 50, 20}, Fall{10, -5, 3, 40}, Fall{100, 100, 25, 25}}) {
        const std::vector<Bogen> el = rechneel(f.cx, f.cy, f.a, f.b);
        ASSERT_EQ(el.size(), 40u);
        for (size_t i = 0; i < el.size(); ++i) {
            double ex = 0, ey = 0, sx = 0, sy = 0;
            editormodel::bogenende(el[i], ex, ey);
            // The modulo closes the ring by comparing the end of the last arc with the start of
            // the first.
            editormodel::bogenanfang(el[(i + 1) % el.size()], sx, sy);
            // Neighbours share their ends: the table's join tolerance is far above this.
            EXPECT_NEAR(ex, sx, 1e-9) << i;
            EXPECT_NEAR(ey, sy, 1e-9) << i;
            // The middle of each arc lies on the ellipse.
            double mw = el[i].startwinkel + sweep(el[i]) / 2;
            // Half the sweep is added to the start angle, because averaging start and end would
            // point to the opposite side for an arc that crosses angle 0.
            const Punkt p = bogenpunkt(el[i], mw);
            // The value is 1 on the ellipse, below 1 inside and above 1 outside. A circular arc
            // only approximates the ellipse between its ends, hence the wider tolerance of 1e-3.
            const double q = std::pow((p.x - f.cx) / f.a, 2) + std::pow((p.y - f.cy) / f.b, 2);
            EXPECT_NEAR(q, 1, 1e-3) << i;
            // Each arc takes the short way from its start to its end.
            EXPECT_LT(sweep(el[i]), 90) << i;
        }
        if (f.a == f.b) {
            for (const Bogen &b : el)
                EXPECT_NEAR(b.radius, f.a, 1e-9);
        }
    }
}

TEST(Ellipsenrahmen, BoundaryEllipseEnclosesTheDrawingAndTouchesIt) {
    auto m = zeichnung();
    // An ellipse with half axes of width / sqrt(2) and height / sqrt(2) passes through the corners
    // of the box, since each term gives 0.5 there. The start values are one percent larger: about
    // 71.4 and 42.8.
    const double a = 100 * std::sqrt(2.0) * 0.5 * 1.01;
    double b = 60 * std::sqrt(2.0) * 0.5 * 1.01, cy = 30;
    // cy and b are passed by reference and the checks below use them as the call leaves them,
    // while a stays as given.
    ASSERT_TRUE(ellipsengrenze(m->tabelle, 50, cy, a, b));
    // Every end point and the top of the half circle lie inside, the nearest close to the ellipse.
    const Punkt punkte[] = {{0, 0}, {100, 0}, {100, 40}, {0, 40}, {50, 60}, {30, 40}, {70, 40}};
    double naechste = 1e9;
    for (const Punkt p : punkte) {
        const double q = std::pow((p.x - 50) / a, 2) + std::pow((p.y - cy) / b, 2);
        EXPECT_LE(q, 1.0 + 1e-9) << p.x << " " << p.y;
        // 1 - q is the gap to the ellipse, 0 when a point lies on it; the smallest gap shows how
        // tightly the ellipse fits.
        naechste = std::min(naechste, 1 - q);
    }
    EXPECT_LT(naechste, 0.05);
}

TEST(Ellipsenrahmen, ZeroSizeDrawingGivesNoBoundaryAndTheSearchEnds) {
    auto m = std::make_unique<Modell>();
    linie(*m, 0, 0, 100, 0);
    double cy = 0, b = 0;
    // A single horizontal line has no height, so the start value b is 0 and there is nothing to
    // scale. The call must return false rather than go on searching.
    EXPECT_FALSE(ellipsengrenze(m->tabelle, 50, cy, 70.7, b));
    double b2 = 10;
    EXPECT_FALSE(ellipsengrenze(m->tabelle, 50, cy, 0, b2));
    // On refusal the caller's half axis keeps its value.
    EXPECT_EQ(b2, 10);
}

TEST(Ellipsenrahmen, ChecksRefuseInTheirOrderWithTheExactMessages) {
    struct Fall {
        double ra, rb, ra2, rb2;
        const char *text;
        const char *titel;
    };
    // The equality checks come before the size limits: four zeros break the minimum too, but ra1 =
    // ra2 is reported. A second ellipse with just one radius fails the minimum, since its empty
    // radius counts as 0. The texts are compared exactly, including the trailing blank in the
    // message for ellipse 2.
    const Fall faelle[] = {
        {0, 0, 0, 0, "ra1 = ra2 ?? Bitte ändern.", "Exit"},
        {10, 20, 10.005, 30, "ra1 = ra2 ?? Bitte ändern.", "Exit"},
        {10, 20, 15, 20.009, "rb1 = rb2 ?? Bitte ändern.", "Exit"},
        {1.49, 20, 0, 0, "Ellipse(n) zeichnen nicht möglich ! Minimaler Radius => 1.5", "Error"},
        {10, 20, 5, 0, "Ellipse 2 zeichnen nicht möglich ! Minimaler Radiuswert => 1.5 ", "Error"},
        {3000.01, 20, 0, 0, "Eingabe zu gross ! Maximaler Radiuswert 3000 !", "Error"},
    };
    for (const Fall &f : faelle) {
        const auto m = pruefeEllipsen(f.ra, f.rb, f.ra2, f.rb2);
        ASSERT_TRUE(m) << f.text;
        EXPECT_EQ(m->text, f.text);
        EXPECT_EQ(m->titel, f.titel);
    }
    // Both limits are inclusive, and two zeros for the second ellipse mean that there is none.
    EXPECT_FALSE(pruefeEllipsen(1.5, 3000, 0, 0));
    EXPECT_FALSE(pruefeEllipsen(10, 20, 12, 22));
}

TEST(Ellipsenrahmen, DrawAddsTwoClosedEllipsesAsOneObjectAroundTheUnmovedDrawing) {
    auto m = zeichnung();
    // The centre of the frames is shared state outside the model, so it has to be set before
    // drawing. (50, 30) is the middle of the drawing's box.
    rahmenmitte() = {50, 30};
    const auto undo = m->undo.undoanzahl;
    ASSERT_FALSE(ellipsea(*m, 80, 50, 90, 60));
    EXPECT_EQ(m->undo.undoanzahl, undo + 1);
    // Two ellipses of 40 arcs join the drawing's own half circle.
    EXPECT_EQ(m->tabelle.boegenanzahl, 1 + 80);
    EXPECT_EQ(m->tabelle.linienanzahl, 5);
    EXPECT_EQ(offeneenden(*m), 0);
    // The frames are object 1; the drawing, now object 2, did not move.
    const Box z = objektbox(*m, 2);
    EXPECT_NEAR(z.xmin, 0, 1e-9);
    EXPECT_NEAR(z.ymax, 60, 1e-9);
    const Box e = objektbox(*m, 1);
    // The larger ellipse has half axes 90 and 60: 50 - 90 = -40, 50 + 90 = 140 and 30 + 60 = 90.
    // The tolerance allows for arcs that follow the ellipse approximately.
    EXPECT_NEAR(e.xmin, -40, 0.05);
    EXPECT_NEAR(e.xmax, 140, 0.05);
    EXPECT_NEAR(e.ymax, 90, 0.05);
    // Drawing also changes this limit in the model, so the failure test below checks that it is
    // put back.
    EXPECT_EQ(m->grenzen.bezugslaenge, 0.1);
}

TEST(Rahmen, AFailureInsideADrawTakesItsUndoStepBack) {
    struct Fall {
        const char *name;
        std::function<std::optional<Meldung>(Modell &)> zeichne;
    };
    const std::vector<Fall> faelle = {
        {"Rechteck", [](Modell &m) { return zeichnerechtecke(m, Rechteckboxen{110, 66, 0, 0, 130, 0, 80}); }},
        {"Ellipse", [](Modell &m) { return ellipsea(m, 80, 50, 90, 60); }},
        {"Kreis", [](Modell &m) { return zeichnekreise(m, 140, 160); }},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        auto m = zeichnung();
        rahmenmitte() = {50, 30};
        // The saved step and the line added after it put the table one element ahead of the
        // history. A rollback that went one step too far would lose this line and show up in the
        // count.
        editormodel::undosave(*m); // an earlier edit
        linie(*m, 0, 0, 0, -10);
        editormodel::Elementtabelle vorher;
        editormodel::kopieretabelle(m->tabelle, vorher);
        const double bezug = m->grenzen.bezugslaenge;
        // The hook throws from inside the draw at the point named "rahmen" and stays armed while
        // this object lives. The count of 1 below proves that the draw really got there, so the
        // test can't pass through an early refusal.
        const quenzel::Pruefwurf wurf("rahmen", [] { throw std::bad_alloc(); });
        const std::optional<Meldung> meldung = fall.zeichne(*m);
        EXPECT_EQ(wurf.erreicht(), 1);
        ASSERT_TRUE(meldung);
        EXPECT_EQ(meldung->text, quenzel::unerwartetertext(std::bad_alloc().what()));
        EXPECT_EQ(meldung->titel, "Error");
        // The counts must match before the loops index into both tables.
        ASSERT_EQ(m->tabelle.linienanzahl, vorher.linienanzahl);
        ASSERT_EQ(m->tabelle.boegenanzahl, vorher.boegenanzahl);
        for (int32_t i = 0; i < vorher.linienanzahl; ++i) {
            const Linie &a = m->tabelle.linien[i], &b = vorher.linien[i];
            // The object number is compared as well, because drawing ellipses or circles renumbers
            // the drawing and that has to be undone too.
            EXPECT_TRUE(a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 && a.objekt == b.objekt) << i;
        }
        const Bogen &a = m->tabelle.boegen[0], &b = vorher.boegen[0];
        EXPECT_TRUE(a.mx == b.mx && a.my == b.my && a.radius == b.radius && a.objekt == b.objekt);
        EXPECT_EQ(m->undo.undoanzahl, 1) << "the earlier edit alone";
        EXPECT_EQ(m->grenzen.bezugslaenge, bezug);
    }
}

// ---- circle ------------------------------------------------------------------------------------

TEST(Kreisrahmen, EnclosingCircleHoldsEveryPointOfEveryArc) {
    // An arc through angle 0 whose far part lies beyond the first 13 % of either piece: the circle
    // must hold all of it.
    auto m = std::make_unique<Modell>();
    linie(*m, 0, 0, 10, 0);
    linie(*m, 10, 0, 10, 10);
    // The arc runs from 300 through 0 to 60 and bulges to x = 40, while its ends lie at x = 25. A
    // circle fitted to the end points alone could cut the bulge off.
    bogen(*m, 10, 5, 30, 300, 60);
    linie(*m, 0, 0, 0, 10);
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    editormodel::minmaxall(m->tabelle, xmin, ymin, xmax, ymax, 1);
    double cx = 0, cy = 0, r = 0;
    // The factor 0.505 is half the box size plus one percent. Centre and radius come back through
    // the last three arguments.
    rkreis(m->tabelle, (xmin + xmax) / 2, (ymin + ymax) / 2, (xmax - xmin) * 0.505, (ymax - ymin) * 0.505, cx,
           cy, r);
    // A failed search reports -1, so the radius must be positive before the distances mean
    // anything.
    ASSERT_GT(r, 0);
    const Bogen &b = m->tabelle.boegen[0];
    // The arc is sampled in steps of one degree over its sweep of 120. Angles run up to 420, which
    // is the same direction as 60.
    for (int k = 0; k <= 120; ++k) {
        const Punkt p = bogenpunkt(b, 300 + k);
        EXPECT_LE(std::hypot(p.x - cx, p.y - cy), r + 1e-3) << k;
    }
    for (const Punkt p : {Punkt{0, 0}, Punkt{0, 10}})
        EXPECT_LE(std::hypot(p.x - cx, p.y - cy), r + 1e-3);
}

TEST(Kreisrahmen, TooFewDirectionsOrZeroSizeGiveNoCircleAndEnd) {
    auto m = std::make_unique<Modell>();
    linie(*m, 0, 0, 10, 0);
    double cx = 7, cy = 7, r = 0;
    // Failure is reported as radius -1, and the centre passed in keeps its value of 7.
    rkreis(m->tabelle, 5, 0, 5.05, 0, cx, cy, r);
    EXPECT_EQ(r, -1);
    EXPECT_EQ(cx, 7);
    auto punkt = std::make_unique<Modell>();
    linie(*punkt, 3, 3, 3, 3);
    rkreis(punkt->tabelle, 3, 3, 0, 0, cx, cy, r);
    EXPECT_EQ(r, -1);
}

TEST(Kreisrahmen, ChecksAndDrawOfTwoCirclesAsHalfArcs) {
    EXPECT_EQ(pruefeKreise(0, 0)->text, "D1 = D2 ?? Bitte ändern.");
    EXPECT_EQ(pruefeKreise(10, 10.005)->text, "D1 = D2 ?? Bitte ändern.");
    EXPECT_EQ(pruefeKreise(6000.5, 10)->text, "Durchmesser zu groß (>6000) ! Abbruch");
    EXPECT_EQ(pruefeKreise(6000.5, 10)->titel, "Exit");
    EXPECT_EQ(pruefeKreisvorschau(10, 6001)->text, "Durchmesser zu groß (>6000) ! Abbruch");
    // The limit of 6000 is inclusive.
    EXPECT_FALSE(pruefeKreise(6000, 10));
    // The preview accepts nearly equal diameters that the check before drawing refuses, but it
    // applies the same upper limit.
    EXPECT_FALSE(pruefeKreisvorschau(10, 10.005));

    auto m = zeichnung();
    rahmenmitte() = {50, 30};
    const auto undo = m->undo.undoanzahl;
    // The arguments are diameters, so the arcs have radii 70 and 80 around the shared centre set
    // above.
    zeichnekreise(*m, 140, 160);
    EXPECT_EQ(m->undo.undoanzahl, undo + 1);
    // Two halves for each of the two circles join the drawing's own arc: 1 + 4 = 5.
    ASSERT_EQ(m->tabelle.boegenanzahl, 5);
    EXPECT_EQ(offeneenden(*m), 0);
    int halbe = 0;
    for (int32_t i = 0; i < m->tabelle.boegenanzahl; ++i) {
        const Bogen &b = m->tabelle.boegen[i];
        // The drawing's half circle is now object 2 and must not be counted among the frame arcs.
        if (b.objekt != 1)
            continue;
        ++halbe;
        // The angles are compared exactly, and the second half has to end at 360, not at 0.
        EXPECT_TRUE((b.startwinkel == 0 && b.endwinkel == 180) || (b.startwinkel == 180 && b.endwinkel == 360));
        EXPECT_TRUE(b.radius == 70 || b.radius == 80);
        EXPECT_EQ(b.mx, 50);
    }
    EXPECT_EQ(halbe, 4);
    const Box z = objektbox(*m, 2);
    EXPECT_NEAR(z.xmax, 100, 1e-9);
}
