// Speed of the frame proposals on a full table: the boundary ellipse and the enclosing circle over
// 100000 lines and 100000 arcs, small ones spread over the drawing and, as the worst case, arcs that
// all span the whole width.
#include "rahmen.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

std::unique_ptr<editormodel::Modell> voll(bool breit) {
    auto m = std::make_unique<editormodel::Modell>();
    for (int i = 0; i < editormodel::maxelemente; ++i) {
        const double x = (i % 1000) * 0.5, y = (i / 1000) * 0.5;
        editormodel::Linie l;
        l.x1 = x, l.y1 = y, l.x2 = x + 0.3, l.y2 = y + 0.2;
        editormodel::haengelinie(m->tabelle, l);
        editormodel::Bogen b;
        b.mx = breit ? 250 : x, b.my = breit ? 25 : y, b.radius = breit ? 250 + (i % 7) : 0.2;
        b.startwinkel = (i % 360), b.endwinkel = (i % 360) + 90;
        editormodel::haengebogen(m->tabelle, b);
    }
    return m;
}

void Grenzellipse(benchmark::State &s) {
    auto m = voll(s.range(0) != 0);
    for (auto _ : s) {
        double cy = 25, b = 40;
        editordialogs::ellipsengrenze(m->tabelle, 250, cy, 360, b);
        benchmark::DoNotOptimize(b);
    }
}
BENCHMARK(Grenzellipse)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void Umkreis(benchmark::State &s) {
    auto m = voll(s.range(0) != 0);
    for (auto _ : s) {
        double cx = 0, cy = 0, r = 0;
        editordialogs::rkreis(m->tabelle, 250, 25, 255, 30, cx, cy, r);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(Umkreis)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
