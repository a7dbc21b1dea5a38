// Index by two points: its queries find every element a plain scan over the cells finds, each once,
// and at a corner shared by thousands of lines only those whose other end lies nearby; the search for
// coinciding lines and arcs of two objects over it gives the pairs of a plain scan, in its order.
#include "hilfen.h"
#include "objektverknuepfung.h"
#include "zellpaare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

using editorops::Zellpaare;
using namespace optest;

struct Punktpaar {
    double px, py, qx, qy;
};

// A hub of `speichen` lines from (0, 0) with ends on a circle, ends near cell borders, far and
// unusual values, and clusters of short lines.
std::vector<Punktpaar> paare(int speichen) {
    std::mt19937 z(5);
    std::uniform_real_distribution<double> ort(-3, 3), wenig(-0.0012, 0.0012);
    std::vector<Punktpaar> p;
    for (int k = 0; k < speichen; ++k) {
        const double w = 6.283185307179586 * k / speichen;
        p.push_back({0, 0, 20 * std::cos(w), 20 * std::sin(w)});
    }
    for (int k = 0; k < 3000; ++k) {
        const double x = ort(z), y = ort(z);
        p.push_back({x, y, x + wenig(z), y + wenig(z)});
        p.push_back({0.004 * std::round(x / 0.004) + wenig(z), y, x, 0.004 * std::round(y / 0.004) + wenig(z)});
    }
    const double gross = std::numeric_limits<double>::max(), nan = std::numeric_limits<double>::quiet_NaN();
    p.push_back({gross, -gross, 1e17, -1e17});
    p.push_back({nan, 0, 0, nan});
    p.push_back({std::numeric_limits<double>::infinity(), 0, 0, 0});
    return p;
}

TEST(Zellpaare, QueriesFindWhatAPlainScanOverTheCellsFindsEachOnceAndAtACrowdedCornerLittleElse) {
    const std::vector<Punktpaar> p = paare(20000);
    Zellpaare index(0.004);
    for (std::size_t i = 0; i < p.size(); ++i)
        index.fuegeein(p[i].px, p[i].py, p[i].qx, p[i].qy, static_cast<int32_t>(i));
    index.baue();
    const auto nah = [&](double a, double b) { return std::llabs(index.zelle(a) - index.zelle(b)) <= 1; };

    std::mt19937 z(9);
    std::vector<std::size_t> anfragen;
    for (int k = 0; k < 400; ++k)
        anfragen.push_back(std::uniform_int_distribution<std::size_t>(0, p.size() - 1)(z));
    for (std::size_t k = p.size() - 3; k < p.size(); ++k)
        anfragen.push_back(k);
    std::size_t uebrige = 0;
    for (const std::size_t a : anfragen) {
        std::vector<int32_t> ids;
        index.umgebung(p[a].px, p[a].py, p[a].qx, p[a].qy, ids);
        std::vector<int32_t> sortiert = ids;
        std::sort(sortiert.begin(), sortiert.end());
        EXPECT_TRUE(std::adjacent_find(sortiert.begin(), sortiert.end()) == sortiert.end()) << a;
        std::size_t erwartet = 0;
        for (std::size_t i = 0; i < p.size(); ++i)
            if (nah(p[i].px, p[a].px) && nah(p[i].py, p[a].py) && nah(p[i].qx, p[a].qx) && nah(p[i].qy, p[a].qy)) {
                ++erwartet;
                EXPECT_TRUE(std::binary_search(sortiert.begin(), sortiert.end(), static_cast<int32_t>(i)))
                    << "query " << a << " misses " << i;
            }
        if (a < 20000)
            uebrige = std::max(uebrige, ids.size() - erwartet);
    }
    // At the hub, of 20000 lines the query gets its own neighbours and at most the short runs around.
    EXPECT_LE(uebrige, 9u * 16u);
}

// Plain scan: every pair in order of i, then j.
std::vector<std::pair<int32_t, int32_t>> plainlinien(const Elementtabelle& t, int16_t o1, int16_t o2) {
    std::vector<std::pair<int32_t, int32_t>> paare;
    const auto nahe = [](double a, double b) { return std::fabs(a - b) < 0.001; };
    for (int32_t i = 0; i < t.linienanzahl; ++i)
        for (int32_t j = i + 1; j < t.linienanzahl; ++j) {
            const Linie &a = t.linien[i], &b = t.linien[j];
            if (!((a.objekt == o1 && b.objekt == o2) || (a.objekt == o2 && b.objekt == o1)))
                continue;
            if ((nahe(a.x1, b.x1) && nahe(a.y1, b.y1) && nahe(a.x2, b.x2) && nahe(a.y2, b.y2)) ||
                (nahe(a.x1, b.x2) && nahe(a.y1, b.y2) && nahe(a.x2, b.x1) && nahe(a.y2, b.y1)))
                paare.emplace_back(i, j);
        }
    return paare;
}

std::vector<std::pair<int32_t, int32_t>> plainboegen(const Elementtabelle& t, int16_t o1, int16_t o2) {
    std::vector<std::pair<int32_t, int32_t>> paare;
    const auto nahe = [](double a, double b) { return std::fabs(a - b) < 0.05; };
    for (int32_t i = 0; i < t.boegenanzahl; ++i)
        for (int32_t j = i + 1; j < t.boegenanzahl; ++j) {
            const Bogen &a = t.boegen[i], &b = t.boegen[j];
            if (!((a.objekt == o1 && b.objekt == o2) || (a.objekt == o2 && b.objekt == o1)))
                continue;
            if (nahe(a.mx, b.mx) && nahe(a.my, b.my) && nahe(a.radius, b.radius) &&
                editorops::winkelnahe(a.startwinkel, b.startwinkel, 0.001) &&
                editorops::winkelnahe(a.endwinkel, b.endwinkel, 0.001))
                paare.emplace_back(i, j);
        }
    return paare;
}

TEST(Zellpaare, CoincidingLinesAndArcsOfTwoObjectsAreThePairsOfAPlainScanInItsOrder) {
    // Two fans about one corner, one per object, with some spokes of the one lying on spokes of the
    // other either way round and within the tolerance; arcs about one centre likewise; a third object
    // with copies of everything.
    std::mt19937 z(3);
    std::uniform_real_distribution<double> wenig(-0.0011, 0.0011), anteil(0, 1);
    auto t = std::make_unique<Elementtabelle>();
    const auto speiche = [&](int k, int16_t objekt, bool nah) {
        const double w = 6.283185307179586 * k / 1500;
        const double dx = nah ? wenig(z) : 0, dy = nah ? wenig(z) : 0;
        Linie l = linie(dx, dy, 20 * std::cos(w) - dy, 20 * std::sin(w) + dx, objekt);
        if (anteil(z) < 0.5) {
            std::swap(l.x1, l.x2);
            std::swap(l.y1, l.y2);
        }
        haengelinie(*t, l);
    };
    const auto ring = [&](int k, int16_t objekt, bool nah) {
        const double d = nah ? 20 * wenig(z) : 0;
        haengebogen(*t, bogen(d, -d, 1 + 0.01 * (k % 40) + d, 9.0 * (k / 40) + 0.03 * d, 9.0 * (k / 40) + 7, objekt));
    };
    for (int k = 0; k < 1500; ++k) {
        speiche(k, 1, false);
        ring(k, 1, false);
        speiche(k, 3, false);
        ring(k, 3, false);
        if (k % 3 == 0) {
            speiche(k, 2, true);
            ring(k, 2, true);
        }
    }
    for (int k = 0; k < 1500; k += 7) {
        speiche(k, 1, true);
        ring(k, 2, false);
    }
    for (const auto& [o1, o2] : {std::pair<int16_t, int16_t>{1, 2}, {2, 1}, {1, 3}}) {
        std::vector<std::pair<int32_t, int32_t>> linien, boegen;
        editorops::deckungsgleichelinien(*t, o1, o2, [&](int32_t i, int32_t j) {
            linien.emplace_back(i, j);
            return true;
        });
        editorops::deckungsgleicheboegen(*t, o1, o2, [&](int32_t i, int32_t j) {
            boegen.emplace_back(i, j);
            return true;
        });
        EXPECT_EQ(linien, plainlinien(*t, o1, o2)) << o1 << " " << o2;
        EXPECT_EQ(boegen, plainboegen(*t, o1, o2)) << o1 << " " << o2;
        EXPECT_GT(linien.size(), 100u);
        EXPECT_GT(boegen.size(), 100u);
    }
}

} // namespace
