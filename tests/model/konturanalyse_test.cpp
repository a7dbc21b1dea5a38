// Contour analysis: walk order, tie-breaks, reversals, restarts, the full open-end list, progress,
// and the fast walk against the plain one.
#include "konturanalyse.h"
#include "fixtures.h"
#include "referenz.h"
#include "schriftzug.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace editormodel;
using namespace modelltest;

namespace {

std::vector<int32_t> reihenfolge(const Elementtabelle& t) {
    return {t.reihenfolge.begin(), t.reihenfolge.begin() + t.elementanzahl()};
}

std::vector<int16_t> konturen(const Elementtabelle& t) {
    std::vector<int16_t> k;
    for (int32_t i = 0; i < t.linienanzahl; ++i)
        k.push_back(t.linien[i].kontur);
    for (int32_t j = 0; j < t.boegenanzahl; ++j)
        k.push_back(t.boegen[j].kontur);
    return k;
}

} // namespace

TEST(Konturanalyse, EmptyDrawingReturnsAtOnce) {
    Protokoll p;
    Modell m(&p);
    m.eckenanzahl = 3;
    konturanalyse(m);
    EXPECT_TRUE(p.ereignisse.empty());
    EXPECT_EQ(m.eckenanzahl, 3);
}

TEST(Konturanalyse, TwoSquaresAndACircleBecomeThreeContours) {
    Modell m;
    Elementtabelle& t = m.tabelle;
    haenge(t, linie(0, 0, 10, 0));
    haenge(t, linie(10, 10, 10, 0));  // against the walk
    haenge(t, linie(0, 10, 0, 0));
    haenge(t, linie(10, 10, 0, 10));
    haenge(t, linie(30, 10, 20, 10));
    haenge(t, linie(20, 0, 30, 0));
    haenge(t, linie(20, 10, 20, 0));
    haenge(t, linie(30, 10, 30, 0));  // against the walk
    haenge(t, bogen(50, 5, 5, 180, 360));
    haenge(t, bogen(50, 5, 5, 0, 180));
    m.eckenanzahl = 5;
    konturanalyse(m);

    // Arcs seed first; then the square of the lowest line, then the other one.
    EXPECT_EQ(reihenfolge(t), (std::vector<int32_t>{100000, 100001, 0, 1, 3, 2, 4, 6, 5, 7}));
    EXPECT_EQ(konturen(t), (std::vector<int16_t>{1, 1, 1, 1, 2, 2, 2, 2, 0, 0}));
    struct L {
        double x1, y1, x2, y2;
    };
    const std::vector<L> gedreht = {{10, 0, 10, 10}, {30, 0, 30, 10}};
    EXPECT_EQ(t.linien[1].x1, gedreht[0].x1);
    EXPECT_EQ(t.linien[1].y1, gedreht[0].y1);
    EXPECT_EQ(t.linien[1].y2, gedreht[0].y2);
    EXPECT_EQ(t.linien[7].y1, gedreht[1].y1);
    EXPECT_EQ(t.linien[7].y2, gedreht[1].y2);
    // Every element starts where the one before it in the contour ends.
    EXPECT_EQ(t.linien[3].x1, 10);
    EXPECT_EQ(t.linien[3].y1, 10);
    EXPECT_EQ(t.boegen[0].startwinkel, 180);
    EXPECT_EQ(m.eckenanzahl, 0);
}

TEST(Konturanalyse, OpenChainIsWalkedFromItsFirstListedEnd) {
    Modell m;
    Elementtabelle& t = m.tabelle;
    haenge(t, linie(5, 0, 10, 0));
    haenge(t, linie(5, 0, 0, 0));   // the open end (0, 0) is its end point
    haenge(t, linie(10, 0, 15, 5));
    konturanalyse(m);
    EXPECT_EQ(reihenfolge(t), (std::vector<int32_t>{1, 0, 2}));
    EXPECT_EQ(konturen(t), (std::vector<int16_t>{0, 0, 0}));
    EXPECT_EQ(t.linien[1].x1, 0);
    EXPECT_EQ(t.linien[1].x2, 5);
}

TEST(Konturanalyse, ChainTolerance) {
    struct Fall {
        double luecke;
        int16_t zweitekontur;
    };
    for (const Fall& f : std::vector<Fall>{{0.005, 0}, {0.02, 1}, {0.00005, 0}}) {
        Modell m;
        haenge(m.tabelle, linie(0, 0, 1, 0));
        haenge(m.tabelle, linie(1 + f.luecke, 0, 2, 0));
        konturanalyse(m);
        EXPECT_EQ(m.tabelle.linien[1].kontur, f.zweitekontur) << f.luecke;
    }
}

TEST(Konturanalyse, SquareWithASmallGapIsOneOpenChain) {
    Modell m;
    haenge(m.tabelle, linie(0, 0, 10, 0));
    haenge(m.tabelle, linie(10, 0, 10, 10));
    haenge(m.tabelle, linie(10, 10, 0, 10));
    haenge(m.tabelle, linie(0, 10, 0.005, 0.001));
    konturanalyse(m);
    EXPECT_EQ(konturen(m.tabelle), (std::vector<int16_t>{0, 0, 0, 0}));
    EXPECT_EQ(reihenfolge(m.tabelle), (std::vector<int32_t>{0, 1, 2, 3}));
}

TEST(Konturanalyse, JunctionTakesTheLineBeforeTheArcOnEqualDistance) {
    Modell m;
    Elementtabelle& t = m.tabelle;
    haenge(t, bogen(0, 0, 1, 0, 90));  // starts at (1, 0)
    haenge(t, linie(0, -5, 1, 0));
    haenge(t, linie(1, 0, 2, 0));
    konturanalyse(m);
    EXPECT_EQ(reihenfolge(t), (std::vector<int32_t>{0, 1, 100000}));
    EXPECT_EQ(konturen(t), (std::vector<int16_t>{0, 0, 1}));
}

TEST(Konturanalyse, LineReversedAsBestSoFarStaysReversedWhenBeaten) {
    // No open ends: everything is walked from phase-2 seeds. At (10, 0) line 1 ends 0.005 away
    // and is turned round as the best candidate so far; line 2 starts 0.00005 away and wins.
    // Line 1 keeps the turn and later seeds its own contour from (10.005, 0).
    Modell m;
    Elementtabelle& t = m.tabelle;
    haenge(t, linie(0, 0, 10, 0));
    haenge(t, linie(10, -10, 10.005, 0));
    haenge(t, linie(10.00005, 0, 10, 10));
    haenge(t, linie(10, -10, 10.005, 0));  // same distance as line 1, later: never the best
    haenge(t, linie(10, 10, 0, 0));
    konturanalyse(m);
    EXPECT_EQ(reihenfolge(t), (std::vector<int32_t>{0, 2, 4, 1, 3}));
    EXPECT_EQ(konturen(t), (std::vector<int16_t>{0, 1, 0, 1, 0}));
    struct L {
        int i;
        double x1, y1, x2, y2;
    };
    for (const L& l : std::vector<L>{{1, 10.005, 0, 10, -10}, {3, 10, -10, 10.005, 0}}) {
        EXPECT_EQ(t.linien[l.i].x1, l.x1) << l.i;
        EXPECT_EQ(t.linien[l.i].y1, l.y1) << l.i;
        EXPECT_EQ(t.linien[l.i].x2, l.x2) << l.i;
        EXPECT_EQ(t.linien[l.i].y2, l.y2) << l.i;
    }
}

TEST(Konturanalyse, ArcWalkedAgainstItsDirectionStaysUnchanged) {
    Modell m;
    Elementtabelle& t = m.tabelle;
    haenge(t, linie(-3, 0, 0, 1));
    haenge(t, bogen(0, 0, 1, 0, 90));  // reached at its end point (0, 1)
    haenge(t, linie(1, 0, 3, 0));
    konturanalyse(m);
    EXPECT_EQ(reihenfolge(t), (std::vector<int32_t>{0, 100000, 1}));
    EXPECT_EQ(t.boegen[0].startwinkel, 0);
    EXPECT_EQ(t.boegen[0].endwinkel, 90);
}

TEST(Konturanalyse, FullOpenEndListLeavesChainsForTheSecondPhase) {
    Modell m;
    Elementtabelle& t = m.tabelle;
    for (int i = 0; i < 20000; ++i)
        haenge(t, linie(i, 10, i, 11));
    // An open chain of three lines whose ends are not listed; its middle line has the lowest index.
    haenge(t, linie(1, 0, 2, 0));
    haenge(t, linie(0, 0, 1, 0));
    haenge(t, linie(2, 0, 3, 0));
    konturanalyse(m);
    EXPECT_EQ(t.linien[19999].kontur, 19999);
    EXPECT_EQ(t.linien[20000].kontur, 20000);
    EXPECT_EQ(t.linien[20002].kontur, 20000);
    EXPECT_EQ(t.linien[20001].kontur, 20001);
    EXPECT_EQ(t.reihenfolge[20000], 20000);
    EXPECT_EQ(t.reihenfolge[20001], 20002);
    EXPECT_EQ(t.reihenfolge[20002], 20001);
    EXPECT_EQ(m.eckenanzahl, 0);
}

TEST(Konturanalyse, ContourNumbersStopAtTheirLargestValue) {
    Modell m;
    for (int i = 0; i < 32770; ++i)
        haenge(m.tabelle, linie(i, 0, i, 1));
    konturanalyse(m);
    EXPECT_EQ(m.tabelle.linien[32766].kontur, 32766);
    EXPECT_EQ(m.tabelle.linien[32767].kontur, 32767);
    EXPECT_EQ(m.tabelle.linien[32769].kontur, 32767);
    EXPECT_EQ(m.tabelle.reihenfolge[32769], 32769);
}

TEST(Konturanalyse, ProgressEveryHundredElements) {
    Protokoll p;
    Modell m(&p);
    const int n = 250;
    for (int i = 0; i < n; ++i) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        bogenanfang(bogen(0, 0, 10, 360.0 * i / n, 0), x1, y1);
        bogenanfang(bogen(0, 0, 10, 360.0 * (i + 1) / n, 0), x2, y2);
        haenge(m.tabelle, linie(x1, y1, x2, y2));
    }
    konturanalyse(m);
    const std::vector<std::string> soll = {"status:Contour analysis....",
                                           "status:Check contour.........   1/5",
                                           "status:Check contour.........   2/5",
                                           "status:Check contour.........   3/5",
                                           "status:Check contour.........   4/5",
                                           "status:Check contour.........   5/5",
                                           "verbergen",
                                           "status:Contour analysis....Element:  100",
                                           "status:Contour analysis....Element:  200",
                                           "verbergen"};
    EXPECT_EQ(p.ereignisse, soll);
}

TEST(Konturanalyse, SuchnextPrefersLinesLowerIndexAndStartOnTies) {
    Elementtabelle t;
    haenge(t, bogen(0, 0, 1, 0, 90));
    haenge(t, linie(3, 0, 1, 0));
    haenge(t, linie(1, 0, 5, 5));
    double ex = 0, ey = 0;
    int16_t art = 0, seite = 0;
    int32_t index = 7;
    suchnext(t, 1, 0, ex, ey, art, index, seite);
    EXPECT_EQ(art, 1);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(seite, 2);
    EXPECT_EQ(ex, 3);
    art = 0;
    seite = 0;
    suchnext(t, 2e6, 0, ex, ey, art, index, seite);
    EXPECT_EQ(art, 0);
    EXPECT_EQ(seite, 0);
    EXPECT_EQ(index, 0);
}

namespace {

// A tangle on a 3 x 3 lattice: lines and quarter arcs between lattice points, ends nudged by
// amounts around the tolerances, zero-length lines, duplicates, both orientations.
void knaeuel(Elementtabelle& t, unsigned saat) {
    std::mt19937 z(saat);
    const double stoss[] = {0, 0, 0, 0.00005, 0.0002, 0.005, 0.009, 0.02};
    auto wert = [&](int n) { return static_cast<int>(z() % n); };
    auto gestossen = [&] { return stoss[wert(8)] * (wert(2) ? 1 : -1); };
    const int n = 4 + wert(30);
    for (int e = 0; e < n; ++e) {
        if (wert(3) == 0) {
            const double a1 = 90.0 * wert(4);
            haenge(t, bogen(wert(3), wert(3), 1, a1, wert(5) == 0 ? a1 : a1 + 90.0 * (1 + wert(2))));
        } else {
            const double x1 = wert(3) + gestossen(), y1 = wert(3) + gestossen();
            const bool null = wert(8) == 0;
            haenge(t, linie(x1, y1, null ? x1 : wert(3) + gestossen(), null ? y1 : wert(3) + gestossen()));
        }
    }
}

// Equal values, or both not a number.
bool gleich(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

void vergleiche(Modell& a, Modell& b, const std::string& was) {
    SCOPED_TRACE(was);
    ASSERT_EQ(reihenfolge(a.tabelle), reihenfolge(b.tabelle));
    ASSERT_EQ(konturen(a.tabelle), konturen(b.tabelle));
    for (int32_t i = 0; i < a.tabelle.linienanzahl; ++i) {
        ASSERT_TRUE(gleich(a.tabelle.linien[i].x1, b.tabelle.linien[i].x1)) << i;
        ASSERT_TRUE(gleich(a.tabelle.linien[i].y1, b.tabelle.linien[i].y1)) << i;
        ASSERT_TRUE(gleich(a.tabelle.linien[i].x2, b.tabelle.linien[i].x2)) << i;
        ASSERT_TRUE(gleich(a.tabelle.linien[i].y2, b.tabelle.linien[i].y2)) << i;
    }
    ASSERT_EQ(a.eckenanzahl, b.eckenanzahl);
    for (int32_t e = 0; e < eckenslots; ++e) {
        ASSERT_TRUE(gleich(a.eckenliste[e].x, b.eckenliste[e].x)) << e;
        ASSERT_TRUE(gleich(a.eckenliste[e].y, b.eckenliste[e].y)) << e;
        ASSERT_EQ(a.eckenliste[e].refa, b.eckenliste[e].refa) << e;
    }
}

// Runs both walks on the same drawing; the two models are reused between drawings.
struct Vergleich {
    Protokoll pa, pb;
    Modell a{&pa}, b{&pb};
    // The first run of a repeated analysis (which pairs the ends where it can) in place of a plain call.
    bool wiederholt = false;

    void laufe(const Elementtabelle& zeichnung, const std::string& was) {
        for (Modell* m : {&a, &b}) {
            kopieretabelle(zeichnung, m->tabelle);
            std::fill(m->eckenliste.begin(), m->eckenliste.end(), Eckpunkt{});
        }
        pa.ereignisse.clear();
        pb.ereignisse.clear();
        if (wiederholt)
            Wiederholteanalyse().laufe(a);
        else
            konturanalyse(a);
        referenz::konturanalyse(b);
        vergleiche(a, b, was);
        ASSERT_EQ(pa.ereignisse, pb.ereignisse) << was;
    }

    // Drawings 1 .. bis of a generator, each on an empty table; stops at the first difference.
    void reihe(unsigned bis, const std::function<void(Elementtabelle&, unsigned)>& baue, const std::string& name) {
        auto t = std::make_unique<Elementtabelle>();
        for (unsigned saat = 1; saat <= bis && !::testing::Test::HasFatalFailure(); ++saat) {
            t->linienanzahl = t->boegenanzahl = 0;
            baue(*t, saat);
            laufe(*t, name + " " + std::to_string(saat));
        }
    }
};

} // namespace

TEST(Konturanalyse, FastWalkMatchesThePlainWalkOnTangles) {
    std::make_unique<Vergleich>()->reihe(1000, knaeuel, "tangle");
}

TEST(Konturanalyse, FastWalkMatchesThePlainWalkOnRings) {
    auto v = std::make_unique<Vergleich>();
    Elementtabelle t;
    for (unsigned saat = 1; saat <= 6; ++saat) {
        t.linienanzahl = t.boegenanzahl = 0;
        ringzeichnung(t, 30, 12 + 2 * saat, saat, saat % 2 == 1);
        v->laufe(t, "rings " + std::to_string(saat));
        if (HasFatalFailure())
            return;
    }
}

TEST(Konturanalyse, FastWalkMatchesThePlainWalkWithFarAwayElements) {
    auto v = std::make_unique<Vergleich>();
    Elementtabelle t;
    for (unsigned saat = 1; saat <= 50; ++saat) {
        t.linienanzahl = t.boegenanzahl = 0;
        knaeuel(t, saat);
        // Elements far beyond the grid's range, and one that is not finite.
        for (int32_t i = 0; i < t.linienanzahl; i += 3) {
            t.linien[i].x1 += 1e13;
            t.linien[i].x2 += 1e13;
        }
        haenge(t, linie(1e13, 0, 1e13 + 1, 0));
        haenge(t, linie(std::nan(""), 0, 1, 1));
        v->laufe(t, "far " + std::to_string(saat));
        if (HasFatalFailure())
            return;
    }
}

TEST(Konturanalyse, FastWalkMatchesThePlainWalkWithCoincidentEnds) {
    auto v = std::make_unique<Vergleich>();
    auto t = std::make_unique<Elementtabelle>();
    auto neu = [&] { t->linienanzahl = t->boegenanzahl = 0; };
    for (unsigned saat = 1; saat <= 400; ++saat) {
        neu();
        haufenknaeuel(*t, saat);
        v->laufe(*t, "hubs " + std::to_string(saat));
        if (HasFatalFailure())
            return;
    }
    // Every end at one point: lines only, lines and arcs, and both beside a few rings.
    struct Fall {
        int linien, boegen, ringe;
    };
    for (const Fall& f : std::vector<Fall>{{1500, 0, 0}, {700, 700, 0}, {300, 300, 8}}) {
        neu();
        if (f.ringe > 0)
            ringzeichnung(*t, f.ringe, 12, 3, true);
        punktzeichnung(*t, f.linien, f.boegen, 0.5, 0.5);
        v->laufe(*t, "one point " + std::to_string(f.linien) + "/" + std::to_string(f.boegen));
        if (HasFatalFailure())
            return;
    }
    // A star of lines meeting at its centre, and the same with its centre nudged here and there.
    neu();
    sternzeichnung(*t, 1001);
    v->laufe(*t, "star");
    for (int32_t i = 0; i < t->linienanzahl; i += 7)
        (t->linien[i].x1 == 0 && t->linien[i].y1 == 0 ? t->linien[i].x1 : t->linien[i].x2) += 0.001 * (i % 3);
    v->laufe(*t, "nudged star");
    // Hundreds of different ends within the chain tolerance of each other.
    for (unsigned saat = 1; saat <= 10; ++saat) {
        neu();
        kammzeichnung(*t, saat);
        v->laufe(*t, "comb " + std::to_string(saat));
        if (HasFatalFailure())
            return;
    }
}

namespace {

// About `enden` ends around a hub: rays of lines and arcs from the hub to a few outer points (so
// that walks come back to the hub at other ends), lines with both ends at the hub, lines of length
// 0 and arcs of radius 0, in both orientations. The ends lie at the hub, a rounding error off it,
// at amounts around the chain tolerance, on both sides of it at equal distances, or so close that
// their computed distance is 0; some hubs have a second one beside them. With `kurz` only lines
// with both ends at the hub.
void nabenzeichnung(Elementtabelle& t, int enden, unsigned saat, bool kurz) {
    std::mt19937 z(saat);
    auto wert = [&](int n) { return static_cast<int>(z() % static_cast<unsigned>(n)); };
    const double mitten[] = {0, 1.0 / 16, 3.7, -0.0025, 100000.3};
    const double mx = mitten[wert(5)], my = mitten[wert(5)];
    const bool zweite = wert(3) == 0;
    const double versatz[] = {0, 0, 0, 1e-16, 3e-16, 1e-12, 1e-170, 0.00005, 0.0001, 0.002, 0.0099, 0.01, 0.0101};
    std::uniform_real_distribution<double> verstreut(-0.0099, 0.0099);
    auto punkt = [&](double& x, double& y) {
        x = zweite && wert(2) ? mx + 0.015 : mx;
        y = my;
        const double a = versatz[wert(13)] * (wert(2) ? 1 : -1);
        switch (wert(6)) {
        case 0:  // on an axis: equal distances on either side
            (wert(2) ? x : y) += a;
            break;
        case 1:
        case 2:  // anywhere within the tolerance
            x += verstreut(z);
            y += verstreut(z);
            break;
        default:
            x += a;
            y += versatz[wert(13)] * (wert(2) ? 1 : -1);
        }
    };
    const int aussen = 1 + enden / 6;
    auto aussenpunkt = [&](double& x, double& y) {
        const int k = wert(aussen);
        x = mx + 2 * std::cos(k * 2.4);
        y = my + 2 * std::sin(k * 2.4);
    };
    auto gedreht = [&](Linie l) {
        if (wert(2)) {
            std::swap(l.x1, l.x2);
            std::swap(l.y1, l.y2);
        }
        return l;
    };
    for (int n = 0; n < enden;) {
        Linie l = linie(0, 0, 0, 0);
        const int art = kurz ? 13 : wert(20);
        if (art < 10) {
            punkt(l.x1, l.y1);
            aussenpunkt(l.x2, l.y2);
            haenge(t, gedreht(l));
            n += 1;
        } else if (art < 13) {
            // An arc whose computed start or end lies next to its point at the hub.
            double x = 0, y = 0;
            punkt(x, y);
            const double r = 0.5 + 0.25 * wert(6), w = 7.5 * wert(48);
            const double cx = x - r * std::cos(w * 0.0174532925199433), cy = y - r * std::sin(w * 0.0174532925199433);
            haenge(t, wert(2) ? bogen(cx, cy, r, w, w + 40) : bogen(cx, cy, r, w - 40, w));
            n += 1;
        } else if (art < 16) {
            punkt(l.x1, l.y1);
            punkt(l.x2, l.y2);
            haenge(t, gedreht(l));
            n += 2;
        } else if (art < 18) {
            punkt(l.x1, l.y1);
            l.x2 = l.x1;
            l.y2 = l.y1;
            haenge(t, l);
            n += 2;
        } else {
            double x = 0, y = 0;
            punkt(x, y);
            haenge(t, bogen(x, y, 0, 90.0 * wert(4), 90.0 * wert(4) + 45));
            n += 2;
        }
    }
}

} // namespace

// Hubs of 2 to 5000 ends, most of them crowded (more places within the chain tolerance than the
// neighbour lists hold).
TEST(Konturanalyse, FastWalkMatchesThePlainWalkAtHubs) {
    auto v = std::make_unique<Vergleich>();
    auto t = std::make_unique<Elementtabelle>();
    struct Fall {
        int enden;
        unsigned saaten;
        bool kurz;
    };
    for (const Fall& f : std::vector<Fall>{{2, 40, false},
                                           {5, 40, false},
                                           {30, 40, false},
                                           {40, 200, false},
                                           {100, 200, false},
                                           {300, 100, false},
                                           {500, 40, false},
                                           {2000, 4, false},
                                           {5000, 1, false},
                                           {100, 100, true},
                                           {500, 40, true}})
        for (unsigned saat = 1; saat <= f.saaten; ++saat) {
            t->linienanzahl = t->boegenanzahl = 0;
            nabenzeichnung(*t, f.enden, saat, f.kurz);
            v->laufe(*t, "hub of " + std::to_string(f.enden) + (f.kurz ? " ends of short lines, " : " ends, ") +
                             std::to_string(saat));
            if (HasFatalFailure())
                return;
        }
    // A short line across a crowded point P (arcs of radius 0 around it), its start above and to
    // the right of P, its end as far below and to the left. Coming in at P, the line is a member of
    // the best-so-far sequence at its start only (the end is no nearer) and stays as it is; the
    // walk goes on at P, where both ends now lie nearest and the start wins.
    t->linienanzahl = t->boegenanzahl = 0;
    std::mt19937 z(7);
    std::uniform_real_distribution<double> verstreut(-0.009, 0.009);
    haenge(*t, linie(3.004, 2.004, 2.996, 1.996));
    haenge(*t, linie(8, 9, 3, 2));
    for (const double d : {0.004, -0.004, 0.0})
        haenge(*t, bogen(3 + d, 2 + d, 0, 0, 90));
    for (int k = 0; k < 300;) {
        const double dx = verstreut(z), dy = verstreut(z);
        if (std::fabs(dx) >= 0.006 || std::fabs(dy) >= 0.006) {
            haenge(*t, bogen(3 + dx, 2 + dy, 0, 0, 90));
            ++k;
        }
    }
    v->laufe(*t, "short line across a crowded point");
}

namespace {

// Lettering of `zeichenzahl` characters, character c moved to x = abstand * c: at small distances
// every corner gathers the corners of all characters within the chain tolerance.
void gestapelt(Elementtabelle& t, int zeichenzahl, double abstand) {
    for (int c = 0; c < zeichenzahl; ++c) {
        const int32_t linien = t.linienanzahl, boegen = t.boegenanzahl;
        schriftzug::zeichen(t, c);
        const double dx = abstand * c - 30.0 * c;
        for (int32_t i = linien; i < t.linienanzahl; ++i) {
            t.linien[i].x1 += dx;
            t.linien[i].x2 += dx;
        }
        for (int32_t k = boegen; k < t.boegenanzahl; ++k)
            t.boegen[k].mx += dx;
    }
}

} // namespace

TEST(Konturanalyse, FastWalkMatchesThePlainWalkOnStarsAndStackedLettering) {
    auto v = std::make_unique<Vergleich>();
    auto t = std::make_unique<Elementtabelle>();
    for (const int n : {20, 300, 1500}) {
        t->linienanzahl = t->boegenanzahl = 0;
        schriftzug::bogenstern(*t, n);
        v->laufe(*t, "star of " + std::to_string(n) + " lines and arcs");
        if (HasFatalFailure())
            return;
    }
    for (const double abstand : {30.0, 0.001, 1e-4, 1e-7, 0.0}) {
        t->linienanzahl = t->boegenanzahl = 0;
        gestapelt(*t, 62, abstand);
        v->laufe(*t, "lettering " + std::to_string(abstand) + " apart");
        if (HasFatalFailure())
            return;
    }
}

namespace {

// Clusters of ends, each within the chain tolerance, a few chain tolerances apart and all in a
// small square: hundreds of places lie close to every end, few of them within the tolerance. Short
// lines join ends of one cluster or of two, some ends exactly on another. Around them a wide tangle
// of lines and arcs on a lattice, ends nudged by amounts around the tolerances.
void traubenzeichnung(Elementtabelle& t, unsigned saat) {
    std::mt19937 z(saat);
    std::uniform_real_distribution<double> innen(-0.0045, 0.0045);
    const int trauben = 3 + static_cast<int>(z() % 4);
    auto punkt = [&](double& x, double& y) {
        const int k = static_cast<int>(z() % static_cast<unsigned>(trauben * trauben));
        x = 0.005 + 0.021 * (k % trauben) + innen(z);
        y = 0.005 + 0.021 * (k / trauben) + innen(z);
    };
    for (int i = 0; i < 400; ++i) {
        Linie l = linie(0, 0, 0, 0);
        punkt(l.x1, l.y1);
        if (i > 0 && z() % 4 == 0) {
            l.x2 = t.linien[i - 1].x1;
            l.y2 = t.linien[i - 1].y1;
        } else {
            punkt(l.x2, l.y2);
        }
        haenge(t, l);
    }
    const double stoss[] = {0, 0, 0, 0.00005, 0.0001, 0.005, 0.0099, 0.01, 0.02};
    auto gitter = [&] { return 1 + 0.25 * static_cast<int>(z() % 40) + stoss[z() % 9] * (z() % 2 ? 1 : -1); };
    for (int i = 0; i < 1500; ++i) {
        if (z() % 3 == 0) {
            const double a = 90.0 * static_cast<int>(z() % 4);
            haenge(t, bogen(gitter(), gitter(), 0.25, a, a + 90));
        } else {
            haenge(t, linie(gitter(), gitter(), gitter(), gitter()));
        }
    }
}

} // namespace

TEST(Konturanalyse, FastWalkMatchesThePlainWalkWithCrowdedCells) {
    auto v = std::make_unique<Vergleich>();
    v->reihe(12, traubenzeichnung, "clusters");
    if (HasFatalFailure())
        return;
    v->wiederholt = true;
    v->reihe(4, traubenzeichnung, "clusters, repeated analysis");
}

namespace {

// Rings whose ends pair off or nearly do: ring centres on the boundaries of the pairing cells, some
// line ends moved by amounts at the open-end and chain tolerances, chords (three ends at a corner),
// lines turned, rings at -0 and beyond the pairing's range.
void paarzeichnung(Elementtabelle& t, unsigned saat) {
    std::mt19937 z(saat);
    const double stoss[] = {0, 0, 0, 0.00005, 0.0000999, 0.0001, 0.005, 0.00999, 0.01};
    const double mitte[] = {0, -0.0, 1.0 / 64, 2.5 / 64, 1e7, -9999999.99};
    const int ringe = 1 + static_cast<int>(z() % 3);
    for (int k = 0; k < ringe; ++k) {
        const double mx = mitte[z() % 6] + 12 * k, my = mitte[z() % 6];
        const int n = 4 + 2 * static_cast<int>(z() % 6);
        const int32_t erste = t.linienanzahl;
        for (int j = 0; j < n; ++j) {
            Bogen b = bogen(mx, my, 4, 360.0 * j / n, 360.0 * (j + 1) / n);
            if (j % 2 == 1) {
                haenge(t, b);
                continue;
            }
            Linie l = linie(0, 0, 0, 0);
            bogenanfang(b, l.x1, l.y1);
            bogenende(b, l.x2, l.y2);
            if (z() % 2)
                std::swap(l.x1, l.x2), std::swap(l.y1, l.y2);
            haenge(t, l);
        }
        if (z() % 3 == 0)
            t.linien[erste + static_cast<int32_t>(z() % static_cast<unsigned>(t.linienanzahl - erste))].x1 += stoss[z() % 9];
        if (z() % 5 == 0)
            haenge(t, linie(t.linien[erste].x1, t.linien[erste].y1, t.linien[t.linienanzahl - 1].x2,
                            t.linien[t.linienanzahl - 1].y2));
    }
}

} // namespace

TEST(Konturanalyse, FastWalkMatchesThePlainWalkWhereTheEndsPairOff) {
    auto v = std::make_unique<Vergleich>();
    v->wiederholt = true;
    v->reihe(600, paarzeichnung, "pairs");
    if (HasFatalFailure())
        return;
    Elementtabelle t;
    // Nine ends in one pairing cell (four pairs and a ring's corner), and ends paired across the
    // corner of four cells.
    t.linienanzahl = t.boegenanzahl = 0;
    ringzeichnung(t, 1, 8, 1);
    for (int k = 0; k < 4; ++k) {
        const double x = 100 + 0.009 * (k % 2), y = 0.009 * (k / 2);
        haenge(t, linie(x, y, x + 3, y + 5));
        haenge(t, linie(x + 3, y + 5, x + 0.00002, y));
    }
    v->laufe(t, "a full cell");
    for (int k = 0; k < 2; ++k)
        haenge(t, linie(50 + 0.012, 0, 51, 1)), haenge(t, linie(51, 1, 50, 0)), haenge(t, linie(50, 0, 50 + 0.012, 0));
    v->laufe(t, "a cell too full");
    t.linienanzahl = t.boegenanzahl = 0;
    const double r = 1.0 / 64;
    haenge(t, linie(r - 0.00001, r - 0.00001, r + 2, r));
    haenge(t, linie(r + 2, r, r + 0.00004, r + 0.00003));
    v->laufe(t, "across a cell corner");
}

namespace {

// Rings of lines and arcs with every line end moved by up to `stoss` (some ends then meet their
// neighbour only within the open-end tolerance, some only within the chain tolerance).
void gestossenering(Elementtabelle& t, int konturen, int elemente, unsigned saat, double stoss) {
    ringzeichnung(t, konturen, elemente, saat);
    std::mt19937 z(saat);
    std::uniform_real_distribution<double> w(-stoss, stoss);
    for (int32_t i = 0; i < t.linienanzahl; ++i) {
        t.linien[i].x1 += w(z);
        t.linien[i].y2 += w(z);
    }
}

// One ring with chords between its corners: three or more ends at a corner, none open.
void sehnenring(Elementtabelle& t, int elemente, int sehnen, unsigned saat) {
    ringzeichnung(t, 1, elemente, saat);
    std::mt19937 z(saat);
    auto ecke = [&](int j, double& x, double& y) { bogenanfang(bogen(0, 0, 4, 360.0 * j / elemente, 0), x, y); };
    for (int s = 0; s < sehnen; ++s) {
        Linie l = linie(0, 0, 0, 0);
        ecke(static_cast<int>(z() % elemente), l.x1, l.y1);
        ecke(static_cast<int>(z() % elemente), l.x2, l.y2);
        haenge(t, l);
    }
}

} // namespace

// The repeated analysis on a table that its previous run left unchanged, and on tables changed a
// little in between: always the tables of the plain walk run twice.
TEST(Konturanalyse, RepeatedAnalysisMatchesThePlainWalkRunTwice) {
    struct Zeichnung {
        std::string name;
        std::function<void(Elementtabelle&)> baue;
    };
    std::vector<Zeichnung> zeichnungen;
    for (unsigned saat = 1; saat <= 4; ++saat) {
        const int n = 4 + 6 * static_cast<int>(saat);
        zeichnungen.push_back({"rings", [=](Elementtabelle& t) { ringzeichnung(t, 5, n, saat); }});
        zeichnungen.push_back({"open rings", [=](Elementtabelle& t) { ringzeichnung(t, 5, n, saat, true); }});
        zeichnungen.push_back({"rings nudged within the open-end tolerance",
                               [=](Elementtabelle& t) { gestossenering(t, 4, n, saat, 0.00009); }});
        zeichnungen.push_back({"rings nudged within the chain tolerance",
                               [=](Elementtabelle& t) { gestossenering(t, 4, n, saat, 0.009); }});
        // Elements shorter than the chain tolerance: both ends near each other.
        zeichnungen.push_back({"rings of tiny elements", [=](Elementtabelle& t) { ringzeichnung(t, 1, 2000 + n, saat); }});
        zeichnungen.push_back({"rings beside many ends at one point", [=](Elementtabelle& t) {
                                   ringzeichnung(t, 3, n, saat);
                                   punktzeichnung(t, 20 * n, 10 * n, 0.5, 0.5);
                               }});
    }
    for (unsigned saat = 1; saat <= 60; ++saat) {
        zeichnungen.push_back({"ring with chords", [=](Elementtabelle& t) { sehnenring(t, 8, 1 + saat % 4, saat); }});
        zeichnungen.push_back({"tangle", [=](Elementtabelle& t) { knaeuel(t, saat); }});
        zeichnungen.push_back({"hubs", [=](Elementtabelle& t) { haufenknaeuel(t, saat); }});
    }
    struct Aenderung {
        std::string name;
        std::function<void(Elementtabelle&)> mache;
    };
    const std::vector<Aenderung> aenderungen = {
        {"none", [](Elementtabelle&) {}},
        {"a line end moved by the least amount",
         [](Elementtabelle& t) { t.linien[0].x1 = std::nextafter(t.linien[0].x1, 1e300); }},
        {"a line turned",
         [](Elementtabelle& t) {
             Linie& l = t.linien[t.linienanzahl / 2];
             std::swap(l.x1, l.x2);
             std::swap(l.y1, l.y2);
         }},
        {"an arc angle a turn higher", [](Elementtabelle& t) { t.boegen[0].endwinkel += 360; }},
        {"a contour number", [](Elementtabelle& t) { ++t.linien[0].kontur; }},
        {"the last arc's contour number", [](Elementtabelle& t) { ++t.boegen[t.boegenanzahl - 1].kontur; }},
        {"an arc's object number only", [](Elementtabelle& t) { ++t.boegen[0].objekt; }},
        {"the order list", [](Elementtabelle& t) { std::swap(t.reihenfolge[0], t.reihenfolge[1]); }},
        // Blocks that keep their order inside: a contour may now have another lowest arc.
        {"the arcs rotated by a third",
         [](Elementtabelle& t) {
             std::rotate(t.boegen.begin(), t.boegen.begin() + t.boegenanzahl / 3, t.boegen.begin() + t.boegenanzahl);
         }},
        {"a line appended", [](Elementtabelle& t) { haenge(t, t.linien[0]); }},
        {"the last arc dropped", [](Elementtabelle& t) { --t.boegenanzahl; }},
    };
    auto ebene = std::make_unique<Vergleich>();
    auto wiederholt = std::make_unique<Vergleich>();
    Wiederholteanalyse analyse;
    Elementtabelle t;
    int ausgelassen = 0;
    for (const Zeichnung& z : zeichnungen)
        for (const Aenderung& a : aenderungen) {
            t.linienanzahl = t.boegenanzahl = 0;
            z.baue(t);
            if (t.linienanzahl == 0 || t.boegenanzahl == 0)
                continue;
            const std::string was = z.name + ", changed: " + a.name;
            for (Vergleich* v : {ebene.get(), wiederholt.get()}) {
                kopieretabelle(t, v->a.tabelle);
                std::fill(v->a.eckenliste.begin(), v->a.eckenliste.end(), Eckpunkt{});
            }
            referenz::konturanalyse(ebene->a);
            analyse.laufe(wiederholt->a);
            a.mache(ebene->a.tabelle);
            a.mache(wiederholt->a.tabelle);
            referenz::konturanalyse(ebene->a);
            wiederholt->pa.ereignisse.clear();
            analyse.laufe(wiederholt->a);
            vergleiche(ebene->a, wiederholt->a, was);
            if (HasFatalFailure())
                return;
            if (wiederholt->pa.ereignisse.empty())
                ++ausgelassen;
        }
    // The rings unchanged are the tables that a second run leaves alone.
    EXPECT_GE(ausgelassen, 8);
}

// Runs of one repeated analysis on the table its run before left, changed as a union of objects
// changes it: elements split in two, dropped and put back, turned, moved together with the end
// they meet, copied, a stray end near another end, all in a new order. Every run gives the tables
// of the plain walk; most of the changed tables still pair off.
TEST(Konturanalyse, RepeatedAnalysisAfterManyChangesMatchesThePlainWalk) {
    auto v = std::make_unique<Vergleich>();
    for (unsigned saat = 1; saat <= 24; ++saat) {
        std::mt19937 z(saat);
        std::uniform_int_distribution<int> prozent(0, 99);
        Elementtabelle t;
        t.linienanzahl = t.boegenanzahl = 0;
        if (saat % 3 == 0)
            gestossenering(t, 3, 12 + static_cast<int>(saat), saat, 0.00009);
        else
            ringzeichnung(t, 2 + static_cast<int>(saat % 4), 8 + static_cast<int>(saat), saat);
        Wiederholteanalyse analyse;
        std::vector<Linie> beiseite;  // dropped lines, put back later
        for (int schritt = 0; schritt < 40 && !HasFatalFailure(); ++schritt) {
            for (Modell* m : {&v->a, &v->b}) {
                kopieretabelle(t, m->tabelle);
                std::fill(m->eckenliste.begin(), m->eckenliste.end(), Eckpunkt{});
            }
            analyse.laufe(v->a);
            referenz::konturanalyse(v->b);
            vergleiche(v->a, v->b, "seed " + std::to_string(saat) + ", step " + std::to_string(schritt));
            kopieretabelle(v->a.tabelle, t);
            std::vector<Linie> linien(t.linien.begin(), t.linien.begin() + t.linienanzahl);
            std::vector<Bogen> boegen(t.boegen.begin(), t.boegen.begin() + t.boegenanzahl);
            const auto irgendeine = [&](auto& v) -> auto& { return v[z() % v.size()]; };
            const int art = prozent(z);
            if (art < 20 && !linien.empty()) {
                // A line split in two at its middle.
                Linie& l = irgendeine(linien);
                Linie zweite = l;
                l.x2 = zweite.x1 = (l.x1 + l.x2) / 2;
                l.y2 = zweite.y1 = (l.y1 + l.y2) / 2;
                linien.push_back(zweite);
            } else if (art < 40 && !boegen.empty()) {
                // An arc split in two at its middle angle.
                Bogen& b = irgendeine(boegen);
                Bogen zweiter = b;
                const double ende = b.endwinkel < b.startwinkel ? b.endwinkel + 360 : b.endwinkel;
                b.endwinkel = zweiter.startwinkel = (b.startwinkel + ende) / 2;
                boegen.push_back(zweiter);
            } else if (art < 50 && !linien.empty() && beiseite.empty()) {
                std::swap(irgendeine(linien), linien.back());
                beiseite.push_back(linien.back());
                linien.pop_back();
            } else if (art < 60 && !beiseite.empty()) {
                linien.push_back(beiseite.back());
                beiseite.pop_back();
            } else if (art < 68 && !linien.empty()) {
                // A line end moved by a hundredth of the open-end tolerance, with the ends meeting it.
                const Linie l = irgendeine(linien);
                for (Linie& k : linien) {
                    if (k.x1 == l.x1 && k.y1 == l.y1)
                        k.x1 += 0.000001;
                    if (k.x2 == l.x1 && k.y2 == l.y1)
                        k.x2 += 0.000001;
                }
            } else if (art < 74 && !linien.empty()) {
                linien.push_back(irgendeine(linien));
            } else if (art < 80 && !linien.empty()) {
                const Linie l = irgendeine(linien);
                linien.push_back(Linie{l.x1 + 0.005, l.y1, l.x1 + 1, l.y1 + 1, 0, 0, l.objekt});
            } else if (art < 88 && !linien.empty()) {
                Linie& l = irgendeine(linien);
                std::swap(l.x1, l.x2);
                std::swap(l.y1, l.y2);
            } else if (art < 92) {
                // A line shorter than the open-end tolerance, alone: its ends meet only each other.
                const double x = 100 + prozent(z);
                linien.push_back(Linie{x, 7, x + 0.00005, 7, 0, 0, 1});
            } else if (art < 96 && !linien.empty()) {
                // A line split in two with a gap between the chain and the open-end tolerance.
                Linie& l = irgendeine(linien);
                Linie zweite = l;
                l.x2 = (l.x1 + l.x2) / 2;
                l.y2 = zweite.y1 = (l.y1 + l.y2) / 2;
                zweite.x1 = l.x2 + 0.001;
                linien.push_back(zweite);
            }
            // Copies and stray lines last only one run.
            if ((art >= 68 && art < 80) || prozent(z) < 50) {
                std::vector<Linie> bleiben;
                for (const Linie& l : linien) {
                    const bool kopie = std::any_of(bleiben.begin(), bleiben.end(), [&](const Linie& k) {
                        return k.x1 == l.x1 && k.y1 == l.y1 && k.x2 == l.x2 && k.y2 == l.y2;
                    });
                    if (!kopie && l.x2 != l.x1 + 1 && l.x2 != l.x1 + 0.00005)
                        bleiben.push_back(l);
                }
                linien = bleiben;
            }
            if (prozent(z) < 70) {
                std::shuffle(linien.begin(), linien.end(), z);
                std::shuffle(boegen.begin(), boegen.end(), z);
            }
            t.linienanzahl = t.boegenanzahl = 0;
            for (const Linie& l : linien)
                haenge(t, l);
            for (const Bogen& b : boegen)
                haenge(t, b);
        }
    }
}

namespace {

// Rings of half circles and lines between the corners of a polygon: each half circle from one
// corner to the next or the other half from the next corner back, so that the arcs of a ring run
// either way round and the lines a walk turns depend on the arc it starts from.
void halbkreisringe(Elementtabelle& t, int ringe, int ecken, unsigned saat) {
    std::mt19937 z(saat);
    for (int k = 0; k < ringe; ++k)
        for (int j = 0; j < ecken; ++j) {
            const double w1 = 2 * M_PI * j / ecken, w2 = 2 * M_PI * (j + 1) / ecken;
            const double x1 = 20.0 * k + 5 * std::cos(w1), y1 = 5 * std::sin(w1);
            const double x2 = 20.0 * k + 5 * std::cos(w2), y2 = 5 * std::sin(w2);
            const int art = static_cast<int>(z() % 3);
            if (art == 0) {
                haenge(t, linie(x1, y1, x2, y2));
                continue;
            }
            const double a = std::atan2(y1 - y2, x1 - x2) * 180 / M_PI + (art == 1 ? 180 : 0);
            haenge(t, bogen((x1 + x2) / 2, (y1 + y2) / 2, std::hypot(x2 - x1, y2 - y1) / 2, a, a + 180));
        }
}

} // namespace

// Runs of one repeated analysis as the merging of objects makes them: the table rebuilt from the
// one the run before left, element by element in the order of its order list, with a line or arc
// split in two (while it stays long enough for its ends to pair off) or given another contour
// number here and there, now and then with the arcs in another order (another arc starts a ring,
// and the lines it turns are the others); a second run on every table left. Every run gives the
// tables of the plain walk; a second run changes nothing and shows nothing.
TEST(Konturanalyse, RepeatedAnalysisOnTablesRebuiltInWalkingOrderMatchesThePlainWalk) {
    auto v = std::make_unique<Vergleich>();
    for (unsigned saat = 1; saat <= 24 && !HasFatalFailure(); ++saat) {
        std::mt19937 z(saat);
        std::uniform_int_distribution<int> prozent(0, 99);
        auto t = std::make_unique<Elementtabelle>();
        t->linienanzahl = t->boegenanzahl = 0;
        if (saat % 2 == 0)
            halbkreisringe(*t, 1 + static_cast<int>(saat % 3), 6 + static_cast<int>(saat), saat);
        else
            ringzeichnung(*t, 2 + static_cast<int>(saat % 4), 8 + static_cast<int>(saat), saat);
        Wiederholteanalyse analyse;
        for (int schritt = 0; schritt < 30 && !HasFatalFailure(); ++schritt) {
            const std::string was = "seed " + std::to_string(saat) + ", step " + std::to_string(schritt);
            for (Modell* m : {&v->a, &v->b}) {
                kopieretabelle(*t, m->tabelle);
                std::fill(m->eckenliste.begin(), m->eckenliste.end(), Eckpunkt{});
            }
            analyse.laufe(v->a);
            referenz::konturanalyse(v->b);
            vergleiche(v->a, v->b, was);
            v->pa.ereignisse.clear();
            analyse.laufe(v->a);
            vergleiche(v->a, v->b, was + ", again");
            EXPECT_TRUE(v->pa.ereignisse.empty()) << was;
            // The rebuild, in walking order.
            const Elementtabelle& a = v->a.tabelle;
            t->linienanzahl = t->boegenanzahl = 0;
            std::vector<Bogen> boegen;
            for (int32_t p = 0; p < a.elementanzahl(); ++p) {
                const int32_t ref = a.reihenfolge[p];
                const int art = prozent(z);
                if (ref < bogenref) {
                    Linie l = a.linien[ref];
                    if (art < 4 && std::fabs(l.x2 - l.x1) + std::fabs(l.y2 - l.y1) > 0.1) {
                        Linie zweite = l;
                        l.x2 = zweite.x1 = (l.x1 + l.x2) / 2;
                        l.y2 = zweite.y1 = (l.y1 + l.y2) / 2;
                        haenge(*t, l);
                        haenge(*t, zweite);
                        continue;
                    }
                    if (art < 6)
                        ++l.kontur;
                    haenge(*t, l);
                } else {
                    Bogen b = a.boegen[ref - bogenref];
                    const double ende = b.endwinkel < b.startwinkel ? b.endwinkel + 360 : b.endwinkel;
                    if (art < 3 && (ende - b.startwinkel) * b.radius > 5) {
                        Bogen zweiter = b;
                        b.endwinkel = zweiter.startwinkel = (b.startwinkel + ende) / 2;
                        boegen.push_back(b);
                        boegen.push_back(zweiter);
                        continue;
                    }
                    if (art < 5)
                        ++b.kontur;
                    boegen.push_back(b);
                }
            }
            if (prozent(z) < 20)
                std::shuffle(boegen.begin(), boegen.end(), z);
            for (const Bogen& b : boegen)
                haenge(*t, b);
        }
    }
}

namespace {

// Rings of lines with elements shorter than the chain tolerance between two lines at some corners
// (a line or a small arc, either way round): each end there has three ends within the tolerance,
// its partner, the other end of the short element and that end's partner; no end lies open. With
// `kreuz`, one corner also holds a second short element between the same two points. Lines and
// arcs in a random order, lines either way round.
void kurzeecken(Elementtabelle& t, unsigned saat, bool kreuz) {
    std::mt19937 z(saat);
    std::vector<Linie> linien;
    std::vector<Bogen> boegen;
    const int ringe = 1 + static_cast<int>(z() % 3);
    for (int k = 0; k < ringe; ++k) {
        const int n = 3 + static_cast<int>(z() % 5);
        std::vector<double> ax(n), ay(n), bx(n), by(n);  // corner j: the line before ends at a, the next starts at b
        for (int j = 0; j < n; ++j) {
            const double w = 2 * M_PI * j / n;
            ax[j] = bx[j] = 10.0 * k + 4 * std::cos(w);
            ay[j] = by[j] = 4 * std::sin(w);
            const unsigned art = z() % 4;
            if (art == 0)
                continue;
            if (art == 1) {
                // A line of length about 0.0089.
                bx[j] = ax[j] + 0.0063;
                by[j] = ay[j] - 0.0063;
                linien.push_back(z() % 2 ? linie(ax[j], ay[j], bx[j], by[j]) : linie(bx[j], by[j], ax[j], ay[j]));
            } else {
                // A small arc with a chord of about 0.0089.
                const double a1 = 90.0 * (z() % 4);
                Bogen b = bogen(ax[j], ay[j], 0.0052, a1, a1 + 118);
                double sx = 0, sy = 0, ex = 0, ey = 0;
                bogenanfang(b, sx, sy);
                bogenende(b, ex, ey);
                const bool rueckwaerts = z() % 2;
                ax[j] = rueckwaerts ? ex : sx;
                ay[j] = rueckwaerts ? ey : sy;
                bx[j] = rueckwaerts ? sx : ex;
                by[j] = rueckwaerts ? sy : ey;
                boegen.push_back(b);
            }
            if (kreuz && k == 0 && j == 0)
                linien.push_back(linie(bx[j], by[j], ax[j], ay[j]));
        }
        for (int j = 0; j < n; ++j) {
            const int i = (j + 1) % n;
            linien.push_back(z() % 2 ? linie(bx[j], by[j], ax[i], ay[i]) : linie(ax[i], ay[i], bx[j], by[j]));
        }
    }
    std::shuffle(linien.begin(), linien.end(), z);
    std::shuffle(boegen.begin(), boegen.end(), z);
    for (const Linie& l : linien)
        haenge(t, l);
    for (const Bogen& b : boegen)
        haenge(t, b);
}

} // namespace

// Ends that pair off but at a few corners with a short element: the repeated analysis, run again
// and again on the table it left and on that table in a new order, gives the tables of the plain
// walk (which turns lines that are briefly the best candidate at such a corner).
TEST(Konturanalyse, RepeatedAnalysisWithShortElementsBetweenPartnersMatchesThePlainWalk) {
    auto v = std::make_unique<Vergleich>();
    for (unsigned saat = 1; saat <= 300 && !HasFatalFailure(); ++saat) {
        std::mt19937 z(saat);
        auto t = std::make_unique<Elementtabelle>();
        t->linienanzahl = t->boegenanzahl = 0;
        kurzeecken(*t, saat, saat % 5 == 0);
        Wiederholteanalyse analyse;
        for (int schritt = 0; schritt < 6 && !HasFatalFailure(); ++schritt) {
            const std::string was = "seed " + std::to_string(saat) + ", step " + std::to_string(schritt);
            for (Modell* m : {&v->a, &v->b}) {
                kopieretabelle(*t, m->tabelle);
                std::fill(m->eckenliste.begin(), m->eckenliste.end(), Eckpunkt{});
            }
            v->pa.ereignisse.clear();
            v->pb.ereignisse.clear();
            analyse.laufe(v->a);
            referenz::konturanalyse(v->b);
            vergleiche(v->a, v->b, was);
            // A run that shows nothing found the table its last run left.
            if (!v->pa.ereignisse.empty()) {
                ASSERT_EQ(v->pa.ereignisse, v->pb.ereignisse) << was;
            }
            for (int nochmal = 0; nochmal < 2 && !HasFatalFailure(); ++nochmal) {
                analyse.laufe(v->a);
                referenz::konturanalyse(v->b);
                vergleiche(v->a, v->b, was + ", again");
            }
            // The table left, in a new order.
            kopieretabelle(v->a.tabelle, *t);
            std::shuffle(t->linien.begin(), t->linien.begin() + t->linienanzahl, z);
            std::shuffle(t->boegen.begin(), t->boegen.begin() + t->boegenanzahl, z);
        }
    }
}
