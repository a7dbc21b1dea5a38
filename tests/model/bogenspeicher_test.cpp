// The kept arc ends and extents: every answer is bit for bit what bogenanfang, bogenende and bogenbox
// give, for arcs met again, arcs a bit away from one met before, and far more arcs than one
// generation holds; ends and extents asked for in either order.
#include "bogenspeicher.h"

#include "geometrie.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

using namespace editormodel;

bool gleich(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

// Asks for the ends, the extents or both (in either order) as `wie` says (0 .. 3).
void pruefe(Bogenspeicher& s, const Bogen& b, int wie, const char* was) {
    double sx = 0, sy = 0, ex = 0, ey = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bogenanfang(b, sx, sy);
    bogenende(b, ex, ey);
    bogenbox(b.mx, b.my, b.radius, b.startwinkel * gradzurad, b.endwinkel * gradzurad, x1, y1, x2, y2);
    const auto endenpruefen = [&]() {
        const Bogenspeicher::Enden e = s.enden(b);
        return gleich(e.sx, sx) && gleich(e.sy, sy) && gleich(e.ex, ex) && gleich(e.ey, ey);
    };
    const auto boxpruefen = [&]() {
        const Bogenspeicher::Box k = s.box(b);
        return gleich(k.xmin, x1) && gleich(k.ymin, y1) && gleich(k.xmax, x2) && gleich(k.ymax, y2);
    };
    bool gut = true;
    if (wie == 0 || wie == 2)
        gut = endenpruefen() && gut;
    if (wie == 1 || wie >= 2)
        gut = boxpruefen() && gut;
    if (wie == 3)
        gut = endenpruefen() && gut;
    ASSERT_TRUE(gut) << was << ": arc " << b.mx << " " << b.my << " " << b.radius << " " << b.startwinkel << " "
                     << b.endwinkel;
}

// Each field alone one step away from the arc before, and 0 against -0: never the other's ends.
TEST(Bogenspeicher, AnArcOneBitAwayGetsItsOwnEnds) {
    Bogenspeicher s;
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
    for (int runde = 0; runde < 4; ++runde) {
        pruefe(s, b, runde, "the arc");
        for (const Bogen& n : nachbarn)
            pruefe(s, n, 3 - runde, "a neighbour");
    }
}

// Runs over a table that loses, changes and gains arcs, as the merging leaves it, long enough for
// many generations to end; the arcs met in every run stay known.
TEST(Bogenspeicher, ManyRunsOverAChangingTableGiveTheComputedEnds) {
    std::mt19937 z(7);
    std::uniform_real_distribution<double> ort(-500, 500), winkel(-720, 720);
    std::uniform_int_distribution<int> wahl(0, 99), art(0, 3);
    const auto neu = [&]() {
        return Bogen{ort(z), ort(z), std::fabs(ort(z)) / 10, faltewinkel(winkel(z)), winkel(z), 0, 0, 1};
    };
    std::vector<Bogen> boegen(9000);
    for (Bogen& b : boegen)
        b = neu();
    Bogenspeicher s;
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
            pruefe(s, b, art(z), "run");
    }
}

} // namespace
