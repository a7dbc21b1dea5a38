// Merge store and insertion, object clipboard and scaling, mirroring, aligning, the connecting
// bridge, the single-element commands; and the repair passes on closed contours.
#include "ausrichten.h"
#include "bogenglaetten.h"
#include "einzelelemente.h"
#include "kurzelemente.h"
#include "luecken.h"
#include "objektablage.h"
#include "spiegeln.h"
#include "uebergang.h"
#include "verbinden.h"
#include "verbindungssteg.h"
#include "zeichnungmerken.h"

#include "geometrie.h"
#include "hilfen.h"
#include "konturanalyse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <tuple>

namespace {

using namespace optest;

constexpr double pi() { return 3.141592653589793; }

std::unique_ptr<Modell> modell() {
    auto m = std::make_unique<Modell>();
    m->grenzen.rklein = 0.1;
    m->grenzen.rgross = 9000;
    m->grenzen.rgross2 = 9000;
    m->grenzen.bezugslaenge = 0.1;
    return m;
}

// Takes the progress texts in tests that do not check them.
void stumm(const std::string&) {}

// A small object: a square with a quarter-round corner, 2 x 2 at (x, y).
void teil(Elementtabelle& t, double x, double y, int16_t objekt) {
    // Each end meets the next element's start, the arc running from (x + 2, y + 1) to (x + 1, y +
    // 2), so the part has no open end. Later tests count on its four lines and one arc.
    haengelinie(t, linie(x, y, x + 2, y, objekt));
    haengelinie(t, linie(x + 2, y, x + 2, y + 1, objekt));
    haengebogen(t, bogen(x + 1, y + 1, 1, 0, 90, objekt));
    haengelinie(t, linie(x + 1, y + 2, x, y + 2, objekt));
    haengelinie(t, linie(x, y + 2, x, y, objekt));
}

// --- merge store ---------------------------------------------------------------------------------

TEST(Merkspeicher, AnEmptyDrawingTakesTheStoreAtFiveCentredOnZero) {
    auto m = modell();
    teil(m->tabelle, 10, 20, 1);
    editorops::merkezeichnung(*m);
    // Zeroing the two counts empties the drawing; the store has its own copy and is not affected.
    m->tabelle.linienanzahl = m->tabelle.boegenanzahl = 0;
    std::vector<std::string> texte;
    ASSERT_TRUE(editorops::einfuegen(*m, [&](const std::string& s) { texte.push_back(s); }));
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    minmaxall(m->tabelle, xmin, ymin, xmax, ymax, 1);
    // The part was stored at (10, 20), but its old place does not matter: its bottom goes to 5 and
    // its width of 2 is laid from -1 to 1.
    EXPECT_DOUBLE_EQ(ymin, 5);
    EXPECT_DOUBLE_EQ(xmin, -1);
    EXPECT_DOUBLE_EQ(xmax, 1);
    // A successful insertion uses up the store, whereas a refused one keeps it, as the test with
    // the full table shows.
    EXPECT_EQ(m->merkspeicher.merklinien, 0);
    EXPECT_EQ(texte, (std::vector<std::string>{"Insert....", "Please wait.....sort elements.....", ""}));
}

TEST(Merkspeicher, TheStoreGoesAboveTheDrawingWithItsMarks) {
    auto m = modell();
    Elementtabelle& t = m->tabelle;
    teil(t, 0, 0, 1);
    t.linien[0].marke = 2;
    editorops::merkezeichnung(*m);
    t.linienanzahl = t.boegenanzahl = 0;
    rechteck(t, -5, 12, 5, 16, 1);
    t.linien[1].marke = 1;
    ASSERT_TRUE(editorops::einfuegen(*m, stumm));
    // The drawing now starts at the origin; the stored part is 5 above its top, centred on its width.
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    // The rectangle from (-5, 12) to (5, 16) is shifted to 0..10 by 0..4.
    minmaxobj(t, xmin, ymin, xmax, ymax, 1);
    EXPECT_DOUBLE_EQ(xmin, 0);
    EXPECT_DOUBLE_EQ(ymin, 0);
    // The inserted part gets the next object number, 2. Its bottom is at 4 + 5 = 9, and with a
    // width of 2 centred on x = 5 it starts at 4.
    minmaxobj(t, xmin, ymin, xmax, ymax, 2);
    EXPECT_DOUBLE_EQ(ymin, 9);
    EXPECT_DOUBLE_EQ(xmin, 4);
    int marken = 0;
    for (int32_t i = 0; i < t.linienanzahl; ++i)
        marken += t.linien[i].marke;
    EXPECT_EQ(marken, 2);
    EXPECT_EQ(offeneenden(*m), 0);
}

TEST(Merkspeicher, AStoreTheTableCannotTakeIsRefusedBeforeAnythingChanges) {
    auto m = modell();
    Elementtabelle& t = m->tabelle;
    // The same 60000 lines are in the store and in the table, and the 120000 together do not fit.
    for (int32_t i = 0; i < 60000; ++i)
        haengelinie(t, linie(i, 0, i, 1, 1));
    editorops::merkezeichnung(*m);
    Elementtabelle vorher;
    kopieretabelle(t, vorher);
    EXPECT_FALSE(editorops::einfuegen(*m, stumm));
    EXPECT_FALSE(editorops::fuegeeinfest(*m));
    EXPECT_TRUE(gleichetabelle(t, vorher));
    // The store is still full after both refusals, so the insertion can be repeated once there is
    // room.
    EXPECT_EQ(m->merkspeicher.merklinien, 60000);
}

TEST(Merkspeicher, InsertionInPlaceKeepsCoordinates) {
    auto m = modell();
    teil(m->tabelle, 3, 4, 1);
    editorops::merkezeichnung(*m);
    m->tabelle.linienanzahl = m->tabelle.boegenanzahl = 0;
    // Two half circles make a closed ring of radius 50 around the stored part, which therefore
    // does not widen the drawing when it keeps its place.
    haengebogen(m->tabelle, bogen(0, 0, 50, 0, 180, 1));
    haengebogen(m->tabelle, bogen(0, 0, 50, 180, 0, 1));
    ASSERT_TRUE(editorops::fuegeeinfest(*m));
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    editorops::getmimamerk(*m, xmin, ymin, xmax, ymax);  // empty store: values kept
    EXPECT_EQ(xmin, 0);
    minmaxall(m->tabelle, xmin, ymin, xmax, ymax, 1);
    // A left edge of still -50 shows that the drawing was not moved to the origin, as the other
    // insertion does.
    EXPECT_DOUBLE_EQ(xmin, -50);
    EXPECT_EQ(m->tabelle.linienanzahl, 4);
}

// --- clipboard, scaling -------------------------------------------------------------------------

std::multiset<std::tuple<double, double, double, double, double>> elemente(const Elementtabelle& t, int16_t objekt,
                                                                            double dx, double dy) {
    // Makes the elements of one object comparable wherever they stand in the table and wherever
    // the object lies: the offset is subtracted and the multiset sorts them but keeps duplicates.
    // Contour numbers and marks are left out.
    std::multiset<std::tuple<double, double, double, double, double>> s;
    for (int32_t i = 0; i < t.linienanzahl; ++i) {
        const Linie& l = t.linien[i];
        if (l.objekt != objekt)
            continue;
        double a[4] = {l.x1 - dx, l.y1 - dy, l.x2 - dx, l.y2 - dy};
        // A line's direction does not count: its smaller end goes first, so (2, 0)-(0, 0) and (0,
        // 0)-(2, 0) give the same entry.
        if (std::tie(a[2], a[3]) < std::tie(a[0], a[1])) {
            std::swap(a[0], a[2]);
            std::swap(a[1], a[3]);
        }
        // The -1 fills the fifth place, where an arc has its end angle.
        s.insert({a[0], a[1], a[2], a[3], -1});
    }
    for (int32_t k = 0; k < t.boegenanzahl; ++k) {
        const Bogen& b = t.boegen[k];
        if (b.objekt == objekt)
            s.insert({b.mx - dx, b.my - dy, b.radius, b.startwinkel, b.endwinkel});
    }
    return s;
}

TEST(Ablage, CopyAndPasteRoundTripAnObjectExactly) {
    auto m = modell();
    Elementtabelle& t = m->tabelle;
    teil(t, 0, 0, 1);
    teil(t, 10, 0, 2);
    konturanalyse(*m);
    // Object 2 stands at x = 10; taking that off gives the form a copy at the origin must have.
    // The coordinates are whole numbers, so the comparison can be exact.
    const auto original = elemente(t, 2, 10, 0);
    editorops::Objektablage ablage;
    // With 0 the call copies the object to the clipboard, with 1 it pastes from there.
    ASSERT_TRUE(editorops::kopiereobj(*m, ablage, 0, 2, stumm));
    EXPECT_EQ(ablage.ablagelinien(), 4);
    EXPECT_EQ(ablage.ablageboegen(), 1);
    // Pasting twice shows that the clipboard is not used up, and that the first copy gives up
    // number 1 and moves up with the rest.
    for (int mal = 0; mal < 2; ++mal) {
        ASSERT_TRUE(editorops::kopiereobj(*m, ablage, 1, 2, stumm));
        // The pasted copy is object 1 at the origin, the rest above it.
        EXPECT_EQ(elemente(t, 1, 0, 0), original);
        double unten = 1e9;
        for (int32_t i = 0; i < t.linienanzahl; ++i)
            if (t.linien[i].objekt != 1)
                unten = std::min({unten, t.linien[i].y1, t.linien[i].y2});
        // The copy is 2 high and the rest starts 5 above it, at 7, in both rounds.
        EXPECT_DOUBLE_EQ(unten, 7);
    }
    // Two parts of four lines each, and four more with each paste.
    EXPECT_EQ(t.linienanzahl, 16);
    EXPECT_EQ(offeneenden(*m), 0);
}

TEST(Ablage, APasteTheTableCannotTakeChangesNothing) {
    auto m = modell();
    Elementtabelle& t = m->tabelle;
    teil(t, 0, 0, 1);
    editorops::Objektablage ablage;
    editorops::kopiereobj(*m, ablage, 0, 1, stumm);
    // Room is left for two lines while the part needs four. The paste must be refused as a whole,
    // not stopped after the second line.
    for (int32_t i = t.linienanzahl; i < maxelemente - 2; ++i)
        haengelinie(t, linie(i, 10, i, 11, 2));
    Elementtabelle vorher;
    kopieretabelle(t, vorher);
    EXPECT_FALSE(editorops::kopiereobj(*m, ablage, 1, 1, stumm));
    EXPECT_TRUE(gleichetabelle(t, vorher));
}

TEST(Ablage, ScalingAnObjectAboutItsCentre) {
    auto m = modell();
    teil(m->tabelle, 0, 0, 1);
    teil(m->tabelle, 10, 0, 2);
    // Factor 2 about (11, 1), the centre of object 2, stretches 10..12 to 9..13 and doubles the
    // arc radius; object 1 has to stay as it is.
    editorops::skaliereobj(*m, 2, 2, 2, 11, 1);
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    minmaxobj(m->tabelle, xmin, ymin, xmax, ymax, 2);
    EXPECT_DOUBLE_EQ(xmin, 9);
    EXPECT_DOUBLE_EQ(xmax, 13);
    EXPECT_DOUBLE_EQ(m->tabelle.boegen[1].radius, 2);
    minmaxobj(m->tabelle, xmin, ymin, xmax, ymax, 1);
    EXPECT_DOUBLE_EQ(xmax, 2);
    editorops::skaliereobj(*m, 0.5, 0.5, editorops::alleobjekte, 0, 0);
    EXPECT_DOUBLE_EQ(m->tabelle.boegen[0].radius, 0.5);
    // No object has the number 77, so the radius stays at the 0.5 the call before gave it.
    editorops::skaliereobj(*m, 3, 3, 77, 0, 0);
    EXPECT_DOUBLE_EQ(m->tabelle.boegen[0].radius, 0.5);
}

// --- mirroring ----------------------------------------------------------------------------------

TEST(Spiegeln, MirroringTwiceGivesTheObjectBack) {
    for (int16_t senkrecht : {0, 1}) {
        auto m = modell();
        Elementtabelle& t = m->tabelle;
        teil(t, 3, 4, 1);
        teil(t, 10, 0, 2);
        konturanalyse(*m);
        const auto vorher = elemente(t, 1, 0, 0);
        const auto anderes = elemente(t, 2, 0, 0);
        editorops::spiegeln(*m, 1, senkrecht);
        // The rounded corner makes the part unsymmetrical, so a single mirroring has to show,
        // whichever axis is taken.
        EXPECT_NE(elemente(t, 1, 0, 0), vorher);
        EXPECT_EQ(offeneenden(*m), 0);
        double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
        minmaxobj(t, xmin, ymin, xmax, ymax, 1);
        // The object is mirrored about its own middle and its box stays at 3..5 by 4..6.
        EXPECT_NEAR(xmin, 3, 1e-12);
        EXPECT_NEAR(ymax, 6, 1e-12);
        editorops::spiegeln(*m, 1, senkrecht);
        const auto zurueck = elemente(t, 1, 0, 0);
        ASSERT_EQ(zurueck.size(), vorher.size());
        // Elements are paired by their sort order, so rounding must not reorder them. The last two
        // places hold the angles of arcs, in degrees, and get the wider tolerance.
        for (auto a = zurueck.begin(), b = vorher.begin(); a != zurueck.end(); ++a, ++b) {
            EXPECT_NEAR(std::get<0>(*a), std::get<0>(*b), 1e-12);
            EXPECT_NEAR(std::get<1>(*a), std::get<1>(*b), 1e-12);
            EXPECT_NEAR(std::get<2>(*a), std::get<2>(*b), 1e-12);
            EXPECT_NEAR(std::get<3>(*a), std::get<3>(*b), 1e-9);
            EXPECT_NEAR(std::get<4>(*a), std::get<4>(*b), 1e-9);
        }
        // The other object is compared exactly, because mirroring object 1 must not touch it at
        // all.
        EXPECT_EQ(elemente(t, 2, 0, 0), anderes);
        // Each call adds one undo step.
        EXPECT_EQ(m->undo.undoanzahl, 2);
    }
}

TEST(Spiegeln, ArcsAboutAnAxisThroughTheirCentre) {
    // Mirroring about x = 0 turns an angle a into pi - a, so 0 and pi / 2 become pi and pi / 2.
    // The two are swapped as well, which keeps the arc running from start to end in the same
    // sense.
    double mx = 0, my = 0, a1 = 0, a2 = pi() / 2;
    editorops::spieglebogen(0, -1, 0, 1, mx, my, 1, a1, a2);
    EXPECT_NEAR(a1, pi() / 2, 1e-12);
    EXPECT_NEAR(a2, pi(), 1e-12);
    // A full circle keeps its angles bit for bit, since turning them could make the two ends
    // coincide or leave a sliver. Only the centre moves, from 0 to 10 about x = 5.
    double b1 = 0, b2 = 6.28318530717958;
    editorops::spieglebogen(5, -1, 5, 1, mx, my, 1, b1, b2);
    EXPECT_EQ(b1, 0);
    EXPECT_EQ(b2, 6.28318530717958);
    EXPECT_DOUBLE_EQ(mx, 10);
}

// --- aligning ------------------------------------------------------------------------------------

TEST(Ausrichten, ObjectsGoWhereTheCommandSays) {
    struct Fall {
        int16_t art;
        double xmin, xmax, ymin;
    };
    // Object 1 moves and object 2, at 30..50 by 7..9, is the reference. Flush right gives 50 - 10
    // = 40 as the left edge, centring puts the middle at 40 and so gives 35..45, and the common
    // line changes only y. The unknown command 5 moves nothing.
    for (const Fall& f : {Fall{editorops::nachlinks, 30, 40, 0}, Fall{editorops::nachrechts, 40, 50, 0},
                          Fall{editorops::mittig, 35, 45, 0}, Fall{editorops::aufeinelinie, 10, 20, 7},
                          Fall{5, 10, 20, 0}}) {
        auto m = modell();
        rechteck(m->tabelle, 10, 0, 20, 4, 1);
        rechteck(m->tabelle, 30, 7, 50, 9, 2);
        editorops::ausrichten(*m, 1, 2, 1, f.art);
        double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
        minmaxobj(m->tabelle, xmin, ymin, xmax, ymax, 1);
        EXPECT_DOUBLE_EQ(xmin, f.xmin) << f.art;
        EXPECT_DOUBLE_EQ(xmax, f.xmax) << f.art;
        EXPECT_DOUBLE_EQ(ymin, f.ymin) << f.art;
        // An undo step is taken for every command here, even the unknown one.
        EXPECT_EQ(m->undo.undoanzahl, 1);
    }
}

// --- connecting bridge --------------------------------------------------------------------------

TEST(Steg, FourLinesAsOneNewClosedObject) {
    auto m = modell();
    rechteck(m->tabelle, 0, 5, 10, 20, 1);
    konturanalyse(*m);
    // The axis runs from (0, 0) to (10, 0) with width 2, so the long sides lie at y = -1 and y =
    // 1. The contour already there starts at y = 5 and is not reached.
    ASSERT_EQ(editorops::zeichnesteg(*m, 0, 0, 10, 0, 2), editorops::Stegergebnis::gezeichnet);
    const auto steg = elemente(m->tabelle, 2, 0, 0);
    ASSERT_EQ(steg.size(), 4u);
    const double e = 1e-12;
    // The expected lines must stand in the sort order of elemente(), smaller end first, because
    // they are compared one after the other.
    const std::tuple<double, double, double, double> soll[] = {{0, -1, 0, 1}, {0, -1, 10, -1}, {0, 1, 10, 1},
                                                               {10, -1, 10, 1}};
    int k = 0;
    for (const auto& s : steg) {
        EXPECT_NEAR(std::get<0>(s), std::get<0>(soll[k]), e);
        EXPECT_NEAR(std::get<1>(s), std::get<1>(soll[k]), e);
        EXPECT_NEAR(std::get<2>(s), std::get<2>(soll[k]), e);
        EXPECT_NEAR(std::get<3>(s), std::get<3>(soll[k]), e);
        ++k;
    }
    EXPECT_EQ(offeneenden(*m), 0);
    EXPECT_EQ(m->undo.undoanzahl, 1);
    EXPECT_EQ(editorops::zeichnesteg(*m, 3, 3, 3, 3, 2), editorops::Stegergebnis::zukurz);
    // A bridge without length is refused before an undo step is taken, so the count stays at 1.
    EXPECT_EQ(m->undo.undoanzahl, 1);
}

// --- single elements ----------------------------------------------------------------------------

TEST(Einzelelemente, SplittingALine) {
    struct Fall {
        double px;
        int16_t fehler;
        int32_t linien;
    };
    // Splitting at 0.5 leaves two halves; 0.015 would leave a piece below the minimum of 0.02.
    for (const Fall& f : {Fall{0.5, 0, 2}, Fall{0.015, 1, 1}}) {
        auto m = modell();
        Fenster fenster;
        // The window records what the command reports, so the refusal can be checked by its text.
        m->setzeUi(&fenster);
        haengelinie(m->tabelle, linie(0, 0, 1, 0, 3));
        int16_t fehler = 9;
        // The picked point lies 0.3 beside the line; the cut is made at its foot on the line,
        // (0.5, 0).
        editorops::trennelinie(*m, 0, f.px, 0.3, fehler);
        EXPECT_EQ(fehler, f.fehler);
        ASSERT_EQ(m->tabelle.linienanzahl, f.linien);
        // A refused split leaves no undo step behind.
        EXPECT_EQ(m->undo.undoanzahl, f.fehler == 0 ? 1 : 0);
        if (f.fehler == 0) {
            EXPECT_NEAR(m->tabelle.linien[0].x2, 0.5, 1e-9);
            // Both pieces must share exactly the same point, or the contour would open at the cut.
            EXPECT_EQ(m->tabelle.linien[1].x1, m->tabelle.linien[0].x2);
            EXPECT_EQ(m->tabelle.linien[1].objekt, 3);
        } else {
            EXPECT_EQ(fenster.ereignisse,
                      (std::vector<std::string>{"meldung:Trennung abgebrochen - Ergebende Teillänge < 0.02 ! |Info|info"}));
        }
    }
}

TEST(Einzelelemente, SplittingAnArc) {
    struct Fall {
        double radius, grad;
        int16_t fehler;
    };
    // The cut pieces would be 0.087, 1.75 and 0.017 long in the first three cases, and only the
    // 1.75 is accepted. The last pick points to 210 degrees, outside the arc from 10 to 100.
    for (const Fall& f : {Fall{100, 0.05, 1}, Fall{100, 1, 0}, Fall{0.5, 2, 1}, Fall{5, 200, 1}}) {
        auto m = modell();
        haengebogen(m->tabelle, bogen(0, 0, f.radius, 10, 100, 1));
        const double w = (10 + f.grad) * pi() / 180;
        int16_t fehler = 9;
        // The pick lies at twice the radius, so it is its direction from the centre that decides
        // where the arc is cut.
        editorops::trennebogen(*m, 0, 2 * f.radius * std::cos(w), 2 * f.radius * std::sin(w), fehler);
        EXPECT_EQ(fehler, f.fehler) << f.radius << " " << f.grad;
        EXPECT_EQ(m->tabelle.boegenanzahl, f.fehler == 0 ? 2 : 1);
        if (f.fehler == 0) {
            EXPECT_NEAR(m->tabelle.boegen[0].endwinkel, 10 + f.grad, 1e-9);
            EXPECT_NEAR(m->tabelle.boegen[1].startwinkel, 10 + f.grad, 1e-9);
            // The second piece follows the first directly in the order.
            EXPECT_EQ(m->tabelle.reihenfolge[1], bogenref + 1);
        }
    }
}

TEST(Einzelelemente, ReplacingAShortLineStretchesTheSecondPick) {
    auto m = modell();
    Elementtabelle& t = m->tabelle;
    haengelinie(t, linie(0, 0, 10, 0, 1));
    haengelinie(t, linie(10, 0, 10.05, 0, 1));
    haengelinie(t, linie(10.05, 0, 10.05, 10, 1));
    int16_t fehler = 9;
    // The first index is the element to drop, the second the one to stretch: the short line goes
    // and the start of the third moves from (10.05, 0) to (10, 0). That line is then at index 1.
    editorops::ersetzen(*m, 1, 2, fehler);
    EXPECT_EQ(fehler, 0);
    ASSERT_EQ(t.linienanzahl, 2);
    EXPECT_DOUBLE_EQ(t.linien[1].x1, 10);
    editorops::ersetzen(*m, 0, 1, fehler);
    EXPECT_EQ(fehler, 0);
    editorops::ersetzen(*m, 0, 0, fehler);
    haengelinie(t, linie(50, 50, 60, 50, 1));
    editorops::ersetzen(*m, 0, 1, fehler);
    // The added line at (50, 50) shares no end with the other one, so there is nothing to bridge
    // and the error is set.
    EXPECT_EQ(fehler, 1);
}

TEST(Einzelelemente, AHalfCircleBecomesItsDiameter) {
    auto m = modell();
    haengebogen(m->tabelle, bogen(0, 0, 2, 0, 180, 4));
    m->tabelle.boegen[0].kontur = 3;
    ASSERT_TRUE(editorops::bogenzulinie(*m, 0));
    EXPECT_EQ(m->tabelle.boegenanzahl, 0);
    ASSERT_EQ(m->tabelle.linienanzahl, 1);
    // The line keeps the arc's direction, from its start at (2, 0) to its end at (-2, 0).
    EXPECT_NEAR(m->tabelle.linien[0].x1, 2, 1e-12);
    EXPECT_NEAR(m->tabelle.linien[0].x2, -2, 1e-12);
    EXPECT_EQ(m->tabelle.linien[0].objekt, 4);
    EXPECT_EQ(m->tabelle.linien[0].kontur, 3);
    EXPECT_EQ(m->tabelle.reihenfolge[0], 0);
}

// --- closed contours stay closed ----------------------------------------------------------------

TEST(Pflege, EveryPassLeavesClosedContoursClosed) {
    // The names appear in the failure text and tell which pass opened a contour.
    const std::pair<const char*, std::function<void(Modell&)>> passe[] = {
        {"schliessluecken", [](Modell& m) { int16_t g = 0; editorops::schliessluecken(m, g); }},
        {"schliessluecken2", [](Modell& m) { editorops::schliessluecken2(m); }},
        {"endenpass", [](Modell& m) { editorops::endenpass(m); }},
        {"killkurz", [](Modell& m) { editorops::killkurz(m); }},
        {"flachbogen", [](Modell& m) { editorops::flachbogen(m); }},
        {"korrigiereuebergang", [](Modell& m) { editorops::korrigiereuebergang(m, 1.0); }},
        {"bogenglaetten", [](Modell& m) { editorops::bogenglaetten(m); }},
        {"linienjoin", [](Modell& m) { editorops::linienjoin(m, 1.0); }},
        {"verbindelinien", [](Modell& m) { editorops::verbindelinien(m, 0); }},
        {"bogenjoin", [](Modell& m) { editorops::bogenjoin(m, 0, 0); }},
        {"nullpunkt", [](Modell& m) { editorops::nullpunkt(m); }},
    };
    // Each pass gets a fresh drawing, so none works on what another has left.
    for (const auto& [name, pass] : passe) {
        auto m = modell();
        Elementtabelle& t = m->tabelle;
        wellenring(t, 0, 0, 20, 40, 1);
        teil(t, 30, 0, 2);
        rechteck(t, 40, 0, 45, 5, 3);
        rechteck(t, 45, 0, 50, 5, 4);  // shares an edge point with object 3
        haengelinie(t, linie(60, 0, 60.05, 0, 5));  // a short step in a closed triangle
        haengelinie(t, linie(60.05, 0, 65, 5, 5));
        haengelinie(t, linie(65, 5, 60, 0, 5));
        // The radius of 9500 is above the limit of 9000, so this arc is one that flachbogen
        // replaces.
        haengebogen(t, bogen(80, -9500, 9500, 89.99, 90.01, 6));  // a flat arc closed by a line
        // The closing line takes its ends from the same functions that give the arc's ends, so the
        // two meet exactly.
        double sx = 0, sy = 0, ex = 0, ey = 0;
        bogenanfang(t.boegen[t.boegenanzahl - 1], sx, sy);
        bogenende(t.boegen[t.boegenanzahl - 1], ex, ey);
        haengelinie(t, linie(sx, sy, ex, ey, 6));
        konturanalyse(*m);
        // The drawing must be closed before the pass, so that an open end afterwards can be blamed
        // on the pass.
        ASSERT_EQ(offeneenden(*m), 0);
        pass(*m);
        // Element counts are not compared, since passes may drop or join elements as long as the
        // contours stay closed.
        EXPECT_EQ(offeneenden(*m), 0) << name;
    }
}

} // namespace
