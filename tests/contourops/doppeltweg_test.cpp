// Duplicate and tiny-element removal, and the end moves they rest on.
#include "doppeltweg.h"

#include "endenschieben.h"
#include "hilfen.h"

#include <gtest/gtest.h>

#include <algorithm>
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

TEST(Doppeltweg, AReversedCopyInOneObjectGoesCopiesInTwoObjectsStay) {
    auto m = modell();
    Elementtabelle& t = m->tabelle;
    haengelinie(t, linie(0, 0, 10, 0, 1));
    haengelinie(t, linie(10, 0.00005, 0, 0, 1));
    haengelinie(t, linie(0, 0, 10, 0, 2));
    haengelinie(t, linie(0, 5, 10, 5, 1));
    editorops::doppeltweg(*m);
    ASSERT_EQ(t.linienanzahl, 3);
    EXPECT_EQ(t.linien[1].objekt, 2);
    EXPECT_EQ(t.reihenfolge[0], 0);
    EXPECT_EQ(t.reihenfolge[1], 1);
    EXPECT_EQ(t.reihenfolge[2], 2);
}

TEST(Doppeltweg, WithThreeLinesAtMostOneGoes) {
    auto m = modell();
    for (int k = 0; k < 3; ++k)
        haengelinie(m->tabelle, linie(0, 0, 10, 0, 1));
    editorops::doppeltweg(*m);
    EXPECT_EQ(m->tabelle.linienanzahl, 2);
}

// The arc part runs also when there are too few lines for the line part (only circles here).
TEST(Doppeltweg, DuplicateArcsGoEvenWithoutLinesButArcsBulgingApartStay) {
    auto m = modell();
    Elementtabelle& t = m->tabelle;
    haengebogen(t, bogen(0, 0, 1, 0, 180, 1));
    haengebogen(t, bogen(0, 0, 1, 180, 360, 1));
    haengebogen(t, bogen(0, 0.0001, 1, 0, 180, 1));   // a copy of the first
    haengebogen(t, bogen(0, 0, 1, 180, 0, 1));        // the lower half once more, stored 180 -> 0
    haengebogen(t, bogen(5, 0, 1, 180, 360, 1));      // (4, 0) to (6, 0) below the chord
    haengebogen(t, bogen(5, 1, std::sqrt(2.0), 225, 315, 1));  // the same ends, on another circle
    editorops::doppeltweg(*m);
    ASSERT_EQ(t.boegenanzahl, 4);
    EXPECT_EQ(t.boegen[2].mx, 5);
    EXPECT_EQ(t.boegen[3].mx, 5);
}

TEST(Killmini, AShortLineBetweenTwoLinesIsBridgedAndTheContourStaysClosed) {
    auto m = modell();
    Elementtabelle& t = m->tabelle;
    haengelinie(t, linie(0, 0, 10, 0, 1));
    haengelinie(t, linie(10, 0, 10.0005, 0, 1));
    haengelinie(t, linie(10.0005, 0, 10.0005, 10, 1));
    haengelinie(t, linie(10.0005, 10, 0, 10, 1));
    haengelinie(t, linie(0, 10, 0, 0, 1));
    haengebogen(t, bogen(20, 20, 0.0001, 0, 90, 1));  // tiny and alone: cannot be bridged, goes anyway
    editorops::killmini(*m);
    EXPECT_EQ(t.linienanzahl, 4);
    EXPECT_EQ(t.boegenanzahl, 0);
    EXPECT_EQ(offeneenden(*m), 0);
}

TEST(Killklein, ExactlyOneThousandthGoesAFullCircleStays) {
    auto m = modell();
    Elementtabelle& t = m->tabelle;
    haengelinie(t, linie(0, 0, 0.001, 0, 1));
    haengelinie(t, linie(0, 0, 0.0010001, 0, 1));
    haengebogen(t, bogen(0, 0, 0.01, 0, 0.1 * 57.2957795130823, 1));
    haengebogen(t, bogen(0, 0, 1, 45, 45, 1));
    haengelinie(t, linie(0, 0, 0, 0, 1));
    editorops::killklein(*m);
    ASSERT_EQ(t.linienanzahl, 1);
    EXPECT_EQ(t.linien[0].x2, 0.0010001);
    ASSERT_EQ(t.boegenanzahl, 1);
    EXPECT_EQ(t.boegen[0].radius, 1);
    EXPECT_EQ(t.reihenfolge[0], 0);
    EXPECT_EQ(t.reihenfolge[1], bogenref);
}

TEST(Verschiebeende2, MovesLinesFirstSkipsItselfAndRefusesABadRefit) {
    auto m = modell();
    Elementtabelle& t = m->tabelle;
    haengebogen(t, bogen(0, 0, 1, 0, 90, 1));   // ends at (1, 0) too
    haengelinie(t, linie(5, 5, 1.00005, 0, 1));
    int16_t ergebnis = 9;
    editorops::verschiebeende2(*m, 1, 0, 2, 0, ergebnis, 0, 0);
    EXPECT_EQ(ergebnis, 0);
    EXPECT_EQ(t.linien[0].x2, 2);
    EXPECT_EQ(t.boegen[0].startwinkel, 0);
    // Now the arc end: refitted through (1.1, 0), its other end and its middle.
    editorops::verschiebeende2(*m, 1, 0, 1.1, 0.1, ergebnis, 1, 0);
    EXPECT_EQ(ergebnis, 0);
    double x = 0, y = 0;
    bogenanfang(t.boegen[0], x, y);
    EXPECT_NEAR(x, 1.1, 1e-9);
    EXPECT_NEAR(y, 0.1, 1e-9);
    // A refit that would sweep more than 3.14 is refused and nothing changes.
    const Bogen vorher = t.boegen[0];
    editorops::verschiebeende2(*m, x, y, -0.8, -0.6, ergebnis, 1, 0);
    EXPECT_EQ(ergebnis, 1);
    EXPECT_EQ(t.boegen[0].mx, vorher.mx);
    editorops::verschiebeende2(*m, x, y, 2, 2, ergebnis, 2, 0);  // the arc itself is left out
    EXPECT_EQ(ergebnis, 1);
}

// Marked lines and arcs go as when deleted one by one from the last: none, all, all but a long
// unmarked start, a few at random, only the last; the order list walked in a shuffled order.
TEST(Loeschemarkierte, GivesTheTableOfDeletingOneByOne) {
    struct Muster {
        std::string name;
        bool (*markiert)(int32_t i, int32_t n, std::mt19937& z);
    };
    const Muster muster[] = {
        {"none", [](int32_t, int32_t, std::mt19937&) { return false; }},
        {"all", [](int32_t, int32_t, std::mt19937&) { return true; }},
        {"after a long start", [](int32_t i, int32_t n, std::mt19937& z) { return i > n / 2 && z() % 3 == 0; }},
        {"at random", [](int32_t, int32_t, std::mt19937& z) { return z() % 4 == 0; }},
        {"the last", [](int32_t i, int32_t n, std::mt19937&) { return i == n - 1; }},
    };
    auto a = std::make_unique<Elementtabelle>();
    auto b = std::make_unique<Elementtabelle>();
    for (unsigned saat = 1; saat <= 20; ++saat)
        for (const Muster& m : muster) {
            std::mt19937 z(saat);
            a->linienanzahl = a->boegenanzahl = 0;
            const int32_t nl = static_cast<int32_t>(z() % 40), nb = static_cast<int32_t>(z() % 40);
            for (int32_t i = 0; i < nl; ++i)
                haengelinie(*a, linie(i, 0, i, 1, static_cast<int16_t>(1 + i % 3)));
            for (int32_t k = 0; k < nb; ++k)
                haengebogen(*a, bogen(k, 5, 1, 10.0 * k, 90, static_cast<int16_t>(1 + k % 2)));
            std::shuffle(a->reihenfolge.begin(), a->reihenfolge.begin() + a->elementanzahl(), z);
            std::vector<char> linien(static_cast<std::size_t>(nl)), boegen(static_cast<std::size_t>(nb));
            for (int32_t i = 0; i < nl; ++i)
                linien[i] = m.markiert(i, nl, z);
            for (int32_t k = 0; k < nb; ++k)
                boegen[k] = m.markiert(k, nb, z);
            kopieretabelle(*a, *b);
            editorops::loeschemarkierte(*a, linien, boegen);
            for (int32_t i = nl - 1; i >= 0; --i)
                if (linien[i])
                    loeschelinie(*b, i);
            for (int32_t k = nb - 1; k >= 0; --k)
                if (boegen[k])
                    loeschebogen(*b, k);
            ASSERT_TRUE(gleichetabelle(*a, *b)) << m.name << ", seed " << saat;
        }
}

} // namespace
