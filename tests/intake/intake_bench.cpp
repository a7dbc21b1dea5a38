// Speed of the lettering intake on a full table: a ring with one bridge beside 99990 lines and 99990
// arcs of other outlines (small closed rings), the stencil step alone and the whole pipeline with it; the
// stencil step and the merge when many element ends meet at one point (fans of thin triangles).
// Built, not run by ctest. Each iteration starts from the same drawing.
#include "konturanalyse.h"
#include "mergeobj.h"
#include "geomlibladen.h"
#include "schablone.h"
#include "schriftzug.h"
#include "verarbeite.h"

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

void kreis(Elementtabelle& t, double cx, double cy, double r, int16_t objekt) {
    Bogen a{cx, cy, r, 0, 180, 0, 0, objekt};
    Bogen b{cx, cy, r, 180, 360, 0, 0, objekt};
    haengebogen(t, a);
    haengebogen(t, b);
}

// Small outlines of 2 lines and 2 arcs each (a stadium), far from the ring, until the table is full.
// Then small circles of two arcs until the arcs are full as well.
void fuelle(Elementtabelle& t, int16_t objekt) {
    int k = 0;
    for (; t.linienanzahl < 99990 - 1 && t.boegenanzahl < 99990 - 1; ++k) {
        const double x = 100 + (k % 300) * 3.0, y = 100 + (k / 300) * 3.0;
        haengelinie(t, Linie{x, y, x + 1, y, 0, 0, objekt});
        haengebogen(t, Bogen{x + 1, y + 0.5, 0.5, 270, 90, 0, 0, objekt});
        haengelinie(t, Linie{x + 1, y + 1, x, y + 1, 0, 0, objekt});
        haengebogen(t, Bogen{x, y + 0.5, 0.5, 90, 270, 0, 0, objekt});
    }
    for (; t.boegenanzahl < 99990 - 1; ++k) {
        const double x = 100 + (k % 300) * 3.0, y = 100 + (k / 300) * 3.0;
        haengebogen(t, Bogen{x, y, 1, 0, 180, 0, 0, objekt});
        haengebogen(t, Bogen{x, y, 1, 180, 360, 0, 0, objekt});
    }
}

// The ring "O" (outer 10, inner 6) about (20, 20) and one bridge across its left side; working
// scale of the stencil phase taken as the drawing's units here.
std::unique_ptr<Modell> zeichnung(bool facher) {
    auto m = std::make_unique<Modell>();
    kreis(m->tabelle, 20, 20, 10, 1);
    kreis(m->tabelle, 20, 20, 6, 1);
    if (facher) {
        // 20000 thin triangles sharing the point (20, 40): 60000 ends at one place.
        for (int k = 0; k < 20000; ++k) {
            const double a1 = pi * (0.1 + 0.8 * k / 20000.0), a2 = a1 + 0.5 * pi * 0.8 / 20000.0;
            const double x1 = 20 + 15 * std::cos(a1), y1 = 40 + 15 * std::sin(a1);
            const double x2 = 20 + 15 * std::cos(a2), y2 = 40 + 15 * std::sin(a2);
            haengelinie(m->tabelle, Linie{20, 40, x1, y1, 0, 0, 2});
            haengelinie(m->tabelle, Linie{x1, y1, x2, y2, 0, 0, 2});
            haengelinie(m->tabelle, Linie{x2, y2, 20, 40, 0, 0, 2});
        }
    }
    fuelle(m->tabelle, 3);
    m->stegliste.steganzahl = 1;
    m->stegliste.stege[0] = {9, 20, 15, 20};
    m->stegbreite = 1;
    konturanalyse(*m);
    return m;
}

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
    }
}
BENCHMARK(Schablone)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// A work-file folder of its own with c3.dat giving the bridge width 1 mm (the stencil step runs).
std::filesystem::path werkordner(const std::string& name) {
    const auto ordner = std::filesystem::temp_directory_path() / (name + std::to_string(getpid()));
    std::filesystem::create_directories(ordner);
    std::ofstream(ordner / "c3.dat", std::ios::binary) << " 1\r\n1\r\n 1\r\n 0\r\n 20\r\n 20\r\n";
    return ordner;
}

void Pipeline(benchmark::State& state) {
    const auto vorlage = zeichnung(false);
    const auto ordner = werkordner("quenzel-intakebench-");
    for (auto _ : state) {
        state.PauseTiming();
        auto m = std::make_unique<Modell>();
        kopieretabelle(vorlage->tabelle, m->tabelle);
        m->stegliste = vorlage->stegliste;
        m->einobjekt = static_cast<int16_t>(state.range(0));
        state.ResumeTiming();
        editorintake::verarbeite(*m, ordner);
        if (m->stegfehler != 0)
            state.SkipWithError("bridge not cut");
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
