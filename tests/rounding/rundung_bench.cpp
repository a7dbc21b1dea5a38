// Speed of the corner rounding on many squares with every corner selected: the general rounding and
// the library fillets. Built, not run by ctest.
#include "abrunden.h"
#include "bibliotheksrundung.h"
#include "elementtabelle.h"
#include "geomlibladen.h"
#include "konturanalyse.h"
#include "tabellenabdruck.h"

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

// Many tiny closed triangles far from the squares, until the table holds `bis` lines: the grid of
// element boxes gets cells of their size, and every fillet of radius 3 covers thousands of them.
void kleinteile(Modell& m, int32_t bis) {
    Elementtabelle& t = m.tabelle;
    for (int k = 0; t.linienanzahl + 3 <= bis; ++k) {
        const double x = -5000 - (k % 1000) * 0.1, y = (k / 1000) * 0.1;
        const double p[3][2] = {{x, y}, {x + 0.05, y}, {x, y + 0.05}};
        for (int i = 0; i < 3; ++i) {
            Linie l;
            l.x1 = p[i][0], l.y1 = p[i][1], l.x2 = p[(i + 1) % 3][0], l.y2 = p[(i + 1) % 3][1];
            l.kontur = 30001, l.objekt = 2;
            haengelinie(t, l);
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
        state.PauseTiming();
        tabellentest::schreibetabelle(m->tabelle);
        state.ResumeTiming();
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
        state.PauseTiming();
        tabellentest::schreibetabelle(m->tabelle);
        state.ResumeTiming();
    }
}
BENCHMARK(Rundecken)->Arg(5000)->Unit(benchmark::kMillisecond);

// 5000 squares with radius 3 fillets beside 39000 lines of tiny triangles (room left for every split
// of the general rounding); the general rounding and the library fillets.
void GrosseRadienKleineZellen(benchmark::State& state) {
    geomlib::setzebibliothek(GEOMLIB_LIBRARY_PATH);
    for (auto _ : state) {
        state.PauseTiming();
        auto m = std::make_unique<Modell>();
        quadrate(*m, 5000);
        kleinteile(*m, 59000);
        state.ResumeTiming();
        if (state.range(0) == 0) {
            rounding::Rundungsstand stand;
            stand.rundradius = 3;
            rounding::Rundungsanzeige anzeige;
            int16_t fehler = 0;
            rounding::abrunden(*m, stand, fehler, anzeige);
            benchmark::DoNotOptimize(fehler);
        } else {
            rounding::Bibliothekseinstellung e;
            e.rundradius = 3;
            rounding::rundecken(*m, e);
        }
        state.PauseTiming();
        tabellentest::schreibetabelle(m->tabelle);
        state.ResumeTiming();
    }
}
BENCHMARK(GrosseRadienKleineZellen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
