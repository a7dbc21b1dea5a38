// Deleting a contour or an object, and the element and object operations of the mouse commands.
#include "objektloeschen.h"
#include "objektablage.h"
#include "ausrichten.h"
#include "einzelelemente.h"
#include "spiegeln.h"
#include "verbindungssteg.h"

#include "elementtabelle.h"
#include "undo.h"

#include <gtest/gtest.h>

#include <random>

using namespace editormodel;
using namespace editorwindow::befehle;

namespace {

// The object comes before the contour in the arguments, here and in bogen; both are int16_t, so
// swapping them compiles without a word.
Linie linie(double x1, double y1, double x2, double y2, int16_t objekt = 1, int16_t kontur = 0) {
    Linie l;
    l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2, l.objekt = objekt, l.kontur = kontur;
    return l;
}

Bogen bogen(double mx, double my, double r, double a1, double a2, int16_t objekt = 1, int16_t kontur = 0) {
    Bogen b;
    b.mx = mx, b.my = my, b.radius = r, b.startwinkel = a1, b.endwinkel = a2, b.objekt = objekt, b.kontur = kontur;
    return b;
}

// A mixed table in a shuffled order with contours 0..4 and objects 0..2.
void gemischt(Elementtabelle &t, int n) {
    // The fixed seed gives the same table in each run. Each element has its own x, the loop index,
    // by which gleich can tell the elements apart.
    std::mt19937 zufall(7);
    for (int i = 0; i < n; ++i) {
        const auto k = static_cast<int16_t>(zufall() % 5), o = static_cast<int16_t>(zufall() % 3);
        if (zufall() % 2)
            ASSERT_TRUE(haengelinie(t, linie(i, 0, i, 1, o, k)));
        else
            ASSERT_TRUE(haengebogen(t, bogen(i, 0, 1, 0, 90, o, k)));
    }
}

// Compares x, contour and order list only. That is enough for tables from gemischt, where x
// identifies the element; it is no general test of equality.
bool gleich(const Elementtabelle &a, const Elementtabelle &b) {
    if (a.linienanzahl != b.linienanzahl || a.boegenanzahl != b.boegenanzahl)
        return false;
    for (int32_t i = 0; i < a.linienanzahl; ++i)
        if (a.linien[i].x1 != b.linien[i].x1 || a.linien[i].kontur != b.linien[i].kontur)
            return false;
    for (int32_t i = 0; i < a.boegenanzahl; ++i)
        if (a.boegen[i].mx != b.boegen[i].mx || a.boegen[i].kontur != b.boegen[i].kontur)
            return false;
    for (int32_t p = 0; p < a.elementanzahl(); ++p)
        if (a.reihenfolge[p] != b.reihenfolge[p])
            return false;
    return true;
}

// killkontur is compared with a slow but obvious deletion on a copy of the same table. Contour 9
// does not occur, so that round checks that nothing changes.
TEST(Loeschen, ContourAndObjectAsOneByOneFromTheFrontOfTheOrderList) {
    for (int16_t nc : {int16_t{0}, int16_t{3}, int16_t{9}}) {
        SCOPED_TRACE(nc);
        Elementtabelle a, b;
        gemischt(a, 300);
        kopieretabelle(a, b);
        killkontur(a, nc);
        // The plain rule: restart the scan after each deletion.
        for (bool weiter = true; weiter;) {
            weiter = false;
            for (int32_t p = 0; p < b.elementanzahl(); ++p) {
                const int32_t ref = b.reihenfolge[p];
                // The order list keeps lines and arcs in one number: from bogenref upwards it is
                // an arc, and its index is what remains after subtracting bogenref.
                const bool bg = ref >= bogenref;
                const int16_t k = bg ? b.boegen[ref - bogenref].kontur : b.linien[ref].kontur;
                if (k != nc)
                    continue;
                if (bg)
                    loeschebogen(b, ref - bogenref);
                else
                    loeschelinie(b, ref);
                weiter = true;
                // A deletion changes the order list and the indexes in it, so the scan must not go
                // on from its old place.
                break;
            }
        }
        EXPECT_TRUE(gleich(a, b));
    }
    Elementtabelle t;
    gemischt(t, 50);
    const int32_t n = t.elementanzahl();
    loescheobj(t, -1);
    EXPECT_EQ(t.elementanzahl(), n) << "nothing picked deletes nothing";
    // The objects 0 to 2 are all that gemischt hands out, so the table must be empty afterwards.
    for (int16_t o = 0; o < 3; ++o)
        loescheobj(t, o);
    EXPECT_EQ(t.elementanzahl(), 0);
}

// The line reaches from y 0 to 2 and the quarter arc from 0 to 4, so a height y becomes 4 - y. An
// angle a becomes -a and the ends change places: 0 to 90 turns into -90 to 0, stored as 270 and 0.
TEST(Objektoperationen, MirrorTopBottomTurnsArcs) {
    Modell m;
    Elementtabelle &t = m.tabelle;
    ASSERT_TRUE(haengelinie(t, linie(0, 0, 10, 2)));
    ASSERT_TRUE(haengebogen(t, bogen(5, 0, 4, 0, 90)));
    ASSERT_TRUE(haengelinie(t, linie(50, 50, 60, 60, 2)));
    editorops::spiegeln(m, 1, 0);
    // Extents y -0 .. 4: the axis is y = 2.
    EXPECT_DOUBLE_EQ(t.linien[0].y1, 4);
    EXPECT_DOUBLE_EQ(t.linien[0].y2, 2);
    EXPECT_DOUBLE_EQ(t.boegen[0].my, 4);
    EXPECT_DOUBLE_EQ(t.boegen[0].startwinkel, 270);
    EXPECT_NEAR(t.boegen[0].endwinkel, 0, 1e-9) << "the same arc as 270 .. 360";
    EXPECT_DOUBLE_EQ(t.linien[1].y1, 50) << "other objects stay";
    EXPECT_EQ(m.undo.undoanzahl, 1) << "mirroring takes its own undo step";
}

TEST(Objektoperationen, AlignTakesASnapshotAndMovesTheFirstObject) {
    Modell m;
    Elementtabelle &t = m.tabelle;
    ASSERT_TRUE(haengelinie(t, linie(0, 0, 10, 0, 1)));
    ASSERT_TRUE(haengelinie(t, linie(20, 5, 40, 5, 2)));
    struct Fall {
        int16_t art;
        double x1, y1;
    };
    // Object 1 is 10 wide and object 2 reaches from 20 to 40. Kind 1 brings the left ends together
    // (20), kind 2 the right ends (40 - 10 = 30), kind 3 the centres (30 - 5 = 25). Kind 30
    // changes the height only, and 7 moves nothing.
    for (const Fall &c : {Fall{1, 20, 0}, Fall{2, 30, 0}, Fall{3, 25, 0}, Fall{30, 0, 5}, Fall{7, 0, 0}}) {
        SCOPED_TRACE(c.art);
        // Back to the start for each case, since the case before has moved the line.
        t.linien[0] = linie(0, 0, 10, 0, 1);
        editorops::ausrichten(m, 1, 2, 1, c.art);
        EXPECT_DOUBLE_EQ(t.linien[0].x1, c.x1);
        EXPECT_DOUBLE_EQ(t.linien[0].y1, c.y1);
    }
    EXPECT_GT(m.undo.undoanzahl, 0);
}

// The first index is the element to delete, the second the one to stretch. They must share an end:
// here (1, 0), which moves to the far end of the deleted line. After the deletion the stretched
// line has slid from index 1 to index 0.
TEST(Objektoperationen, ReplaceStretchesTheNeighbourOrRefuses) {
    Modell m;
    Elementtabelle &t = m.tabelle;
    ASSERT_TRUE(haengelinie(t, linie(0, 0, 1, 0)));
    ASSERT_TRUE(haengelinie(t, linie(1, 0, 1, 20)));
    ASSERT_TRUE(haengelinie(t, linie(5, 5, 9, 5)));
    int16_t flag = 0;
    editorops::ersetzen(m, 0, 2, flag);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(t.linienanzahl, 3) << "no connection: nothing changes";
    editorops::ersetzen(m, 0, 1, flag);
    EXPECT_EQ(flag, 0);
    ASSERT_EQ(t.linienanzahl, 2);
    EXPECT_DOUBLE_EQ(t.linien[0].x1, 0) << "the end at (1, 0) moved to (0, 0)";
    EXPECT_DOUBLE_EQ(t.linien[0].y2, 20);
}

TEST(Objektoperationen, ArcToLineKeepsContourAndObject) {
    Modell m;
    ASSERT_TRUE(haengebogen(m.tabelle, bogen(0, 0, 10, 0, 90, 3, 4)));
    editorops::bogenzulinie(m, 0);
    ASSERT_EQ(m.tabelle.linienanzahl, 1);
    EXPECT_EQ(m.tabelle.boegenanzahl, 0);
    const Linie &l = m.tabelle.linien[0];
    EXPECT_NEAR(l.x1, 10, 1e-9);
    EXPECT_NEAR(l.y1, 0, 1e-9);
    EXPECT_NEAR(l.x2, 0, 1e-9);
    EXPECT_NEAR(l.y2, 10, 1e-9);
    EXPECT_EQ(l.kontur, 4);
    EXPECT_EQ(l.objekt, 3);
}

TEST(Objektoperationen, SplitLinesAndArcsAtTheClick) {
    Modell m;
    Elementtabelle &t = m.tabelle;
    ASSERT_TRUE(haengelinie(t, linie(0, 0, 10, 0)));
    ASSERT_TRUE(haengebogen(t, bogen(0, 20, 10, 0, 180)));
    int16_t flag = 0;
    editorops::trennelinie(m, 0, 4, 1, flag);
    EXPECT_EQ(flag, 0);
    ASSERT_EQ(t.linienanzahl, 2);
    // The split point is where the cut through the click crosses the line.
    EXPECT_NEAR(t.linien[0].x2, 4, 1e-9);
    EXPECT_NEAR(t.linien[1].x1, 4, 1e-9);
    EXPECT_DOUBLE_EQ(t.linien[1].x2, 10);
    editorops::trennelinie(m, 0, 3.99, 0, flag);
    EXPECT_EQ(flag, 1) << "a part shorter than 0.02";
    editorops::trennelinie(m, 0, -3, 0, flag);
    EXPECT_EQ(flag, 1) << "beside the line";
    editorops::trennebogen(m, 0, 0, 40, flag);
    EXPECT_EQ(flag, 0);
    ASSERT_EQ(t.boegenanzahl, 2);
    EXPECT_NEAR(t.boegen[0].endwinkel, 90, 1e-9);
    EXPECT_NEAR(t.boegen[1].startwinkel, 90, 1e-9);
    EXPECT_NEAR(t.boegen[1].endwinkel, 180, 1e-9);
    // Seen from the centre (0, 20) this click lies at 270 degrees, outside the 0 to 90 that arc 0
    // still covers.
    editorops::trennebogen(m, 0, 0, 0, flag);
    EXPECT_EQ(flag, 1) << "below the arc's sweep";
}

TEST(Objektoperationen, CopyAndPasteBesideTheDrawing) {
    Modell m;
    Elementtabelle &t = m.tabelle;
    ASSERT_TRUE(haengelinie(t, linie(0, 0, 10, 0, 1)));
    ASSERT_TRUE(haengebogen(t, bogen(5, 0, 5, 0, 180, 1)));
    ASSERT_TRUE(haengelinie(t, linie(20, 0, 30, 0, 2)));
    editorops::Objektablage ablage;
    const auto stumm = [](const std::string &) {};
    // The third argument picks the direction: 0 copies object 1 into the store, 1 pastes from it.
    // Copying leaves the table alone, so the paste accounts for the one line and one arc more.
    ASSERT_TRUE(editorops::kopiereobj(m, ablage, 0, 1, stumm));
    EXPECT_EQ(ablage.ablagelinien(), 1);
    EXPECT_EQ(ablage.ablageboegen(), 1);
    ASSERT_TRUE(editorops::kopiereobj(m, ablage, 1, 0, stumm));
    EXPECT_EQ(t.linienanzahl, 3);
    EXPECT_EQ(t.boegenanzahl, 2);
    EXPECT_EQ(m.merkspeicher.merklinien, 0) << "the merge store is empty again";
}

TEST(Objektoperationen, BridgeIsANewClosedContour) {
    Modell m;
    ASSERT_TRUE(haengelinie(m.tabelle, linie(0, 0, 100, 0, 1, 3)));
    ASSERT_EQ(editorops::zeichnesteg(m, 10, 10, 10, 30, 2), editorops::Stegergebnis::gezeichnet);
    ASSERT_EQ(m.tabelle.linienanzahl, 5) << "two caps and two sides";
    // Index 0 is the line that was there, 1 and 2 are the caps, 3 and 4 the sides. A width of 2
    // puts the sides at x 9 and 11, 1 away from the axis at 10.
    for (int i = 3; i <= 4; ++i) {
        const Linie &l = m.tabelle.linien[i];
        EXPECT_NEAR(std::fabs(l.x1 - 10), 1, 1e-9);
        EXPECT_NEAR(l.x1, l.x2, 1e-9);
    }
    EXPECT_EQ(m.undo.undoanzahl, 1);
}

} // namespace
