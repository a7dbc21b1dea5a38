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

// A fresh model with the lettering, bridges and bars of `vorlage`, as the take-over leaves them.
std::unique_ptr<Modell> abzug(const Modell& vorlage) {
    auto m = std::make_unique<Modell>();
    kopieretabelle(vorlage.tabelle, m->tabelle);
    m->stegliste = vorlage.stegliste;
    m->ausgangssatz = vorlage.ausgangssatz;
    m->einobjekt = vorlage.einobjekt;
    return m;
}

using tabellentest::fingerabdruck;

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

// A lettering of 150 characters, each a "D" of 6 lines and 28 slightly kinked arcs with a bridge
// through its upper stroke, and (Arg 1) a connecting bar across the lower strokes of all of them, to be
// made one object; Arg 0 is the same lettering without bar and bridges.
void bogenstueck(Elementtabelle& t, double px, double py, double qx, double qy, double r, int16_t objekt) {
    const double mx = (px + qx) / 2, my = (py + qy) / 2, dx = qx - px, dy = qy - py, d = std::hypot(dx, dy);
    const double h = std::sqrt(r * r - d * d / 4);
    const double cx = mx - h * dy / d, cy = my + h * dx / d;
    auto grad = [](double y, double x) {
        const double w = std::atan2(y, x) * 180 / pi;
        return w < 0 ? w + 360 : w;
    };
    haengebogen(t, Bogen{cx, cy, r, grad(py - cy, px - cx), grad(qy - cy, qx - cx), 0, 0, objekt});
}

// Half a bowl about (cx, cy) from its bottom to its top in `n` arcs whose ends lie alternately on
// two radii (slight kinks between them).
void bauch(Elementtabelle& t, double cx, double cy, double r, int n, int16_t objekt) {
    auto punkt = [&](int i, double& x, double& y) {
        const double w = pi * (-0.5 + static_cast<double>(i) / n), ri = i % 2 == 0 || i == n ? r : r * 1.01;
        x = cx + ri * std::cos(w);
        y = cy + ri * std::sin(w);
    };
    for (int i = 0; i < n; ++i) {
        double px = 0, py = 0, qx = 0, qy = 0;
        punkt(i, px, py);
        punkt(i + 1, qx, qy);
        bogenstueck(t, px, py, qx, qy, r * 1.05, objekt);
    }
}

void balkenschriftzug(Modell& m, int zeichenzahl, bool balken) {
    Elementtabelle& t = m.tabelle;
    for (int c = 0; c < zeichenzahl; ++c) {
        const double x0 = 12.0 * c;
        const auto objekt = static_cast<int16_t>(c + 1);
        haengelinie(t, Linie{x0 + 4, 10, x0, 10, 0, 0, objekt});
        haengelinie(t, Linie{x0, 10, x0, 0, 0, 0, objekt});
        haengelinie(t, Linie{x0, 0, x0 + 4, 0, 0, 0, objekt});
        bauch(t, x0 + 4, 5, 5, 16, objekt);
        haengelinie(t, Linie{x0 + 4, 8.5, x0 + 1.5, 8.5, 0, 0, objekt});
        haengelinie(t, Linie{x0 + 1.5, 8.5, x0 + 1.5, 1.5, 0, 0, objekt});
        haengelinie(t, Linie{x0 + 1.5, 1.5, x0 + 4, 1.5, 0, 0, objekt});
        bauch(t, x0 + 4, 5, 3.5, 12, objekt);
        if (balken) {
            m.stegliste.stege[static_cast<size_t>(c)] = {x0 + 2.5, 7.5, x0 + 2.5, 11};
            m.stegliste.steganzahl = c + 1;
        }
    }
    if (!balken)
        return;
    const double r[5][2] = {{-2, -1}, {12.0 * zeichenzahl, -1}, {12.0 * zeichenzahl, 0.8}, {-2, 0.8}, {-2, -1}};
    Ausgangssatz& a = m.ausgangssatz;
    for (int k = 0; k < 4; ++k) {
        a.linien[static_cast<size_t>(k)] = Linie{r[k][0], r[k][1], r[k + 1][0], r[k + 1][1], 0, 0, 0};
        a.reihenfolge[static_cast<size_t>(k)] = k;
    }
    a.linienanzahl = 4;
    m.einobjekt = 1;
}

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
