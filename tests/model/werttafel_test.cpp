// The table of entries found by values: every key inserted is found again with its value after the
// table grew, keys it does not hold are not found, and a key is the same as another exactly as its
// rule says (bit for bit: 0 and -0 apart, a number that is no number found again by its bits; as
// numbers: 0 and -0 alike, a number that is no number never found again).
#include "werttafel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <random>
#include <vector>

namespace {

using namespace editormodel;

constexpr double nan1 = std::numeric_limits<double>::quiet_NaN();
const double nan2 = std::bit_cast<double>(std::bit_cast<uint64_t>(nan1) | 1);

using Bittafel2 = Werttafel<Werteintrag<Bits<2>, int>, Bitregel<2>>;

struct Punkt {
    double x = 0, y = 0;
};

// Points compared as numbers, every hash alike.
struct Zahlregel {
    using Schluessel = std::array<double, 2>;
    static uint64_t streu(const Schluessel&) { return 5; }
    static bool gleich(const Schluessel& a, const Schluessel& b) { return a[0] == b[0] && a[1] == b[1]; }
};
using Zahltafel = Werttafel<Werteintrag<std::array<double, 2>, int>, Zahlregel>;

Bits<2> schluessel(double x, double y) {
    const double v[2] = {x, y};
    return bits(v);
}

// Pairs of keys under the rule of bits and the rule of points: the same or not, and the same keys
// with the same hash.
TEST(Werttafel, RulesSayWhichKeysAreTheSame) {
    struct Fall {
        std::array<double, 2> a, b;
        bool bitsgleich, punktgleich;
    };
    const Fall faelle[] = {
        {{1, 2}, {1, 2}, true, true},
        {{1, 2}, {1, 3}, false, false},
        {{1, 2}, {3, 2}, false, false},
        {{1, 2}, {2, 1}, false, false},
        {{0.0, 2}, {-0.0, 2}, false, true},
        {{2, -0.0}, {2, 0.0}, false, true},
        {{-0.0, -0.0}, {0.0, 0.0}, false, true},
        {{1, 2}, {std::nextafter(1.0, 2.0), 2}, false, false},
        {{nan1, 2}, {nan1, 2}, true, false},
        {{nan1, 2}, {nan2, 2}, false, false},
        {{2, nan1}, {2, nan1}, true, false},
    };
    for (const Fall& f : faelle) {
        const Bits<2> a = schluessel(f.a[0], f.a[1]), b = schluessel(f.b[0], f.b[1]);
        EXPECT_EQ(Bitregel<2>::gleich(a, b), f.bitsgleich) << f.a[0] << " " << f.a[1] << " " << f.b[0] << " " << f.b[1];
        const Punkt p{f.a[0], f.a[1]}, q{f.b[0], f.b[1]};
        EXPECT_EQ(Punktregel<Punkt>::gleich(p, q), f.punktgleich) << f.a[0] << " " << f.a[1] << " " << f.b[0] << " " << f.b[1];
        if (f.bitsgleich) {
            EXPECT_EQ(Bitregel<2>::streu(a), Bitregel<2>::streu(b));
        }
        if (f.punktgleich) {
            EXPECT_EQ(Punktregel<Punkt>::streu(p), Punktregel<Punkt>::streu(q));
        }
    }
    const double v[5] = {1, 2, 3, 4, 5};
    for (std::size_t k = 0; k < 5; ++k) {
        double w[5] = {1, 2, 3, 4, 5};
        w[k] = std::nextafter(w[k], 0.0);
        EXPECT_FALSE(Bitregel<5>::gleich(bits(v), bits(w))) << k;
    }
}

// Many keys, some again, a few one bit apart, into a table that grows from 16 slots: each is found
// with the value given when it was new, and the count and the half-full rule hold throughout.
TEST(Werttafel, KeysInsertedAreFoundAgainAfterGrowing) {
    std::mt19937_64 z(3);
    std::uniform_real_distribution<double> ort(-1e3, 1e3);
    Bittafel2 tafel(16);
    std::map<std::pair<uint64_t, uint64_t>, int> plain;
    std::vector<Bits<2>> alle;
    for (int i = 0; i < 20000; ++i) {
        Bits<2> s;
        const int art = static_cast<int>(z() % 4);
        if (art == 0 && !alle.empty())
            s = alle[z() % alle.size()];
        else if (art == 1 && !alle.empty()) {
            s = alle[z() % alle.size()];
            s[z() % 2] ^= uint64_t{1} << (z() % 64);
        } else
            s = schluessel(ort(z), ort(z));
        bool neu = false;
        auto& e = tafel.hole(s, neu);
        const auto k = std::make_pair(s[0], s[1]);
        const bool plainneu = !plain.count(k);
        ASSERT_EQ(neu, plainneu) << i;
        if (neu) {
            ASSERT_EQ(e.wert, 0) << "a new entry starts as a free slot";
            e.wert = i;
            plain[k] = i;
            alle.push_back(s);
        }
        ASSERT_EQ(e.wert, plain[k]) << i;
        ASSERT_EQ(tafel.anzahl(), plain.size());
        ASSERT_TRUE(tafel.platzfuer(0));
    }
    EXPECT_GE(tafel.groesse(), 2 * plain.size());
    for (const Bits<2>& s : alle) {
        const auto* e = tafel.finde(s, Bittafel2::streu(s));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->wert, plain[std::make_pair(s[0], s[1])]);
    }
    for (int i = 0; i < 1000; ++i) {
        const Bits<2> s = schluessel(ort(z) + 5e3, ort(z));
        EXPECT_EQ(tafel.finde(s, Bittafel2::streu(s)), nullptr);
    }
    int belegt = 0;
    for (const auto& e : tafel)
        belegt += e.belegt;
    EXPECT_EQ(static_cast<std::size_t>(belegt), plain.size());
}

// Keys that compare equal as numbers but differ in bits, and numbers that are no numbers, under the
// rule of bits and the rules of numbers (the points' own and one that gives every key the same
// hash, so that all meet in one run of slots), through hole and through the caller's own steps (frei,
// belege, wachse, as a table with its own growth takes them).
TEST(Werttafel, KeysAreTheSameExactlyAsTheirRuleSays) {
    struct Fall {
        double x, y;
        int bitseintrag;   // the entry under the rule of bits: that of the first case with these bits
        bool zahlneu;      // a new entry under the rule of numbers
    };
    const Fall faelle[] = {
        {0.0, 1.0, 0, true},   {-0.0, 1.0, 1, false}, {0.0, 1.0, 0, false}, {-0.0, 1.0, 1, false},
        {nan1, 1.0, 4, true},  {nan1, 1.0, 4, true},  {nan2, 1.0, 6, true}, {1.0, -0.0, 7, true},
        {1.0, 0.0, 8, false},  {1.0, -0.0, 7, false}, {1.0, nan1, 10, true}, {1.0, nan1, 10, true},
    };
    for (const bool eigen : {false, true}) {
        Bittafel2 bitstafel(16);
        Zahltafel zahltafel(4);
        Werttafel<Werteintrag<Punkt, int>, Punktregel<Punkt>> punkttafel(4);
        std::vector<int> zahlwerte;
        for (int i = 0; i < static_cast<int>(std::size(faelle)); ++i) {
            const Fall& f = faelle[i];
            const Bits<2> b = schluessel(f.x, f.y);
            bool neu = false;
            auto* e = &bitstafel.hole(b, neu);
            if (neu)
                e->wert = i;
            EXPECT_EQ(e->wert, f.bitseintrag) << "bits, case " << i;
            EXPECT_EQ(neu, f.bitseintrag == i) << "bits, case " << i;

            const std::array<double, 2> s{f.x, f.y};
            punkttafel.hole({f.x, f.y}, neu);
            EXPECT_EQ(neu, f.zahlneu) << "points, case " << i;
            if (eigen) {
                // The caller's steps: grow first, then take a free slot for a key not held.
                auto* z = zahltafel.finde(s, 5);
                neu = z == nullptr;
                if (neu) {
                    if (!zahltafel.platzfuer(1))
                        zahltafel.wachse(2 * zahltafel.groesse());
                    z = &zahltafel.belege(zahltafel.frei(5), s);
                }
                if (neu)
                    z->wert = i;
                EXPECT_EQ(neu, f.zahlneu) << "numbers, case " << i;
            } else {
                auto& z = zahltafel.hole(s, 5, neu);
                EXPECT_EQ(neu, f.zahlneu) << "numbers, case " << i;
                // Also the entry of a key never found again is the one made, after the table grew.
                EXPECT_TRUE(z.belegt);
                if (neu) {
                    EXPECT_TRUE(std::memcmp(&z.schluessel, &s, sizeof s) == 0) << "numbers, case " << i;
                    EXPECT_EQ(z.wert, 0) << "numbers, case " << i;
                    z.wert = i;
                }
            }
            if (f.zahlneu)
                zahlwerte.push_back(i);
        }
        // Every entry made under the rule of numbers is there once.
        std::vector<int> gefunden;
        for (const auto& z : zahltafel)
            if (z.belegt)
                gefunden.push_back(z.wert);
        std::sort(gefunden.begin(), gefunden.end());
        EXPECT_EQ(gefunden, zahlwerte);
        EXPECT_EQ(zahltafel.anzahl(), zahlwerte.size());
        EXPECT_GT(zahltafel.groesse(), 4u);
    }
}

// Emptied, a table holds nothing and takes keys anew; a table without slots finds nothing.
TEST(Werttafel, EmptiedTableHoldsNothing) {
    Bittafel2 leer;
    const Bits<2> a = schluessel(1, 2);
    EXPECT_EQ(leer.finde(a, Bittafel2::streu(a)), nullptr);
    Bittafel2 tafel(16);
    for (int i = 0; i < 100; ++i) {
        bool neu = false;
        tafel.hole(schluessel(i, -i), neu).wert = i + 1;
    }
    tafel.leere(32);
    EXPECT_EQ(tafel.anzahl(), 0u);
    EXPECT_EQ(tafel.groesse(), 32u);
    for (const auto& e : tafel)
        EXPECT_FALSE(e.belegt);
    bool neu = false;
    EXPECT_EQ(tafel.hole(schluessel(3, -3), neu).wert, 0);
    EXPECT_TRUE(neu);
}

// The numbering table: keys get 0, 1, 2, ... in the order they first come, keep their numbers while
// the table grows (also where every key has the same hash and all meet in one run of slots), and a
// key never entered has none.
TEST(Nummerntafel, KeysKeepTheNumbersTheyFirstGot) {
    struct Gleichstreu {
        using Schluessel = Rasterzelle;
        static uint64_t streu(const Rasterzelle&) { return 7; }
        static bool gleich(const Rasterzelle& a, const Rasterzelle& b) { return a == b; }
    };
    Nummerntafel<Zellregel> tafel(4);
    Nummerntafel<Gleichstreu> klumpen;
    std::map<std::pair<int64_t, int64_t>, int32_t> plain;
    std::mt19937_64 z(5);
    for (int i = 0; i < 3000; ++i) {
        const Rasterzelle c{static_cast<int64_t>(z() % 60) - 30, static_cast<int64_t>(z() % 60) - 30};
        const auto k = std::make_pair(c.ix, c.iy);
        const int32_t erwartet = plain.count(k) ? plain[k] : static_cast<int32_t>(plain.size());
        plain.emplace(k, erwartet);
        ASSERT_EQ(tafel.nummerfuer(c), erwartet) << i;
        ASSERT_EQ(klumpen.nummerfuer(c), erwartet) << i;
    }
    ASSERT_EQ(tafel.anzahl(), static_cast<int32_t>(plain.size()));
    for (const auto& [k, n] : plain) {
        EXPECT_EQ(tafel.nummer({k.first, k.second}), n);
        EXPECT_EQ(klumpen.nummer({k.first, k.second}), n);
        EXPECT_TRUE(tafel.schluessel(n) == (Rasterzelle{k.first, k.second}));
    }
    EXPECT_EQ(tafel.nummer({31, 0}), -1);
    EXPECT_EQ(klumpen.nummer({0, -31}), -1);
    tafel.leere(0);
    EXPECT_EQ(tafel.anzahl(), 0);
    EXPECT_EQ(tafel.nummer({0, 0}), -1);
}

// Cells: the cell of a point is floor(v / zelle + versatz) in both axes, points at or beyond the
// bound and points that are not finite have none; the walk over the cells around a point visits
// exactly the cells of the box, clamped to the bound; cell keys differ for different cells up to
// the limit of 2^31.
TEST(Zellen, CellsOfPointsAndBoxesAndTheirKeys) {
    struct Fall {
        double x, y, zelle, grenze, versatz;
        bool drin;
        int64_t ix, iy;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<Fall> faelle = {
        {0.0, -0.0, 0.01, 1e9, 0, true, 0, 0},
        {-0.005, 0.015, 0.01, 1e9, 0, true, -1, 1},
        {0.03, 0.03, 0.01, 1e9, 0, true, 3, 3},
        {0.2, -0.2, 0.1, 1e9, 0.318, true, 2, -2},
        {9.99e6, 0, 0.01, 1e9, 0, true, 999000000, 0},
        {1e7, 0, 0.01, 1e9, 0, false, 0, 0},  // cell 1e9 is at the bound
        {nan1, 0, 0.01, 1e9, 0, false, 0, 0},
        {0, inf, 0.01, 1e9, 0, false, 0, 0},
        {-inf, 0, 0.01, 4e18, 0, false, 0, 0},
    };
    for (const Fall& f : faelle) {
        int64_t ix = 0, iy = 0;
        const bool drin = zellevon(f.x, f.y, f.zelle, f.grenze, ix, iy, f.versatz);
        EXPECT_EQ(drin, f.drin) << f.x << " " << f.y;
        if (drin && f.drin) {
            EXPECT_EQ(ix, f.ix) << f.x;
            EXPECT_EQ(iy, f.iy) << f.y;
        }
    }

    std::vector<std::pair<int64_t, int64_t>> besucht;
    auto alle = [&](int64_t ix, int64_t iy) {
        besucht.emplace_back(ix, iy);
        return true;
    };
    zellbereich(0.0, 0.0, 0.015, 0.01, 0, 1e9, alle);
    EXPECT_EQ(besucht, (std::vector<std::pair<int64_t, int64_t>>{{-2, -2}, {-2, -1}, {-2, 0}, {-2, 1}, {-1, -2},
                                                                   {-1, -1}, {-1, 0}, {-1, 1}, {0, -2}, {0, -1},
                                                                   {0, 0}, {0, 1}, {1, -2}, {1, -1}, {1, 0}, {1, 1}}));
    besucht.clear();
    zellbereich(1e9 - 0.5, 0.5, 1, 1, 0, 1e9, alle);  // clamped at the bound
    ASSERT_EQ(besucht.size(), 9u);
    EXPECT_EQ(besucht.front(), std::make_pair(int64_t{999999998}, int64_t{-1}));
    EXPECT_EQ(besucht.back(), std::make_pair(int64_t{1000000000}, int64_t{1}));
    besucht.clear();
    zellbereich(5e9, 0.5, 0.1, 1.0, 0, 1e9, alle);  // wholly beyond it: none
    EXPECT_TRUE(besucht.empty());
    zellbereich(nan1, 0, 1, 1, 0, 1e9, alle);
    EXPECT_TRUE(besucht.empty());
    int gezaehlt = 0;
    zellbereich(0, 0, 10, 1, 0, 1e9, [&](int64_t, int64_t) { return ++gezaehlt < 3; });
    EXPECT_EQ(gezaehlt, 3) << "the walk stops where the visitor says so";

    const int64_t g = (int64_t{1} << 31) - 1;
    const std::vector<std::pair<int64_t, int64_t>> zellen = {{0, 0}, {0, 1}, {1, 0}, {-1, 0}, {0, -1}, {g, -g},
                                                             {-g, g}, {g, g}, {-g, -g}, {-1, -1}};
    std::vector<uint64_t> schluessel;
    for (const auto& [ix, iy] : zellen)
        schluessel.push_back(zellschluessel(ix, iy));
    std::sort(schluessel.begin(), schluessel.end());
    EXPECT_EQ(std::unique(schluessel.begin(), schluessel.end()), schluessel.end());
}

// The mixing spreads keys that differ only in low bits (neighbouring cells) or only in high bits
// (round coordinates, whose doubles differ in the exponent and the top of the mantissa) over the low
// bits that pick a slot about as a random choice would.
TEST(Streuung, NeighbouringCellsAndRoundCoordinatesSpreadOverTheSlots) {
    constexpr uint64_t maske = 8191;
    auto verschieden = [](const std::vector<uint64_t>& h) {
        std::vector<uint64_t> v;
        for (const uint64_t x : h)
            v.push_back(x & maske);
        std::sort(v.begin(), v.end());
        return std::unique(v.begin(), v.end()) - v.begin();
    };
    std::vector<uint64_t> zellen, punkte;
    for (int64_t ix = -32; ix < 32; ++ix)
        for (int64_t iy = -32; iy < 32; ++iy) {
            zellen.push_back(mische(ix, iy));
            const double p[2] = {0.5 * static_cast<double>(ix), 0.25 * static_cast<double>(iy)};
            punkte.push_back(Bitregel<2>::streu(bits(p)));
        }
    // 4096 keys thrown at random into 8192 slots meet about 3220 of them.
    EXPECT_GT(verschieden(zellen), 3000);
    EXPECT_GT(verschieden(punkte), 3000);
}

// Lists by key, as a map of lists keeps them: keys of one word (some again), numbers appended, the
// table growing from no slots at all; keys it does not hold have no list. Lists of tables kept in an
// outer table stay where they are while the outer table grows (a search holds them meanwhile).
TEST(Listentafel, KeepsTheListsOfAMapAndTheirPlaceInAGrowingTable) {
    std::mt19937_64 z(5);
    Listentafel<Wortregel> tafel;
    EXPECT_EQ(tafel.finde(7), nullptr) << "a table without slots holds nothing";
    std::map<uint64_t, std::vector<int32_t>> plain;
    for (int32_t i = 0; i < 20000; ++i) {
        const uint64_t k = z() % 3000 + (z() % 2 ? uint64_t{1} << 40 : 0);
        tafel.liste(k).push_back(i);
        plain[k].push_back(i);
    }
    EXPECT_EQ(tafel.anzahl(), plain.size());
    for (const auto& [k, v] : plain) {
        const auto* l = tafel.finde(k);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(*l, v);
        EXPECT_EQ(tafel.finde(k, Wortregel::streu(k)), l);
    }
    for (uint64_t k = 3000; k < 4000; ++k)
        EXPECT_EQ(tafel.finde(k), nullptr);

    Werttafel<Werteintrag<uint64_t, Listentafel<Wortregel>>, Wortregel> aussen(16);
    bool neu = false;
    Listentafel<Wortregel>& innen = aussen.hole(1, neu).wert;
    for (uint64_t k = 0; k < 100; ++k)
        innen.liste(k).push_back(static_cast<int32_t>(k));
    const std::vector<int32_t>* gehalten = innen.finde(42);
    for (uint64_t k = 2; k < 5000; ++k)
        aussen.hole(k, neu).wert.liste(k).push_back(1);
    ASSERT_GT(aussen.groesse(), 16u);
    EXPECT_EQ(aussen.finde(1, Wortregel::streu(1))->wert.finde(42), gehalten);
    EXPECT_EQ(*gehalten, std::vector<int32_t>{42});
}

} // namespace
