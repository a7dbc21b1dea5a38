// Speed of the corner rounding on many squares with every corner selected: the general rounding and
// the library fillets. Built, not run by ctest.
#include "abrunden.h"
#include "bibliotheksrundung.h"
#include "elementtabelle.h"
#include "geomlibladen.h"
#include "konturanalyse.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace editormodel;

void quadrate(Modell& m, int anzahl) {
    Elementtabelle& t = m.tabelle;
    for (int q = 0; q < anzahl; ++q) {
        const double x = (q % 100) * 20.0, y = (q / 100) * 20.0;
        const double p[4][2] = {{x, y}, {x + 10, y}, {x + 10, y + 10}, {x, y + 10}};
        const int32_t basis = t.linienanzahl;
        for (int k = 0; k < 4; ++k) {
            Linie l;
            l.x1 = p[k][0], l.y1 = p[k][1], l.x2 = p[(k + 1) % 4][0], l.y2 = p[(k + 1) % 4][1];
            l.kontur = static_cast<int16_t>(q % 30000), l.objekt = 1;
            haengelinie(t, l);
        }
        for (int k = 0; k < 4 && m.eckenanzahl < maxecken; ++k) {
            Eckpunkt& e = m.eckenliste[static_cast<std::size_t>(m.eckenanzahl++)];
            e.x = p[k][0], e.y = p[k][1], e.wahl = 1;
            e.refa = basis + k;
            e.refb = basis + (k + 3) % 4;
        }
    }
}

void Abrunden(benchmark::State& state) {
    geomlib::setzebibliothek(GEOMLIB_LIBRARY_PATH);
    for (auto _ : state) {
        state.PauseTiming();
        auto m = std::make_unique<Modell>();
        quadrate(*m, static_cast<int>(state.range(0)));
        rounding::Rundungsstand stand;
        stand.rundradius = 1;
        rounding::Rundungsanzeige anzeige;
        int16_t fehler = 0;
        state.ResumeTiming();
        rounding::abrunden(*m, stand, fehler, anzeige);
        benchmark::DoNotOptimize(fehler);
    }
}
BENCHMARK(Abrunden)->Arg(100)->Arg(1600)->Arg(5000)->Unit(benchmark::kMillisecond);

void Rundecken(benchmark::State& state) {
    geomlib::setzebibliothek(GEOMLIB_LIBRARY_PATH);
    for (auto _ : state) {
        state.PauseTiming();
        auto m = std::make_unique<Modell>();
        quadrate(*m, static_cast<int>(state.range(0)));
        rounding::Bibliothekseinstellung e;
        e.rundradius = 1;
        state.ResumeTiming();
        rounding::rundecken(*m, e);
    }
}
BENCHMARK(Rundecken)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
