// Speed of the corner search, the automatic rounding and the transition passes: a lettering of 62
// characters, a full table of 100000 lines and 100000 arcs, many ends at one point, and the take-over
// of the letters and digits converted from installed fonts. Built, not run by ctest.
#include "autorunden.h"
#include "eckenbank.h"
#include "eckensuche.h"
#include "elementtabelle.h"
#include "geomlibladen.h"
#include "glaetten.h"
#include "schrifttext.h"
#include "schriftzug.h"
#include "tabellenabdruck.h"
#include "uebergang.h"
#include "verarbeite.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

using namespace editormodel;

rounding::Glattwerte werte() { return eckenbank::glattwerte(); }

// A fingerprint of the lines and arcs in their slots (shows in the output that a change kept the result);
// with QUENZEL_TABELLENORDNER set, the whole table is written there as well.
double fingerabdruck(const Elementtabelle& t) {
    tabellentest::schreibetabelle(t);
    double s = 0;
    for (int32_t i = 0; i < t.linienanzahl; ++i) {
        const Linie& l = t.linien[static_cast<std::size_t>(i)];
        const double g = 1 + 1e-3 * (i % 997);
        s += g * (l.x1 + 2 * l.y1 + 3 * l.x2 + 5 * l.y2 + 7 * l.kontur + 11 * l.objekt);
    }
    for (int32_t i = 0; i < t.boegenanzahl; ++i) {
        const Bogen& b = t.boegen[static_cast<std::size_t>(i)];
        const double g = 1 + 1e-3 * (i % 991);
        s += g * (b.mx + 2 * b.my + 3 * b.radius + 5 * b.startwinkel + 7 * b.endwinkel + 11 * b.kontur + 13 * b.objekt);
    }
    return s;
}

using eckenbank::halbkreise;
using eckenbank::linsen;
using eckenbank::stern;
using eckenbank::sternverstreut;

void Autorunden62(benchmark::State& state) {
    geomlib::setzebibliothek(GEOMLIB_LIBRARY_PATH);
    for (auto _ : state) {
        state.PauseTiming();
        auto m = std::make_unique<Modell>();
        schriftzug::schriftzug(m->tabelle, 62);
        rounding::Bibliothekseinstellung e;
        state.ResumeTiming();
        rounding::autorunden(*m, e);
        benchmark::DoNotOptimize(m->tabelle.boegenanzahl);
        state.PauseTiming();
        tabellentest::schreibetabelle(m->tabelle);
        state.ResumeTiming();
    }
}
BENCHMARK(Autorunden62)->Unit(benchmark::kMillisecond);

void Eckensuche(benchmark::State& state, void (*bild)(Elementtabelle&, int), int n) {
    auto m = std::make_unique<Modell>();
    bild(m->tabelle, n);
    for (auto _ : state) {
        m->eckenanzahl = 0;
        rounding::Eckenenden enden;
        rounding::eckensuchbl(*m, 0.1, nullptr, &enden);
        rounding::eckensuchll(*m, 0.1, nullptr, &enden);
        rounding::eckensuchbb(*m, 0.1, nullptr, &enden);
        benchmark::DoNotOptimize(m->eckenanzahl);
    }
}
BENCHMARK_CAPTURE(Eckensuche, volle_tabelle, halbkreise, 99999)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Eckensuche, stern_2000_enden, stern, 1000)->Unit(benchmark::kMillisecond);

// The four transition passes; with `weitergeben`, the arc-end grid is handed from pass to pass.
void Passen(benchmark::State& state, void (*bild)(Elementtabelle&, int), int n, bool weitergeben = false) {
    geomlib::setzebibliothek(GEOMLIB_LIBRARY_PATH);
    for (auto _ : state) {
        state.PauseTiming();
        auto m = std::make_unique<Modell>();
        bild(m->tabelle, n);
        state.ResumeTiming();
        rounding::Bogenablage ablage;
        rounding::Bogenablage* const a = weitergeben ? &ablage : nullptr;
        rounding::glattbb(*m, werte(), nullptr, a);
        rounding::glattlb(*m, werte(), nullptr, a);
        rounding::glattbb2(*m, werte(), nullptr, a);
        rounding::glattbl(*m, werte(), nullptr, a);
        benchmark::DoNotOptimize(m->tabelle.boegenanzahl);
        state.counters["boegen"] = m->tabelle.boegenanzahl;
        state.counters["fingerabdruck"] = fingerabdruck(m->tabelle);
    }
}
BENCHMARK_CAPTURE(Passen, volle_tabelle, halbkreise, 99999)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Passen, volle_tabelle_weitergegeben, halbkreise, 99999, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(Passen, stern_8000_enden_weitergegeben, stern, 4000, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(Passen, stern_2000_enden, stern, 1000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Passen, stern_4000_enden, stern, 2000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The line-arc junction repair on the same drawings (scale factor 1 as the tolerance).
void Uebergang(benchmark::State& state, void (*bild)(Elementtabelle&, int), int n) {
    geomlib::setzebibliothek(GEOMLIB_LIBRARY_PATH);
    for (auto _ : state) {
        state.PauseTiming();
        auto m = std::make_unique<Modell>();
        m->grenzen.rklein = 0.01;
        m->grenzen.rgross = 1000;
        bild(m->tabelle, n);
        state.ResumeTiming();
        editorops::korrigiereuebergang(*m, 1.0);
        benchmark::DoNotOptimize(m->tabelle.boegenanzahl);
        state.PauseTiming();
        tabellentest::schreibetabelle(m->tabelle);
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(Uebergang, volle_tabelle, halbkreise, 99999)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Uebergang, stern_2000_enden, stern, 1000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Uebergang, stern_4000_enden, stern, 2000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Uebergang, stern_volle_tabelle, stern, 99999)->Unit(benchmark::kMillisecond)->Iterations(1);

// The take-over of the 62 letters and digits at 20 mm in an installed font face, as the text input
// and the layout hand them over: only the intake is timed, each iteration from the same files.
// Skipped when the family is not installed.
void Uebernahme(benchmark::State& state, const char* schrift, glyphs::FontStyle stil) {
    geomlib::setzebibliothek(GEOMLIB_LIBRARY_PATH);
    schrifttext::Ordner o;
    schrifttext::Ausfall ausfall;
    if (!schrifttext::uebergabe(o, schrift, stil, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
                                20, ausfall)) {
        state.SkipWithError(ausfall.grund.c_str());
        return;
    }
    const auto ordner = schrifttext::werk(o);
    const auto einlauf = [&state, &ordner](Modell& m) {
        state.ResumeTiming();
        editorintake::verarbeite(m, ordner);
        state.PauseTiming();
    };
    for (auto _ : state) {
        state.PauseTiming();
        auto m = std::make_unique<Modell>();
        if (!schrifttext::uebernimm(*m, o, einlauf))
            state.SkipWithError("take-over");
        state.counters["linien"] = m->tabelle.linienanzahl;
        state.counters["boegen"] = m->tabelle.boegenanzahl;
        state.counters["fingerabdruck"] = fingerabdruck(m->tabelle);
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(Uebernahme, FreeSerifItalic, "FreeSerif", glyphs::FontStyle::italic)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Uebernahme, DejaVuSans, "DejaVu Sans", glyphs::FontStyle::normal)->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(Passen, stern_verstreut_2000_enden, sternverstreut, 1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The star of 8000 ends: its arcs chain at their far ends into contours of hundreds of arcs each.
BENCHMARK_CAPTURE(Passen, stern_8000_enden, stern, 4000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Passen, stern_16000_enden, stern, 8000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Passen, stern_32000_enden, stern, 16000)->Unit(benchmark::kMillisecond)->Iterations(1);

void Linienbogen(benchmark::State& state, int n) {
    geomlib::setzebibliothek(GEOMLIB_LIBRARY_PATH);
    for (auto _ : state) {
        state.PauseTiming();
        auto m = std::make_unique<Modell>();
        linsen(m->tabelle, n);
        state.ResumeTiming();
        rounding::glattlb(*m, werte(), nullptr, nullptr);
        state.counters["fingerabdruck"] = fingerabdruck(m->tabelle);
    }
}
BENCHMARK_CAPTURE(Linienbogen, linsen_1000, 1000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Linienbogen, linsen_2000, 2000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
