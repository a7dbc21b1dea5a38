// What the editor's drawing box and its start cost: the redraw of a full element table (99999 lines
// and 99999 arcs) through the real main window into Bild1, and the construction of a new drawing
// model and of the main window. Built, not run by ctest. Offscreen unless QT_QPA_PLATFORM names
// another platform.
#include "benchfenster.h"
#include "bildabdruck.h"
#include "elementtabelle.h"

#include "picturebox.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <memory>
#include <string>

using namespace editormodel;

namespace {

editorwindow::Form16 *fenster = nullptr;

// A grid of small squares with a quarter arc in each cell, objects by row (as the counting
// benchmark of the drawing procedures has it).
void volletabelle(Modell &m) {
    loescheall(m);
    for (int32_t i = 0; i < maxelemente; ++i) {
        const double x = (i % 316) * 10.0, y = (i / 316) * 10.0;
        Linie l;
        l.x1 = x, l.y1 = y, l.x2 = x + 5, l.y2 = y, l.objekt = static_cast<int16_t>(i / 316 + 1);
        haengelinie(m.tabelle, l);
        Bogen b;
        b.mx = x, b.my = y, b.radius = 4, b.startwinkel = 0, b.endwinkel = 90, b.objekt = l.objekt;
        haengebogen(m.tabelle, b);
    }
}

// The whole drawing in view (arg 0) or a tenth of its width (arg 1).
void Neuzeichnen(benchmark::State &state) {
    Modell &m = fenster->modell();
    volletabelle(m);
    if (state.range(0) == 0)
        editorwindow::ganzesicht(m);
    else
        m.sichtfenster = {0, 316, 0, 237};
    for (auto _ : state)
        fenster->paint(0);
    state.counters["bild"] = bildtest::bildabdruck(fenster->Bild1->image());
    loescheall(m);
}
BENCHMARK(Neuzeichnen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

long seitenfehler() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_minflt;
}

// A new drawing model made and given back; `seiten`: pages brought into memory per model.
void Modellbau(benchmark::State &state) {
    long seiten = 0;
    for (auto _ : state) {
        const long vorher = seitenfehler();
        auto m = std::make_unique<Modell>();
        benchmark::DoNotOptimize(m.get());
        seiten += seitenfehler() - vorher;
    }
    state.counters["seiten"] = static_cast<double>(seiten) / static_cast<double>(state.iterations());
}
BENCHMARK(Modellbau)->Unit(benchmark::kMillisecond);

// The main window made, shown and through its first round of events, then closed.
void Editorstart(benchmark::State &state) {
    long seiten = 0;
    for (auto _ : state) {
        const long vorher = seitenfehler();
        auto f = std::make_unique<editorwindow::Form16>();
        f->programmordner = fenster->programmordner;
        f->show();
        QCoreApplication::processEvents();
        seiten += seitenfehler() - vorher;
        state.PauseTiming();
        f.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["seiten"] = static_cast<double>(seiten) / static_cast<double>(state.iterations());
}
BENCHMARK(Editorstart)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv) {
    // A fixed threshold: every large block comes fresh from the system, as the tables of the editor's
    // first model do, instead of memory that an earlier iteration gave back and left in place.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    // The splash's pause would only add its waiting to the start.
    qputenv("QUENZEL_NOPAUSE", "1");
    return fenstertest::laufeueberfenster(argc, argv, fenster);
}
