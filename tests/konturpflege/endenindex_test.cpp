// The index of element ends that the repair passes keep up to date, against plain scans over the
// table: random tables with crowded points, ends far out and not finite, elements moved, taken out
// and entered again as the passes do.
#include "endenindex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <set>
#include <vector>

namespace {

using namespace editormodel;
using editorops::Endenindex;

struct Fall {
    uint32_t saat;
    double zelle;
    bool nachkontur;
    int seite;
    bool auswahl;  // only every element whose index is not a multiple of 5 is taken in
};

class Endensuche : public ::testing::TestWithParam<Fall> {};

// Points where the random ends go: a crowd at a few places (more ends than a cell holds in itself),
// neighbours closer than a cell, far and not finite values.
struct Punktwahl {
    std::mt19937& zufall;
    void operator()(double& x, double& y) {
        std::uniform_int_distribution<int> art(0, 19), gitter(-6, 6);
        const int a = art(zufall);
        if (a < 6) {
            x = 1.25;
            y = -0.5;
        } else if (a < 8) {
            x = 1.25 + 0.003 * (a - 6);
            y = -0.5;
        } else if (a < 10) {
            x = a == 8 ? 1e300 : NAN;
            y = 1e300;
        } else {
            x = gitter(zufall) * 0.5;
            y = gitter(zufall) * 0.5;
        }
    }
};

bool nahe(double x, double y, double px, double py, double r) { return std::fabs(x - px) < r && std::fabs(y - py) < r; }

TEST_P(Endensuche, SearchesFindWhatAPlainScanFinds) {
    const Fall f = GetParam();
    std::mt19937 zufall(f.saat);
    Punktwahl punkt{zufall};
    Elementtabelle t;
    for (int k = 0; k < 300; ++k) {
        Linie l{};
        punkt(l.x1, l.y1);
        punkt(l.x2, l.y2);
        l.kontur = static_cast<int16_t>(k % 3);
        haengelinie(t, l);
    }
    for (int k = 0; k < 120; ++k) {
        double x = 0, y = 0;
        punkt(x, y);
        // Arcs of radius 1 whose start lies at the chosen point.
        haengebogen(t, Bogen{x - 1, y, 1, 0, 90, static_cast<int16_t>(k % 3), 0, 1});
    }
    const auto aufnehmen = [](int32_t ref) { return ref % 5 != 0; };
    Endenindex idx(t, f.zelle, true, true, f.nachkontur, f.seite,
                   f.auswahl ? std::function<bool(int32_t)>(aufnehmen) : std::function<bool(int32_t)>());
    std::vector<int32_t> refs;
    for (int32_t i = 0; i < t.linienanzahl; ++i)
        refs.push_back(i);
    for (int32_t k = 0; k < t.boegenanzahl; ++k)
        refs.push_back(bogenref + k);
    std::set<int32_t> drin;
    for (int32_t r : refs)
        if (!f.auswahl || aufnehmen(r))
            drin.insert(r);
    const auto kontur = [&](int32_t ref) {
        return ref < bogenref ? t.linien[ref].kontur : t.boegen[ref - bogenref].kontur;
    };
    // The keys a plain scan meets, ascending: ends of elements taken in, on the side asked for.
    const auto kandidaten = [&](int32_t k) {
        std::vector<int64_t> v;
        for (int32_t r : refs)
            for (int e = 0; e < 2; ++e)
                if (drin.count(r) && (f.seite < 0 || f.seite == e) && (!f.nachkontur || kontur(r) == k))
                    v.push_back(editorops::endschluessel(r, e));
        return v;
    };

    std::uniform_int_distribution<std::size_t> welches(0, refs.size() - 1);
    std::uniform_int_distribution<int> wurf(0, 9);
    const double reichweite = f.zelle * 0.9;
    for (int schritt = 0; schritt < 400; ++schritt) {
        // A change as the passes make it: taken out, moved, entered again (or left out).
        const int32_t ref = refs[welches(zufall)];
        idx.entferne(ref);
        drin.erase(ref);
        if (ref < bogenref) {
            Linie& l = t.linien[ref];
            if (wurf(zufall) < 5)
                punkt(l.x1, l.y1);
            else
                punkt(l.x2, l.y2);
        } else {
            Bogen& b = t.boegen[ref - bogenref];
            double x = 0, y = 0;
            punkt(x, y);
            b.mx = x - 1;
            b.my = y;
        }
        if (wurf(zufall) < 9) {
            idx.fuegeein(ref);
            if (!f.auswahl || aufnehmen(ref))
                drin.insert(ref);
        }

        // Queries at a random point and at every end of one element.
        double qx = 0, qy = 0;
        punkt(qx, qy);
        const int32_t qk = static_cast<int32_t>(wurf(zufall) % 3);
        const std::vector<int64_t> alle = kandidaten(qk);
        std::vector<int64_t> nah;
        for (int64_t s : alle) {
            double x = 0, y = 0;
            editorops::endpunkt(t, s, x, y);
            if (nahe(x, y, qx, qy, reichweite))
                nah.push_back(s);
        }
        // erster: the smallest near key above ab and below bis that passes a test of its own.
        const int64_t ab = wurf(zufall) < 5 ? -1 : editorops::endschluessel(refs[welches(zufall)], 0);
        const int64_t bis = wurf(zufall) < 5 ? INT64_MAX : editorops::ersterbogenschluessel + 50;
        const auto pruefe = [&](int64_t s) {
            double x = 0, y = 0;
            editorops::endpunkt(t, s, x, y);
            return nahe(x, y, qx, qy, reichweite) && s % 3 != 1;
        };
        int64_t soll = -1;
        for (int64_t s : nah)
            if (s > ab && s < bis && s % 3 != 1) {
                soll = s;
                break;
            }
        EXPECT_EQ(idx.erster(qx, qy, reichweite, qk, ab, pruefe, bis), soll) << "step " << schritt;

        // alle: every near key once, nothing that is not taken in.
        std::multiset<int64_t> besucht;
        idx.alle(qx, qy, reichweite, qk, [&](int64_t s) {
            besucht.insert(s);
            return true;
        });
        const std::set<int64_t> erlaubt(alle.begin(), alle.end());
        for (int64_t s : besucht) {
            EXPECT_EQ(besucht.count(s), 1u) << s;
            EXPECT_TRUE(erlaubt.count(s)) << s;
        }
        for (int64_t s : nah)
            EXPECT_TRUE(besucht.count(s)) << "near end " << s << " not visited, step " << schritt;

        // zaehle counts over all contours (without them kept apart).
        if (!f.nachkontur) {
            const int grenze = 1 + wurf(zufall);
            EXPECT_EQ(idx.zaehle(qx, qy, reichweite, grenze), std::min<int>(grenze, static_cast<int>(nah.size())));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Index, Endensuche,
                         ::testing::Values(Fall{1, 0.01, false, -1, false}, Fall{2, 1.0, false, -1, false},
                                           Fall{3, 0.01, true, 0, false}, Fall{4, 0.01, true, 1, true},
                                           Fall{5, 0.3, false, -1, true}, Fall{6, 1.0, true, -1, false}));

} // namespace
