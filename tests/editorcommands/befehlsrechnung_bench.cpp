// Speed of deleting a contour or an object on a full table (100000 lines and 100000 arcs).
#include "objektloeschen.h"

#include "elementtabelle.h"

#include <benchmark/benchmark.h>

using namespace editormodel;

namespace {

// Every fourth element belongs to contour 1 and object 1.
void fuelle(Elementtabelle &t) {
    // The table is used again in each round, so setting the counts to 0 drops what the last
    // deletion left. Lines and arcs are then appended in turn, which mixes them in the order list;
    // a quarter of each kind is to be deleted.
    t.linienanzahl = t.boegenanzahl = 0;
    for (int32_t i = 0; i < maxelemente; ++i) {
        Linie l;
        l.x1 = i, l.x2 = i + 1, l.kontur = l.objekt = static_cast<int16_t>(i % 4 == 0);
        haengelinie(t, l);
        Bogen b;
        b.mx = i, b.radius = 1, b.endwinkel = 90, b.kontur = b.objekt = static_cast<int16_t>(i % 4 == 0);
        haengebogen(t, b);
    }
}

void BM_killkontur(benchmark::State &state) {
    Elementtabelle t;
    // The deletion uses up its input, so the table is filled afresh for each round with the clock
    // stopped. Otherwise the filling would be measured too.
    for (auto _ : state) {
        state.PauseTiming();
        fuelle(t);
        state.ResumeTiming();
        editorwindow::befehle::killkontur(t, 1);
        benchmark::DoNotOptimize(t.linienanzahl);
    }
}
BENCHMARK(BM_killkontur)->Unit(benchmark::kMillisecond);

void BM_loescheobj(benchmark::State &state) {
    Elementtabelle t;
    for (auto _ : state) {
        state.PauseTiming();
        fuelle(t);
        state.ResumeTiming();
        editorwindow::befehle::loescheobj(t, 1);
        benchmark::DoNotOptimize(t.linienanzahl);
    }
}
BENCHMARK(BM_loescheobj)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
