// Speed of the routines the programs call in tight loops, through libzev2.so as the programs use it.
#include "zev2.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>

namespace {

// The benchmark includes just the public header, so it brings its own point type instead of the
// Point used by the tests.
struct Pt {
    double x, y;
};

// A fixed spread of points over the picture and around it.
std::array<Pt, 64> samplePoints() {
    std::array<Pt, 64> pts{};
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const double t = 0.37 * static_cast<double>(i);
        // x stays within -180 to 820 and y within -160 to 640, so the points fall both inside and
        // outside the 640 by 480 picture. The formula has no random part: each run measures the
        // same input.
        pts[i] = {320 + 500 * std::cos(t) * std::sin(1.3 * t), 240 + 400 * std::sin(t)};
    }
    return pts;
}

void BM_winkelx(benchmark::State &state) {
    const auto pts = samplePoints();
    std::size_t i = 0;
    double w = 0;
    for (auto _ : state) {
        // The offset of 7 pairs each point with a different one; the pairs repeat after 64
        // iterations.
        Pt a = pts[i % pts.size()], b = pts[(i + 7) % pts.size()];
        winkelx(&a.x, &a.y, &b.x, &b.y, &w);
        // Makes the result count as used, so the compiler cannot drop work whose outcome nobody
        // reads.
        benchmark::DoNotOptimize(w);
        ++i;
    }
}
BENCHMARK(BM_winkelx);

void BM_bilz(benchmark::State &state) {
    const auto pts = samplePoints();
    std::size_t i = 0;
    std::int16_t off = 0;
    for (auto _ : state) {
        // bilz writes the clipped ends back through its pointers, so each iteration needs fresh
        // copies. Reusing them would soon measure segments that are already clipped.
        Pt a = pts[i % pts.size()], b = pts[(i + 13) % pts.size()];
        bilz(&a.x, &a.y, &b.x, &b.y, &off);
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(off);
        ++i;
    }
}
BENCHMARK(BM_bilz);

void BM_ersatz2(benchmark::State &state) {
    const auto pts = samplePoints();
    // The window must not be empty, because ersatz2 then returns without mapping and the benchmark
    // would time just that exit.
    double xmin = -50, xmax = 350, ymin = -20, ymax = 280, px = 0, py = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        Pt m = pts[i % pts.size()];
        ersatz2(&px, &py, &m.x, &m.y, &xmin, &xmax, &ymin, &ymax);
        benchmark::DoNotOptimize(px);
        benchmark::DoNotOptimize(py);
        ++i;
    }
}
BENCHMARK(BM_ersatz2);

void BM_kdaten2(benchmark::State &state) {
    double cx = 320, cy = 240, r = 100, a = 0, x = 0, y = 0;
    for (auto _ : state) {
        kdaten2(&cx, &cy, &r, &a, &x, &y);
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(y);
        // Walks the angle round the circle in steps of 0.01 and starts again after a full turn, so
        // the timing does not rest on a single angle.
        a = a > 6.28 ? 0 : a + 0.01;
    }
}
BENCHMARK(BM_kdaten2);

void BM_klschnittpunkt(benchmark::State &state) {
    const auto pts = samplePoints();
    double cx = 320, cy = 240, r = 250, a1 = 0.5, a2 = 4.0;
    double ix1 = 0, iy1 = 0, ix2 = 0, iy2 = 0;
    std::int16_t ok1 = 0, ok2 = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        Pt a = pts[i % pts.size()], b = pts[(i + 29) % pts.size()];
        // klschnittpunkt leaves its outputs alone for some segments, so without this reset the
        // flags of an earlier iteration would remain.
        ok1 = ok2 = 0;
        klschnittpunkt(&a.x, &a.y, &b.x, &b.y, &cx, &cy, &r, &a1, &a2, &ix1, &iy1, &ok1, &ix2, &iy2, &ok2);
        benchmark::DoNotOptimize(ix1);
        benchmark::DoNotOptimize(ok2);
        ++i;
    }
}
BENCHMARK(BM_klschnittpunkt);

void BM_roundl(benchmark::State &state) {
    std::int16_t err = 0, mode = 0;
    double r = 0.5, cx = 0, cy = 0, a1 = 0, a2 = 0, dw = 0;
    double turn = 0.3;
    for (auto _ : state) {
        // Both lines start at (2, 3) and are 10 long; the second is turned by the current angle.
        // Setting the ends inside the loop gives each call full lines, whatever the previous call
        // wrote to them.
        double x1 = 2, y1 = 3, x2 = 12, y2 = 3;
        double x3 = 2, y3 = 3, x4 = 2 + 10 * std::cos(turn), y4 = 3 + 10 * std::sin(turn);
        zev2_roundl(&x1, &y1, &x2, &y2, &x3, &y3, &x4, &y4, &r, &cx, &cy, &a1, &a2, &err, &dw, &mode);
        benchmark::DoNotOptimize(cx);
        benchmark::DoNotOptimize(err);
        // Keeps the angle between 0.3 and about 5.55, away from 0 and 2π, where the two lines
        // would coincide and leave no corner to round.
        turn = turn > 5.5 ? 0.3 : turn + 0.05;
    }
}
BENCHMARK(BM_roundl);

} // namespace

BENCHMARK_MAIN();
