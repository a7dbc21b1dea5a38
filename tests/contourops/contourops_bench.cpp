// Speed of merge and subtraction: two wavy rings of 2000 elements each (lines and arcs in turn), and
// two lettering objects (the letter O as the layout program hands it over, twice, overlapping).
// Built, not run by ctest. Each iteration starts from the same drawing; the snapshot the caller takes
// before the operation is not timed.
#include "subtraktion.h"
#include "verschmelzen.h"

#include "hilfen.h"
#include "geometrie.h"
#include "konturanalyse.h"
#include "uebernahme.h"
#include "undo.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

using namespace optest;

std::unique_ptr<Modell> neuesmodell() {
    auto m = std::make_unique<Modell>();
    m->grenzen.rklein = 0.1;
    m->grenzen.rgross = 9000;
    return m;
}

void ringe(Modell& m) {
    wellenring(m.tabelle, 0, 0, 20, 2000, 1);
    wellenring(m.tabelle, 15, 3, 20, 2000, 2);
}

// The letter O read by the editor's own reader, then a copy of it moved by half its width.
void buchstaben(Modell& m) {
    const auto ordner = std::filesystem::temp_directory_path() / ("quenzel-opbench-" + std::to_string(getpid()));
    std::filesystem::create_directories(ordner);
    std::filesystem::copy_file(LETTERING_WORKRL, ordner / "workrl.dat",
                               std::filesystem::copy_options::overwrite_existing);
    const bool gelesen = ladework(m, ordner);
    std::filesystem::remove_all(ordner);
    if (!gelesen)
        return;
    Elementtabelle& t = m.tabelle;
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    minmaxall(t, xmin, ymin, xmax, ymax, 1);
    const double dx = (xmax - xmin) / 2;
    const int32_t nl = t.linienanzahl, nb = t.boegenanzahl;
    for (int32_t i = 0; i < nl; ++i) {
        t.linien[i].objekt = 1;
        Linie l = t.linien[i];
        l.x1 += dx;
        l.x2 += dx;
        l.y1 += 0.3;
        l.y2 += 0.3;
        l.objekt = 2;
        haengelinie(t, l);
    }
    for (int32_t k = 0; k < nb; ++k) {
        t.boegen[k].objekt = 1;
        Bogen b = t.boegen[k];
        b.mx += dx;
        b.my += 0.3;
        b.objekt = 2;
        haengebogen(t, b);
    }
}

template <bool merge> void lauf(benchmark::State& state, void (*zeichne)(Modell&)) {
    auto vorlage = neuesmodell();
    zeichne(*vorlage);
    konturanalyse(*vorlage);
    if (vorlage->tabelle.elementanzahl() == 0) {
        state.SkipWithError("no drawing");
        return;
    }
    auto m = neuesmodell();
    Fenster fenster;
    m->setzeUi(&fenster);
    int32_t ergebnis = 0;
    for (auto _ : state) {
        state.PauseTiming();
        kopieretabelle(vorlage->tabelle, m->tabelle);
        undosave(*m);
        editorops::Objektwahl wahl{1, 2, 0};
        state.ResumeTiming();
        const bool fertig = merge ? editorops::verschmelzen(*m, wahl) : editorops::subtraktion(*m, wahl);
        if (!fertig) {
            const auto meldungen = fenster.mit("meldung:");
            state.SkipWithError(meldungen.empty() ? "refused" : meldungen.back().c_str());
            break;
        }
        ergebnis = m->tabelle.elementanzahl();
    }
    state.counters["elements_before"] = vorlage->tabelle.elementanzahl();
    state.counters["elements_after"] = ergebnis;
}

void merge_rings(benchmark::State& s) { lauf<true>(s, ringe); }
void subtract_rings(benchmark::State& s) { lauf<false>(s, ringe); }
void merge_lettering(benchmark::State& s) { lauf<true>(s, buchstaben); }
void subtract_lettering(benchmark::State& s) { lauf<false>(s, buchstaben); }

} // namespace

BENCHMARK(merge_rings)->Unit(benchmark::kMillisecond);
BENCHMARK(subtract_rings)->Unit(benchmark::kMillisecond);
BENCHMARK(merge_lettering)->Unit(benchmark::kMillisecond);
BENCHMARK(subtract_lettering)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
