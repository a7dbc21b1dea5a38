// Grid of element boxes: its searches find what a plain scan over the current boxes finds, also
// after boxes were replaced by smaller or larger ones and more were entered.
#include "boxraster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

using editorops::Boxraster;
using editorops::Huelle;

struct Fall {
    const char* name;
    double lang;  // share of long boxes (across much of the grid)
    double austausch;  // share of ids whose box is replaced, some several times
};

class Boxrasterfall : public ::testing::TestWithParam<Fall> {};

TEST_P(Boxrasterfall, SearchesFindTheCurrentBoxesAsAPlainScan) {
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
        for (std::size_t i = 0; i < boxen.size(); ++i)
            if (anteil(z) < GetParam().austausch) {
                // Mostly shortened to a part of the box, now and then moved anywhere.
                Huelle h = boxen[i];
                if (anteil(z) < 0.8)
                    h.xmax = h.xmin + (h.xmax - h.xmin) * anteil(z), h.ymax = h.ymin + (h.ymax - h.ymin) * anteil(z);
                else
                    h = zufallsbox();
                boxen[i] = h;
                raster.ersetze(static_cast<int32_t>(i), h);
            }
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
                         ::testing::Values(Fall{"small", 0, 0.3}, Fall{"long", 0.3, 0.3},
                                           Fall{"mostlylong", 0.9, 0.6}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
