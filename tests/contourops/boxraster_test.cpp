// Grid of element boxes: its searches find what a plain scan over the boxes finds, also after more
// were entered.
#include "boxraster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace {

using editorops::Boxraster;
using editorops::Huelle;

struct Fall {
    const char* name;
    double lang;  // share of long boxes (across much of the grid)
};

class Boxrasterfall : public ::testing::TestWithParam<Fall> {};

TEST_P(Boxrasterfall, SearchesFindTheBoxesAsAPlainScan) {
    std::mt19937 z(17);
    std::uniform_real_distribution<double> ort(0, 100), klein(0, 1.5), rand(-5, 30), gross(20, 140), anteil(0, 1);
    // Long boxes run across the grid, many too long for its cells.
    const auto zufallsbox = [&]() {
        const double x = ort(z), y = ort(z);
        if (anteil(z) < GetParam().lang) {
            const double a = rand(z);
            return anteil(z) < 0.5 ? Huelle{a, y, a + gross(z), y + klein(z)} : Huelle{x, a, x + klein(z), a + gross(z)};
        }
        return Huelle{x, y, x + klein(z), y + klein(z)};
    };
    std::vector<Huelle> boxen(2000);
    std::vector<Boxraster::Element> anfang;
    for (std::size_t i = 0; i < boxen.size(); ++i) {
        boxen[i] = zufallsbox();
        anfang.push_back({static_cast<int32_t>(i), boxen[i]});
    }
    Boxraster raster(anfang);
    for (int runde = 0; runde < 3; ++runde) {
        for (int k = 0; k < 100; ++k) {
            boxen.push_back(zufallsbox());
            raster.fuegeein(static_cast<int32_t>(boxen.size() - 1), boxen.back());
        }
        std::vector<int32_t> ids;
        for (int q = 0; q < 300; ++q) {
            const double x = ort(z), y = ort(z);
            raster.punkt(x, y, ids);
            std::sort(ids.begin(), ids.end());
            std::vector<int32_t> plain;
            for (std::size_t i = 0; i < boxen.size(); ++i)
                if (boxen[i].enthaelt(x, y))
                    plain.push_back(static_cast<int32_t>(i));
            ASSERT_EQ(ids, plain) << "point " << x << " " << y;

            const Huelle h{x, y, x + klein(z) * 4, y + klein(z) * 4};
            const auto ab = static_cast<int32_t>(q % 2 == 0 ? -1 : q);
            raster.box(h, ids, ab);
            std::sort(ids.begin(), ids.end());
            plain.clear();
            for (std::size_t i = 0; i < boxen.size(); ++i)
                if (static_cast<int32_t>(i) > ab && boxen[i].trifft(h))
                    plain.push_back(static_cast<int32_t>(i));
            ASSERT_EQ(ids, plain) << "box " << x << " " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Boxen, Boxrasterfall,
                         ::testing::Values(Fall{"small", 0}, Fall{"long", 0.3}, Fall{"mostlylong", 0.9}),
                         [](const auto& info) { return std::string(info.param.name); });

// The arc box as first written, every angle taken modulo 2 pi through fmod.
Huelle plainbogenhuelle(double cx, double cy, double r, double a1, double a2, double rand) {
    const double zweipi = 6.283185307179586;
    const auto modulo = [&](double a) {
        double w = std::fmod(a, zweipi);
        if (w < 0)
            w += zweipi;
        if (w >= zweipi)
            w = 0;
        return w;
    };
    const double r0 = std::fabs(r), w1 = modulo(a1), w2 = modulo(a2);
    const double sweep = w2 > w1 ? w2 - w1 : zweipi - w1 + w2;
    if (!(sweep >= 1e-9) || !std::isfinite(w1) || !std::isfinite(w2))
        return {cx - r0 - rand, cy - r0 - rand, cx + r0 + rand, cy + r0 + rand};
    Huelle h = editorops::linienhuelle(cx + r0 * std::cos(w1), cy + r0 * std::sin(w1), cx + r0 * std::cos(w2),
                                       cy + r0 * std::sin(w2), rand);
    for (int k = 0; k < 4; ++k) {
        if (modulo(k * (zweipi / 4) - w1) > sweep)
            continue;
        const double x = cx + (k == 0 ? r0 : k == 2 ? -r0 : 0), y = cy + (k == 1 ? r0 : k == 3 ? -r0 : 0);
        h.xmin = std::min(h.xmin, x - rand), h.xmax = std::max(h.xmax, x + rand);
        h.ymin = std::min(h.ymin, y - rand), h.ymax = std::max(h.ymax, y + rand);
    }
    return h;
}

// Angles at and a hair beside the multiples of a quarter turn and of 2 pi, negative, of minus zero,
// far beyond one turn and not finite: the boxes are those of the plain modulo, to the bit.
TEST(Bogenhuelle, BoxesAsWithThePlainModulo) {
    const double zweipi = 6.283185307179586;
    std::vector<double> winkel = {0.0, -0.0, zweipi, -zweipi, 2 * zweipi, -3 * zweipi, 1e300, -1e300, HUGE_VAL, NAN};
    for (int k = -9; k <= 9; ++k) {
        const double w = k * (zweipi / 4);
        for (const double v : {w, std::nextafter(w, HUGE_VAL), std::nextafter(w, -HUGE_VAL), w + 1e-12, w - 1e-9})
            winkel.push_back(v);
    }
    std::mt19937 z(5);
    std::uniform_real_distribution<double> zufall(-20, 20);
    for (int k = 0; k < 200; ++k)
        winkel.push_back(zufall(z));
    const auto gleich = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (const double a1 : winkel)
        for (const double a2 : winkel) {
            const Huelle h = editorops::bogenhuelle(1.5, -2, 3, a1, a2, 1e-6);
            const Huelle p = plainbogenhuelle(1.5, -2, 3, a1, a2, 1e-6);
            ASSERT_TRUE(gleich(h.xmin, p.xmin) && gleich(h.ymin, p.ymin) && gleich(h.xmax, p.xmax) && gleich(h.ymax, p.ymax))
                << a1 << " " << a2;
        }
}

// The cell of a value is the floor of its quotient, bounded, to the value: at and a hair beside
// whole cells, at the bounds, for minus zero, huge and not finite values.
TEST(Rasterzelle, CellsAsWithThePlainFloor) {
    const auto plain = [](double v, double v0, double zelle) {
        const double z = std::floor((v - v0) / zelle);
        return z > -1e15 && z < 1e15 ? static_cast<int64_t>(z) : (z > 0 ? static_cast<int64_t>(1e15) : static_cast<int64_t>(-1e15));
    };
    std::vector<double> werte = {0.0, -0.0, 1e15, -1e15, 1e15 - 0.5, -1e15 + 0.5, 1e15 + 2, -1e15 - 2, 4503599627370496.0,
                                 -4503599627370497.0, 1e300, -1e300, HUGE_VAL, -HUGE_VAL, NAN, 5e-324, -5e-324};
    for (int k = -40; k <= 40; ++k)
        for (const double v : {k * 0.25, k * 0.1, k * 1e14, k * 3.0})
            for (const double w : {v, std::nextafter(v, HUGE_VAL), std::nextafter(v, -HUGE_VAL)})
                werte.push_back(w);
    std::mt19937 z(41);
    std::uniform_real_distribution<double> zufall(-1e4, 1e4);
    for (int k = 0; k < 2000; ++k)
        werte.push_back(zufall(z));
    for (const double zelle : {1.0, 0.1, 0.001, 3.7, 1e-300})
        for (const double v0 : {0.0, -0.05, 12.345})
            for (const double v : werte)
                ASSERT_EQ(editorops::rasterzelle(v, v0, zelle), plain(v, v0, zelle)) << v << " " << v0 << " " << zelle;
}

// The box tree finds exactly the boxes a plain scan finds: boxes of a fan sharing one corner, small
// and long boxes, one not a number, some infinite, queries anywhere, around the corner and not a
// number.
TEST(Boxbaum, SearchesFindTheBoxesAsAPlainScan) {
    std::mt19937 z(29);
    std::uniform_real_distribution<double> ort(-30, 30), eins(0, 1);
    std::vector<Boxraster::Element> elemente;
    const auto dazu = [&](Huelle h) { elemente.push_back({static_cast<int32_t>(elemente.size()) * 2 - 7, h}); };
    for (int k = 0; k < 3000; ++k) {
        const double w = 6.283185307179586 * k / 3000, x = 20 * std::cos(w), y = 20 * std::sin(w);
        dazu(editorops::linienhuelle(0, 0, x, y, 1e-6));
    }
    for (int k = 0; k < 500; ++k) {
        const double x = ort(z), y = ort(z);
        dazu({x, y, x + eins(z) * (k % 5 == 0 ? 40 : 1), y + eins(z)});
    }
    dazu({NAN, 0, 1, 1});
    dazu({-HUGE_VAL, 2, HUGE_VAL, 2.5});
    dazu({-HUGE_VAL, -HUGE_VAL, HUGE_VAL, HUGE_VAL});
    dazu({3, -HUGE_VAL, 4, -10});
    const editorops::Boxbaum baum(elemente);
    std::vector<int32_t> ids, plain;
    for (int q = 0; q < 2000; ++q) {
        const double x = q % 3 == 0 ? ort(z) * 1e-3 : ort(z), y = q % 3 == 0 ? ort(z) * 1e-3 : ort(z);
        Huelle h{x, y, x + eins(z) * (q % 7 == 0 ? 30 : 0.5), y + eins(z) * 0.5};
        if (q == 5)
            h.xmax = NAN;
        const auto ab = static_cast<int32_t>(q % 2 == 0 ? INT32_MIN : q * 3 - 100);
        baum.box(h, ids, ab);
        std::sort(ids.begin(), ids.end());
        plain.clear();
        for (const Boxraster::Element& e : elemente)
            if (e.id > ab && e.h.trifft(h))
                plain.push_back(e.id);
        ASSERT_EQ(ids, plain) << x << " " << y;
    }
}

} // namespace
