// Inside/outside classification by three rays.
#include "innenaussen.h"

#include "hilfen.h"
#include "schnittpunkte.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>

// The bytes this program holds through operator new, and the most it held since `hoechststand` was
// last set: each block carries its size in front of it. Every form without alignment is replaced, so
// that no block of another allocator reaches these deletes (the address checker brings its own).
namespace {
std::atomic<std::size_t> gehalten{0}, hoechststand{0};
constexpr std::size_t kopf = 16;

void* hole(std::size_t n) noexcept {
    auto* p = static_cast<unsigned char*>(std::malloc(n + kopf));
    if (p == nullptr)
        return nullptr;
    *reinterpret_cast<std::size_t*>(p) = n;
    const std::size_t jetzt = gehalten += n;
    std::size_t alt = hoechststand;
    while (jetzt > alt && !hoechststand.compare_exchange_weak(alt, jetzt)) {
    }
    return p + kopf;
}

void gib(void* z) noexcept {
    if (z == nullptr)
        return;
    auto* p = static_cast<unsigned char*>(z) - kopf;
    gehalten -= *reinterpret_cast<std::size_t*>(p);
    std::free(p);
}
} // namespace

void* operator new(std::size_t n) {
    if (void* p = hole(n))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return hole(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return hole(n); }
void operator delete(void* z) noexcept { gib(z); }
void operator delete[](void* z) noexcept { gib(z); }
void operator delete(void* z, std::size_t) noexcept { gib(z); }
void operator delete[](void* z, std::size_t) noexcept { gib(z); }
void operator delete(void* z, const std::nothrow_t&) noexcept { gib(z); }
void operator delete[](void* z, const std::nothrow_t&) noexcept { gib(z); }

namespace {

using namespace optest;
using editorops::Objektwahl;

TEST(Innenaussen, ASmallSquareInsideALargeOneIsInsideAndTheLargeOutside) {
    auto m = std::make_unique<Modell>();
    Elementtabelle& t = m->tabelle;
    rechteck(t, 0, 0, 10, 10, 1);
    rechteck(t, 3, 3, 6, 6, 2);
    const Objektwahl wahl{1, 2, 0};
    editorops::innenaussen(*m, wahl, 2);
    for (int32_t i = 4; i < 8; ++i)
        EXPECT_EQ(t.linien[i].marke, 2) << i;
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(t.linien[i].marke, 0) << i;
    for (int32_t i = 4; i < 8; ++i)
        t.linien[i].marke = 0;
    editorops::innenaussen(*m, wahl, 1);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(t.linien[i].marke, 1) << i;
}

// The rays of a fan of 20000 triangles about one corner: every spoke reaches across many strips of
// each direction and sits in a bundle of each of their nodes. The bundles refer to the spokes instead
// of holding copies of them: about 31 MB of nodes and lines, where copies of the lines in every node
// took 30 MB more. The page faults of building them the contour operations' benchmark shows.
TEST(Innenaussen, TheBundlesOfADenseFanTakeLittleMemory) {
    auto m = std::make_unique<Modell>();
    Elementtabelle& t = m->tabelle;
    constexpr int dreiecke = 20000;
    for (int k = 0; k < dreiecke; ++k) {
        const double a1 = 6.283185307179586 * k / dreiecke, a2 = 6.283185307179586 * (k + 0.5) / dreiecke;
        const double x1 = 20 * std::cos(a1), y1 = 20 * std::sin(a1), x2 = 20 * std::cos(a2), y2 = 20 * std::sin(a2);
        haengelinie(t, linie(0, 0, x1, y1, 1));
        haengelinie(t, linie(x1, y1, x2, y2, 1));
        haengelinie(t, linie(x2, y2, 0, 0, 1));
    }
    const std::size_t vorher = gehalten;
    hoechststand = vorher;
    const editorops::Objektinneres fan(t, 1);
    const std::size_t bedarf = hoechststand - vorher;
    EXPECT_TRUE(fan.innen(10, 0.001));
    EXPECT_FALSE(fan.innen(10, 0.25 * 6.283185307179586 * 10 / dreiecke * 3));
    EXPECT_FALSE(fan.innen(30, 0));
    EXPECT_LT(bedarf, 48u << 20) << "bytes held at most while the bundles were built";
}

TEST(Innenaussen, PiecesOfHalfOverlappingSquaresAndArcsAreClassifiedByTheirMiddle) {
    auto m = std::make_unique<Modell>();
    Elementtabelle& t = m->tabelle;
    rechteck(t, 0, 0, 10, 10, 1);
    haengebogen(t, bogen(10, 5, 3, 90, 270, 2));
    haengebogen(t, bogen(10, 5, 3, 270, 90, 2));
    const Objektwahl wahl{1, 2, 2};
    ASSERT_TRUE(editorops::schnittpunkte(*m, wahl));
    editorops::innenaussen(*m, wahl, 2);
    EXPECT_EQ(t.boegen[0].marke, 2);  // the left half lies inside the square
    EXPECT_EQ(t.boegen[1].marke, 1);
    for (int32_t k = 0; k < 2; ++k)
        t.boegen[k].marke = 0;
    editorops::innenaussen(*m, wahl, 1);
    int innen = 0;
    for (int32_t i = 0; i < t.linienanzahl; ++i)
        if (t.linien[i].marke == 2) {
            ++innen;
            EXPECT_DOUBLE_EQ(t.linien[i].x1, 10);
        }
    EXPECT_EQ(innen, 1);
}

TEST(Innenaussen, MarkedElementsAndThirdObjectsAreInvisibleToTheRays) {
    auto m = std::make_unique<Modell>();
    Elementtabelle& t = m->tabelle;
    rechteck(t, 0, 0, 10, 10, 1);
    rechteck(t, 3, 3, 6, 6, 2);
    rechteck(t, 2, 2, 7, 7, 3);
    const Objektwahl wahl{1, 2, 0};
    for (int32_t i = 0; i < 4; ++i)
        t.linien[i].marke = 1;
    editorops::innenaussen(*m, wahl, 2);
    for (int32_t i = 4; i < 8; ++i)
        EXPECT_EQ(t.linien[i].marke, 1) << i;
    int16_t ergebnis = 9, kreuzungen = 9;
    for (int32_t i = 0; i < 4; ++i)
        t.linien[i].marke = 0;
    editorops::strahltest(*m, wahl, 4.5, 3, 2, ergebnis, kreuzungen, 1);
    EXPECT_EQ(kreuzungen, 1);
    EXPECT_EQ(ergebnis, 0);
}

TEST(Innenaussen, AFullCircleKeepsItsMarkAndAnglesAreFolded) {
    auto m = std::make_unique<Modell>();
    Elementtabelle& t = m->tabelle;
    rechteck(t, 0, 0, 10, 10, 1);
    haengebogen(t, bogen(5, 5, 1, 30, 30, 2));
    haengebogen(t, bogen(5, 5, 2, 370, 500, 2));
    editorops::innenaussen(*m, Objektwahl{1, 2, 0}, 2);
    EXPECT_EQ(t.boegen[0].marke, 0);
    EXPECT_EQ(t.boegen[1].marke, 2);
    EXPECT_EQ(t.boegen[1].startwinkel, 10);
    EXPECT_EQ(t.boegen[1].endwinkel, 140);
}

} // namespace
