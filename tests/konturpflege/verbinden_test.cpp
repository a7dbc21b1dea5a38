// Joining of collinear lines and of arcs of one circle.
#include "verbinden.h"

#include "hilfen.h"
#include "konturanalyse.h"
#include "referenz.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace optest;

std::unique_ptr<Modell> modell() {
    auto m = std::make_unique<Modell>();
    m->grenzen.rklein = 0.1;
    m->grenzen.rgross = 9000;
    return m;
}

enum class Pass { linienjoin, verbindelinien };

void lauf(Modell& m, Pass p) {
    if (p == Pass::linienjoin)
        editorops::linienjoin(m, 1.0);
    else
        editorops::verbindelinien(m, 0);
}

TEST(Verbinden, ARunOfCollinearLinesBecomesOneLine) {
    for (Pass p : {Pass::linienjoin, Pass::verbindelinien}) {
        auto m = modell();
        Elementtabelle& t = m->tabelle;
        haengelinie(t, linie(0, 0, 1, 0, 1));
        haengelinie(t, linie(3, 0, 2, 0, 1));  // reversed
        haengelinie(t, linie(1, 0, 2, 0, 1));
        haengelinie(t, linie(3, 0, 4, 0, 1));
        lauf(*m, p);
        ASSERT_EQ(t.linienanzahl, 1);
        EXPECT_DOUBLE_EQ(std::fabs(t.linien[0].x2 - t.linien[0].x1), 4);
        EXPECT_EQ(t.reihenfolge[0], 0);
    }
}

TEST(Verbinden, KinksAndDirectionsAcrossZero) {
    // A = (0, 0)-(1, 0); B continues it with a kink of 0.01 rad. The deviation h of the shared
    // point from the chord is about 0.005 for B of length 1 and about 0.00001 for B of 0.001.
    struct Fall {
        double laengeb;
        Pass pass;
        double faktor;
        int32_t bleiben;
    };
    const double k = 0.01;
    const Fall faelle[] = {
        {1, Pass::verbindelinien, 0, 2},
        {1, Pass::linienjoin, 1.0, 1},
        {1, Pass::linienjoin, 0.1, 2},
        {0.001, Pass::linienjoin, 0.1, 1},
    };
    for (const Fall& f : faelle) {
        auto m = modell();
        haengelinie(m->tabelle, linie(0, 0, 1, 0, 1));
        haengelinie(m->tabelle, linie(1, 0, 1 + f.laengeb * std::cos(k), f.laengeb * std::sin(k), 1));
        if (f.pass == Pass::linienjoin)
            editorops::linienjoin(*m, f.faktor);
        else
            editorops::verbindelinien(*m, 0);
        EXPECT_EQ(m->tabelle.linienanzahl, f.bleiben) << f.laengeb << " " << f.faktor;
    }
    // Directions 0.0001 and 6.2831 are compared as plain numbers.
    for (Pass p : {Pass::linienjoin, Pass::verbindelinien}) {
        auto m = modell();
        haengelinie(m->tabelle, linie(0, 0, 1, 0.0001, 1));
        haengelinie(m->tabelle, linie(1, 0.0001, 2, 0.0001 - 0.0000853, 1));
        lauf(*m, p);
        EXPECT_EQ(m->tabelle.linienanzahl, 2);
    }
}

TEST(Verbinden, LinesOnTopOfEachOtherGoSoThatNoEndIsLeftAlone) {
    // The intake's pass takes out a second copy of a line only where both its points keep a third
    // end, and a pair in opposite senses (a contour of its own) only as a whole; the menu's pass
    // keeps them all.
    struct Fall {
        const char* name;
        std::vector<Linie> linien;
        int32_t bleiben;  // after linienjoin
    };
    const Linie ab = linie(0, 0, 8, 0, 1), bc = linie(8, 0, 0, 6, 1), ca = linie(0, 6, 0, 0, 1);
    const std::vector<Fall> faelle = {
        {"opposite pair alone", {linie(0, 0, 5, 5, 1), linie(5, 5, 0, 0, 1)}, 0},
        {"pair in one sense alone", {linie(0, 0, 5, 5, 1), linie(0, 0, 5, 5, 1)}, 0},
        {"triangle with an edge twice in its sense", {ab, bc, ca, ab}, 3},
        {"triangle with an edge twice in both senses", {ab, bc, ca, linie(8, 0, 0, 0, 1)}, 4},
        // A slit from a corner of the square into it and back.
        {"slit from a corner",
         {linie(0, 0, 10, 0, 1), linie(10, 0, 10, 5, 1), linie(10, 5, 10, 10, 1), linie(10, 10, 0, 10, 1),
          linie(0, 10, 0, 0, 1), linie(10, 5, 4, 5, 1), linie(4, 5, 10, 5, 1)},
         -1},
    };
    for (const Fall& f : faelle)
        for (Pass p : {Pass::linienjoin, Pass::verbindelinien}) {
            SCOPED_TRACE(std::string(f.name) + (p == Pass::linienjoin ? " linienjoin" : " verbindelinien"));
            auto m = modell();
            for (const Linie& l : f.linien)
                haengelinie(m->tabelle, l);
            lauf(*m, p);
            EXPECT_EQ(offeneenden(*m), 0);
            if (p == Pass::verbindelinien)
                EXPECT_EQ(m->tabelle.linienanzahl, static_cast<int32_t>(f.linien.size()));
            else if (f.bleiben >= 0)
                EXPECT_EQ(m->tabelle.linienanzahl, f.bleiben);
            else
                EXPECT_TRUE(std::none_of(m->tabelle.linien.begin(), m->tabelle.linien.begin() + m->tabelle.linienanzahl,
                                         [](const Linie& l) { return l.x1 == 4 || l.x2 == 4; }));
        }
}

TEST(Verbinden, AThinTriangleLeavesNoOpenEndInAnyTableOrder) {
    // A closed triangle A-B-C over a base A-C of 160 with B on the base or just beside it, turned by
    // 0.3 so that no edge runs along the x axis. The intake's pass (working scale 0.1 / 0.015) joins
    // A-B and B-C into a line that lies on C-A: whatever the order and the sense of the three lines
    // in the table, that pair stays a closed contour or goes as a whole.
    constexpr double faktor = 0.1 / 0.015;
    const double c = std::cos(0.3), s = std::sin(0.3);
    for (const double abseits : {0.0, 0.0005, 0.05}) {
        const auto punkt = [&](double x, double y) { return std::array<double, 2>{x * c - y * s, x * s + y * c}; };
        const std::array<std::array<double, 2>, 3> ecke = {punkt(0, 0), punkt(80, abseits), punkt(160, 0)};
        std::array<int, 3> ordnung = {0, 1, 2};
        int offen = 0;
        auto m = modell();
        do {
            for (const bool umgekehrt : {false, true}) {
                m->tabelle.linienanzahl = 0;
                for (int k : ordnung) {
                    const auto& p = ecke[static_cast<std::size_t>(k)];
                    const auto& q = ecke[static_cast<std::size_t>((k + 1) % 3)];
                    haengelinie(m->tabelle, umgekehrt ? linie(q[0], q[1], p[0], p[1], 1) : linie(p[0], p[1], q[0], q[1], 1));
                }
                editorops::linienjoin(*m, faktor);
                const int n = offeneenden(*m);
                offen += n > 0;
                EXPECT_EQ(n, 0) << "off " << abseits << " order " << ordnung[0] << ordnung[1] << ordnung[2]
                                << (umgekehrt ? " reversed" : "") << ", lines left " << m->tabelle.linienanzahl;
            }
        } while (std::next_permutation(ordnung.begin(), ordnung.end()));
        EXPECT_EQ(offen, 0) << "off " << abseits;
    }
}

TEST(Verbinden, NoJoinWhereAThirdEndMeets) {
    // Two squares side by side: their collinear bottom edges meet at (10, 0), where the shared
    // sides end too.
    for (Pass p : {Pass::linienjoin, Pass::verbindelinien}) {
        auto m = modell();
        Elementtabelle& t = m->tabelle;
        rechteck(t, 0, 0, 10, 10, 1);
        rechteck(t, 10, 0, 20, 10, 2);
        konturanalyse(*m);
        lauf(*m, p);
        EXPECT_EQ(t.linienanzahl, 8);
        EXPECT_EQ(offeneenden(*m), 0);
    }
}

TEST(Verbinden, ASplitEdgeOfAClosedContourJoinsInEveryTableOrder) {
    // A closed 10 x 1 rectangle whose bottom edge is three collinear pieces: whatever the order of
    // the six lines in the table, the bottom edge becomes (0, 0)-(10, 0) and the contour stays closed.
    const std::array<Linie, 6> stuecke = {linie(0, 0, 2, 0, 1),   linie(2, 0, 4, 0, 1),  linie(4, 0, 10, 0, 1),
                                          linie(10, 0, 10, 1, 1), linie(10, 1, 0, 1, 1), linie(0, 1, 0, 0, 1)};
    std::array<int, 6> ordnung = {0, 1, 2, 3, 4, 5};
    for (Pass p : {Pass::linienjoin, Pass::verbindelinien}) {
        int gebrochen = 0;
        auto m = modell();
        Elementtabelle& t = m->tabelle;
        do {
            t.linienanzahl = 0;
            for (int k : ordnung) {
                Linie l = stuecke[static_cast<std::size_t>(k)];
                l.kontur = 1;
                haengelinie(t, l);
            }
            lauf(*m, p);
            bool ganz = t.linienanzahl == 4 && offeneenden(*m) == 0;
            ganz = ganz && std::any_of(t.linien.begin(), t.linien.begin() + t.linienanzahl, [](const Linie& l) {
                       return l.y1 == 0 && l.y2 == 0 && std::min(l.x1, l.x2) == 0 && std::max(l.x1, l.x2) == 10;
                   });
            if (ganz) {
                konturanalyse(*m);
                EXPECT_NEAR(std::fabs(flaeche(t)), 10, 1e-12);
            }
            gebrochen += !ganz;
        } while (std::next_permutation(ordnung.begin(), ordnung.end()));
        EXPECT_EQ(gebrochen, 0) << (p == Pass::linienjoin ? "linienjoin" : "verbindelinien");
    }
}

TEST(Verbinden, ClosedDrawingsWithSplitEdgesStayClosed) {
    // Separate triangles and quadrilaterals; every edge is cut into one to four collinear pieces,
    // some reversed, and the table is shuffled. Both line passes give one line per edge, the
    // contours stay closed with their areas, and the plain scans agree.
    constexpr double pi = 3.141592653589793;
    auto a = modell(), b = modell();
    for (Pass p : {Pass::linienjoin, Pass::verbindelinien}) {
        for (uint32_t saat = 1; saat <= 40; ++saat) {
            std::mt19937 zufall(saat);
            const auto ganz = [&](int von, int bis) { return std::uniform_int_distribution<int>(von, bis)(zufall); };
            std::vector<Linie> stuecke;
            int32_t kanten = 0;
            double soll = 0;
            const int anzahl = ganz(5, 30);
            for (int q = 0; q < anzahl; ++q) {
                // Corners on a circle within the polygon's own grid cell, in turn, so the polygon is
                // convex; turned by 0.1 so that no edge runs along the x axis, where the plain direction
                // test may part pieces with directions just above 0 and just below 2 pi.
                const double cx = (q % 6) * 10.0, cy = (q / 6) * 10.0;
                const int ecken = ganz(3, 4);
                std::vector<double> px, py;
                for (int e = 0; e < ecken; ++e) {
                    const double w = 0.1 + (e + ganz(0, 9) * 0.05) * 2 * pi / ecken;
                    px.push_back(cx + 4 * std::cos(w));
                    py.push_back(cy + 4 * std::sin(w));
                }
                for (int e = 0; e < ecken; ++e) {
                    const std::size_t u = static_cast<std::size_t>(e), v = static_cast<std::size_t>((e + 1) % ecken);
                    soll += (px[u] * py[v] - px[v] * py[u]) / 2;
                    const int teile = ganz(1, 4);
                    double x0 = px[u], y0 = py[u];
                    double tt = 0;
                    for (int k = 1; k <= teile; ++k) {
                        tt = k == teile ? 1 : tt + (1 - tt) * ganz(1, 9) * 0.1;
                        const double x1 = k == teile ? px[v] : px[u] + tt * (px[v] - px[u]);
                        const double y1 = k == teile ? py[v] : py[u] + tt * (py[v] - py[u]);
                        Linie l = ganz(0, 2) == 0 ? linie(x1, y1, x0, y0, 1) : linie(x0, y0, x1, y1, 1);
                        l.objekt = static_cast<int16_t>(1 + q % 3);
                        l.kontur = static_cast<int16_t>(q);
                        stuecke.push_back(l);
                        x0 = x1;
                        y0 = y1;
                    }
                    ++kanten;
                }
            }
            std::shuffle(stuecke.begin(), stuecke.end(), zufall);
            for (Modell* m : {a.get(), b.get()}) {
                m->tabelle.linienanzahl = 0;
                for (const Linie& l : stuecke)
                    haengelinie(m->tabelle, l);
            }
            if (p == Pass::linienjoin) {
                editorops::linienjoin(*a, 1.0);
                pflegetest::reflinienjoin(*b, 1.0);
            } else {
                editorops::verbindelinien(*a, 0);
                pflegetest::refverbindelinien(*b, 0);
            }
            EXPECT_TRUE(gleichetabelle(a->tabelle, b->tabelle)) << "seed " << saat;
            EXPECT_EQ(a->tabelle.linienanzahl, kanten) << "seed " << saat;
            EXPECT_EQ(offeneenden(*a), 0) << "seed " << saat;
            konturanalyse(*a);
            EXPECT_NEAR(std::fabs(flaeche(a->tabelle)), soll, 1e-9) << "seed " << saat;
        }
    }
}

TEST(Verbinden, ConcentricArcsJoin) {
    auto m = modell();
    Elementtabelle& t = m->tabelle;
    haengebogen(t, bogen(0, 0, 5, 90, 180, 1));
    haengebogen(t, bogen(0, 0, 5, 0, 90, 1));
    editorops::bogenjoin(*m, 0, 0);
    ASSERT_EQ(t.boegenanzahl, 1);
    EXPECT_DOUBLE_EQ(t.boegen[0].startwinkel, 0);
    EXPECT_DOUBLE_EQ(t.boegen[0].endwinkel, 180);
}

TEST(Verbinden, AClosedCircleKeepsAtLeastTwoArcs) {
    auto m = modell();
    Elementtabelle& t = m->tabelle;
    for (int q = 0; q < 4; ++q)
        haengebogen(t, bogen(0, 0, 5, q * 90.0, q * 90.0 + 90, 1));
    t.boegen[3].endwinkel = 0;
    konturanalyse(*m);
    editorops::bogenjoin(*m, 1, 0);
    EXPECT_GE(t.boegenanzahl, 2);
    EXPECT_EQ(offeneenden(*m), 0);
    EXPECT_NEAR(std::fabs(flaeche(t)), 25 * 3.141592653589793, 1e-9);
}

TEST(Verbinden, ArcsAcrossZeroAndOfOtherCirclesStayApart) {
    auto m = modell();
    Elementtabelle& t = m->tabelle;
    haengebogen(t, bogen(0, 0, 5, 300, 359.99999, 1));
    haengebogen(t, bogen(0, 0, 5, 0.00001, 30, 1));
    haengebogen(t, bogen(0, 0, 6, 30, 60, 1));
    editorops::bogenjoin(*m, 1, 0);
    EXPECT_EQ(t.boegenanzahl, 3);
}

TEST(Verbinden, ArcJoinsEqualThePlainScanOnCutCircles) {
    // Circles cut into 2 to 12 arcs at random angles, the table shuffled: some centres off by less
    // than the tolerance, some cut points shared by a third arc, some arcs of another object, long
    // chains that join one after another and arcs whose joined sweep would pass 300 degrees.
    auto a = modell(), b = modell();
    int verbunden = 0;
    for (uint32_t saat = 1; saat <= 40; ++saat) {
        std::mt19937 zufall(saat);
        const auto ganz = [&](int von, int bis) { return std::uniform_int_distribution<int>(von, bis)(zufall); };
        std::vector<Bogen> boegen;
        const int kreise = ganz(1, 25);
        for (int q = 0; q < kreise; ++q) {
            const double mx = (q % 5) * 10.0, my = (q / 5) * 10.0, r = ganz(1, 8) * 0.5;
            const int teile = ganz(2, 12);
            std::vector<double> schnitte;
            for (int k = 0; k < teile; ++k)
                schnitte.push_back(ganz(0, 719) * 0.5);
            std::sort(schnitte.begin(), schnitte.end());
            schnitte.erase(std::unique(schnitte.begin(), schnitte.end()), schnitte.end());
            const bool voll = ganz(0, 1) == 0;
            for (std::size_t k = 0; k + (voll ? 0 : 1) < schnitte.size(); ++k) {
                const double von = schnitte[k], bis = schnitte[(k + 1) % schnitte.size()];
                const double versatz = ganz(0, 5) == 0 ? 0.0001 : 0.0000001;
                Bogen g = bogen(mx + ganz(-9, 9) * versatz, my, r + ganz(-9, 9) * versatz, von, bis, 1);
                g.objekt = static_cast<int16_t>(ganz(0, 5) == 0 ? 2 : 1);
                boegen.push_back(g);
                if (ganz(0, 9) == 0)  // a third end at the cut
                    boegen.push_back(bogen(mx, my, r, bis, bis + 5, 1));
            }
        }
        std::shuffle(boegen.begin(), boegen.end(), zufall);
        for (const int16_t nurwahl : {int16_t{0}, int16_t{2}}) {
            for (Modell* m : {a.get(), b.get()}) {
                m->tabelle.linienanzahl = 0;
                m->tabelle.boegenanzahl = 0;
                for (const Bogen& g : boegen)
                    haengebogen(m->tabelle, g);
            }
            editorops::bogenjoin(*a, 1, nurwahl);
            pflegetest::refbogenjoin(*b, nurwahl);
            EXPECT_TRUE(gleichetabelle(a->tabelle, b->tabelle)) << "seed " << saat << " nurwahl " << nurwahl;
            verbunden += static_cast<int>(boegen.size()) - a->tabelle.boegenanzahl;
        }
    }
    EXPECT_GT(verbunden, 200);
}

TEST(Verbinden, TheMenuCommandCountsWhatDisappeared) {
    auto m = modell();
    Elementtabelle& t = m->tabelle;
    haengelinie(t, linie(0, 0, 5, 0, 1));
    haengelinie(t, linie(5, 0, 10, 0, 1));
    haengelinie(t, linie(10, 0, 10, 5, 1));
    haengebogen(t, bogen(5, 5, 5, 0, 90, 1));
    haengebogen(t, bogen(5, 5, 5, 90, 180, 1));
    haengelinie(t, linie(0, 5, 0, 0, 1));
    EXPECT_EQ(editorops::verbindeaehnliche(*m, -1), 2);
    EXPECT_EQ(offeneenden(*m), 0);
}

// Pass 0 to 3 (linienjoin, verbindelinien for all and for one object, bogenjoin) on a, its plain
// form on b.
void beidepaesse(Modell& a, Modell& b, int pass, uint32_t saat) {
    switch (pass) {
    case 0:
        editorops::linienjoin(a, 1.0);
        pflegetest::reflinienjoin(b, 1.0);
        break;
    case 1:
        editorops::verbindelinien(a, 0);
        pflegetest::refverbindelinien(b, 0);
        break;
    case 2:
        editorops::verbindelinien(a, 2);
        pflegetest::refverbindelinien(b, 2);
        break;
    default:
        editorops::bogenjoin(a, 1, saat % 2 ? 2 : 0);
        pflegetest::refbogenjoin(b, saat % 2 ? 2 : 0);
        break;
    }
}

TEST(Verbinden, ResultsEqualThePlainPasses) {
    int wirkung[4] = {};
    for (uint32_t saat = 1; saat <= 16; ++saat) {
        for (int pass = 0; pass < 4; ++pass) {
            auto a = modell(), b = modell();
            pflegetest::zufallszeichnung(*a, saat, 250);
            pflegetest::zufallszeichnung(*b, saat, 250);
            beidepaesse(*a, *b, pass, saat);
            EXPECT_TRUE(gleichetabelle(a->tabelle, b->tabelle)) << "seed " << saat << " pass " << pass;
            auto c = modell();
            pflegetest::zufallszeichnung(*c, saat, 250);
            wirkung[pass] += a->tabelle.elementanzahl() < c->tabelle.elementanzahl();
        }
    }
    // The drawings give every pass work.
    for (int pass = 0; pass < 4; ++pass)
        EXPECT_GT(wirkung[pass], 8) << pass;
}

// Where many ends meet at one point: `strahlen` lines from the hub (5, 5) outwards, each with a
// collinear piece beyond it, some lines twice (also reversed) and some pieces pointing back at the
// hub; and arcs of circles through the hub, cut at it and behind it. Drawn over a random drawing.
void nabe(Modell& m, uint32_t saat, int strahlen) {
    constexpr double pi = 3.141592653589793;
    std::mt19937 zufall(saat);
    const auto ganz = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(zufall); };
    Elementtabelle& t = m.tabelle;
    for (int k = 0; k < strahlen; ++k) {
        const double w = 2 * pi * ganz(0, 35) / 36, r1 = ganz(1, 4) * 0.5, r2 = r1 + ganz(1, 4) * 0.5;
        const double x1 = 5 + r1 * std::cos(w), y1 = 5 + r1 * std::sin(w);
        const double x2 = 5 + r2 * std::cos(w), y2 = 5 + r2 * std::sin(w);
        const auto objekt = static_cast<int16_t>(ganz(1, 2));
        const auto kontur = static_cast<int16_t>(ganz(0, 3));
        Linie innen{5, 5, x1, y1, kontur, 0, objekt};
        if (ganz(0, 2) == 0) {
            std::swap(innen.x1, innen.x2);
            std::swap(innen.y1, innen.y2);
        }
        haengelinie(t, innen);
        if (ganz(0, 3) == 0)
            haengelinie(t, ganz(0, 1) ? innen : Linie{innen.x2, innen.y2, innen.x1, innen.y1, kontur, 0, objekt});
        haengelinie(t, ganz(0, 1) ? Linie{x1, y1, x2, y2, kontur, 0, objekt} : Linie{x2, y2, x1, y1, kontur, 0, objekt});
        if (ganz(0, 4) == 0) {
            // A circle through the hub, cut there and once more.
            const double rk = ganz(1, 4) * 0.5, a = ganz(0, 11) * 30.0, b = faltewinkel(a + ganz(1, 5) * 30.0);
            const double mx = 5 - rk * std::cos(a * pi / 180), my = 5 - rk * std::sin(a * pi / 180);
            haengebogen(t, Bogen{mx, my, rk, faltewinkel(a), b, kontur, 0, objekt});
            haengebogen(t, Bogen{mx, my, rk, b, faltewinkel(a + 300), kontur, 0, objekt});
        }
    }
}

TEST(Verbinden, ManyEndsAtOnePointEqualThePlainPasses) {
    for (int strahlen : {2, 3, 12, 90}) {
        for (uint32_t saat = 1; saat <= 6; ++saat) {
            for (int pass = 0; pass < 4; ++pass) {
                auto a = modell(), b = modell();
                for (Modell* m : {a.get(), b.get()}) {
                    pflegetest::zufallszeichnung(*m, saat, 120);
                    nabe(*m, saat, strahlen);
                }
                beidepaesse(*a, *b, pass, saat);
                EXPECT_TRUE(gleichetabelle(a->tabelle, b->tabelle))
                    << "rays " << strahlen << " seed " << saat << " pass " << pass;
            }
        }
    }
}

} // namespace
