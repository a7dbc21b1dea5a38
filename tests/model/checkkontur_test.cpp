// Open-contour search: meeting rule, entry order, zeroed elements, the 20000 cap, progress texts.
#include "checkkontur.h"
#include "fixtures.h"
#include "referenz.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace editormodel;
using namespace modelltest;

namespace {

// The defaulted comparison is exact on the doubles, so expected values have to be computed the
// same way as the found ones.
struct Eintrag {
    double x, y;
    int32_t refa;
    bool operator==(const Eintrag&) const = default;
};

// Takes just the first eckenanzahl entries, as slots beyond the count do not belong to the result.
std::vector<Eintrag> eintraege(const Modell& m) {
    std::vector<Eintrag> e;
    for (int i = 0; i < m.eckenanzahl; ++i)
        e.push_back({m.eckenliste[i].x, m.eckenliste[i].y, m.eckenliste[i].refa});
    return e;
}

} // namespace

TEST(Checkkontur, ClosedContoursHaveNoOpenEnds) {
    Modell m;
    quadrat(m.tabelle, 0, 0, 10);
    kreis(m.tabelle, 30, 0, 5);
    // A quarter arc closed by its chord. The cosine of 90 degrees is not exactly 0 in a double, so
    // the ends at (50, 5) meet through the tolerance and not by equality.
    haenge(m.tabelle, bogen(50, 0, 5, 0, 90));
    haenge(m.tabelle, linie(50, 5, 55, 0));
    editormodel::checkkontur(m);
    EXPECT_EQ(m.eckenanzahl, 0);
}

TEST(Checkkontur, MeetingIsStrictPerAxis) {
    struct Fall {
        const char* name;
        double dx, dy;
        int16_t offen;
    };
    // 0.00009 on both axes is a distance of about 0.000127, above the tolerance of 0.0001, yet the
    // ends meet because each axis is compared alone. A difference of exactly 0.0001 no longer
    // meets.
    const std::vector<Fall> faelle = {
        {"same point", 0, 0, 0},
        {"just under the tolerance in both axes", 0.00009, 0.00009, 0},
        {"exactly the tolerance in y", 0, 0.0001, 2},
        {"line shortened by 0.001", 0.001, 0, 2},
    };
    for (const Fall& f : faelle) {
        Modell m;
        haenge(m.tabelle, linie(0, 0, 5, 0));
        // The second line returns to (0, 0), so that side is closed in each case. A miss on the
        // other side leaves one open end on either line, hence 2.
        haenge(m.tabelle, linie(5 + f.dx, f.dy, 0, 0));
        editormodel::checkkontur(m);
        EXPECT_EQ(m.eckenanzahl, f.offen) << f.name;
    }
}

TEST(Checkkontur, EntriesInStageOrderWithPickReferences) {
    Modell m;
    haenge(m.tabelle, bogen(0, 0, 1, 0, 90));     // alone: start (1, 0), end (0, 1)
    haenge(m.tabelle, linie(10, 0, 11, 0));       // alone
    haenge(m.tabelle, linie(11, 0, 12, 5));       // its start meets line 0's end
    haenge(m.tabelle, linie(7, 7, 7, 7));         // length 0: two entries at one point
    editormodel::checkkontur(m);
    // About 6e-17 and not 0. The entries are compared exactly, so a literal 0 would not match.
    const double c = std::cos(90 * gradzurad);
    const std::vector<Eintrag> soll = {{10, 0, 0}, {7, 7, 2}, {12, 5, 1}, {7, 7, 2},
                                       {1, 0, 200000}, {c, 1, 200000}};
    // Line starts first (0, then 2), then line ends (1, 2), then the arc's start and end.
    EXPECT_EQ(eintraege(m), soll);
}

TEST(Checkkontur, ThreeEndsAtOnePointAllMeet) {
    // Two lines and an arc end at (0, 5); only their far ends are open.
    Modell m;
    haenge(m.tabelle, linie(0, 5, 10, 5));
    haenge(m.tabelle, linie(-10, 5, 0, 5));
    haenge(m.tabelle, bogen(0, 0, 5, 90, 180));
    editormodel::checkkontur(m);
    double ex = 0, ey = 0;
    // The far end of the arc is near (-5, 0). Taking it from bogenende gives the same bits as the
    // search, which the exact comparison needs.
    bogenende(m.tabelle.boegen[0], ex, ey);
    EXPECT_EQ(eintraege(m), (std::vector<Eintrag>{{-10, 5, 1}, {10, 5, 0}, {ex, ey, 200000}}));
}

TEST(Checkkontur, ZeroedElementsTakePart) {
    Modell m;
    // Alone, a zeroed line has two open ends; a second one at the same point closes both. The arc
    // from 45 to 45 touches nothing else and opens two again. The model is reused, so each run has
    // to start its count afresh.
    haenge(m.tabelle, linie(0, 0, 0, 0));
    editormodel::checkkontur(m);
    EXPECT_EQ(m.eckenanzahl, 2);
    haenge(m.tabelle, linie(0, 0, 0, 0));
    editormodel::checkkontur(m);
    EXPECT_EQ(m.eckenanzahl, 0);
    haenge(m.tabelle, bogen(9, 9, 2, 45, 45));
    editormodel::checkkontur(m);
    EXPECT_EQ(m.eckenanzahl, 2);
}

TEST(Checkkontur, ListHoldsAtMost20000EntriesInOrder) {
    Modell m;
    for (int i = 0; i < 12000; ++i)
        haenge(m.tabelle, linie(i, 0, i, 1));
    // A marker value in the slot after the last usable one shows whether the search writes past
    // its cap.
    m.eckenliste[maxecken].x = -7;
    editormodel::checkkontur(m);
    EXPECT_EQ(m.eckenanzahl, 20000);
    EXPECT_EQ(m.eckenliste[11999].refa, 11999);
    EXPECT_EQ(m.eckenliste[11999].y, 0);
    EXPECT_EQ(m.eckenliste[12000].refa, 0);
    EXPECT_EQ(m.eckenliste[12000].y, 1);
    EXPECT_EQ(m.eckenliste[19999].refa, 7999);
    // The spare slot above the list is not written.
    EXPECT_EQ(m.eckenliste[maxecken].x, -7);
}

TEST(Checkkontur, ShowsFiveStagesAndHidesTheLabel) {
    Protokoll p;
    Modell m(&p);
    // The table is empty, and still the five stages are shown and the label is hidden afterwards.
    editormodel::checkkontur(m);
    EXPECT_EQ(m.eckenanzahl, 0);
    const std::vector<std::string> soll = {
        "status:Check contour.........   1/5", "status:Check contour.........   2/5",
        "status:Check contour.........   3/5", "status:Check contour.........   4/5",
        "status:Check contour.........   5/5", "verbergen"};
    EXPECT_EQ(p.ereignisse, soll);
}

TEST(Checkkontur, MatchesThePlainSearch) {
    auto a = std::make_unique<Modell>(), b = std::make_unique<Modell>();
    for (unsigned saat = 1; saat <= 40; ++saat) {
        Elementtabelle& t = a->tabelle;
        // Setting the counts to 0 empties the table for the next seed, so the two large models are
        // allocated once.
        t.linienanzahl = t.boegenanzahl = 0;
        ringzeichnung(t, 6, 8, saat, saat % 2 == 0);
        // Stray ends close to the tolerance around the rings.
        for (int i = 0; i < 10; ++i) {
            // The offsets 0, 0.00005 and 0.0001 put neighbours half a tolerance apart and the
            // outer two about a whole one, where a slightly different comparison would give a
            // different list.
            const double v = 0.00005 * (i % 3);
            haenge(t, linie(4 + v, 0 + v, 4 + v, -3));
        }
        kopieretabelle(t, b->tabelle);
        editormodel::checkkontur(*a);
        referenz::checkkontur(*b);
        ASSERT_EQ(eintraege(*a), eintraege(*b)) << "seed " << saat;
    }
}

TEST(Checkkontur, MatchesThePlainSearchWithCoincidentEnds) {
    auto a = std::make_unique<Modell>(), b = std::make_unique<Modell>();
    // Copies the table on each call, so a case has to change just t. A failed ASSERT leaves only
    // this lambda, and the cases after it still run.
    auto pruefe = [&](const std::string& was) {
        kopieretabelle(a->tabelle, b->tabelle);
        editormodel::checkkontur(*a);
        referenz::checkkontur(*b);
        ASSERT_EQ(eintraege(*a), eintraege(*b)) << was;
    };
    Elementtabelle& t = a->tabelle;
    for (unsigned saat = 1; saat <= 200; ++saat) {
        t.linienanzahl = t.boegenanzahl = 0;
        haufenknaeuel(t, saat);
        pruefe("hubs " + std::to_string(saat));
    }
    t.linienanzahl = t.boegenanzahl = 0;
    // Many elements share a single point here, the opposite of the scattered ends in the rings.
    punktzeichnung(t, 1000, 1000);
    pruefe("one point");
    haenge(t, linie(0.00009, -0.00009, 5, 5));  // meets the point
    haenge(t, linie(0.0001, 0, 7, 7));          // does not
    pruefe("one point and two rays");
    t.linienanzahl = t.boegenanzahl = 0;
    sternzeichnung(t, 3000);
    pruefe("star");
    for (unsigned saat = 1; saat <= 10; ++saat) {
        t.linienanzahl = t.boegenanzahl = 0;
        kammzeichnung(t, saat);
        pruefe("comb " + std::to_string(saat));
    }
    // One element with both ends at a point that no other element reaches: both ends are open.
    t.linienanzahl = t.boegenanzahl = 0;
    // One element at (4, 4) and fifty at (4.0002, 4), twice the tolerance away. The fifty close
    // each other, so the two open ends are those of the single element.
    punktzeichnung(t, 1, 0, 4, 4);
    punktzeichnung(t, 50, 0, 4.0002, 4);
    pruefe("lonely element");
    EXPECT_EQ(a->eckenanzahl, 2);
}
