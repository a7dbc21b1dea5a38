// Speed of the redraw and of the size display on a full element table (99999 lines and 99999
// arcs), drawn onto a surface that only counts.
#include "bildanzeige.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace editorwindow;
using namespace editormodel;

namespace {

// Measures three operations on one full table: a redraw of the whole drawing, a redraw with a
// small part in view, and the size calculation. volletabelle fills the model outside the timed
// loop, and the passes then reuse it. The counting class is both the drawing surface and the
// model's UI, so strokes from either route land in one counter and no real drawing is timed.
class Zaehler : public Zeichenflaeche, public EditorUi {
  public:
    long striche = 0;
    void loesche() override {}
    void linie(double, double, double, double, int32_t) override { ++striche; }
    void rahmen(double, double, double, double, int32_t) override { ++striche; }
    void text(double, double, const std::string &, int32_t) override {}
    void zeichneLinie(float, float, float, float, int32_t) override { ++striche; }
};

// A grid of small squares with a quarter arc in each cell, objects by row.
std::unique_ptr<Modell> volletabelle(Zaehler &z) {
    auto m = std::make_unique<Modell>(&z);
    for (int32_t i = 0; i < maxelemente; ++i) {
        const double x = (i % 316) * 10.0, y = (i / 316) * 10.0;
        Linie l;
        // 316 cells per row: i = 1000 gives column 52 and row 3, so x = 520, y = 30 and object 4.
        // The highest object is 99998 / 316 + 1 = 317, well inside int16_t.
        l.x1 = x, l.y1 = y, l.x2 = x + 5, l.y2 = y, l.objekt = static_cast<int16_t>(i / 316 + 1);
        haengelinie(m->tabelle, l);
        Bogen b;
        b.mx = x, b.my = y, b.radius = 4, b.startwinkel = 0, b.endwinkel = 90, b.objekt = l.objekt;
        haengebogen(m->tabelle, b);
    }
    return m;
}

void BM_PaintWholeDrawing(benchmark::State &state) {
    Zaehler z;
    auto m = volletabelle(z);
    Befehlszustand zustand;
    ganzesicht(*m);
    for (auto _ : state)
        benchmark::DoNotOptimize(paint(*m, zustand, z));
    // striche adds up over all passes, so dividing by the pass count gives the strokes of one
    // redraw.
    state.counters["segments"] = static_cast<double>(z.striche) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PaintWholeDrawing)->Unit(benchmark::kMillisecond);

void BM_PaintZoomedIn(benchmark::State &state) {
    Zaehler z;
    auto m = volletabelle(z);
    Befehlszustand zustand;
    // Cells are 10 units apart, so only about 7 columns and 5 rows fall into this view.
    m->sichtfenster = {0, 64, 0, 48};
    for (auto _ : state)
        benchmark::DoNotOptimize(paint(*m, zustand, z));
}
BENCHMARK(BM_PaintZoomedIn)->Unit(benchmark::kMillisecond);

void BM_SizeDisplay(benchmark::State &state) {
    Zaehler z;
    auto m = volletabelle(z);
    for (auto _ : state)
        benchmark::DoNotOptimize(groesse(m->tabelle));
}
BENCHMARK(BM_SizeDisplay)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
