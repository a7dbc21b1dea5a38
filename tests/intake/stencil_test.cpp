// The parts of the stencil step on small drawings: outline tracing with its agreement tolerance,
// splitting at a point, the strip piece, cuts along an edge, the strip interior and the crossing test
// of a closing line; the end grid, the cuts, the strip interior and the nearest-element search also
// against plain scans.
#include "fixtures.h"
#include "geomlibladen.h"
#include "checkkontur.h"
#include "endenschieben.h"
#include "geometrie.h"
#include "konturanalyse.h"
#include "konturverfolgung.h"
#include "schablone.h"
#include "stegkanten.h"
#include "steglinien.h"
#include "zev2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <utility>
#include <vector>

using namespace editormodel;
using namespace editorintake;
using namespace modelltest;

namespace {

class Stencil : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { geomlib::setzebibliothek(GEOMLIB_BIBLIOTHEK); }
};

// Square 0..10 whose last side ends `luecke` short of the start in x and in y.
void offenesquadrat(Elementtabelle& t, double luecke) {
    haenge(t, Linie{0, 0, 10, 0, 0, 0, 1});
    haenge(t, Linie{10, 0, 10, 10, 0, 0, 1});
    haenge(t, Linie{10, 10, 0, 10, 0, 0, 1});
    haenge(t, Linie{0, 10, luecke, luecke, 0, 0, 1});
}

} // namespace

TEST_F(Stencil, TracingClosesBelowTheTolerancePerAxisOnly) {
    const struct {
        double luecke;
        int16_t fehler;
    } faelle[] = {{0.0009, 0}, {0.001, 1}, {0.0, 0}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.luecke);
        Modell m;
        offenesquadrat(m.tabelle, f.luecke);
        Umrissliste l;
        int16_t fehler = 9;
        kontursuche(m.tabelle, 0, l, fehler);
        EXPECT_EQ(fehler, f.fehler);
        if (f.fehler == 0) {
            // From the start point of the start element round to its end point.
            EXPECT_EQ(l, (Umrissliste{0, 3, 2, 1}));
        }
    }
}

TEST_F(Stencil, SplittingAtAPointOfALineOrAnArc) {
    Modell m;
    kreis(m.tabelle, 0, 0, 5, 3);
    m.tabelle.boegen[0].kontur = 7;
    haenge(m.tabelle, Linie{-5, 0, 5, 0, 7, 0, 3});
    Umrissliste l{bogenref, bogenref + 1, 0};
    int16_t fehler = 9;
    // At an existing end: nothing changes.
    teilelement(m.tabelle, 5, 0, l, fehler);
    EXPECT_EQ(fehler, 0);
    EXPECT_EQ(m.tabelle.elementanzahl(), 3);
    // Off the outline.
    teilelement(m.tabelle, 1, 1, l, fehler);
    EXPECT_EQ(fehler, 1);
    EXPECT_EQ(l.size(), 3u);
    // On the upper half circle at 90 degrees.
    teilelement(m.tabelle, 0, 5, l, fehler);
    ASSERT_EQ(fehler, 0);
    ASSERT_EQ(m.tabelle.boegenanzahl, 3);
    EXPECT_NEAR(m.tabelle.boegen[0].endwinkel, 90, 1e-9);
    const Bogen& neu = m.tabelle.boegen[2];
    EXPECT_NEAR(neu.startwinkel, 90, 1e-9);
    EXPECT_NEAR(neu.endwinkel, 180, 1e-9);
    EXPECT_EQ(neu.kontur, 7);
    EXPECT_EQ(neu.objekt, 3);
    EXPECT_EQ(l.back(), bogenref + 2);
    // On the line: both pieces keep contour and object.
    teilelement(m.tabelle, 2, 0, l, fehler);
    ASSERT_EQ(fehler, 0);
    ASSERT_EQ(m.tabelle.linienanzahl, 2);
    EXPECT_NEAR(m.tabelle.linien[0].x2, 2, 1e-12);
    EXPECT_NEAR(m.tabelle.linien[1].x1, 2, 1e-12);
    EXPECT_EQ(m.tabelle.linien[1].kontur, 7);
    EXPECT_EQ(m.tabelle.linien[1].objekt, 3);
}

TEST_F(Stencil, StripPieceBetweenTheEdgePoints) {
    Modell m;
    // Square split at (0, 4) and (0, 6) on its left side: the piece between is element 4.
    haenge(m.tabelle, Linie{0, 0, 10, 0, 0, 0, 1});
    haenge(m.tabelle, Linie{10, 0, 10, 10, 0, 0, 1});
    haenge(m.tabelle, Linie{10, 10, 0, 10, 0, 0, 1});
    haenge(m.tabelle, Linie{0, 10, 0, 6, 0, 0, 1});
    haenge(m.tabelle, Linie{0, 6, 0, 4, 0, 0, 1});
    haenge(m.tabelle, Linie{0, 4, 0, 0, 0, 0, 1});
    Umrissliste l;
    int16_t fehler = 9;
    kontursuche(m.tabelle, 4, l, fehler);
    ASSERT_EQ(fehler, 0);
    Umrissliste stueck = l;
    konturstueck(m.tabelle, 0, 6, 0, 4, stueck, fehler);
    EXPECT_EQ(fehler, 0);
    EXPECT_EQ(stueck, (Umrissliste{4}));
    // The chain from (0, 6) in the other direction round to (0, 4).
    Umrissliste lang = l;
    konturstueck(m.tabelle, 0, 4, 0, 6, lang, fehler);
    EXPECT_EQ(fehler, 0);
    EXPECT_EQ(lang, (Umrissliste{4}));
    // Edge points off the outline.
    Umrissliste keins = l;
    konturstueck(m.tabelle, 5, 5, 6, 6, keins, fehler);
    EXPECT_EQ(fehler, 1);
    EXPECT_EQ(keins, l);
}

TEST_F(Stencil, CutsAlongAnEdge) {
    Punktliste p;
    int16_t fehler = 0;
    {
        Modell leer;
        schneidekontur(leer.tabelle, 0, 0, 10, 0, p, fehler);
        EXPECT_EQ(fehler, 1) << "no element: the pass limit is 0";
    }
    Modell m;
    quadrat(m.tabelle, 2, -1, 2, 1);  // an island 2..4 across the segment
    schneidekontur(m.tabelle, 0, 0, 10, 0, p, fehler);
    ASSERT_EQ(fehler, 0);
    ASSERT_EQ(p.anzahl(), 4);
    const double x[] = {0, 2, 4, 10};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(p.x[i], x[i], 1e-9);
        EXPECT_NEAR(p.y[i], 0, 1e-9);
    }
    EXPECT_EQ(m.tabelle.linienanzahl, 6) << "the two crossed sides split";
    // A segment that crosses nothing, and one that meets elements only at their ends.
    schneidekontur(m.tabelle, 0, 5, 10, 5, p, fehler);
    EXPECT_EQ(p.anzahl(), 2);
    schneidekontur(m.tabelle, 0, -1, 2, -1, p, fehler);
    EXPECT_EQ(p.anzahl(), 2);
}

TEST_F(Stencil, StripInteriorAndClosingLineCrossings) {
    Modell m;
    Stegseiten s;
    const double seiten[4][4] = {{0, 1, 200, 1}, {0, -1, 200, -1}, {200, 1, 200, -1}, {0, 1, 0, -1}};
    for (int k = 0; k < 4; ++k) {
        s.x1[k] = seiten[k][0];
        s.y1[k] = seiten[k][1];
        s.x2[k] = seiten[k][2];
        s.y2[k] = seiten[k][3];
    }
    haenge(m.tabelle, Linie{10, 0, 20, 1, 0, 0, 1});     // touches a side from inside
    haenge(m.tabelle, Linie{30, 0, 30, 2, 0, 0, 1});     // crosses a side
    haenge(m.tabelle, Linie{180, 0.5, 190, -0.5, 0, 0, 1});  // far along the strip: the ray reaches it
    Umrissliste l;
    imsteg(m.tabelle, s, l);
    EXPECT_EQ(l, (Umrissliste{0, 2}));

    Modell z;
    quadrat(z.tabelle, 0, 0, 10, 1);
    haenge(z.tabelle, Linie{0, 0, 10, 10, 0, 0, 1});  // meets others only at its ends
    haenge(z.tabelle, Linie{0, 10, 10, 0, 0, 0, 1});  // crosses the diagonal
    haenge(z.tabelle, Linie{0, 5, 10, 5, 0, 0, 1});   // horizontal: tested with the end moved
    int16_t fehler = 9;
    allesschnitt(z.tabelle, 4, fehler);
    EXPECT_EQ(fehler, 1) << "the other diagonal crosses it";
    z.tabelle.linienanzahl = 5;
    allesschnitt(z.tabelle, 4, fehler);
    EXPECT_EQ(fehler, 0);
}

TEST_F(Stencil, HitsInReverseOrderAreSoughtAgainFromThePreviousHits) {
    // A U lying on its side, open to the left: the vertical x = 5 crosses its lower arm between
    // y = 0 and 2 and its upper arm between 2.5 and 4.5.
    Modell m;
    const double u[8][2] = {{0, 0}, {10, 0}, {10, 4.5}, {0, 4.5}, {0, 2.5}, {8, 2.5}, {8, 2}, {0, 2}};
    for (int k = 0; k < 8; ++k)
        haenge(m.tabelle, Linie{u[k][0], u[k][1], u[(k + 1) % 8][0], u[(k + 1) % 8][1], 0, 0, 1});
    Umrissliste a;
    int16_t fehler = 9;
    kontursuche(m.tabelle, 0, a, fehler);
    ASSERT_EQ(fehler, 0);
    // The record points down inside the lower arm: the first search gives (5, 0) and (5, 2), the
    // wrong way round, so both are sought again, each from the other's previous hit.
    m.stegliste.steganzahl = 1;
    m.stegliste.stegart[0] = 0;
    m.stegliste.stege[0] = {5, 0.3, 5, 0.2};
    double hax = 0, hay = 0, hbx = 0, hby = 0;
    stegschnitt2(m, 0, a, a, hax, hay, hbx, hby, fehler);
    ASSERT_EQ(fehler, 0);
    EXPECT_NEAR(hax, 5, 1e-9);
    EXPECT_NEAR(hay, 2, 1e-9);
    EXPECT_NEAR(hbx, 5, 1e-9);
    EXPECT_NEAR(hby, 0, 1e-9) << "the edge runs across the arm, not across the gap";
}

TEST_F(Stencil, AStripLineBesideAJunctionMeetsTheOutlineThere) {
    // A "D": bottom line to (10, 0), half circle about (10, 5) to (10, 10), top line back, left side.
    Modell m;
    haenge(m.tabelle, Linie{0, 0, 10, 0, 0, 0, 1});
    haenge(m.tabelle, Bogen{10, 5, 5, 270, 90, 0, 0, 1});
    haenge(m.tabelle, Linie{10, 10, 0, 10, 0, 0, 1});
    haenge(m.tabelle, Linie{0, 10, 0, 0, 0, 0, 1});
    Umrissliste l;
    int16_t fehler = 9;
    kontursuche(m.tabelle, 0, l, fehler);
    ASSERT_EQ(fehler, 0);
    // Vertical lines just left of the junctions at x = 10, where the arc does not reach: the
    // crossings with the bottom line lie nearer to a line end than linienschnitt takes, but farther
    // from it than punktaufstrecke takes an end (9.99 is met by linienschnitt itself).
    for (const double x : {9.997, 9.9951, 9.99}) {
        SCOPED_TRACE(x);
        int16_t gefunden = 0;
        double px = 0, py = 0;
        stegkantenschnitt(m.tabelle, x, -1000, x, 1000, l, gefunden, px, py, x, 0.2, 0, 0, 0);
        ASSERT_EQ(gefunden, 1);
        EXPECT_NEAR(px, x, 1e-9);
        EXPECT_NEAR(py, 0, 1e-9);
    }
}

TEST_F(Stencil, ABridgeThatLeavesAnotherOutlineOpenIsNotLeftSo) {
    // A ring (outer radius 10, counter 6) and a small island in the counter whose left side lies
    // between the counter's outline and the chord of its piece in the strip: the strip interior
    // takes that side away, while the outlines through the new edge lines close.
    Modell m;
    kreis(m.tabelle, 0, 0, 10, 1);
    kreis(m.tabelle, 0, 0, 6, 1);
    const double insel[4][2] = {{-5.98, -0.3}, {-4, -0.3}, {-4, 0.3}, {-5.98, 0.3}};
    for (int k = 0; k < 4; ++k)
        haenge(m.tabelle, Linie{insel[k][0], insel[k][1], insel[(k + 1) % 4][0], insel[(k + 1) % 4][1], 0, 0, 1});
    m.stegliste.steganzahl = 1;
    m.stegliste.stege[0] = {-10, 0, -6, 0};
    m.stegbreite = 2;
    konturanalyse(m);
    editorintake::schablone(m);
    editormodel::checkkontur(m);
    EXPECT_EQ(m.eckenanzahl, 0) << m.stegfehler << " bridges failed";
    // The island keeps its left side.
    bool links = false;
    for (int32_t i = 0; i < m.tabelle.linienanzahl; ++i) {
        const Linie& l = m.tabelle.linien[i];
        links = links || (std::fabs(l.x1 + 5.98) < 1e-9 && std::fabs(l.x2 + 5.98) < 1e-9 &&
                          std::fabs(std::fabs(l.y1 - l.y2) - 0.6) < 1e-9);
    }
    EXPECT_TRUE(links);
}

TEST_F(Stencil, TheShortElementPassReachesOnlyWhereTheBridgesCut) {
    // A ring with a bridge, and far from it a square whose bottom side ends in a piece of 0.01,
    // shorter than the 0.02 mm the rounding takes (0.13 working units here): that piece and its
    // neighbours stay as they are.
    Modell m;
    m.grenzen.bezugslaenge = 0.015;
    m.massfaktor = 1;
    kreis(m.tabelle, 0, 0, 10, 1);
    kreis(m.tabelle, 0, 0, 6, 1);
    const std::vector<Linie> quadrat = {{50, 0, 59.99, 0, 0, 0, 2}, {59.99, 0, 60, 0, 0, 0, 2},
                                        {60, 0, 60, 10, 0, 0, 2},   {60, 10, 50, 10, 0, 0, 2},
                                        {50, 10, 50, 0, 0, 0, 2}};
    for (const Linie& l : quadrat)
        haenge(m.tabelle, l);
    m.stegliste.steganzahl = 1;
    m.stegliste.stege[0] = {-10, 0, -6, 0};
    m.stegbreite = 2;
    konturanalyse(m);
    editorintake::schablone(m);
    EXPECT_EQ(m.stegfehler, 0);
    std::vector<Linie> danach;
    for (int32_t i = 0; i < m.tabelle.linienanzahl; ++i)
        if (m.tabelle.linien[i].objekt == 2)
            danach.push_back(m.tabelle.linien[i]);
    ASSERT_EQ(danach.size(), quadrat.size());
    for (std::size_t k = 0; k < quadrat.size(); ++k) {
        EXPECT_EQ(danach[k].x1, quadrat[k].x1) << k;
        EXPECT_EQ(danach[k].y1, quadrat[k].y1) << k;
        EXPECT_EQ(danach[k].x2, quadrat[k].x2) << k;
        EXPECT_EQ(danach[k].y2, quadrat[k].y2) << k;
    }
}

namespace {

// The end search of the outline trace as a plain scan of the order list: the lowest position whose
// element (not `ohne`) has its start (seite 1) or end (seite 2) within 0.001 of C in x and in y; arcs
// A random element end: three in ten at the crowd (2, -1), else on the grid of half units up to
// `weite` steps out, half of those jittered by less and by more than the tolerance.
void endpunkt(std::mt19937& zufall, int weite, double& x, double& y) {
    std::uniform_int_distribution<int> gitter(-weite, weite), art(0, 9);
    std::uniform_real_distribution<double> zittern(-0.0015, 0.0015);
    const int a = art(zufall);
    x = a < 3 ? 2.0 : gitter(zufall) * 0.5 + (a < 6 ? zittern(zufall) : 0);
    y = a < 3 ? -1.0 : gitter(zufall) * 0.5 + (a < 6 ? zittern(zufall) : 0);
}

// only when C lies in the square of half-side radius + 0.1 about their centre.
int32_t planesuche(const Elementtabelle& t, double cx, double cy, int32_t ohne, int16_t& seite) {
    const auto gleich = [&](double x, double y) { return std::fabs(x - cx) < 0.001 && std::fabs(y - cy) < 0.001; };
    for (int32_t p = 0; p < t.elementanzahl(); ++p) {
        const int32_t ref = t.reihenfolge[p];
        if (ref == ohne)
            continue;
        if (ref >= bogenref) {
            const Bogen& b = t.boegen[ref - bogenref];
            const double h = b.radius + 0.1;
            if (cx < b.mx - h || cx > b.mx + h || cy < b.my - h || cy > b.my + h)
                continue;
        }
        double x = 0, y = 0;
        elementanfang(t, ref, x, y);
        if (gleich(x, y)) {
            seite = 1;
            return p;
        }
        elementende(t, ref, x, y);
        if (gleich(x, y)) {
            seite = 2;
            return p;
        }
    }
    return -1;
}

} // namespace

TEST_F(Stencil, TheEndGridFindsWhatThePlainScanOfTheOrderListFinds) {
    // Random lines and arcs with their ends on a coarse grid, jittered by less and by more than the
    // tolerance, a crowd of ends at one point, the order list shuffled; queries at every end, beside
    // it, between cells, at the crowd and far out.
    for (const uint32_t saat : {1u, 2u, 3u}) {
        std::mt19937 zufall(saat);
        std::uniform_int_distribution<int> art(0, 9);
        std::uniform_real_distribution<double> zittern(-0.0015, 0.0015);
        const auto punkt = [&](double& x, double& y) { endpunkt(zufall, 8, x, y); };
        auto m = std::make_unique<Modell>();
        Elementtabelle& t = m->tabelle;
        for (int k = 0; k < 400; ++k) {
            if (k % 3 == 2) {
                double x = 0, y = 0;
                punkt(x, y);
                haenge(t, Bogen{x - 0.5, y, 0.5, 0, static_cast<double>(30 * (k % 7) + 20), 0, 0, 1});
            } else {
                Linie l{0, 0, 0, 0, 0, 0, 1};
                punkt(l.x1, l.y1);
                punkt(l.x2, l.y2);
                haenge(t, l);
            }
        }
        std::shuffle(t.reihenfolge.begin(), t.reihenfolge.begin() + t.elementanzahl(), zufall);
        const Endenraster raster(t);
        std::vector<std::pair<double, double>> fragen = {{2.0, -1.0}, {2.0009, -0.9991}, {1e13, 0}, {NAN, 1}, {0.0005, 0.001}};
        for (int32_t p = 0; p < t.elementanzahl(); ++p) {
            double x = 0, y = 0;
            elementende(t, t.reihenfolge[p], x, y);
            fragen.push_back({x, y});
            fragen.push_back({x + zittern(zufall), y + zittern(zufall)});
        }
        std::uniform_int_distribution<int32_t> wahl(0, t.elementanzahl() - 1);
        for (const auto& [cx, cy] : fragen) {
            const int32_t ohne = art(zufall) < 5 ? -1 : t.reihenfolge[wahl(zufall)];
            int16_t soll = 0, ist = 0;
            const int32_t p = planesuche(t, cx, cy, ohne, soll);
            ASSERT_EQ(raster.suche(cx, cy, ohne, ist), p) << cx << " " << cy << " seed " << saat;
            if (p >= 0) {
                EXPECT_EQ(ist, soll);
            }
        }
    }
}

namespace {

// Element ends within 0.001 of (x, y) in x and in y, counted over the whole order list.
int32_t planeenden(const Elementtabelle& t, double x, double y) {
    int32_t anzahl = 0;
    for (int32_t p = 0; p < t.elementanzahl(); ++p) {
        double ex = 0, ey = 0;
        elementanfang(t, t.reihenfolge[p], ex, ey);
        anzahl += std::fabs(ex - x) < 0.001 && std::fabs(ey - y) < 0.001;
        elementende(t, t.reihenfolge[p], ex, ey);
        anzahl += std::fabs(ex - x) < 0.001 && std::fabs(ey - y) < 0.001;
    }
    return anzahl;
}

bool gleichebits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The table's start and end of the element at order position p, and whether the grid holds them bit
// for bit.
::testing::AssertionResult gleicheenden(const Elementtabelle& t, const Endenraster& raster, int32_t p, double& sx,
                                        double& sy, double& ex, double& ey) {
    double rx = 0, ry = 0, qx = 0, qy = 0;
    elementanfang(t, t.reihenfolge[p], sx, sy);
    elementende(t, t.reihenfolge[p], ex, ey);
    raster.enden(p, rx, ry, qx, qy);
    if (gleichebits(sx, rx) && gleichebits(sy, ry) && gleichebits(ex, qx) && gleichebits(ey, qy))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "position " << p;
}

// Whether a grid kept up to date through changes answers as the plain scans of the table as it is:
// every position's ends, the search and the count of ends at every end, the nearest element beside
// every start.
::testing::AssertionResult wiedietabelle(const Elementtabelle& t, const Endenraster& raster) {
    if (raster.anzahl() != t.elementanzahl())
        return ::testing::AssertionFailure() << "grid of " << raster.anzahl() << ", table of " << t.elementanzahl();
    for (int32_t p = 0; p < t.elementanzahl(); ++p) {
        double sx = 0, sy = 0, ex = 0, ey = 0;
        const auto gleich = gleicheenden(t, raster, p, sx, sy, ex, ey);
        if (!gleich)
            return gleich;
        int16_t soll = 0, ist = 0;
        if (raster.suche(ex, ey, -1, ist) != planesuche(t, ex, ey, -1, soll) || ist != soll)
            return ::testing::AssertionFailure() << "search at the end of position " << p;
        if (raster.endenbei(sx, sy, 0.001) != planeenden(t, sx, sy))
            return ::testing::AssertionFailure() << "ends at the start of position " << p;
        int16_t g1 = 0, g2 = 0;
        int32_t r1 = -1, r2 = -1;
        naechstelement(t, sx + 0.01, sy - 0.02, g1, r1);
        naechstelement(raster, sx + 0.01, sy - 0.02, g2, r2);
        if (g1 != g2 || r1 != r2)
            return ::testing::AssertionFailure() << "nearest element beside the start of position " << p;
    }
    return ::testing::AssertionSuccess();
}

// Removes the lines and arcs for which art draws 0 (listed in a random order, some twice), and tells
// `raster` of it when given; the grid must find their order positions as the plain scan does.
void loeschezufaellig(Elementtabelle& t, std::mt19937& zufall, std::uniform_int_distribution<int>& art,
                      Endenraster* raster) {
    std::vector<char> linien(static_cast<size_t>(t.linienanzahl), 0), boegen(static_cast<size_t>(t.boegenanzahl), 0);
    Umrissliste liste;
    for (int32_t i = 0; i < t.linienanzahl; ++i)
        if ((linien[static_cast<size_t>(i)] = art(zufall) == 0))
            liste.push_back(i);
    for (int32_t k = 0; k < t.boegenanzahl; ++k)
        if ((boegen[static_cast<size_t>(k)] = art(zufall) == 0))
            liste.push_back(bogenref + k);
    if (!liste.empty())
        liste.push_back(liste.front());
    std::shuffle(liste.begin(), liste.end(), zufall);
    std::vector<int32_t> soll;
    for (int32_t p = 0; p < t.elementanzahl(); ++p) {
        const int32_t ref = t.reihenfolge[p];
        if (ref >= bogenref ? boegen[static_cast<size_t>(ref - bogenref)] : linien[static_cast<size_t>(ref)])
            soll.push_back(p);
    }
    const std::vector<int32_t> positionen = raster != nullptr ? raster->positionen(liste) : soll;
    EXPECT_EQ(positionen, soll);
    editorops::loeschemarkierte(t, linien, boegen);
    if (raster != nullptr)
        raster->entfernt(positionen);
}

} // namespace

TEST_F(Stencil, TheEndGridKeptUpToDateFindsWhatThePlainScanFinds) {
    // One grid through a run of changes as a stencil step makes them: ends moved (a sign of zero
    // too), elements appended, removed with and without telling the grid, lines cut off at the end,
    // the order list rotated, the whole table emptied; appended ones taken in alone. After each, the search, the ends and the
    // count of ends at a point equal the plain scans, also at a crowd of ends at one point.
    for (const uint32_t saat : {1u, 2u, 3u, 4u}) {
        std::mt19937 zufall(saat);
        std::uniform_int_distribution<int> art(0, 9);
        std::uniform_real_distribution<double> zittern(-0.0015, 0.0015);
        const auto punkt = [&](double& x, double& y) { endpunkt(zufall, 6, x, y); };
        const auto neues = [&](Elementtabelle& t) {
            if (art(zufall) < 3) {
                double x = 0, y = 0;
                punkt(x, y);
                haenge(t, Bogen{x - 0.5, y, 0.5, 0, static_cast<double>(30 * art(zufall) + 20), 0, 0, 1});
            } else {
                Linie l{0, 0, 0, 0, 0, 0, 1};
                punkt(l.x1, l.y1);
                punkt(l.x2, l.y2);
                haenge(t, l);
            }
        };
        auto m = std::make_unique<Modell>();
        Elementtabelle& t = m->tabelle;
        for (int k = 0; k < 300; ++k)
            neues(t);
        std::shuffle(t.reihenfolge.begin(), t.reihenfolge.begin() + t.elementanzahl(), zufall);
        Endenraster raster(t);
        for (int schritt = 0; schritt < 40; ++schritt) {
            SCOPED_TRACE(testing::Message() << "seed " << saat << " step " << schritt);
            const int a = schritt % 8;
            if (a == 0 || a == 4) {
                for (int k = 0; k < 5 && t.linienanzahl > 0; ++k) {
                    Linie& l = t.linien[std::uniform_int_distribution<int32_t>(0, t.linienanzahl - 1)(zufall)];
                    punkt(l.x2, l.y2);
                    l.y1 = l.y1 == 0 ? -0.0 : l.y1;
                }
                for (int k = 0; k < 3 && t.boegenanzahl > 0; ++k)
                    t.boegen[std::uniform_int_distribution<int32_t>(0, t.boegenanzahl - 1)(zufall)].endwinkel += 7;
            } else if (a == 1) {
                // Only appended: the grid takes in the new ones alone.
                for (int k = 0; k < 8; ++k)
                    neues(t);
                raster.angehaengt();
            } else if (a == 2 || a == 5) {
                loeschezufaellig(t, zufall, art, a == 2 ? &raster : nullptr);
            } else if (a == 3) {
                const int32_t gemerkt = t.linienanzahl;
                for (int k = 0; k < 4; ++k)
                    haenge(t, Linie{2, -1, 3, -1, 0, 0, 1});
                raster.abgleich();
                t.linienanzahl = gemerkt;
            } else if (a == 6) {
                std::rotate(t.reihenfolge.begin(), t.reihenfolge.begin() + 1, t.reihenfolge.begin() + t.elementanzahl());
            } else if (schritt == 39) {
                t.linienanzahl = 0;
                t.boegenanzahl = 0;
            }
            if (a != 1)
                raster.abgleich();
            std::vector<std::pair<double, double>> fragen = {{2.0, -1.0}, {2.0009, -0.9991}, {1e13, 0}, {0.5, 0.5}};
            for (int32_t p = 0; p < t.elementanzahl(); ++p) {
                double sx = 0, sy = 0, ex = 0, ey = 0;
                ASSERT_TRUE(gleicheenden(t, raster, p, sx, sy, ex, ey));
                fragen.push_back({ex, ey});
                fragen.push_back({sx + zittern(zufall), sy + zittern(zufall)});
            }
            for (const auto& [cx, cy] : fragen) {
                const int32_t ohne = t.elementanzahl() == 0 || art(zufall) < 5
                                         ? -1
                                         : t.reihenfolge[std::uniform_int_distribution<int32_t>(0, t.elementanzahl() - 1)(zufall)];
                int16_t soll = 0, ist = 0;
                const int32_t p = planesuche(t, cx, cy, ohne, soll);
                ASSERT_EQ(raster.suche(cx, cy, ohne, ist), p) << cx << " " << cy;
                if (p >= 0) {
                    EXPECT_EQ(ist, soll);
                }
                ASSERT_EQ(raster.endenbei(cx, cy, 0.001), planeenden(t, cx, cy)) << cx << " " << cy;
            }
        }
    }
}

TEST_F(Stencil, TheEndGridFollowsDeletionsOneAfterAnotherWithoutLookingAgain) {
    // A bridge removes two outlines one after the other and tells the grid of each: the grid then
    // holds every element at its new order position, without a look at the table, and answers as the
    // plain scans.
    for (const uint32_t saat : {1u, 2u, 3u}) {
        std::mt19937 zufall(saat);
        std::uniform_int_distribution<int> art(0, 4);
        auto m = std::make_unique<Modell>();
        Elementtabelle& t = m->tabelle;
        for (int k = 0; k < 200; ++k) {
            double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            endpunkt(zufall, 6, x1, y1);
            endpunkt(zufall, 6, x2, y2);
            if (k % 3 == 0)
                haenge(t, Bogen{x1, y1, 0.5, 10.0 * (k % 30), 200, 0, 0, 1});
            else
                haenge(t, Linie{x1, y1, x2, y2, 0, 0, 1});
        }
        std::shuffle(t.reihenfolge.begin(), t.reihenfolge.begin() + t.elementanzahl(), zufall);
        Endenraster raster(t);
        for (int loeschung = 0; loeschung < 3; ++loeschung) {
            loeschezufaellig(t, zufall, art, &raster);
            ASSERT_TRUE(wiedietabelle(t, raster)) << "seed " << saat << " deletion " << loeschung;
        }
    }
}

namespace {

// The cut along an edge as a plain restarting scan: every element's crossings with P1-P2, the first
// one in order-list order away from P1, P2 and the element's own ends splits that element (the
// element keeps the part up to the point, the rest is appended) and the scan starts again.
void planeschneidekontur(Elementtabelle& t, double p1x, double p1y, double p2x, double p2y, Punktliste& punkte,
                         int16_t& fehler) {
    const auto nahe = [](double ax, double ay, double bx, double by) {
        return std::fabs(ax - bx) < 0.001 && std::fabs(ay - by) < 0.001;
    };
    fehler = 0;
    punkte.x.assign(1, p1x);
    punkte.y.assign(1, p1y);
    for (int64_t durchgang = 1;; ++durchgang) {
        if (durchgang > 3 * static_cast<int64_t>(t.elementanzahl())) {
            fehler = 1;
            return;
        }
        bool aufgezeichnet = false;
        for (int32_t p = 0; p < t.elementanzahl() && !aufgezeichnet; ++p) {
            const int32_t ref = t.reihenfolge[p];
            double x[2], y[2], sx = 0, sy = 0, ex = 0, ey = 0;
            int16_t ok[2];
            elementtreffer(t, ref, p1x, p1y, p2x, p2y, x, y, ok);
            elementanfang(t, ref, sx, sy);
            elementende(t, ref, ex, ey);
            for (int i = 0; i < 2 && !aufgezeichnet; ++i) {
                if (ok[i] != 1 || nahe(x[i], y[i], p1x, p1y) || nahe(x[i], y[i], p2x, p2y) ||
                    nahe(x[i], y[i], sx, sy) || nahe(x[i], y[i], ex, ey))
                    continue;
                if (x[i] == punkte.x.back() && y[i] == punkte.y.back())
                    break;
                punkte.x.push_back(x[i]);
                punkte.y.push_back(y[i]);
                if (ref >= bogenref) {
                    Bogen& b = t.boegen[ref - bogenref];
                    double cx = b.mx, cy = b.my, zx = x[i], zy = y[i], w = 0;
                    winkelx(&cx, &cy, &zx, &zy, &w);
                    Bogen rest = b;
                    rest.startwinkel = w * radzugrad;
                    rest.marke = 0;
                    if (!haengebogen(t, rest)) {
                        fehler = 1;
                        return;
                    }
                    t.boegen[ref - bogenref].endwinkel = w * radzugrad;
                } else {
                    Linie rest = t.linien[ref];
                    rest.x1 = x[i];
                    rest.y1 = y[i];
                    rest.marke = 0;
                    if (!haengelinie(t, rest)) {
                        fehler = 1;
                        return;
                    }
                    t.linien[ref].x2 = x[i];
                    t.linien[ref].y2 = y[i];
                }
                aufgezeichnet = true;
            }
        }
        if (!aufgezeichnet)
            break;
    }
    punkte.x.push_back(p2x);
    punkte.y.push_back(p2y);
    for (int32_t i = 0; i + 1 < punkte.anzahl(); ++i) {
        double best = 1e6;
        int32_t wahl = i;
        for (int32_t j = i; j < punkte.anzahl(); ++j) {
            const double d = std::hypot(punkte.x[j] - p1x, punkte.y[j] - p1y);
            if (d < best) {
                best = d;
                wahl = j;
            }
        }
        std::swap(punkte.x[i], punkte.x[wahl]);
        std::swap(punkte.y[i], punkte.y[wahl]);
    }
}

// Arcs whose circles lie about the edge P1-P2 (0, 0)-(10, 0) and the strip (4..6) x (-1..1): apart
// from them, touching their boxes, crossing, tangent; some lines across.
void kreiseumsteg(Elementtabelle& t, uint32_t saat) {
    std::mt19937 zufall(saat);
    std::uniform_real_distribution<double> ort(-3, 13), radius(0.05, 3), winkel(0, 360);
    for (int k = 0; k < 150; ++k) {
        double mx = ort(zufall), my = ort(zufall) - 5, r = radius(zufall);
        if (k % 5 == 0)
            my = k % 10 == 0 ? r : -r;  // the circle touches the edge's line
        if (k % 7 == 0)
            mx = k % 14 == 0 ? 10 + r : -r;  // its box touches the edge's box
        if (k % 11 == 0) {
            mx = 5;
            my = 0;
            r = 0.5 + 0.25 * (k % 3);  // within, across and about the strip
        }
        if (k % 13 == 0) {
            // The outermost stretch of a circle just inside one side of the strip (or just beside it).
            const double innen = 0.02 - 0.002 * (k % 3), w = 90.0 * (k % 4);
            const double ax = std::cos(w * 3.141592653589793 / 180), ay = std::sin(w * 3.141592653589793 / 180);
            const double rx = ax > 0.5 ? 4 : ax < -0.5 ? 6 : 5, ry = ay > 0.5 ? -1 : ay < -0.5 ? 1 : 0;
            haenge(t, Bogen{rx + innen * ax - r * ax, ry + innen * ay - r * ay, r, std::fmod(w + 350, 360),
                            std::fmod(w + 10, 360), 0, 0, 1});
            continue;
        }
        const double a = winkel(zufall);
        haenge(t, Bogen{mx, my, r, a, std::fmod(a + 30 + winkel(zufall) / 2, 360), 0, 0, 1});
        if (k % 4 == 0)
            haenge(t, Linie{ort(zufall), ort(zufall) - 5, ort(zufall), ort(zufall) - 5, 0, 0, 1});
    }
}

} // namespace

TEST_F(Stencil, TheEndGridToldOfSplitsCutsAndAppendsHoldsTheTable) {
    // As a bridge changes the table: elements split in place at points on them (the rest appended),
    // the last positions cut off and others appended after the cut; the grid is told of each change
    // alone and must then answer as the plain scans, and splitting with and without it must give the
    // same table.
    for (const uint32_t saat : {1u, 2u, 3u}) {
        auto t = std::make_unique<Elementtabelle>(), frei = std::make_unique<Elementtabelle>();
        kreiseumsteg(*t, saat);
        std::mt19937 zufall(saat);
        std::shuffle(t->reihenfolge.begin(), t->reihenfolge.begin() + t->elementanzahl(), zufall);
        kopieretabelle(*t, *frei);
        Endenraster raster(*t);
        std::uniform_real_distribution<double> anteil(0.2, 0.8);
        for (int schritt = 0; schritt < 12; ++schritt) {
            SCOPED_TRACE(testing::Message() << "seed " << saat << " step " << schritt);
            if (schritt % 4 == 3) {
                // Cut off, told, then appended, told.
                const int32_t gemerkt = t->linienanzahl;
                for (int k = 0; k < 3; ++k)
                    for (Elementtabelle* u : {t.get(), frei.get()})
                        haenge(*u, Linie{4.5 + k, -1, 4.5 + k, 1, 0, 0, 1});
                raster.angehaengt();
                for (Elementtabelle* u : {t.get(), frei.get()})
                    u->linienanzahl = gemerkt;
                raster.angehaengt();
                ASSERT_TRUE(wiedietabelle(*t, raster));
                for (Elementtabelle* u : {t.get(), frei.get()})
                    haenge(*u, Bogen{5, 0, 0.7, 10.0 * schritt, 200, 0, 0, 1});
                raster.angehaengt();
                ASSERT_TRUE(wiedietabelle(*t, raster));
                continue;
            }
            // Points on a few listed elements, some at an end already, one off every element.
            Umrissliste liste, listefrei;
            std::vector<std::pair<double, double>> punkte{{1e3, 1e3}};
            for (int k = 0; k < 4; ++k) {
                const int32_t ref = t->reihenfolge[std::uniform_int_distribution<int32_t>(0, t->elementanzahl() - 1)(zufall)];
                liste.push_back(ref);
                const double u = k == 3 ? 0.0 : anteil(zufall);
                if (ref >= bogenref) {
                    const Bogen& b = t->boegen[ref - bogenref];
                    const double a1 = b.startwinkel, a2 = b.endwinkel < a1 ? b.endwinkel + 360 : b.endwinkel;
                    const double w = (a1 + u * (a2 - a1)) * gradzurad;
                    punkte.push_back({b.mx + b.radius * std::cos(w), b.my + b.radius * std::sin(w)});
                } else {
                    const Linie& l = t->linien[ref];
                    punkte.push_back({l.x1 + u * (l.x2 - l.x1), l.y1 + u * (l.y2 - l.y1)});
                }
            }
            listefrei = liste;
            for (const auto& [px, py] : punkte) {
                int16_t fehler = 0, fehlerfrei = 0;
                teilelement(*t, px, py, liste, fehler, &raster);
                teilelement(*frei, px, py, listefrei, fehlerfrei);
                EXPECT_EQ(fehler, fehlerfrei);
            }
            EXPECT_EQ(liste, listefrei);
            ASSERT_TRUE(wiedietabelle(*t, raster));
        }
        ASSERT_EQ(t->linienanzahl, frei->linienanzahl);
        ASSERT_EQ(t->boegenanzahl, frei->boegenanzahl);
        for (int32_t i = 0; i < t->linienanzahl; ++i) {
            const Linie &l = t->linien[i], &f = frei->linien[i];
            EXPECT_TRUE(gleichebits(l.x1, f.x1) && gleichebits(l.y1, f.y1) && gleichebits(l.x2, f.x2) &&
                        gleichebits(l.y2, f.y2))
                << i;
        }
        for (int32_t k = 0; k < t->boegenanzahl; ++k) {
            const Bogen &b = t->boegen[k], &f = frei->boegen[k];
            EXPECT_TRUE(gleichebits(b.mx, f.mx) && gleichebits(b.my, f.my) && gleichebits(b.radius, f.radius) &&
                        gleichebits(b.startwinkel, f.startwinkel) && gleichebits(b.endwinkel, f.endwinkel))
                << k;
        }
    }
}

TEST_F(Stencil, RemovingListedElementsGivesTheTableOfTheMarkedRemoval) {
    // Lines and arcs listed in a random order (one twice), the order list shuffled, one order entry
    // naming the first line slot beyond the counted ones: the removal by blocks must leave the table
    // that the removal of the marked elements leaves, bit for bit.
    for (const uint32_t saat : {1u, 2u, 3u, 4u}) {
        auto a = std::make_unique<Elementtabelle>(), b = std::make_unique<Elementtabelle>();
        kreiseumsteg(*a, saat);
        std::mt19937 zufall(saat);
        std::shuffle(a->reihenfolge.begin(), a->reihenfolge.begin() + a->elementanzahl(), zufall);
        a->reihenfolge[5] = a->linienanzahl;
        kopieretabelle(*a, *b);
        std::uniform_int_distribution<int> art(0, 5);
        Umrissliste liste;
        std::vector<char> linien(static_cast<size_t>(a->linienanzahl), 0), boegen(static_cast<size_t>(a->boegenanzahl), 0);
        for (int32_t i = 0; i < a->linienanzahl; ++i)
            if ((linien[static_cast<size_t>(i)] = art(zufall) == 0))
                liste.push_back(i);
        for (int32_t k = 0; k < a->boegenanzahl; ++k)
            if ((boegen[static_cast<size_t>(k)] = art(zufall) == 0))
                liste.push_back(bogenref + k);
        ASSERT_FALSE(liste.empty());
        liste.push_back(liste.front());
        std::shuffle(liste.begin(), liste.end(), zufall);
        std::vector<int32_t> positionen;
        for (int32_t p = 0; p < a->elementanzahl(); ++p)
            if (std::find(liste.begin(), liste.end(), a->reihenfolge[p]) != liste.end())
                positionen.push_back(p);
        entferneelemente(*a, liste, positionen);
        editorops::loeschemarkierte(*b, linien, boegen);
        ASSERT_EQ(a->linienanzahl, b->linienanzahl);
        ASSERT_EQ(a->boegenanzahl, b->boegenanzahl);
        for (int32_t i = 0; i < a->linienanzahl; ++i) {
            const Linie &l = a->linien[i], &f = b->linien[i];
            EXPECT_TRUE(gleichebits(l.x1, f.x1) && gleichebits(l.y1, f.y1) && gleichebits(l.x2, f.x2) &&
                        gleichebits(l.y2, f.y2) && l.kontur == f.kontur && l.objekt == f.objekt && l.marke == f.marke)
                << i;
        }
        for (int32_t k = 0; k < a->boegenanzahl; ++k) {
            const Bogen &c = a->boegen[k], &f = b->boegen[k];
            EXPECT_TRUE(gleichebits(c.mx, f.mx) && gleichebits(c.my, f.my) && gleichebits(c.radius, f.radius) &&
                        gleichebits(c.startwinkel, f.startwinkel) && gleichebits(c.endwinkel, f.endwinkel) &&
                        c.kontur == f.kontur && c.objekt == f.objekt && c.marke == f.marke)
                << k;
        }
        for (int32_t p = 0; p < a->elementanzahl(); ++p)
            EXPECT_EQ(a->reihenfolge[p], b->reihenfolge[p]) << "position " << p << " seed " << saat;
    }
}

TEST_F(Stencil, CutsAlongAnEdgeEqualThePlainRestartingScan) {
    for (const uint32_t saat : {1u, 2u, 3u, 4u}) {
        for (const bool mitraster : {false, true}) {
            auto a = std::make_unique<Elementtabelle>(), b = std::make_unique<Elementtabelle>();
            kreiseumsteg(*a, saat);
            kreiseumsteg(*b, saat);
            Punktliste ist, soll;
            int16_t fehler = 0, fehlersoll = 0;
            Endenraster raster(*a);
            schneidekontur(*a, 0, 0, 10, 0, ist, fehler, mitraster ? &raster : nullptr);
            // Told of every split, the grid holds the table as it now is.
            if (mitraster) {
                EXPECT_TRUE(wiedietabelle(*a, raster)) << "seed " << saat;
            }
            planeschneidekontur(*b, 0, 0, 10, 0, soll, fehlersoll);
            EXPECT_EQ(fehler, fehlersoll);
            EXPECT_EQ(ist.x, soll.x) << "seed " << saat;
            EXPECT_EQ(ist.y, soll.y) << "seed " << saat;
            EXPECT_GT(soll.anzahl(), 4) << "the edge should cross several arcs";
            ASSERT_EQ(a->boegenanzahl, b->boegenanzahl);
            for (int32_t k = 0; k < a->boegenanzahl; ++k) {
                EXPECT_EQ(a->boegen[k].startwinkel, b->boegen[k].startwinkel) << k;
                EXPECT_EQ(a->boegen[k].endwinkel, b->boegen[k].endwinkel) << k;
            }
            ASSERT_EQ(a->linienanzahl, b->linienanzahl);
            for (int32_t i = 0; i < a->linienanzahl; ++i) {
                EXPECT_EQ(a->linien[i].x2, b->linien[i].x2) << i;
                EXPECT_EQ(a->linien[i].y2, b->linien[i].y2) << i;
            }
        }
    }
}

TEST_F(Stencil, CutsAlongALongEdgeThroughTheGridEqualTheScan) {
    // Short strokes across a long edge, the farthest first in the order: the grid's first pass must
    // split the same one as the scan, whatever lies near the middle of the edge.
    auto a = std::make_unique<Elementtabelle>(), b = std::make_unique<Elementtabelle>();
    for (Elementtabelle* t : {a.get(), b.get()}) {
        for (int k = 99; k >= 0; --k)
            haenge(*t, Linie{k + 0.5, -0.2, k + 0.5, 0.2, 0, 0, 1});
        haenge(*t, Bogen{50, 3, 0.3, 0, 360, 0, 0, 1});
    }
    Endenraster raster(*a);
    Punktliste ist, soll;
    int16_t fehler = 0, fehlersoll = 0;
    schneidekontur(*a, 0, 0, 100, 0, ist, fehler, &raster);
    EXPECT_TRUE(wiedietabelle(*a, raster));
    schneidekontur(*b, 0, 0, 100, 0, soll, fehlersoll);
    EXPECT_EQ(fehler, fehlersoll);
    EXPECT_EQ(ist.x, soll.x);
    ASSERT_EQ(a->linienanzahl, b->linienanzahl);
    for (int32_t i = 0; i < a->linienanzahl; ++i) {
        EXPECT_EQ(a->linien[i].x1, b->linien[i].x1) << i;
        EXPECT_EQ(a->linien[i].y1, b->linien[i].y1) << i;
        EXPECT_EQ(a->linien[i].y2, b->linien[i].y2) << i;
    }
}

namespace {

// The sides of a strip from x0 to x1 across y -1 to 1, in the order of its corners.
Stegseiten streifen(double x0, double x1) {
    const double ecken[5][2] = {{x0, -1}, {x1, -1}, {x1, 1}, {x0, 1}, {x0, -1}};
    Stegseiten s;
    for (int k = 0; k < 4; ++k) {
        s.x1[k] = ecken[k][0];
        s.y1[k] = ecken[k][1];
        s.x2[k] = ecken[k + 1][0];
        s.y2[k] = ecken[k + 1][1];
    }
    return s;
}

} // namespace

TEST_F(Stencil, StripInteriorHoldsTheArcsWhoseEndsAndMiddleLieInside) {
    // The rule on arcs checked through lines, whose ends alone decide: an arc is listed exactly when
    // the line between its ends and the point at its middle are.
    const Stegseiten s = streifen(4, 6);
    auto probe = std::make_unique<Elementtabelle>();
    for (const uint32_t saat : {1u, 2u, 3u}) {
        auto m = std::make_unique<Elementtabelle>();
        kreiseumsteg(*m, saat);
        const Elementtabelle& t = *m;
        Umrissliste liste;
        imsteg(t, s, liste);
        int drinnen = 0;
        for (int32_t k = 0; k < t.boegenanzahl; ++k) {
            const Bogen& b = t.boegen[k];
            probe->linienanzahl = 0;
            double sx = 0, sy = 0, ex = 0, ey = 0;
            elementanfang(t, bogenref + k, sx, sy);
            elementende(t, bogenref + k, ex, ey);
            const double a1 = b.startwinkel * gradzurad, a2 = b.endwinkel * gradzurad;
            double mitte = a1 + (a1 < a2 ? a2 - a1 : 6.28318530717959 - a1 + a2) / 2;
            if (mitte > 6.28318530717959)
                mitte -= 6.28318530717959;
            const double mx = b.mx + b.radius * std::cos(mitte), my = b.my + b.radius * std::sin(mitte);
            haenge(*probe, Linie{sx, sy, ex, ey, 0, 0, 1});
            haenge(*probe, Linie{mx, my, mx, my, 0, 0, 1});
            Umrissliste beide;
            imsteg(*probe, s, beide);
            const bool soll = beide.size() == 2;
            drinnen += soll;
            EXPECT_EQ(std::find(liste.begin(), liste.end(), bogenref + k) != liste.end(), soll) << "arc " << k;
        }
        EXPECT_GT(drinnen, 0) << "some arcs should lie inside";
    }
}

TEST_F(Stencil, StripInteriorThroughTheGridEqualsTheScan) {
    // Arcs and lines spread far about a strip, some inside it: the grid must list the same, in order.
    const Stegseiten s = streifen(40, 60);
    auto t = std::make_unique<Elementtabelle>();
    for (int k = 0; k < 400; ++k) {
        const double x = (k * 37) % 100 + 0.25, y = (k * 11) % 7 - 3.0;
        if (k % 3 == 0)
            haenge(*t, Bogen{x, y, 0.3, (k * 53) % 360 * 1.0, (k * 97) % 360 * 1.0, 0, 0, 1});
        else
            haenge(*t, Linie{x, y, x + 0.4, y + 0.3, 0, 0, 1});
    }
    const Endenraster raster(*t);
    Umrissliste ist, soll;
    imsteg(*t, s, ist, &raster);
    imsteg(*t, s, soll);
    EXPECT_EQ(ist, soll);
    EXPECT_GT(soll.size(), 5U) << "some elements should lie inside";
}

namespace {

// The nearest element to P as a plain scan of the order list: the distance to the ends, the foot on a
// line (perpendicular of half length 1000) and the radial distance to an arc whose sweep holds P's
// direction; the first element in order with the smallest distance.
void planesnaechstes(const Elementtabelle& t, double px, double py, int16_t& gefunden, int32_t& ref) {
    double best = 1e6;
    gefunden = 0;
    const auto nimm = [&](double d, int32_t r) {
        if (d < best) {
            best = d;
            ref = r;
            gefunden = 1;
        }
    };
    for (int32_t p = 0; p < t.elementanzahl(); ++p) {
        const int32_t r = t.reihenfolge[p];
        double sx = 0, sy = 0, ex = 0, ey = 0;
        elementanfang(t, r, sx, sy);
        elementende(t, r, ex, ey);
        if (r >= bogenref) {
            const Bogen& b = t.boegen[r - bogenref];
            int16_t aussen = 1;
            imbogen(b.mx, b.my, b.startwinkel * gradzurad, b.endwinkel * gradzurad, px, py, aussen);
            if (aussen == 0)
                nimm(std::fabs(std::hypot(px - b.mx, py - b.my) - b.radius), r);
        } else {
            double x1 = sx, y1 = sy, x2 = ex, y2 = ey, w = 0;
            winkelx(&x1, &y1, &x2, &y2, &w);
            const double c = std::cos(w + 1.5707963267949), s = std::sin(w + 1.5707963267949);
            double fx = 0, fy = 0;
            int16_t tr = 0;
            linienschnitt(sx, sy, ex, ey, px - 1000 * c, py - 1000 * s, px + 1000 * c, py + 1000 * s, fx, fy, tr);
            if (tr == 1)
                nimm(std::hypot(px - fx, py - fy), r);
        }
        nimm(std::hypot(px - sx, py - sy), r);
        nimm(std::hypot(px - ex, py - ey), r);
    }
}

} // namespace

TEST_F(Stencil, TheNearestElementIsThatOfThePlainScan) {
    // Arcs and lines about the strip, the order list shuffled, equal distances from several elements
    // (points at shared ends and at circle centres), a crowd of lines from one point, a long line and a
    // large circle; points on, beside and far from the drawing. The search on the grid also after
    // the table changed under it.
    for (const uint32_t saat : {1u, 2u, 3u}) {
        auto t = std::make_unique<Elementtabelle>();
        kreiseumsteg(*t, saat);
        haenge(*t, Linie{4, -1, 6, -1, 0, 0, 1});
        haenge(*t, Linie{6, -1, 4, -1, 0, 0, 1});
        haenge(*t, Bogen{5, -1, 1, 0, 180, 0, 0, 1});
        for (int k = 0; k < 60; ++k)
            haenge(*t, Linie{8, 2, 8 + std::cos(k * 0.1), 2 + std::sin(k * 0.1), 0, 0, 1});
        haenge(*t, Linie{-300, 7, 300, 7.5, 0, 0, 1});
        haenge(*t, Bogen{0, 0, 40, 10, 350, 0, 0, 1});
        haenge(*t, Linie{100, 100, 101, 100, 0, 0, 1});
        haenge(*t, Bogen{100, -50, 0.5, 0, 90, 0, 0, 1});
        std::mt19937 zufall(saat);
        std::shuffle(t->reihenfolge.begin(), t->reihenfolge.begin() + t->elementanzahl(), zufall);
        std::uniform_real_distribution<double> ort(-5, 15);
        std::vector<std::pair<double, double>> punkte = {{4, -1}, {5, -1}, {6, -1}, {5, 0}, {8, 2}, {8.5, 2},
                                                         {1e7, 1e7}, {NAN, 0}, {1e13, 0}, {0, 60}, {-250, 7}};
        std::uniform_real_distribution<double> weit(-120, 120);
        for (int k = 0; k < 200; ++k) {
            punkte.push_back({ort(zufall), ort(zufall) - 5});
            punkte.push_back({weit(zufall), weit(zufall)});
        }
        Endenraster raster(*t);
        for (int runde = 0; runde < 3; ++runde) {
            for (const auto& [px, py] : punkte) {
                int16_t g1 = 0, g2 = 0, g3 = 0;
                int32_t r1 = -1, r2 = -1, r3 = -1;
                naechstelement(*t, px, py, g1, r1);
                planesnaechstes(*t, px, py, g2, r2);
                naechstelement(raster, px, py, g3, r3);
                EXPECT_EQ(g1, g2) << px << " " << py;
                EXPECT_EQ(r1, r2) << px << " " << py;
                EXPECT_EQ(g3, g2) << px << " " << py << " round " << runde;
                EXPECT_EQ(r3, r2) << px << " " << py << " round " << runde;
            }
            // Lines moved, a copy of one appended ahead of nothing, an arc turned.
            for (int k = 0; k < 10; ++k) {
                Linie& l = t->linien[std::uniform_int_distribution<int32_t>(0, t->linienanzahl - 1)(zufall)];
                l.x2 += 3;
                haenge(*t, l);
            }
            t->boegen[0].endwinkel += 40;
            raster.abgleich();
        }
    }
}
