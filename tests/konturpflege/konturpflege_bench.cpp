// Speed of the repair passes on large drawings: lettering (the letter O as the layout program hands
// it over) repeated to fill the element table, and a star of lines and arcs that all end at one
// point; and circles cut into arcs that the arc pass joins. Built, not run by ctest.
#include "bogenglaetten.h"
#include "kurzelemente.h"
#include "luecken.h"
#include "uebergang.h"
#include "verbinden.h"
#include "zeichnungmerken.h"

#include "pflegebank.h"

#include "geometrie.h"
#include "hilfen.h"
#include "konturanalyse.h"
#include "tabellenabdruck.h"
#include "uebernahme.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <unistd.h>

namespace {

using namespace optest;

std::unique_ptr<Modell> neuesmodell() {
    auto m = std::make_unique<Modell>();
    pflegebank::neuegrenzen(*m);
    return m;
}

void schrift100k(Modell& m) { pflegebank::schrift(m, 100000); }
void stern(Modell& m) { pflegebank::stern(m); }
void geteiltekreise(Modell& m) { pflegebank::geteiltekreise(m); }

void lauf(benchmark::State& state, void (*zeichne)(Modell&), const std::function<void(Modell&)>& pass) {
    auto vorlage = neuesmodell();
    zeichne(*vorlage);
    if (zeichne != stern)  // the star has its contour numbers
        konturanalyse(*vorlage);
    auto m = neuesmodell();
    for (auto _ : state) {
        state.PauseTiming();
        kopieretabelle(vorlage->tabelle, m->tabelle);
        state.ResumeTiming();
        pass(*m);
        state.PauseTiming();
        tabellentest::schreibetabelle(m->tabelle);
        state.ResumeTiming();
    }
    state.counters["elemente"] = vorlage->tabelle.elementanzahl();
    state.counters["danach"] = m->tabelle.elementanzahl();
}

#define PASS(name, aufruf)                                                                                   \
    void name##_schrift(benchmark::State& s) { lauf(s, schrift100k, [](Modell& m) { aufruf; }); }              \
    void name##_stern(benchmark::State& s) { lauf(s, stern, [](Modell& m) { aufruf; }); }                     \
    BENCHMARK(name##_schrift)->Unit(benchmark::kMillisecond)->Iterations(1);                                   \
    BENCHMARK(name##_stern)->Unit(benchmark::kMillisecond)->Iterations(1);

PASS(schliessluecken, int16_t g = 0; editorops::schliessluecken(m, g))
PASS(schliessluecken2, editorops::schliessluecken2(m))
PASS(endenpass, editorops::endenpass(m))
PASS(killkurz, editorops::killkurz(m))
PASS(flachbogen, editorops::flachbogen(m))
PASS(korrigiereuebergang, editorops::korrigiereuebergang(m, 1.0))
PASS(bogenglaetten, editorops::bogenglaetten(m))
PASS(linienjoin, editorops::linienjoin(m, 1.0))
PASS(verbindelinien, editorops::verbindelinien(m, 0))
PASS(bogenjoin, editorops::bogenjoin(m, 1, 0))
PASS(nullpunkt, editorops::nullpunkt(m))

void bogenjoin_kreise(benchmark::State& s) { lauf(s, geteiltekreise, [](Modell& m) { editorops::bogenjoin(m, 1, 0); }); }
BENCHMARK(bogenjoin_kreise)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
