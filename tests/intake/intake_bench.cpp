// Speed of the lettering intake on a full table: a ring with one bridge beside 99990 lines and 99990
// arcs of other outlines (small closed rings), the stencil step alone and the whole pipeline with it; the
// stencil step and the merge when many element ends meet at one point (fans of thin triangles).
// Built, not run by ctest. Each iteration starts from the same drawing.
#include "einlaufbank.h"
#include "konturanalyse.h"
#include "mergeobj.h"
#include "geomlibladen.h"
#include "schablone.h"
#include "schriftzug.h"
#include "verarbeite.h"
#include "tabellenabdruck.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <memory>

namespace {

using namespace editormodel;

constexpr double pi = 3.14159265358979;

using einlaufbank::balkenschriftzug;
using einlaufbank::fuelle;
using einlaufbank::zeichnung;
using tabellentest::fingerabdruck;

void Schablone(benchmark::State& state) {
    const auto vorlage = zeichnung(state.range(0) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        auto m = std::make_unique<Modell>();
        kopieretabelle(vorlage->tabelle, m->tabelle);
        m->stegliste = vorlage->stegliste;
        m->stegbreite = vorlage->stegbreite;
        state.ResumeTiming();
        editorintake::schablone(*m);
        if (m->stegfehler != 0)
            state.SkipWithError("bridge not cut");
        state.counters["fingerabdruck"] = fingerabdruck(m->tabelle);
    }
}
BENCHMARK(Schablone)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

using einlaufbank::abzug;
using einlaufbank::werkordner;

void Pipeline(benchmark::State& state) {
    const auto vorlage = zeichnung(false);
    const auto ordner = werkordner("quenzel-intakebench-");
    for (auto _ : state) {
        state.PauseTiming();
        auto m = abzug(*vorlage);
        m->einobjekt = static_cast<int16_t>(state.range(0));
        state.ResumeTiming();
        editorintake::verarbeite(*m, ordner);
        if (m->stegfehler != 0)
            state.SkipWithError("bridge not cut");
        state.counters["linien"] = m->tabelle.linienanzahl;
        state.counters["boegen"] = m->tabelle.boegenanzahl;
        state.counters["fingerabdruck"] = fingerabdruck(m->tabelle);
    }
    std::filesystem::remove_all(ordner);
}
BENCHMARK(Pipeline)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

// The whole take-over of a 62-character lettering (per character a D, an O of two arcs and a ring of
// 30 short lines), without bridges.
void Schriftzug(benchmark::State& state) {
    auto vorlage = std::make_unique<Modell>();
    schriftzug::schriftzug(vorlage->tabelle, 62);
    const auto ordner = werkordner("quenzel-intakebench-s");
    for (auto _ : state) {
        state.PauseTiming();
        auto m = std::make_unique<Modell>();
        kopieretabelle(vorlage->tabelle, m->tabelle);
        state.ResumeTiming();
        editorintake::verarbeite(*m, ordner);
        state.counters["elemente"] = m->tabelle.elementanzahl();
    }
    std::filesystem::remove_all(ordner);
}
BENCHMARK(Schriftzug)->Unit(benchmark::kMillisecond)->Iterations(5);

// A lettering of 150 "D"s with a bridge through the upper stroke of each and (Arg 1) a connecting bar
// across the lower strokes of all of them, to be made one object; Arg 0 without bar and bridges.
void balkenlauf(benchmark::State& state, int zeichenzahl, bool balken) {
    auto vorlage = std::make_unique<Modell>();
    balkenschriftzug(*vorlage, zeichenzahl, balken);
    const auto ordner = werkordner("quenzel-intakebench-b");
    for (auto _ : state) {
        state.PauseTiming();
        auto m = abzug(*vorlage);
        state.ResumeTiming();
        editorintake::verarbeite(*m, ordner);
        state.counters["linien"] = m->tabelle.linienanzahl;
        state.counters["boegen"] = m->tabelle.boegenanzahl;
        state.counters["fingerabdruck"] = fingerabdruck(m->tabelle);
    }
    std::filesystem::remove_all(ordner);
}

void Balkenschriftzug(benchmark::State& state) { balkenlauf(state, 150, state.range(0) != 0); }
BENCHMARK(Balkenschriftzug)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same with bridges and bar for a longer lettering (Arg: number of characters): the time should
// grow with the length, not with its square.
void Langerbalkenschriftzug(benchmark::State& state) { balkenlauf(state, static_cast<int>(state.range(0)), true); }
BENCHMARK(Langerbalkenschriftzug)->Arg(150)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond)->Iterations(1);

// Merge of two overlapping objects when many ends meet at one point: a fan of 20000 thin triangles
// (object 1) and a square across it (object 2), on a table filled with far-away outlines (object 3).
void Merge(benchmark::State& state) {
    auto vorlage = std::make_unique<Modell>();
    Elementtabelle& t = vorlage->tabelle;
    for (int k = 0; k < 20000; ++k) {
        const double a1 = 2 * pi * k / 20000.0, a2 = 2 * pi * (k + 0.5) / 20000.0;
        const double x1 = 20 * std::cos(a1), y1 = 20 * std::sin(a1), x2 = 20 * std::cos(a2), y2 = 20 * std::sin(a2);
        haengelinie(t, Linie{0, 0, x1, y1, 0, 0, 1});
        haengelinie(t, Linie{x1, y1, x2, y2, 0, 0, 1});
        haengelinie(t, Linie{x2, y2, 0, 0, 0, 0, 1});
    }
    const double q[5][2] = {{5, -30}, {35, -30}, {35, 30}, {5, 30}, {5, -30}};
    for (int k = 0; k < 4; ++k)
        haengelinie(t, Linie{q[k][0], q[k][1], q[k + 1][0], q[k + 1][1], 0, 0, 2});
    fuelle(t, 3);
    konturanalyse(*vorlage);
    for (auto _ : state) {
        state.PauseTiming();
        auto m = std::make_unique<Modell>();
        kopieretabelle(vorlage->tabelle, m->tabelle);
        m->einobjekt = 1;
        editorops::Objektwahl w;
        state.ResumeTiming();
        editorintake::mergeobj(*m, w);
        state.counters["fingerabdruck"] = fingerabdruck(m->tabelle);
    }
}
BENCHMARK(Merge)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    geomlib::setzebibliothek(GEOMLIB_BIBLIOTHEK);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
