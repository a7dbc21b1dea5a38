// Element table: append and delete keep the order list and counts in step; capacity; imbogen;
// snapshot set; clearing.
#include "elementtabelle.h"
#include "fixtures.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace editormodel;
using namespace modelltest;

namespace {

// Exercises the element table through its free functions and checks three things together: the
// slots of lines and arcs, the two counts, and the order list, where a line stands as its index
// and an arc as bogenref plus its index. Most deletion and append tests start from the same twelve
// interleaved elements and end with a check that the order list still names each counted element
// once. The later tests work on a whole model: taking and restoring a snapshot, clearing
// everything, and counting the memory pages that clearing touches.
std::vector<int32_t> reihenfolge(const Elementtabelle& t) {
    return {t.reihenfolge.begin(), t.reihenfolge.begin() + t.elementanzahl()};
}

// Every counted element exactly once in the counted part of the order list.
void pruefeinvariante(const Elementtabelle& t) {
    // Sorting a copy is enough because line entries lie below bogenref and arc entries from it
    // upward, so the expected list built below is already ascending. A duplicate entry shows up as
    // well, since it makes the list too long or displaces another entry.
    std::vector<int32_t> r = reihenfolge(t);
    std::sort(r.begin(), r.end());
    std::vector<int32_t> soll;
    for (int32_t i = 0; i < t.linienanzahl; ++i)
        soll.push_back(i);
    for (int32_t k = 0; k < t.boegenanzahl; ++k)
        soll.push_back(bogenref + k);
    EXPECT_EQ(r, soll);
}

// Lines 0..5 with x1 = index, arcs 0..5 with radius = index + 1, interleaved in the order list.
Elementtabelle zwoelfelemente() {
    Elementtabelle t;
    for (int i = 0; i < 6; ++i) {
        haenge(t, linie(i, 0, i, 1));
        haenge(t, bogen(0, 0, i + 1, 0, 90));
    }
    return t;
}

} // namespace

TEST(Elementtabelle, AppendWritesSlotOrderEntryAndCount) {
    Elementtabelle t = zwoelfelemente();
    EXPECT_EQ(t.linienanzahl, 6);
    EXPECT_EQ(t.boegenanzahl, 6);
    // Arc k appears as 100000 + k, so the alternating appends give alternating entries.
    EXPECT_EQ(reihenfolge(t), (std::vector<int32_t>{0, 100000, 1, 100001, 2, 100002, 3, 100003, 4, 100004, 5,
                                                    100005}));
    EXPECT_EQ(t.linien[3].x1, 3);
    EXPECT_EQ(t.boegen[3].radius, 4);
}

TEST(Elementtabelle, DeleteRenumbersOnlyItsOwnKind) {
    struct Fall {
        bool bogen;
        int32_t index;
        std::vector<int32_t> erwartet;
    };
    const std::vector<Fall> faelle = {
        {false, 5, {0, 100000, 1, 100001, 2, 100002, 3, 100003, 4, 100004, 100005}},
        {false, 2, {0, 100000, 1, 100001, 100002, 2, 100003, 3, 100004, 4, 100005}},
        {false, 0, {100000, 0, 100001, 1, 100002, 2, 100003, 3, 100004, 4, 100005}},
        {true, 5, {0, 100000, 1, 100001, 2, 100002, 3, 100003, 4, 100004, 5}},
        {true, 2, {0, 100000, 1, 100001, 2, 3, 100002, 4, 100003, 5, 100004}},
    };
    for (const Fall& f : faelle) {
        Elementtabelle t = zwoelfelemente();
        if (f.bogen)
            loeschebogen(t, f.index);
        else
            loeschelinie(t, f.index);
        SCOPED_TRACE((f.bogen ? "arc " : "line ") + std::to_string(f.index));
        EXPECT_EQ(reihenfolge(t), f.erwartet);
        pruefeinvariante(t);
        EXPECT_EQ(t.linienanzahl, f.bogen ? 6 : 5);
        EXPECT_EQ(t.boegenanzahl, f.bogen ? 5 : 6);
        // The slots above the deleted one moved down: slot i now holds what i + 1 held.
        for (int32_t i = f.index; i < 5; ++i) {
            // Arc slot i + 1 was built with radius i + 2 and line slot i + 1 with x1 = i + 1. For
            // index 5 the loop has no round, as nothing counted lay above.
            if (f.bogen)
                EXPECT_EQ(t.boegen[i].radius, i + 2);
            else
                EXPECT_EQ(t.linien[i].x1, i + 1);
        }
    }
}

TEST(Elementtabelle, DeletingTheLastElementTakesTheUnusedSlotAbove) {
    Elementtabelle t = zwoelfelemente();
    // Slot 6 is written directly, without raising the count, so it is the first slot beyond the
    // six counted ones. Deleting index 5 still moves it down into slot 5, where the values 42 and
    // 9 make it recognisable.
    t.linien[6] = linie(42, 0, 43, 0, 9);
    t.boegen[6] = bogen(0, 0, 42, 0, 90, 9);
    loeschelinie(t, 5);
    loeschebogen(t, 5);
    EXPECT_EQ(t.linien[5].x1, 42);
    EXPECT_EQ(t.linien[5].objekt, 9);
    EXPECT_EQ(t.boegen[5].radius, 42);
    EXPECT_EQ(t.linienanzahl, 5);
    EXPECT_EQ(t.boegenanzahl, 5);
    EXPECT_EQ(reihenfolge(t), (std::vector<int32_t>{0, 100000, 1, 100001, 2, 100002, 3, 100003, 4, 100004}));
}

TEST(Elementtabelle, DeleteOutsideTheCountChangesNothing) {
    Elementtabelle t = zwoelfelemente();
    // Index 6 equals the count and is the first one past the end; -1 lies below the range.
    loeschelinie(t, 6);
    loeschebogen(t, -1);
    EXPECT_EQ(t.elementanzahl(), 12);
    pruefeinvariante(t);
}

TEST(Elementtabelle, FullKindRefusesTheAppendBeforeAnythingChanges) {
    Elementtabelle t;
    for (int32_t i = 0; i < maxelemente; ++i)
        ASSERT_TRUE(haengelinie(t, linie(i, 0, i, 1)));
    EXPECT_EQ(t.linienanzahl, maxelemente);
    // The two numbers are the further lines and further arcs asked for: not one more line fits,
    // but a full set of arcs does, because each kind has its own limit.
    EXPECT_FALSE(platzfuer(t, 1, 0));
    EXPECT_TRUE(platzfuer(t, 0, maxelemente));
    // The table has slots beyond maxelemente, so this read is valid. The refused line would have
    // landed here.
    const Linie vorher = t.linien[maxelemente];
    EXPECT_FALSE(haengelinie(t, linie(-5, -5, -6, -6)));
    EXPECT_EQ(t.linienanzahl, maxelemente);
    EXPECT_EQ(t.linien[maxelemente].x1, vorher.x1);
    // An order entry that was never written is 0, so a refused append that had already entered its
    // index would be seen here.
    EXPECT_EQ(t.reihenfolge[maxelemente], 0);
    // Arcs still fit beside the full line table, and deleting makes room again.
    EXPECT_TRUE(haengebogen(t, bogen(0, 0, 1, 0, 90)));
    loeschelinie(t, 0);
    EXPECT_TRUE(haengelinie(t, linie(1, 1, 2, 2)));
    pruefeinvariante(t);
}

TEST(Elementtabelle, Imbogen) {
    struct Fall {
        double a1, a2, richtung;
        int16_t erwartet;
    };
    // Angles are in radians, and the result is 0 on the arc and 1 off it. From 4.0 to 1.0 the arc
    // runs through zero, so 5.0 and 0.5 are on it and 2.0 is not. Equal angles such as 3.0 and 3.0
    // mean a full circle.
    const std::vector<Fall> faelle = {
        {4.0, 1.0, 5.0, 0}, {4.0, 1.0, 0.5, 0}, {4.0, 1.0, 2.0, 1}, {0.0, 2.0, 0.0, 0},
        {1.0, 2.0, 2.5, 1}, {1.0, 2.0, 0.5, 1}, {3.0, 3.0, 0.1, 0}, {3.0, 3.0, 5.0, 0},
    };
    for (const Fall& f : faelle) {
        // Preset to a value that is no valid result, so a call that leaves the flag alone fails.
        int16_t flag = -1;
        imbogen(10, 20, f.a1, f.a2, 10 + std::cos(f.richtung), 20 + std::sin(f.richtung), flag);
        EXPECT_EQ(flag, f.erwartet) << f.a1 << " " << f.a2 << " " << f.richtung;
    }
}

TEST(Elementtabelle, SnapshotSetRoundTrip) {
    Modell m;
    quadrat(m.tabelle, 0, 0, 10);
    kreis(m.tabelle, 30, 0, 5);
    merkestand(m);
    const Elementtabelle vorher = m.tabelle;
    // Delete plus append brings the line count back to 4, so the count alone would not reveal a
    // missing restore. The order list does: it now reads 0, 1, 2, 100000, 100001, 3 instead of 0,
    // 1, 2, 3, 100000, 100001.
    loeschelinie(m.tabelle, 1);
    haenge(m.tabelle, linie(9, 9, 8, 8));
    m.tabelle.boegen[0].radius = 77;
    holestand(m);
    EXPECT_EQ(m.tabelle.linienanzahl, 4);
    EXPECT_EQ(m.tabelle.boegenanzahl, 2);
    EXPECT_EQ(reihenfolge(m.tabelle), reihenfolge(vorher));
    EXPECT_EQ(m.tabelle.linien[1].x1, vorher.linien[1].x1);
    EXPECT_EQ(m.tabelle.boegen[0].radius, 5);
}

TEST(Elementtabelle, LoescheallClearsModelAndWindowState) {
    Protokoll p;
    Modell m(&p);
    quadrat(m.tabelle, 0, 0, 10);
    merkestand(m);
    m.eckenanzahl = 3;
    m.eckenliste[2].x = 5;
    m.ausgangssatz.linienanzahl = 2;
    m.stegliste.steganzahl = 4;
    m.ergebnispuffer.pufferlinien = 1;
    m.sichtfenster = {1, 2, 3, 4};
    m.c3faktor = 2.5;
    m.zeichenfarbe = 9;
    loescheall(m);
    EXPECT_EQ(m.tabelle.elementanzahl(), 0);
    EXPECT_EQ(m.tabelle.linien[2].x1, 0);
    EXPECT_EQ(m.zwischenstand.elementanzahl(), 0);
    EXPECT_EQ(m.zwischenstand.linien[2].x1, 0);
    EXPECT_EQ(m.eckenanzahl, 0);
    EXPECT_EQ(m.eckenliste[2].x, 0);
    EXPECT_EQ(m.ausgangssatz.linienanzahl, 0);
    EXPECT_EQ(m.stegliste.steganzahl, 0);
    EXPECT_EQ(m.ergebnispuffer.pufferlinien, 0);
    EXPECT_EQ(m.sichtfenster.xmax, 0);
    // The neutral value of this factor is 1, not 0 like the other fields checked here.
    EXPECT_EQ(m.c3faktor, 1.0);
    EXPECT_EQ(m.zeichenfarbe, 0);
    // The whole event list is compared, so the window must be told exactly once and nothing else
    // may be reported.
    EXPECT_EQ(p.ereignisse, std::vector<std::string>{"fensterzustand"});
}

// The editor's tables come from memory that nothing has touched yet: clearing them must not bring
// its pages into memory only to write zeros there, and must still leave every slot empty. What the
// clearing costs in page faults the model benchmark shows.
TEST(Elementtabelle, LoescheallLeavesUntouchedMemoryAloneAndClearsTheRest) {
    auto m = std::make_unique<Modell>();
    const auto seite = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    // The whole pages of a vector's memory.
    const auto seiten = [seite](auto& v) {
        // The start is rounded up and the end down, which leaves out pages shared with
        // neighbouring memory and gives madvise the aligned address it needs. With pages of 4096,
        // data from 5000 to 20000 yields 8192 to 16384. The vector must span a page boundary, or
        // the length would wrap around.
        const auto a = (reinterpret_cast<uintptr_t>(v.data()) + seite - 1) / seite * seite;
        const auto e = reinterpret_cast<uintptr_t>(v.data() + v.size()) / seite * seite;
        return std::pair{reinterpret_cast<void*>(a), static_cast<size_t>(e - a)};
    };
    // Untouched memory, as the tables have it after their construction: the pages are given back, in
    // pages of the base size.
    const auto unberuehrt = [&seiten](auto& v) {
        const auto [a, laenge] = seiten(v);
        // With huge pages a single write could bring in hundreds of base pages and spoil the
        // counts below.
        ASSERT_EQ(madvise(a, laenge, MADV_NOHUGEPAGE), 0);
        ASSERT_EQ(madvise(a, laenge, MADV_DONTNEED), 0);
    };
    // The pages of a vector in memory.
    const auto imspeicher = [&seiten, seite](auto& v) {
        const auto [a, laenge] = seiten(v);
        // mincore fills one byte per page, and its lowest bit tells whether the page is resident.
        std::vector<unsigned char> da(laenge / seite);
        EXPECT_EQ(mincore(a, laenge, da.data()), 0);
        return std::count_if(da.begin(), da.end(), [](unsigned char c) { return (c & 1) != 0; });
    };
    for (Elementtabelle* t : {&m->tabelle, &m->zwischenstand}) {
        unberuehrt(t->linien);
        unberuehrt(t->boegen);
        unberuehrt(t->reihenfolge);
        // The upper limits checked after the clearing mean something only if counting starts from
        // zero.
        EXPECT_EQ(imspeicher(t->linien) + imspeicher(t->boegen) + imspeicher(t->reihenfolge), 0);
        quadrat(*t, 0, 0, 10);
        // These slots lie far above the counted elements, so clearing only the counted part would
        // leave them behind.
        t->linien[60000] = linie(1, 2, 3, 4);
        t->boegen[tabellenslots - 1].radius = 7;
        t->reihenfolge[150000] = 12;
    }
    loescheall(*m);
    // At most the pages of the slots written above: two for each.
    for (Elementtabelle* t : {&m->tabelle, &m->zwischenstand}) {
        EXPECT_LE(imspeicher(t->linien), 4) << "pages of the lines brought into memory by the clearing";
        EXPECT_LE(imspeicher(t->boegen), 2) << "pages of the arcs brought into memory by the clearing";
        EXPECT_LE(imspeicher(t->reihenfolge), 4) << "pages of the order brought into memory by the clearing";
    }

    // The byte scan comes after the page counts because it reads the whole tables and may itself
    // bring pages in.
    for (const Elementtabelle* t : {&m->tabelle, &m->zwischenstand}) {
        EXPECT_EQ(t->elementanzahl(), 0);
        const auto leer = [](const auto& v) {
            const auto* b = reinterpret_cast<const unsigned char*>(v.data());
            // Comparing bytes instead of fields also catches a negative zero, which equals 0 as a
            // number.
            return std::all_of(b, b + v.size() * sizeof(v[0]), [](unsigned char c) { return c == 0; });
        };
        EXPECT_TRUE(leer(t->linien));
        EXPECT_TRUE(leer(t->boegen));
        EXPECT_TRUE(leer(t->reihenfolge));
    }
}

TEST(Elementtabelle, FoldingAngles) {
    struct Fall {
        double ein, aus;
    };
    // Whole turns are added or taken away until the angle is in range: 725 - 720 = 5 and -725 +
    // 1080 = 355. Both 0 and 360 stay as they are.
    for (const Fall& f : std::vector<Fall>{{370, 10}, {-10, 350}, {360, 360}, {0, 0}, {725, 5}, {-725, 355}})
        EXPECT_DOUBLE_EQ(faltewinkel(f.ein), f.aus) << f.ein;
    // Values beyond the reach of the stepwise folding still end within the range.
    const double riesig = faltewinkel(1e20);
    // Only the range is checked: near 1e20 neighbouring doubles lie 16384 apart, so subtracting
    // 360 changes nothing.
    EXPECT_GE(riesig, 0);
    EXPECT_LE(riesig, 360);
}
