// Speed of the contour analysis and the open-contour search on a full element table: 2000 rings of
// alternating lines and arcs (99999 of each kind), closed, and with one element missing per ring.
// The plain walk runs on a small drawing for comparison.
#include "checkkontur.h"
#include "ringe.h"
#include "konturanalyse.h"
#include "referenz.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace editormodel;

namespace {

const Elementtabelle& zeichnung(bool luecken) {
    static std::unique_ptr<Elementtabelle> geschlossen, offen;
    std::unique_ptr<Elementtabelle>& z = luecken ? offen : geschlossen;
    if (!z) {
        z = std::make_unique<Elementtabelle>();
        modelltest::ringzeichnung(*z, 2000, 100, 17, luecken);
    }
    return *z;
}

void konturanalyseVoll(benchmark::State& state) {
    const Elementtabelle& vorlage = zeichnung(state.range(0) != 0);
    auto m = std::make_unique<Modell>();
    for (auto _ : state) {
        state.PauseTiming();
        kopieretabelle(vorlage, m->tabelle);
        state.ResumeTiming();
        konturanalyse(*m);
    }
    state.counters["elemente"] = vorlage.elementanzahl();
}

void checkkonturVoll(benchmark::State& state) {
    const Elementtabelle& vorlage = zeichnung(state.range(0) != 0);
    auto m = std::make_unique<Modell>();
    kopieretabelle(vorlage, m->tabelle);
    for (auto _ : state)
        editorops::checkkontur(*m);
    state.counters["offene_enden"] = m->eckenanzahl;
}

template <void (*Analyse)(Modell&)> void kleineZeichnung(benchmark::State& state) {
    auto vorlage = std::make_unique<Elementtabelle>();
    modelltest::ringzeichnung(*vorlage, 40, 50, 5, true);
    auto m = std::make_unique<Modell>();
    for (auto _ : state) {
        state.PauseTiming();
        kopieretabelle(*vorlage, m->tabelle);
        state.ResumeTiming();
        Analyse(*m);
    }
}

} // namespace

BENCHMARK(konturanalyseVoll)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(checkkonturVoll)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(kleineZeichnung<konturanalyse>)->Unit(benchmark::kMillisecond);
BENCHMARK(kleineZeichnung<referenz::konturanalyse>)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
