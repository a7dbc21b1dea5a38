// Intersections and splitting: crossings become common ends, T-junctions split, common ends and
// equal points count once, arcs split across 0, and a full table never loses geometry.
#include "schnittpunkte.h"

#include "hilfen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using namespace optest;
using editorops::Objektwahl;

// Each test fills an empty element table, runs `schnittpunkte`, `trennepunkt` or `tpruef` on it
// and reads the same table back. The expected indices rest on one storage rule: a split keeps the
// start part in the element's own slot and appends the rest behind the existing elements. The
// order in which a test enters its elements therefore decides which index holds which part, and
// reordering the entries breaks the checks.
std::unique_ptr<Modell> leer() { return std::make_unique<Modell>(); }

TEST(Schnittpunkte, ThreeElementsThroughOnePointAreSplitThereOnce) {
    auto m = leer();
    Elementtabelle& t = m->tabelle;
    haengelinie(t, linie(-1, 0, 1, 0, 1));
    haengelinie(t, linie(0, -1, 0, 1, 2));
    haengelinie(t, linie(-1, -1, 1, 1, 3));
    ASSERT_TRUE(editorops::schnittpunkte(*m, Objektwahl{}));
    // The three pairs all meet at (0, 0), yet each line is cut once: 3 start parts in slots 0 to 2
    // and 3 rests in slots 3 to 5.
    ASSERT_EQ(t.linienanzahl, 6);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(t.linien[i].x2, 0);
        EXPECT_DOUBLE_EQ(t.linien[i].y2, 0);
        EXPECT_DOUBLE_EQ(t.linien[i + 3].x1, 0);
        EXPECT_EQ(t.linien[i + 3].objekt, t.linien[i].objekt);
        EXPECT_EQ(t.reihenfolge[i + 3], i + 3);
    }
}

TEST(Schnittpunkte, CommonEndsAreNoIntersections) {
    auto m = leer();
    rechteck(m->tabelle, 0, 0, 10, 10, 1);
    rechteck(m->tabelle, 10, 10, 20, 20, 2);
    ASSERT_TRUE(editorops::schnittpunkte(*m, Objektwahl{1, 2, 2}));
    // The rectangles share only the corner (10, 10), where sides of both already end, so the 4 + 4
    // sides stay whole.
    EXPECT_EQ(m->tabelle.linienanzahl, 8);
}

TEST(Schnittpunkte, ATangentLineGivesOnePointAndSplitsTheArcOnce) {
    auto m = leer();
    haengelinie(m->tabelle, linie(-2, 1, 2, 1, 1));
    haengebogen(m->tabelle, bogen(0, 0, 1, 0, 180, 2));
    ASSERT_TRUE(editorops::schnittpunkte(*m, Objektwahl{}));
    EXPECT_EQ(m->tabelle.linienanzahl, 2);
    ASSERT_EQ(m->tabelle.boegenanzahl, 2);
    EXPECT_NEAR(m->tabelle.boegen[0].endwinkel, 90, 1e-9);
    EXPECT_NEAR(m->tabelle.boegen[1].startwinkel, 90, 1e-9);
    // Compared exactly, unlike the new angle at 90: the rest takes over the old end angle
    // unchanged.
    EXPECT_EQ(m->tabelle.boegen[1].endwinkel, 180);
}

TEST(Schnittpunkte, WithTheFilterAThirdObjectThroughAFoundPointIsSplitToo) {
    auto m = leer();
    Elementtabelle& t = m->tabelle;
    haengelinie(t, linie(-1, 0, 1, 0, 1));
    haengelinie(t, linie(0, -1, 0, 1, 2));
    haengelinie(t, linie(-1, -1, 1, 1, 3));   // through the point
    haengelinie(t, linie(-1, 0.5, 1, 0.5, 3));  // crosses only object 2 and 3
    ASSERT_TRUE(editorops::schnittpunkte(*m, Objektwahl{1, 2, 2}));
    // Objects 1 and 2 meet at (0, 0), which also cuts the diagonal of object 3: 4 + 3 = 7. The
    // line at y = 0.5 stays whole, since its crossings (0, 0.5) and (0.5, 0.5) both involve object
    // 3.
    EXPECT_EQ(t.linienanzahl, 7);
    EXPECT_DOUBLE_EQ(t.linien[2].x2, 0);
    EXPECT_DOUBLE_EQ(t.linien[3].x2, 1);
}

TEST(Trennepunkt, AnArcThroughZeroIsSplitIntoBothParts) {
    auto m = leer();
    haengebogen(m->tabelle, bogen(0, 0, 1, 300, 60, 1));
    const double w = 10 * 0.0174532925199433;
    ASSERT_TRUE(editorops::trennepunkt(*m, std::cos(w), std::sin(w)));
    ASSERT_EQ(m->tabelle.boegenanzahl, 2);
    EXPECT_EQ(m->tabelle.boegen[0].startwinkel, 300);
    EXPECT_NEAR(m->tabelle.boegen[0].endwinkel, 10, 1e-9);
    EXPECT_NEAR(m->tabelle.boegen[1].startwinkel, 10, 1e-9);
    EXPECT_EQ(m->tabelle.boegen[1].endwinkel, 60);
    // Arcs stand in the order list as `bogenref` plus their index, so the second arc is `bogenref
    // + 1`.
    EXPECT_EQ(m->tabelle.reihenfolge[1], bogenref + 1);
}

TEST(Trennepunkt, FoldsStoredAnglesAndNeverSplitsAFullCircleOrNearAnEnd) {
    auto m = leer();
    haengebogen(m->tabelle, bogen(0, 0, 1, 20, 370, 1));
    haengebogen(m->tabelle, bogen(5, 0, 1, 45, 45, 1));
    haengelinie(m->tabelle, linie(0, 5, 10, 5, 1));
    // Equal start and end angles, here 45 and 45, mean a full circle. True is returned although
    // nothing is split: it reports that no split failed, not that one took place.
    ASSERT_TRUE(editorops::trennepunkt(*m, 6, 0));       // on the full circle
    ASSERT_TRUE(editorops::trennepunkt(*m, 10 - 5e-6, 5));  // within 0.00001 of the line's end
    EXPECT_EQ(m->tabelle.boegenanzahl, 2);
    EXPECT_EQ(m->tabelle.linienanzahl, 1);
    // The stored 370 has become 10 even though this arc was not split.
    EXPECT_EQ(m->tabelle.boegen[0].endwinkel, 10);
}

TEST(Tpruef, AnEndOnAnotherElementSplitsIt) {
    auto m = leer();
    Elementtabelle& t = m->tabelle;
    haengelinie(t, linie(0, 0, 10, 0, 1));
    haengelinie(t, linie(4, 0, 4, 5, 2));
    haengebogen(t, bogen(7, 2, 2, 270, 90, 2));  // its start (7, 0) lies on the first line
    // Starts at neither 0 nor 1, so the check shows that `tpruef` writes the flag on success too.
    int16_t flag = 9;
    editorops::tpruef(*m, Objektwahl{}, flag);
    EXPECT_EQ(flag, 0);
    ASSERT_EQ(t.linienanzahl, 4);
    EXPECT_DOUBLE_EQ(t.linien[0].x2, 4);
    EXPECT_DOUBLE_EQ(t.linien[2].x1, 4);
    // The rest from 4 to 10 is itself cut at 7, giving 0 to 4, 4 to 7 and 7 to 10 in slots 0, 2
    // and 3.
    EXPECT_NEAR(t.linien[2].x2, 7, 1e-12);
    EXPECT_DOUBLE_EQ(t.linien[3].x2, 10);
}

// A split is done only when the rest can be appended: on a full table nothing changes and the
// failure is reported.
TEST(Schnittpunkte, AFullTableChangesNothingAndSaysSo) {
    auto m = leer();
    Elementtabelle& t = m->tabelle;
    haengelinie(t, linie(-1, 0, 1, 0, 1));
    haengelinie(t, linie(0, -1, 0, 1, 2));
    // The fillers are parallel lines far from the crossing, so they use up the slots without
    // adding intersections.
    while (t.linienanzahl < maxelemente)
        haengelinie(t, linie(100, t.linienanzahl, 101, t.linienanzahl, 3));
    Modell vorher;
    kopieretabelle(t, vorher.tabelle);
    EXPECT_FALSE(editorops::schnittpunkte(*m, Objektwahl{1, 2, 2}));
    EXPECT_TRUE(gleichetabelle(t, vorher.tabelle));
    EXPECT_FALSE(editorops::trennepunkt(*m, 0, 0));
    EXPECT_TRUE(gleichetabelle(t, vorher.tabelle));
    int16_t flag = 0;
    t.linien[1] = linie(0, 0, 0, 1, 2);  // a T-junction
    // The reference copy is taken again because the line above altered the table.
    kopieretabelle(t, vorher.tabelle);
    editorops::tpruef(*m, Objektwahl{1, 2, 2}, flag);
    EXPECT_EQ(flag, 1);
    EXPECT_TRUE(gleichetabelle(t, vorher.tabelle));
}

} // namespace
