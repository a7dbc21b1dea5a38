// The searches over element ends that the repair passes share: places and neighbour lists of
// punktraster.h against plain scans over all points, on few and on many points, with many points at
// one place; on enough points for the sorts to take their wide digits. The tree of boxes by its shape.
#include "punktraster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <random>
#include <utility>
#include <set>
#include <vector>

namespace {

using namespace editormodel;

struct Punkte {
    std::vector<double> x, y;
};

// n points on a coarse grid (so that many share a place), some of them jittered by less than the
// reach, a crowd of `haufen` at one point and a few that are not finite or very far out.
Punkte zufallspunkte(uint32_t saat, int n, int haufen) {
    std::mt19937 zufall(saat);
    std::uniform_int_distribution<int> gitter(-40, 40);
    std::uniform_real_distribution<double> zittern(-2e-4, 2e-4);
    Punkte p;
    for (int k = 0; k < n; ++k) {
        double x = gitter(zufall) * 0.25, y = gitter(zufall) * 0.25;
        if (k % 3 == 0) {
            x += zittern(zufall);
            y += zittern(zufall);
        }
        if (k % 97 == 0)
            x = -0.0;
        p.x.push_back(x);
        p.y.push_back(y);
    }
    for (int k = 0; k < haufen; ++k) {
        p.x.push_back(1.5);
        p.y.push_back(-2.25);
    }
    const double besondere[][2] = {{NAN, 0}, {0, INFINITY}, {1e300, 1e300}, {-1e300, 5}, {1e300, 1e300}};
    for (const auto& b : besondere) {
        p.x.push_back(b[0]);
        p.y.push_back(b[1]);
    }
    return p;
}

struct Fall {
    uint32_t saat;
    int n, haufen;
    double reichweite;
    int32_t hoechstens;
};

class Punktsuche : public ::testing::TestWithParam<Fall> {};

// Exponent of the cells no narrower than the reach.
int zellexponent(double reichweite) { return std::ilogb(reichweite) + 1; }

// Both groupings: plain, and numbered along the cells.
void pruefeorte(const Punkte& p, const Ortsliste& orte) {
    std::vector<int32_t> gesehen(p.x.size(), 0);
    for (int32_t o = 0; o < orte.anzahl(); ++o) {
        ASSERT_LT(orte.anfang(o), orte.anfang(o + 1));
        for (int32_t q = orte.anfang(o); q < orte.anfang(o + 1); ++q) {
            const int32_t k = orte.punkte()[q];
            if (q > orte.anfang(o)) {
                EXPECT_LT(orte.punkte()[q - 1], k);
            }
            EXPECT_EQ(orte.ort(k), o);
            EXPECT_TRUE(p.x[k] == orte.x(o) && p.y[k] == orte.y(o));
            ++gesehen[k];
        }
    }
    // Equal points share their place, different points do not (0 and -0 are equal).
    std::map<std::pair<double, double>, int32_t> ortvon;
    for (std::size_t k = 0; k < p.x.size(); ++k) {
        const bool endlich = std::isfinite(p.x[k]) && std::isfinite(p.y[k]);
        EXPECT_EQ(gesehen[k], endlich ? 1 : 0) << k;
        if (!endlich)
            continue;
        const auto [it, neu] = ortvon.emplace(std::make_pair(p.x[k] + 0.0, p.y[k] + 0.0), orte.ort(static_cast<int32_t>(k)));
        EXPECT_EQ(it->second, orte.ort(static_cast<int32_t>(k))) << k;
    }
    EXPECT_EQ(static_cast<int32_t>(ortvon.size()), orte.anzahl());
}

TEST_P(Punktsuche, PlacesGroupEqualPointsInAscendingOrder) {
    const Fall f = GetParam();
    const Punkte p = zufallspunkte(f.saat, f.n, f.haufen);
    pruefeorte(p, Ortsliste(p.x, p.y));
    pruefeorte(p, Ortsliste(p.x, p.y, zellexponent(f.reichweite)));
}

// Numbered along the cells: every cell holds consecutive places that lie in it, the cells in
// ascending key, and the places in no cell (far out) last; within a cell by their lowest point.
TEST_P(Punktsuche, SpatialNumberingKeepsTheCellsTogether) {
    const Fall f = GetParam();
    const Punkte p = zufallspunkte(f.saat, f.n, f.haufen);
    const int e = zellexponent(f.reichweite);
    const Ortsliste orte(p.x, p.y, e);
    ASSERT_TRUE(orte.hatzellen());
    EXPECT_EQ(orte.zellexponent(), e);
    EXPECT_EQ(orte.zellanfang(0), 0);
    for (int32_t c = 0; c < orte.zellenanzahl(); ++c) {
        if (c > 0) {
            EXPECT_LT(orte.zellschluessel()[c - 1], orte.zellschluessel()[c]);
        }
        EXPECT_EQ(orte.zellschluessel()[c], Ortsliste::zschluessel(orte.zellx(c), orte.zelly(c)));
        ASSERT_LT(orte.zellanfang(c), orte.zellanfang(c + 1));
        for (int32_t o = orte.zellanfang(c); o < orte.zellanfang(c + 1); ++o) {
            EXPECT_EQ(std::floor(std::ldexp(orte.x(o), -e)), orte.zellx(c)) << o;
            EXPECT_EQ(std::floor(std::ldexp(orte.y(o), -e)), orte.zelly(c)) << o;
            if (o > orte.zellanfang(c)) {
                EXPECT_LT(orte.punkte()[orte.anfang(o - 1)], orte.punkte()[orte.anfang(o)]);
            }
        }
    }
    for (int32_t o = orte.zellanfang(orte.zellenanzahl()); o < orte.anzahl(); ++o)
        EXPECT_GE(std::max(std::fabs(orte.x(o)), std::fabs(orte.y(o))), std::ldexp(1.0, 30 + e)) << o;
}

// Over the cells a place is crowded only with more than `hoechstens` places within the reach or
// more than 8 * `hoechstens` within two cells; along the sorted places only with more than
// `hoechstens` within the reach in x (also over cells that many places share).
void pruefenachbarn(const Ortsliste& orte, const Fall& f) {
    const Nachbarn nb(orte, f.reichweite, f.hoechstens);
    const double r = f.reichweite, zweizellen = 2 * std::ldexp(1.0, zellexponent(f.reichweite));
    // The places by x, to scan only a strip somewhat wider than the reach.
    std::vector<int32_t> nachx(static_cast<std::size_t>(orte.anzahl()));
    for (int32_t o = 0; o < orte.anzahl(); ++o)
        nachx[o] = o;
    std::sort(nachx.begin(), nachx.end(), [&](int32_t a, int32_t b) { return orte.x(a) < orte.x(b); });
    int gedraengte = 0;
    for (int32_t o = 0; o < orte.anzahl(); ++o) {
        std::set<int32_t> soll;
        int32_t inx = 0;
        auto it = std::lower_bound(nachx.begin(), nachx.end(), orte.x(o) - 2 * r,
                                   [&](int32_t a, double v) { return orte.x(a) < v; });
        for (; it != nachx.end() && orte.x(*it) <= orte.x(o) + 2 * r; ++it) {
            const int32_t q = *it;
            if (std::fabs(orte.x(q) - orte.x(o)) < r) {
                ++inx;
                if (std::fabs(orte.y(q) - orte.y(o)) < r)
                    soll.insert(q);
            }
        }
        if (nb.gedraengt(o)) {
            ++gedraengte;
            if (!orte.hatzellen()) {
                EXPECT_GT(inx, f.hoechstens) << o;
                continue;
            }
            // Cells crowded with places search along the sorted places instead.
            int32_t nahe = 0;
            for (int32_t q = 0; q < orte.anzahl(); ++q)
                if (std::fabs(orte.x(q) - orte.x(o)) < zweizellen && std::fabs(orte.y(q) - orte.y(o)) < zweizellen)
                    ++nahe;
            const bool fern = o >= orte.zellanfang(orte.zellenanzahl());
            EXPECT_TRUE(fern || inx > f.hoechstens || static_cast<int32_t>(soll.size()) > f.hoechstens ||
                        nahe > 8 * f.hoechstens)
                << o;
            continue;
        }
        const std::set<int32_t> ist(nb.liste().begin() + nb.anfang(o), nb.liste().begin() + nb.ende(o));
        EXPECT_EQ(static_cast<int32_t>(ist.size()), nb.ende(o) - nb.anfang(o)) << "place listed twice";
        EXPECT_EQ(ist, soll) << o;
    }
    if (f.hoechstens >= orte.anzahl() && !orte.hatzellen()) {
        EXPECT_EQ(gedraengte, 0);
    }
}

TEST_P(Punktsuche, NeighbourListsHoldExactlyThePlacesWithinTheReach) {
    const Fall f = GetParam();
    const Punkte p = zufallspunkte(f.saat, f.n, f.haufen);
    pruefenachbarn(Ortsliste(p.x, p.y), f);
    pruefenachbarn(Ortsliste(p.x, p.y, zellexponent(f.reichweite)), f);
}

TEST_P(Punktsuche, GridCellsHoldEveryPlaceWithinTheReachOnce) {
    const Fall f = GetParam();
    const Punkte p = zufallspunkte(f.saat, f.n, f.haufen);
    const Ortsliste orte(p.x, p.y);
    const Punktraster raster(orte, std::ilogb(f.reichweite) + 1);
    std::mt19937 zufall(f.saat);
    std::uniform_int_distribution<int32_t> wahl(0, orte.anzahl() - 1);
    std::uniform_real_distribution<double> daneben(-2 * f.reichweite, 2 * f.reichweite);
    for (int frage = 0; frage < 300; ++frage) {
        const int32_t o = wahl(zufall);
        const double x = orte.x(o) + (frage % 2 == 0 ? 0 : daneben(zufall));
        const double y = orte.y(o) + (frage % 2 == 0 ? 0 : daneben(zufall));
        std::vector<int> gesehen(static_cast<std::size_t>(orte.anzahl()), 0);
        raster.zellen(x, y, f.reichweite, [&](int32_t z) {
            for (int32_t k = raster.anfang(z); k < raster.anfang(z + 1); ++k)
                ++gesehen[static_cast<std::size_t>(raster.orte()[static_cast<std::size_t>(k)])];
            return false;
        });
        for (int32_t q = 0; q < orte.anzahl(); ++q) {
            EXPECT_LE(gesehen[q], 1) << q;
            if (std::fabs(orte.x(q) - x) < f.reichweite && std::fabs(orte.y(q) - y) < f.reichweite) {
                EXPECT_EQ(gesehen[q], 1) << "place " << q << " within the reach not visited";
            }
        }
    }
}

// Every place lies in exactly one leaf, within the box of every node above it; the halves of a node
// split its places; leaves hold at most Ortsbaum::blatt places.
TEST_P(Punktsuche, TreeOfBoxesHoldsEveryPlaceOnceInsideItsBoxes) {
    const Fall f = GetParam();
    const Punkte p = zufallspunkte(f.saat, f.n, f.haufen);
    const Ortsliste orte(p.x, p.y, zellexponent(f.reichweite));
    const Ortsbaum baum(orte);
    const std::vector<Ortsbaum::Knoten>& knoten = baum.knoten();
    ASSERT_FALSE(knoten.empty());
    EXPECT_EQ(knoten[0].anfang, 0);
    EXPECT_EQ(knoten[0].ende, orte.anzahl());
    std::vector<int> blaetter(static_cast<std::size_t>(orte.anzahl()), 0);
    for (std::size_t k = 0; k < knoten.size(); ++k) {
        const Ortsbaum::Knoten& n = knoten[k];
        for (int32_t i = n.anfang; i < n.ende; ++i) {
            const int32_t o = baum.orte()[static_cast<std::size_t>(i)];
            ASSERT_TRUE(n.xmin <= orte.x(o) && orte.x(o) <= n.xmax && n.ymin <= orte.y(o) && orte.y(o) <= n.ymax)
                << "place " << o << " outside node " << k;
            if (n.links < 0)
                ++blaetter[static_cast<std::size_t>(o)];
        }
        if (n.links < 0) {
            EXPECT_LE(n.ende - n.anfang, Ortsbaum::blatt);
            continue;
        }
        ASSERT_GT(n.links, static_cast<int32_t>(k));
        ASSERT_GT(n.rechts, static_cast<int32_t>(k));
        EXPECT_EQ(knoten[n.links].anfang, n.anfang);
        EXPECT_EQ(knoten[n.links].ende, knoten[n.rechts].anfang);
        EXPECT_EQ(knoten[n.rechts].ende, n.ende);
    }
    for (int32_t o = 0; o < orte.anzahl(); ++o)
        EXPECT_EQ(blaetter[static_cast<std::size_t>(o)], 1) << o;
}

INSTANTIATE_TEST_SUITE_P(Raster, Punktsuche,
                         ::testing::Values(Fall{1, 40, 0, 0.3, 1000}, Fall{2, 300, 50, 0.0001, 1000},
                                           Fall{3, 3000, 200, 0.3, 1000000}, Fall{4, 3000, 2000, 0.3, 40},
                                           Fall{5, 200000, 100, 0.0001, 1000000}, Fall{6, 36000, 5000, 0.6, 300}));

} // namespace

// The radix sort gives the order of a stable sort by key, for keys that differ in a few low bits, in
// a span of high bits only, or in all 64, and for few and many keys (other digit widths).
TEST(Radixsortierung, OrdersLikeAStableSort) {
    struct Fall {
        std::size_t anzahl;
        int unten, stellen;
    };
    const Fall faelle[] = {{1, 0, 64},   {2, 0, 1},     {300, 0, 5},    {300, 30, 33}, {5000, 3, 40},
                           {17000, 6, 32}, {17000, 0, 64}, {70000, 20, 27}, {200000, 0, 64}, {200000, 60, 4}};
    std::mt19937_64 z(11);
    for (const Fall& f : faelle) {
        std::vector<editormodel::Schluesselpaar> a(f.anzahl);
        const uint64_t maske = f.stellen == 64 ? ~uint64_t{0} : ((uint64_t{1} << f.stellen) - 1) << f.unten;
        const uint64_t fest = z() & ~maske;
        for (std::size_t k = 0; k < a.size(); ++k)
            // Few different keys in half the cases, so that many keys are equal.
            a[k] = {fest | ((k % 2 == 0 ? z() % 7 : z()) << f.unten & maske), static_cast<int32_t>(k)};
        std::vector<editormodel::Schluesselpaar> b = a;
        editormodel::radixsortiere(a);
        std::stable_sort(b.begin(), b.end(), [](const auto& p, const auto& q) { return p.schluessel < q.schluessel; });
        for (std::size_t k = 0; k < a.size(); ++k)
            ASSERT_TRUE(a[k].schluessel == b[k].schluessel && a[k].id == b[k].id)
                << f.anzahl << " keys, bits " << f.unten << " + " << f.stellen << ", at " << k;
    }
}
