// The corner search on a square, a star and lettering, its tolerance and limits against a plain scan
// over every pair; the settings and marked-corner files; the automatic rounding of lettering.
#include "autorunden.h"
#include "checkkontur.h"
#include "eckendatei.h"
#include "eckensuche.h"
#include "elementtabelle.h"
#include "geomlibladen.h"
#include "picking.h"
#include "programfolder.h"
#include "roundingparams.h"
#include "schriftzug.h"
#include "zev2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace editormodel;
using schriftzug::bogen;
using schriftzug::linie;
constexpr double pi = 3.141592653589793;

// Stores the caption calls in the order they arrive, the show and hide calls under their own
// names. An emptied caption is kept as "" and so stays distinct from a hidden one.
class Beschriftung : public rounding::Suchanzeige {
  public:
    std::vector<std::string> ereignisse;
    void zeigen() override { ereignisse.push_back("zeigen"); }
    void text(const std::string& s) override { ereignisse.push_back(s); }
    void verbergen() override { ereignisse.push_back("verbergen"); }
};

// Same place, angle and references, bit for bit.
bool gleicheEcke(const Eckpunkt& a, const Eckpunkt& b) {
    // The bytes are compared instead of using ==, so 0 and -0 count as different and a NaN equals
    // itself if its bits agree. The mark in wahl is not compared.
    const auto bits = [](double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    return bits(a.x, b.x) && bits(a.y, b.y) && bits(a.winkelmass, b.winkelmass) && a.refa == b.refa && a.refb == b.refb;
}

// The three searches, each with grids of its own or with the grids kept between them; both must give
// the same list.
void suche(Modell& m, double tol = 0.1, rounding::Suchanzeige* a = nullptr) {
    // The searches append behind eckenanzahl, so the count is reset once before each run of three
    // and not between the searches.
    m.eckenanzahl = 0;
    rounding::eckensuchbl(m, tol, a);
    rounding::eckensuchll(m, tol, a);
    rounding::eckensuchbb(m, tol, a);
    // The first result has to be copied out, because the second run writes into the same
    // eckenliste.
    const std::vector<Eckpunkt> eigene(m.eckenliste.begin(), m.eckenliste.begin() + m.eckenanzahl);
    m.eckenanzahl = 0;
    // One object serves all three searches, so a later search can reuse what an earlier one put
    // in. The table must not matter to the result, only to the work done.
    rounding::Eckenenden enden;
    // The second run gets no caption, so the events a test records come from the first run alone.
    rounding::eckensuchbl(m, tol, nullptr, &enden);
    rounding::eckensuchll(m, tol, nullptr, &enden);
    rounding::eckensuchbb(m, tol, nullptr, &enden);
    // A failed ASSERT leaves this helper but not the test that called it; the test goes on with
    // whatever list is there.
    ASSERT_EQ(m.eckenanzahl, static_cast<int32_t>(eigene.size()));
    for (std::size_t k = 0; k < eigene.size(); ++k)
        ASSERT_TRUE(gleicheEcke(eigene[k], m.eckenliste[k])) << k;
}

// The search as a scan over every pair, for comparison.
struct Roh {
    // The place is taken from the end of the first element, not from the middle of the two ends; d
    // is the turn in radians.
    double x, y, d;
    int32_t a, b;
};
// Tries every pair of ends, kind by kind and pass by pass. The nesting of the loops fixes the
// order of the result, and vergleiche compares entry by entry, so swapping two loops would fail
// the tests even with the same set of corners.
std::vector<Roh> referenz(const Elementtabelle& t, double tolgrad) {
    const double tol = tolgrad * 3.14159265358979 / 180;
    std::vector<Roh> aus;
    // Gives the end e (0 start, 1 end) of an element and a second point on it that fixes the
    // direction there. References from bogenref upwards mean arcs, with the arc's index being the
    // difference.
    auto ende = [&](int32_t ref, int e, double& x, double& y, double& fx, double& fy) {
        if (ref < bogenref) {
            const Linie& l = t.linien[static_cast<std::size_t>(ref)];
            x = e ? l.x2 : l.x1, y = e ? l.y2 : l.y1, fx = e ? l.x1 : l.x2, fy = e ? l.y1 : l.y2;
        } else {
            const Bogen& b = t.boegen[static_cast<std::size_t>(ref - bogenref)];
            const double w = (e ? b.endwinkel : b.startwinkel) * gradzurad;
            x = b.mx + b.radius * std::cos(w), y = b.my + b.radius * std::sin(w);
            // The second point lies 9e-6 rad inside the arc, after its start or before its end.
            // The chord to it deviates from the tangent by half of that, 4.5e-6 rad, far below the
            // usual tolerance of 0.1 degrees, about 0.001745 rad.
            const double wf = e ? w - 9e-6 : w + 9e-6;
            fx = b.mx + b.radius * std::cos(wf), fy = b.my + b.radius * std::sin(wf);
        }
    };
    // Reports through getroffen whether the two ends meet, whatever the angle; the arc-arc scan
    // needs that even when no corner is recorded.
    auto teste = [&](int32_t ra, int ea, int32_t rb, int eb, bool& getroffen) {
        double x, y, fx, fy, x2, y2, fx2, fy2;
        ende(ra, ea, x, y, fx, fy);
        ende(rb, eb, x2, y2, fx2, fy2);
        // The limit itself does not count as meeting. With a coordinate that is NaN, or two equal
        // infinities, the distance is NaN and the comparison false, so such ends meet nothing.
        getroffen = std::sqrt((x - x2) * (x - x2) + (y - y2) * (y - y2)) < 0.001;
        if (!getroffen)
            return;
        // a is the direction into the meeting place along the first element, b the direction out
        // of it along the second. A straight run therefore gives 0, a right-angled corner pi/2 and
        // a line folding back on itself pi.
        double a = 0, b = 0;
        winkelx(&fx, &fy, &x, &y, &a);
        winkelx(&x, &y, &fx2, &fy2, &b);
        double d = std::fabs(a - b);
        // Folds the difference into 0 to pi: directions of 0.1 and 6.2 differ by 6.1, which is a
        // turn of about 0.183. The rounded constants affect the last digits of d, and vergleiche
        // compares those exactly.
        if (d > 3.14159265358979)
            d = 6.28318530717959 - d;
        // Corners past the 20000th are dropped while the scan runs on, so the list holds the first
        // 20000 in pass order.
        if (d > tol && aus.size() < 20000)
            aus.push_back({x, y, d, ra, rb});
    };
    bool g = false;
    // Arc against line: p % 2 picks the end of the arc and p / 2 that of the line. Contours are
    // not compared here, unlike in the two scans below.
    for (int p = 0; p < 4; ++p)
        for (int32_t i = 0; i < t.boegenanzahl; ++i)
            for (int32_t j = 0; j < t.linienanzahl; ++j)
                teste(bogenref + i, p % 2, j, p / 2, g);
    for (int p = 0; p < 4; ++p)
        for (int32_t i = 0; i < t.linienanzahl; ++i)
            for (int32_t j = i + 1; j < t.linienanzahl; ++j)
                if (t.linien[static_cast<std::size_t>(i)].kontur == t.linien[static_cast<std::size_t>(j)].kontur)
                    teste(i, p / 2, j, p % 2, g);
    for (int p = 0; p < 4; ++p)
        for (int32_t i = 0; i < t.boegenanzahl; ++i)
            for (int32_t j = i + 1; j < t.boegenanzahl; ++j)
                if (t.boegen[static_cast<std::size_t>(i)].kontur == t.boegen[static_cast<std::size_t>(j)].kontur) {
                    teste(bogenref + i, p / 2, bogenref + j, p % 2, g);
                    // An arc's end is done with the first later arc of its contour that meets it,
                    // even if the two run on smoothly and nothing was recorded. Without the break,
                    // further arcs at the same point would add corners the search does not list.
                    if (g)
                        break;
                }
    return aus;
}

// Demands the same corners in the same order, with coordinates and angles equal to the last bit.
// The reference therefore has to follow the search's arithmetic, not merely its geometry.
void vergleiche(const Modell& m, const std::vector<Roh>& r) {
    // The reference holds at most 20000 entries, so the cast to 16 bits loses nothing.
    ASSERT_EQ(m.eckenanzahl, static_cast<int16_t>(r.size()));
    for (std::size_t k = 0; k < r.size(); ++k) {
        const Eckpunkt& e = m.eckenliste[k];
        ASSERT_EQ(e.refa, r[k].a) << k;
        ASSERT_EQ(e.refb, r[k].b) << k;
        ASSERT_EQ(e.x, r[k].x) << k;
        ASSERT_EQ(e.y, r[k].y) << k;
        ASSERT_EQ(e.winkelmass, r[k].d) << k;
    }
}

class Eckensuche : public ::testing::Test {
  protected:
    std::unique_ptr<Modell> m = std::make_unique<Modell>();
    // Refers into the model, so it has to be declared after m, and m must keep the same model for
    // the whole test.
    Elementtabelle& t = m->tabelle;
};

TEST_F(Eckensuche, SquareGivesFourRightAnglesWithTheLowerLineFirst) {
    linie(t, 0, 0, 10, 0, 1);
    linie(t, 10, 0, 10, 10, 1);
    linie(t, 10, 10, 0, 10, 1);
    linie(t, 0, 10, 0, 0, 1);
    Beschriftung b;
    suche(*m, 0.1, &b);
    ASSERT_EQ(m->eckenanzahl, 4);
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(m->eckenliste[static_cast<std::size_t>(k)].winkelmass, pi / 2, 1e-12);
        EXPECT_LT(m->eckenliste[static_cast<std::size_t>(k)].refa, m->eckenliste[static_cast<std::size_t>(k)].refb);
    }
    // Pass 5 (start-start) finds lines 0/3 at the origin first.
    EXPECT_EQ(m->eckenliste[0].refa, 0);
    EXPECT_EQ(m->eckenliste[0].refb, 3);
    // One call to show, twelve pass texts and one call to hide; the second run inside suche adds
    // none.
    ASSERT_EQ(b.ereignisse.size(), 14u);
    EXPECT_EQ(b.ereignisse.front(), "zeigen");
    EXPECT_EQ(b.ereignisse[1], "Search alpha > 0.1   .........   1/12");
    EXPECT_EQ(b.ereignisse[12], "Search alpha > 0.1   .........   12/12");
    EXPECT_EQ(b.ereignisse.back(), "verbergen");
    vergleiche(*m, referenz(t, 0.1));
}

TEST_F(Eckensuche, StarGivesItsTenCorners) {
    // Five points (turn 144 degrees) and five inner corners (turn 72 degrees).
    std::vector<std::pair<double, double>> p;
    for (int i = 0; i < 10; ++i) {
        const double w = pi / 2 + i * pi / 5;
        // The inner radius is 5 * 0.3090 / 0.8090, about 1.91, which puts the inner corners on the
        // straight edges between the points. Any other radius would change both turn angles.
        const double r = i % 2 ? 5 * std::cos(2 * pi / 5) / std::cos(pi / 5) : 5.0;
        p.emplace_back(r * std::cos(w), r * std::sin(w));
    }
    for (int i = 0; i < 10; ++i)
        linie(t, p[static_cast<std::size_t>(i)].first, p[static_cast<std::size_t>(i)].second,
              p[static_cast<std::size_t>((i + 1) % 10)].first, p[static_cast<std::size_t>((i + 1) % 10)].second, 1);
    suche(*m);
    ASSERT_EQ(m->eckenanzahl, 10);
    int spitzen = 0, innen = 0;
    for (int k = 0; k < 10; ++k) {
        const Eckpunkt& e = m->eckenliste[static_cast<std::size_t>(k)];
        // Points lie at distance 5 and inner corners at about 1.91, so 4 separates them clearly.
        const bool spitze = std::hypot(e.x, e.y) > 4;
        (spitze ? spitzen : innen)++;
        // Interior angle of a point 36 degrees: a turn of 144; the inner corners turn by 72.
        EXPECT_NEAR(e.winkelmass, spitze ? 0.8 * pi : 0.4 * pi, 1e-9) << k;
    }
    EXPECT_EQ(spitzen, 5);
    EXPECT_EQ(innen, 5);
    vergleiche(*m, referenz(t, 0.1));
}

TEST_F(Eckensuche, LetteringGivesExactlyItsCorners) {
    schriftzug::schriftzug(t, 3);
    suche(*m);
    ASSERT_EQ(m->eckenanzahl, 3 * schriftzug::eckenjezeichen);
    int bl = 0, ll = 0, bb = 0, scharf = 0;
    for (int k = 0; k < m->eckenanzahl; ++k) {
        const Eckpunkt& e = m->eckenliste[static_cast<std::size_t>(k)];
        const bool ab = e.refa >= bogenref, bbg = e.refb >= bogenref;
        (ab && bbg ? bb : ab || bbg ? bl : ll)++;
        // The turns of the lettering fall into two groups, below 0.26 and above 1 rad; anything in
        // between fails the check in the other branch.
        if (e.winkelmass > 1)
            ++scharf;
        else
            EXPECT_LT(e.winkelmass, 0.26);
    }
    EXPECT_EQ(bl, 3 * schriftzug::bogenlinienecken);
    EXPECT_EQ(bb, 3 * schriftzug::bogenbogenecken);
    EXPECT_EQ(ll, 3 * (schriftzug::ringecken + schriftzug::scharfeecken));
    EXPECT_EQ(scharf, 3 * schriftzug::scharfeecken);
    // The arc-line corners come first, the arc-arc corners last.
    EXPECT_GE(m->eckenliste[0].refa, bogenref);
    // An arc as second reference occurs in arc-arc corners alone, since an arc-line corner carries
    // its line there.
    EXPECT_GE(m->eckenliste[static_cast<std::size_t>(m->eckenanzahl - 1)].refb, bogenref);
    vergleiche(*m, referenz(t, 0.1));
}

TEST_F(Eckensuche, ToleranceContoursAndTangentFillets) {
    struct Fall {
        double grad;
        int16_t konturb;
        int erwartet;
    };
    // Turn of the second line against the first; contour of the second.
    for (const Fall f : {Fall{0, 1, 0}, Fall{0.099, 1, 0}, Fall{0.2, 1, 1}, Fall{30, 2, 0}, Fall{180, 1, 1}}) {
        // Each case gets a model of its own, which leaves the fixture's table empty for the arcs
        // further down.
        auto mm = std::make_unique<Modell>();
        const double w = f.grad * pi / 180;
        linie(mm->tabelle, -5, 0, 0, 0, 1);
        linie(mm->tabelle, 0, 0, 3 * std::cos(w), 3 * std::sin(w), f.konturb);
        suche(*mm);
        ASSERT_EQ(mm->eckenanzahl, f.erwartet) << f.grad;
        if (f.erwartet) {
            EXPECT_NEAR(mm->eckenliste[0].winkelmass, w, 1e-9);
        }
    }
    // An arc and a line of different contours are examined; a tangent arc is no corner.
    linie(t, -5, 0, 0, 0, 1);
    // The line arrives heading in +x. This arc starts at its lowest point and heads the same way,
    // so the turn is practically 0.
    bogen(t, 0, 5, 5, 270, 300, 2);   // tangent at the origin
    // Starts at its topmost point and heads in -x, back over the line, which is a turn of about
    // pi.
    bogen(t, 0, -5, 5, 90, 120, 3);  // a real corner
    suche(*m);
    ASSERT_EQ(m->eckenanzahl, 1);
    EXPECT_EQ(m->eckenliste[0].refa, bogenref + 1);
    EXPECT_EQ(m->eckenliste[0].refb, 0);
}

TEST_F(Eckensuche, EndsJustBelowAThousandthMeet) {
    // The second line stands upright, so the angle is a corner in both cases and the gap alone
    // decides, one millionth to either side of the limit.
    for (double abstand : {0.000999, 0.001001}) {
        auto mm = std::make_unique<Modell>();
        linie(mm->tabelle, 0, 0, 5, 0, 1);
        linie(mm->tabelle, 5 + abstand, 0, 5 + abstand, 5, 1);
        suche(*mm);
        EXPECT_EQ(mm->eckenanzahl, abstand < 0.001 ? 1 : 0) << abstand;
    }
}

TEST_F(Eckensuche, ThreeArcsAtOnePointOnlyTheFirstLaterArcIsExamined) {
    // All three start at the origin; arcs 0 and 1 run on smoothly, arc 2 makes a corner with both.
    bogen(t, 0, 5, 5, 270, 300, 1);
    bogen(t, 0, -5, 5, 90, 120, 1);
    bogen(t, 5, 0, 5, 180, 210, 1);
    suche(*m);
    vergleiche(*m, referenz(t, 0.1));
    // Arc 0 meets arc 1 first, a smooth run, and looks no further, so its right angle with arc 2
    // stays unlisted. Arc 1 then meets arc 2 and gives the single corner.
    ASSERT_EQ(m->eckenanzahl, 1);
    EXPECT_EQ(m->eckenliste[0].refa, bogenref + 1);
    EXPECT_EQ(m->eckenliste[0].refb, bogenref + 2);
}

TEST_F(Eckensuche, TheListStopsAtTwentyThousand) {
    // 5001 squares: 20004 corners.
    for (int q = 0; q < 5001; ++q) {
        // Squares 10 wide at a spacing of 20 do not touch, so each adds exactly four corners
        // although all share one contour.
        const double x = 20.0 * q;
        linie(t, x, 0, x + 10, 0, 1);
        linie(t, x + 10, 0, x + 10, 10, 1);
        linie(t, x + 10, 10, x, 10, 1);
        linie(t, x, 10, x, 0, 1);
    }
    suche(*m);
    EXPECT_EQ(m->eckenanzahl, maxecken);
    // This is the 20001st entry, so eckenliste needs room for at least one more than maxecken. The
    // second line of a pair has a higher index than the first, so its reference cannot be 0 once
    // written.
    EXPECT_NE(m->eckenliste[maxecken].refb, 0);  // the one past the limit is written, not counted
}

TEST_F(Eckensuche, ManyEndsAtOnePointMatchAPlainScan) {
    // The fixed seed repeats the same drawing in every run, so a failure can be reproduced.
    std::mt19937 zufall(7);
    std::uniform_real_distribution<double> w(0, 2 * pi);
    std::uniform_int_distribution<int> k(0, 2);
    for (int i = 0; i < 60; ++i) {
        const double a = w(zufall);
        if (i % 2)
            linie(t, 0, 0, 3 * std::cos(a), 3 * std::sin(a), static_cast<int16_t>(k(zufall)));
        else
            bogen(t, -2 * std::cos(a), -2 * std::sin(a), 2, a * 180 / pi, a * 180 / pi + 40,
                  static_cast<int16_t>(k(zufall)));
    }
    suche(*m);
    // The 30 arcs and 30 lines form 900 pairs for which contours do not matter. The bound makes
    // sure the comparison below is not between two nearly empty lists.
    EXPECT_GT(m->eckenanzahl, 100);
    vergleiche(*m, referenz(t, 0.1));
}

TEST_F(Eckensuche, EndsAtCellBordersAndFarOutMatchAPlainScan) {
    // Elements meet at corners on and beside the borders of a fine grid, at distances just below and
    // above the tolerance, out where no grid reaches, and at points that are not finite.
    struct Ort {
        double x, y;
    };
    const std::vector<Ort> orte = {{0, 0},        {0.01, 0.02},   {-0.03, 0.0099999999}, {1e-12, -1e-12},
                                   {0.0049, 0.005}, {2.5e6, -2.5e6}, {1.5e7, 3},            {-4e12, 1e12}};
    // Each element is shifted in a direction of its own, so two ends at one place can lie anywhere
    // from 0 to about 0.002 apart, on both sides of the limit.
    const std::vector<double> abstaende = {0, 1e-12, 0.0006, 0.000999, 0.001001};
    std::mt19937 zufall(11);
    std::uniform_int_distribution<std::size_t> wo(0, orte.size() - 1), wie(0, abstaende.size() - 1);
    std::uniform_real_distribution<double> w(0, 2 * pi);
    std::uniform_int_distribution<int> k(0, 1);
    for (int i = 0; i < 240; ++i) {
        const Ort o = orte[wo(zufall)];
        const double a = w(zufall), v = w(zufall), d = abstaende[wie(zufall)];
        // Far out the shift is rounded: near 4e12 neighbouring doubles are about 0.00049 apart, so
        // 0.0006 becomes a whole number of such steps. Whether ends meet there depends on the
        // rounding, and search and reference must agree on it.
        const double x = o.x + d * std::cos(v), y = o.y + d * std::sin(v);
        const auto kontur = static_cast<int16_t>(k(zufall));
        if (i % 2)
            linie(t, x, y, x + 3 * std::cos(a), y + 3 * std::sin(a), kontur);
        else
            bogen(t, x - 2 * std::cos(a), y - 2 * std::sin(a), 2, a * 180 / pi, a * 180 / pi + 40, kontur);
    }
    // This line and the arc after it have ends that belong to no grid cell; they must neither
    // match anything nor disturb the other corners.
    linie(t, std::nan(""), 0, 1, 1, 0);
    bogen(t, 0, std::numeric_limits<double>::infinity(), 1, 0, 90, 0);
    suche(*m);
    EXPECT_GT(m->eckenanzahl, 100);
    vergleiche(*m, referenz(t, 0.1));
}

TEST_F(Eckensuche, GridsKeptBetweenSearchesFollowTheTable) {
    // Ends at one point; between the searches an element moves onto it or away, elements are added or
    // dropped: each search with the kept grids finds what it finds with grids of its own.
    const auto stern = [](Elementtabelle& x, int n, unsigned saat) {
        // The seed comes from the caller, so two tables filled with the same one are identical,
        // element by element.
        std::mt19937 zufall(saat);
        std::uniform_real_distribution<double> w(0, 2 * pi);
        for (int i = 0; i < n; ++i) {
            const double a = w(zufall);
            if (i % 2)
                linie(x, 0, 0, 3 * std::cos(a), 3 * std::sin(a), static_cast<int16_t>(i % 3));
            else
                bogen(x, -2 * std::cos(a), -2 * std::sin(a), 2, a * 180 / pi, a * 180 / pi + 40,
                      static_cast<int16_t>(i % 3));
        }
    };
    using Suche = void (*)(Modell&, double, rounding::Suchanzeige*, rounding::Eckenenden*);
    // In the order suche uses; the index doubles as the moment of the change in the loops below.
    const Suche suchen[] = {rounding::eckensuchbl, rounding::eckensuchll, rounding::eckensuchbb};
    // Cases 0 and 1 move a start away from the origin, and case 2 adds a line there. Cases 3 and 4
    // lower a count and leave the slot's data in place, so an outdated grid could still lead to
    // it. Case 5 changes a contour without moving any end, and case 6 changes nothing, as a
    // control.
    const auto aendern = [](Elementtabelle& x, int art) {
        switch (art) {
        case 0: x.linien[3].x1 += 1; break;
        case 1: x.boegen[2].startwinkel += 90; break;
        case 2: linie(x, 0, 0, 1, 1, 1); break;
        case 3: --x.linienanzahl; break;
        case 4: --x.boegenanzahl; break;
        case 5: x.boegen[4].kontur = 7; break;
        default: break;
        }
    };
    for (int art = 0; art < 7; ++art)
        for (int zwischen = 0; zwischen < 3; ++zwischen) {
            auto gehalten = std::make_unique<Modell>(), eigen = std::make_unique<Modell>();
            stern(gehalten->tabelle, 40, static_cast<unsigned>(art));
            stern(eigen->tabelle, 40, static_cast<unsigned>(art));
            rounding::Eckenenden enden;
            gehalten->eckenanzahl = 0;
            eigen->eckenanzahl = 0;
            // Each search after the change is also run before it, so that its grids are made then.
            for (int s = 0; s < 3; ++s) {
                if (s == zwischen) {
                    // The early searches append their finds as well. Putting the old count back
                    // discards those, so that both lists can be compared entry by entry.
                    const int16_t n = gehalten->eckenanzahl;
                    // All three run on the unchanged table, so the searches from here on start
                    // with grids made for a state that no longer holds.
                    for (const Suche vor : suchen)
                        vor(*gehalten, 0.1, nullptr, &enden);
                    gehalten->eckenanzahl = n;
                    aendern(gehalten->tabelle, art);
                    aendern(eigen->tabelle, art);
                }
                suchen[s](*gehalten, 0.1, nullptr, &enden);
                // Default arguments do not apply to calls through a function pointer, so the null
                // is spelled out; without kept grids the search makes its own.
                suchen[s](*eigen, 0.1, nullptr, nullptr);
            }
            // With 20 arcs against 20 lines there are hundreds of pairs, so fewer corners would
            // mean that the drawing itself went wrong.
            ASSERT_GT(eigen->eckenanzahl, 50);
            ASSERT_EQ(gehalten->eckenanzahl, eigen->eckenanzahl) << art << " " << zwischen;
            for (int32_t k = 0; k < eigen->eckenanzahl; ++k)
                ASSERT_TRUE(gleicheEcke(gehalten->eckenliste[static_cast<std::size_t>(k)],
                                        eigen->eckenliste[static_cast<std::size_t>(k)]))
                    << art << " " << zwischen << " corner " << k;
        }
}

// Settings and marked-corner files in a folder of their own.
class Dateien : public Eckensuche {
  protected:
    void SetUp() override {
        // The process number keeps test processes running at the same time apart. The closing
        // slash is needed because file names are appended directly.
        ordner = (std::filesystem::temp_directory_path() / ("eckendatei_" + std::to_string(::getpid()))).string() + "/";
        std::filesystem::create_directories(ordner + "workfiles");
    }
    void TearDown() override { std::filesystem::remove_all(ordner); }
    // Reads in binary so that the CR LF endings reach the comparison unchanged; a file that cannot
    // be opened gives an empty string.
    std::string lies(const std::string& name) {
        std::ifstream f(ordner + "workfiles/" + name, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    // Replaces the whole file. The stream closes on return, so the text is complete on disk before
    // a test loads it.
    void schreib(const std::string& name, const std::string& inhalt) {
        std::ofstream f(ordner + "workfiles/" + name, std::ios::binary);
        f << inhalt;
    }
    std::string ordner;
};

TEST_F(Dateien, SettingsRoundTripByteForByte) {
    rounding::Rundungsparameter p{0.05, 0.1, 0.15};
    rounding::saveparams(ordner, p);
    // Each number stands on its own line behind a blank, without a zero before the decimal point,
    // and ends in CR LF.
    EXPECT_EQ(lies("thl3x.dat"), " .05\r\n .1\r\n .15\r\n");
    for (const std::string inhalt : {" .07\r\n .25\r\n 1.125\r\n", " 1E-3\r\n .1\r\n 2.5\r\n"}) {
        schreib("thl3x.dat", inhalt);
        rounding::Rundungsparameter q;
        rounding::loadparams(ordner, q);
        rounding::saveparams(ordner, q);
        // The first save may write a number in another form than it was read, such as 1E-3. From
        // then on the text must stay the same, so the second save is compared with the first and
        // not with the input.
        const std::string einmal = lies("thl3x.dat");
        rounding::loadparams(ordner, q);
        rounding::saveparams(ordner, q);
        EXPECT_EQ(lies("thl3x.dat"), einmal);
    }
    schreib("thl3x.dat", " .07\r\n .25\r\n 1.125\r\n");
    rounding::Rundungsparameter q;
    rounding::loadparams(ordner, q);
    rounding::saveparams(ordner, q);
    EXPECT_EQ(lies("thl3x.dat"), " .07\r\n .25\r\n 1.125\r\n");
}

TEST_F(Dateien, ShortOrOutOfRangeSettingsGiveAllDefaults) {
    for (const std::string inhalt : {" .07\r\n .25\r\n", " .07\r\n 0\r\n .3\r\n", " .07\r\n .2\r\n-1\r\n", ""}) {
        schreib("thl3x.dat", inhalt);
        // Start values unlike the defaults show that all three are replaced, including a first
        // value of .07 that was read correctly before a later one failed.
        rounding::Rundungsparameter q{1, 2, 3};
        rounding::loadparams(ordner, q);
        EXPECT_EQ(q.lmin, 0.05) << inhalt;
        EXPECT_EQ(q.eckwinkeltol, 0.1) << inhalt;
        EXPECT_EQ(q.rundradius, 0.15) << inhalt;
    }
    std::filesystem::remove(ordner + "workfiles/thl3x.dat");
    rounding::Rundungsparameter q{1, 2, 3};
    rounding::loadparams(ordner, q);
    EXPECT_EQ(q.rundradius, 0.15);
}

TEST_F(Dateien, MarkedCornersRoundTripAndRebind) {
    schriftzug::schriftzug(t, 2);
    suche(*m);
    for (int k = 0; k < m->eckenanzahl; ++k)
        m->eckenliste[static_cast<std::size_t>(k)].wahl = static_cast<int16_t>(k % 3);
    const int16_t n = m->eckenanzahl;
    rounding::saveecken(*m, ordner);
    const std::string einmal = lies("edge.dat");
    EXPECT_EQ(einmal.substr(0, 5), " 72\r\n");
    // Loading binds the elements anew from the coordinates of each corner, so the references in
    // the list can change while count, places and marks stay.
    rounding::loadecken(*m, ordner);
    ASSERT_EQ(m->eckenanzahl, n);
    rounding::saveecken(*m, ordner);
    EXPECT_EQ(lies("edge.dat"), einmal);
    // Every entry bound as sucheende and a scan over the other elements bind it; an arc-line corner
    // comes back with the line first.
    for (int k = 0; k < n; ++k) {
        const Eckpunkt& e = m->eckenliste[static_cast<std::size_t>(k)];
        int16_t art = 0;
        int32_t index = -1;
        sucheende(t, e.x, e.y, art, index);
        EXPECT_EQ(e.refa, art == 1 ? index : bogenref + index);
        int32_t b = -2;
        // Passing e.refa leaves out the element already bound, so the scan looks for the second
        // one at the same place.
        rounding::elementampunkt(t, e.x, e.y, b, e.refa, fangbogenref);
        EXPECT_EQ(e.refb, b);
        EXPECT_EQ(e.wahl, k % 3);
    }
    EXPECT_LT(m->eckenliste[0].refa, bogenref);  // the D's bowl corner: line first now
}

TEST_F(Dateien, ACornerWithOneElementLeftDropsOutAndBadFilesEmptyTheList) {
    linie(t, 0, 0, 10, 0, 1);
    linie(t, 10, 0, 10, 10, 1);
    linie(t, 10, 10, 0, 10, 1);
    suche(*m);
    ASSERT_EQ(m->eckenanzahl, 2);
    rounding::saveecken(*m, ordner);
    // The slot is overwritten and the count stays at 3, so the other lines keep their indices.
    t.linien[2] = Linie{};  // the corner at (10, 10) keeps one element
    t.linien[2].x1 = 50;
    t.linien[2].x2 = 60;
    rounding::loadecken(*m, ordner);
    ASSERT_EQ(m->eckenanzahl, 1);
    EXPECT_EQ(m->eckenliste[0].x, 10);
    EXPECT_EQ(m->eckenliste[0].y, 0);
    // One file announces two corners and holds one, one has a count above the limit, and one has a
    // mark too large for 16 bits.
    for (const std::string inhalt : {" 2\r\n 10\r\n 0\r\n 1\r\n", " 20002\r\n", " 1\r\n 10\r\n 0\r\n 99999\r\n"}) {
        // A leftover count shows that a rejected file clears the list instead of leaving the old
        // one standing.
        m->eckenanzahl = 5;
        schreib("edge.dat", inhalt);
        rounding::loadecken(*m, ordner);
        EXPECT_EQ(m->eckenanzahl, 0) << inhalt;
    }
    schreib("edge.dat", " 0\r\n");
    rounding::loadecken(*m, ordner);
    EXPECT_EQ(m->eckenanzahl, 0);
}

// Automatic rounding with the library.
class Automatisch : public Eckensuche {
  protected:
    void SetUp() override { geomlib::setzebibliothek(GEOMLIB_LIBRARY_PATH); }
};

// checkkontur reports through the corner list, so the count is cleared beforehand to read its
// finds alone, and afterwards so that they do not pass for corners.
int16_t offeneEnden(Modell& m) {
    m.eckenanzahl = 0;
    editormodel::checkkontur(m);
    const int16_t n = m.eckenanzahl;
    m.eckenanzahl = 0;
    return n;
}

TEST_F(Automatisch, LetteringStaysClosedWithEveryNewArcTangent) {
    schriftzug::schriftzug(t, 2);
    const int32_t linien0 = t.linienanzahl, boegen0 = t.boegenanzahl;
    rounding::Bibliothekseinstellung e;
    e.rundradius = 0.7;
    Beschriftung b;
    rounding::autorunden(*m, e, &b);
    EXPECT_EQ(e.rundradius, 0.7);
    EXPECT_EQ(b.ereignisse.back(), "");
    // Goes over the whole array, beyond eckenanzahl, so no mark may remain in unused slots either.
    for (const Eckpunkt& ecke : m->eckenliste)
        ASSERT_EQ(ecke.wahl, 0);
    // Every slight corner got its fillet; the sharp ones did not.
    const int slight = schriftzug::eckenjezeichen - schriftzug::scharfeecken;
    // Each slight corner adds one arc and no line, since the neighbours are shortened in place;
    // the factor 2 stands for the two characters.
    EXPECT_EQ(t.boegenanzahl, boegen0 + 2 * slight);
    EXPECT_EQ(t.linienanzahl, linien0);
    EXPECT_EQ(offeneEnden(*m), 0);
    // Every end meets exactly one other; at each new arc the directions agree.
    struct Ende {
        // (rx, ry) points out of the element at that end. Where two elements join smoothly these
        // directions are opposite and add up to zero.
        double x, y, rx, ry;
        bool neu;
    };
    std::vector<Ende> enden;
    for (int32_t j = 0; j < t.linienanzahl; ++j) {
        const Linie& l = t.linien[static_cast<std::size_t>(j)];
        const double len = std::hypot(l.x2 - l.x1, l.y2 - l.y1);
        const double dx = (l.x2 - l.x1) / len, dy = (l.y2 - l.y1) / len;
        enden.push_back({l.x1, l.y1, -dx, -dy, false});
        enden.push_back({l.x2, l.y2, dx, dy, false});
    }
    for (int32_t k = 0; k < t.boegenanzahl; ++k) {
        const Bogen& bg = t.boegen[static_cast<std::size_t>(k)];
        const double a1 = bg.startwinkel * gradzurad, a2 = bg.endwinkel * gradzurad;
        // The outward direction at a start is the reverse of the counterclockwise travel: an arc
        // starting at 0 degrees sets off upwards, so this gives (0, -1). Arcs from slot boegen0 on
        // are the added fillets.
        enden.push_back({bg.mx + bg.radius * std::cos(a1), bg.my + bg.radius * std::sin(a1), std::sin(a1), -std::cos(a1),
                         k >= boegen0});
        enden.push_back({bg.mx + bg.radius * std::cos(a2), bg.my + bg.radius * std::sin(a2), -std::sin(a2), std::cos(a2),
                         k >= boegen0});
    }
    for (std::size_t i = 0; i < enden.size(); ++i) {
        int treffer = 0;
        for (std::size_t j = 0; j < enden.size(); ++j) {
            // Far tighter than the 0.001 of the corner search, so a fillet that merely comes close
            // to its neighbour does not count as joined.
            if (i == j || std::hypot(enden[i].x - enden[j].x, enden[i].y - enden[j].y) > 1e-6)
                continue;
            ++treffer;
            // Directions are checked at the fillets alone; the sharp corners between old elements
            // remain and would fail this.
            if (enden[i].neu || enden[j].neu) {
                EXPECT_NEAR(enden[i].rx + enden[j].rx, 0, 1e-6) << i << " " << j;
                EXPECT_NEAR(enden[i].ry + enden[j].ry, 0, 1e-6) << i << " " << j;
            }
        }
        // None would be a gap in the contour, and more than one a doubled or stray end.
        EXPECT_EQ(treffer, 1) << i;
    }
    // Searched again: only the sharp corners are left.
    suche(*m);
    EXPECT_EQ(m->eckenanzahl, 2 * schriftzug::scharfeecken);
}

TEST_F(Automatisch, SharpCornersOnlyOrNoCornersChangeNothing) {
    linie(t, 0, 0, 10, 0, 1);
    linie(t, 10, 0, 10, 10, 1);
    // The closing diagonal makes a triangle with turns of 90, 135 and 135 degrees, all of them too
    // sharp to be rounded.
    linie(t, 10, 10, 0, 0, 1);
    rounding::Bibliothekseinstellung e;
    e.rundradius = 0.4;
    Beschriftung b;
    rounding::autorunden(*m, e, &b);
    EXPECT_EQ(t.linienanzahl, 3);
    EXPECT_EQ(t.boegenanzahl, 0);
    EXPECT_EQ(m->eckenanzahl, 3);
    EXPECT_EQ(b.ereignisse.back(), "");
    auto leer = std::make_unique<Modell>();
    Beschriftung b2;
    e.rundradius = 0.4;
    rounding::autorunden(*leer, e, &b2);
    EXPECT_EQ(e.rundradius, 0.4);
    EXPECT_EQ(b2.ereignisse.back(), "verbergen");  // the caption was not emptied
}

TEST_F(Automatisch, AKinkIsTriedWithFallingRadiiUntilOneFits) {
    // A kink of 0.1 rad between two lines of 1.2: radius 3 (tangent length 0.15), fits at once;
    // with lines of 0.1, radius 3, 2.5 and 2 leave less than 0.02 of a line, 1.5 fits.
    for (double len : {1.2, 0.1}) {
        auto mm = std::make_unique<Modell>();
        linie(mm->tabelle, -len, 0, 0, 0, 1);
        linie(mm->tabelle, 0, 0, len * std::cos(0.1), len * std::sin(0.1), 1);
        rounding::Bibliothekseinstellung e;
        rounding::autorunden(*mm, e);
        ASSERT_EQ(mm->tabelle.boegenanzahl, 1) << len;
        // A fillet takes radius * tan(0.05) from each line. On lines of 0.1, radius 2 would take
        // 0.1001, more than there is, while 1.5 takes 0.0751 and leaves 0.0249.
        EXPECT_NEAR(mm->tabelle.boegen[0].radius, len > 1 ? 3.0 : 1.5, 1e-9) << len;
    }
}

} // namespace
