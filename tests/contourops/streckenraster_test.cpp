// Grid of segments: a search finds every segment that passes within the grid's width of the point
// inside its widened box, as a plain scan over the current segments does, each id once, also after
// segments were entered again shortened and more were entered.
#include "streckenraster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

using editorops::Streckenraster;

struct Fall {
    const char* name;
    double o;      // offset of the drawing in x and y
    double weite;  // its extent
    double rand;   // the grid's width
};

class Streckenrasterfall : public ::testing::TestWithParam<Fall> {};

// (x, y) within the width of the line through s (long double, a hair inside) and in its widened box.
bool nahe(const Streckenraster::Strecke& s, double x, double y, double rand) {
    if (!(x >= std::min(s.x1, s.x2) - rand && x <= std::max(s.x1, s.x2) + rand && y >= std::min(s.y1, s.y2) - rand &&
          y <= std::max(s.y1, s.y2) + rand))
        return false;
    const long double dx = s.x2 - s.x1, dy = s.y2 - s.y1, n = std::sqrt(dx * dx + dy * dy);
    if (n == 0)
        return true;
    const long double kreuz = (static_cast<long double>(x) - s.x1) * dy - (static_cast<long double>(y) - s.y1) * dx;
    return std::fabs(kreuz) / n <= rand;
}

// A search at a point beside a random segment (at t0 + (t1 - t0) u along it, u in [0, 1), up to the
// width across it) or, when `irgendwo`, anywhere: every id once, and every segment a plain scan finds
// among them. The number of ids found and of the plain scan's.
std::pair<std::size_t, std::size_t> suche(const Streckenraster& raster, const std::vector<Streckenraster::Strecke>& strecken,
                                          const Fall& f, std::mt19937& z, double t0, double t1, bool irgendwo,
                                          double& x, double& y) {
    std::uniform_real_distribution<double> ort(0, f.weite), eins(0, 1);
    const Streckenraster::Strecke& s = strecken[z() % strecken.size()];
    const double dx = s.x2 - s.x1, dy = s.y2 - s.y1, n = std::hypot(dx, dy), t = t0 + (t1 - t0) * eins(z);
    const double a = f.rand * (2 * eins(z) - 1) * 0.999;
    x = s.x1 + t * dx + (n > 0 ? -dy / n : 0) * a, y = s.y1 + t * dy + (n > 0 ? dx / n : 0) * a;
    if (irgendwo)
        x = f.o + ort(z), y = f.o + ort(z);
    std::vector<int32_t> ids;
    raster.punkt(x, y, ids);
    std::sort(ids.begin(), ids.end());
    EXPECT_TRUE(std::adjacent_find(ids.begin(), ids.end()) == ids.end());
    std::size_t plain = 0;
    for (const Streckenraster::Strecke& r : strecken)
        if (nahe(r, x, y, f.rand)) {
            ++plain;
            EXPECT_TRUE(std::binary_search(ids.begin(), ids.end(), r.id)) << r.id << " at " << x << " " << y;
        }
    return {ids.size(), plain};
}

TEST_P(Streckenrasterfall, SearchesFindTheSegmentsNearThePointAsAPlainScan) {
    const Fall& f = GetParam();
    std::mt19937 z(23);
    std::uniform_real_distribution<double> ort(0, f.weite), eins(0, 1);
    const double pi = 3.141592653589793;
    const auto zufall = [&](int32_t id) {
        const double x = f.o + ort(z), y = f.o + ort(z), w = 2 * pi * eins(z);
        double l = f.weite * eins(z) * eins(z), c = std::cos(w), s = std::sin(w);
        switch (id % 7) {
        case 1: s = 0, c = 1; break;
        case 2: s = 1, c = 0; break;
        case 3: c = s = 0.7071067811865476; break;
        case 4: l *= 1e-4; break;
        case 5: l = 0; break;
        default: break;
        }
        return Streckenraster::Strecke{id, x, y, x + l * c, y + l * s};
    };
    std::vector<Streckenraster::Strecke> strecken;
    for (int32_t i = 0; i < 1500; ++i)
        strecken.push_back(zufall(i));
    // A fan about one point, and one segment beyond the grid's reach.
    for (int32_t k = 0; k < 200; ++k) {
        const double w = 2 * pi * k / 200, l = f.weite * 0.4;
        const double hx = f.o + f.weite / 2, hy = f.o + f.weite / 2;
        strecken.push_back({static_cast<int32_t>(strecken.size()), hx, hy, hx + l * std::cos(w), hy + l * std::sin(w)});
    }
    strecken.push_back({static_cast<int32_t>(strecken.size()), f.o - 5e7, f.o, f.o + f.weite, f.o + f.weite});
    Streckenraster raster(strecken, f.rand);
    int gefunden = 0;
    for (int runde = 0; runde < 3; ++runde) {
        // Some segments shortened towards their start, their end put a little off the old line.
        for (Streckenraster::Strecke& s : strecken)
            if (eins(z) < 0.2) {
                const double t = eins(z);
                s.x2 = s.x1 + t * (s.x2 - s.x1) + f.rand * (eins(z) - 0.5);
                s.y2 = s.y1 + t * (s.y2 - s.y1) + f.rand * (eins(z) - 0.5);
                raster.fuegeein(s);
            }
        // A few shortened many times in a row, as a line split at point after point towards its start,
        // and the fan's segments so too.
        for (int k = 0; k < 205; ++k) {
            Streckenraster::Strecke& s = strecken[k < 5 ? z() % 1500 : 1500 + (k - 5)];
            for (int mal = 0; mal < 12; ++mal) {
                const double t = 0.8 + 0.2 * eins(z);
                s.x2 = s.x1 + t * (s.x2 - s.x1) + f.rand * (eins(z) - 0.5);
                s.y2 = s.y1 + t * (s.y2 - s.y1) + f.rand * (eins(z) - 0.5);
                raster.fuegeein(s);
            }
        }
        for (int k = 0; k < 100; ++k) {
            strecken.push_back(zufall(static_cast<int32_t>(strecken.size())));
            raster.fuegeein(strecken.back());
        }
        for (int q = 0; q < 3000 && !HasFailure(); ++q) {
            // Points beside a segment up to the width, and anywhere.
            double x = 0, y = 0;
            gefunden += static_cast<int>(suche(raster, strecken, f, z, -0.1, 1.1, q % 10 == 0, x, y).second);
        }
    }
    EXPECT_GT(gefunden, 6000);
}

// A fan of many long spokes about one point: the cells it crosses hold hundreds of spokes each. Spokes
// are split as the merge splits them (the start part entered again, the rest as a new segment, the
// split point a little off the line), some again and again. Searches beside a spoke find what a plain
// scan finds and, where the grid's width is small against the fan, only a few spokes more.
TEST_P(Streckenrasterfall, AtACrowdedFanSearchesFindWhatAPlainScanFindsAndFewOthers) {
    const Fall& f = GetParam();
    std::mt19937 z(41);
    std::uniform_real_distribution<double> ort(0, f.weite), eins(0, 1);
    const double pi = 3.141592653589793, hx = f.o + f.weite / 2, hy = f.o + f.weite / 2;
    std::vector<Streckenraster::Strecke> strecken;
    constexpr int speichen = 16000;
    for (int32_t k = 0; k < speichen; ++k) {
        const double w = 2 * pi * k / speichen, l = f.weite * 0.45;
        strecken.push_back({k, hx, hy, hx + l * std::cos(w), hy + l * std::sin(w)});
    }
    for (int32_t i = 0; i < 400; ++i) {
        const double x = f.o + ort(z), y = f.o + ort(z);
        strecken.push_back({static_cast<int32_t>(strecken.size()), x, y, x + 0.1 * ort(z), y - 0.1 * ort(z)});
    }
    Streckenraster raster(strecken, f.rand);
    double mehr = 0;
    int gefunden = 0, gezaehlt = 0;
    for (int runde = 0; runde < 2; ++runde) {
        const std::size_t bisher = strecken.size();
        for (std::size_t i = 0; i < bisher; ++i) {
            if (eins(z) > 0.3)
                continue;
            for (int mal = eins(z) < 0.1 ? 6 : 1; mal > 0; --mal) {
                Streckenraster::Strecke& s = strecken[i];
                const double t = 0.3 + 0.6 * eins(z);
                const double px = s.x1 + t * (s.x2 - s.x1) + f.rand * (eins(z) - 0.5);
                const double py = s.y1 + t * (s.y2 - s.y1) + f.rand * (eins(z) - 0.5);
                Streckenraster::Strecke rest{static_cast<int32_t>(strecken.size()), px, py, s.x2, s.y2};
                s.x2 = px;
                s.y2 = py;
                raster.fuegeein(s);
                strecken.push_back(rest);
                raster.fuegeein(strecken.back());
            }
        }
        for (int q = 0; q < 1500 && !HasFailure(); ++q) {
            double x = 0, y = 0;
            const auto [ids, plain] = suche(raster, strecken, f, z, 0, 1, q % 10 == 0, x, y);
            gefunden += static_cast<int>(plain);
            if (std::hypot(x - hx, y - hy) > 0.2 * f.weite) {
                mehr += static_cast<double>(ids - plain);
                ++gezaehlt;
            }
        }
    }
    EXPECT_GT(gefunden, 2000);
    if (f.rand < 1e-4 * f.weite) {
        ASSERT_GT(gezaehlt, 500);
        EXPECT_LT(mehr / gezaehlt, 40.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Strecken, Streckenrasterfall,
                         ::testing::Values(Fall{"unit", 0, 100, 1e-3}, Fall{"wide", -40, 100, 0.5},
                                           Fall{"small", 0.25, 0.02, 1e-3}, Fall{"far", 9.9e6, 3000, 1e-3}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
