// The kept arc ends: every answer is bit for bit what bogenanfang and bogenende give, for arcs met
// again, arcs a bit away from one met before, and far more arcs than one generation holds.
#include "bogenendenspeicher.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

using namespace editormodel;

bool gleich(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

void pruefe(Bogenendenspeicher& s, const Bogen& b, const char* was) {
    double sx = 0, sy = 0, ex = 0, ey = 0;
    bogenanfang(b, sx, sy);
    bogenende(b, ex, ey);
    const Bogenendenspeicher::Enden e = s.enden(b);
    ASSERT_TRUE(gleich(e.sx, sx) && gleich(e.sy, sy) && gleich(e.ex, ex) && gleich(e.ey, ey))
        << was << ": arc " << b.mx << " " << b.my << " " << b.radius << " " << b.startwinkel << " " << b.endwinkel;
}

// Each field alone one step away from the arc before, and 0 against -0: never the other's ends.
TEST(Bogenendenspeicher, AnArcOneBitAwayGetsItsOwnEnds) {
    Bogenendenspeicher s;
    const Bogen b{1.25, -3.5, 2, 30, 120, 0, 0, 1};
    const auto weiter = [](double v) { return std::nextafter(v, 1e9); };
    const Bogen nachbarn[] = {
        {weiter(b.mx), b.my, b.radius, b.startwinkel, b.endwinkel, 0, 0, 1},
        {b.mx, weiter(b.my), b.radius, b.startwinkel, b.endwinkel, 0, 0, 1},
        {b.mx, b.my, weiter(b.radius), b.startwinkel, b.endwinkel, 0, 0, 1},
        {b.mx, b.my, b.radius, weiter(b.startwinkel), b.endwinkel, 0, 0, 1},
        {b.mx, b.my, b.radius, b.startwinkel, weiter(b.endwinkel), 0, 0, 1},
        {b.mx, b.my, b.radius, 0.0, -0.0, 0, 0, 1},
        {b.mx, b.my, b.radius, -0.0, 0.0, 0, 0, 1},
        {b.mx, b.my, b.radius, std::numeric_limits<double>::quiet_NaN(), 1e300, 0, 0, 1},
        {b.mx, b.my, -b.radius, b.startwinkel, b.endwinkel, 7, 2, 3},
    };
    for (int runde = 0; runde < 3; ++runde) {
        pruefe(s, b, "the arc");
        for (const Bogen& n : nachbarn)
            pruefe(s, n, "a neighbour");
    }
}

// Runs over a table that loses, changes and gains arcs, as the merging leaves it, long enough for
// many generations to end; the arcs met in every run stay known.
TEST(Bogenendenspeicher, ManyRunsOverAChangingTableGiveTheComputedEnds) {
    std::mt19937 z(7);
    std::uniform_real_distribution<double> ort(-500, 500), winkel(-720, 720);
    std::uniform_int_distribution<int> wahl(0, 99);
    const auto neu = [&]() {
        return Bogen{ort(z), ort(z), std::fabs(ort(z)) / 10, winkel(z), winkel(z), 0, 0, 1};
    };
    std::vector<Bogen> boegen(9000);
    for (Bogen& b : boegen)
        b = neu();
    Bogenendenspeicher s;
    for (int lauf = 0; lauf < 40 && !testing::Test::HasFatalFailure(); ++lauf) {
        for (Bogen& b : boegen) {
            const int w = wahl(z);
            if (w < 3)
                b = neu();
            else if (w < 5)
                b.endwinkel = std::nextafter(b.endwinkel, 0.0);
        }
        std::shuffle(boegen.begin(), boegen.end(), z);
        for (const Bogen& b : boegen)
            pruefe(s, b, "run");
    }
}

} // namespace
