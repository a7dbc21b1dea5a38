// Speed of merge and subtraction: two wavy rings of 2000 elements each (lines and arcs in turn), and
// two lettering objects (the letter O as the layout program hands it over, twice, overlapping);
// also rings of 25000 elements each, a fan of thin triangles whose corners all meet at one point, and
// a comb of long teeth merged with a bar across them (and the bar cut out of it); the inside test of
// the fan built alone.
// Built, not run by ctest.
// Also the removal of tiny elements on a full table whose rings hold 40000 lines under 1 micrometre. Each iteration starts from the same drawing; the snapshot the caller takes
// before the operation is not timed.
#include "doppeltweg.h"
#include "innenaussen.h"
#include "subtraktion.h"
#include "verschmelzen.h"

#include "hilfen.h"
#include "geometrie.h"
#include "konturanalyse.h"
#include "uebernahme.h"
#include "undo.h"
#include "tabellenabdruck.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using namespace optest;

std::unique_ptr<Modell> neuesmodell() {
    auto m = std::make_unique<Modell>();
    m->grenzen.rklein = 0.1;
    m->grenzen.rgross = 9000;
    return m;
}

int ringelemente = 2000;

void ringe(Modell& m) {
    wellenring(m.tabelle, 0, 0, 20, ringelemente, 1);
    wellenring(m.tabelle, 15, 3, 20, ringelemente, 2);
}

// Many ends at one point: object 1 a fan of thin triangles about the origin, all sharing that corner;
// object 2 a square across the fan.
int facherdreiecke = 1000;

void facher(Modell& m) {
    for (int k = 0; k < facherdreiecke; ++k) {
        const double a1 = 6.283185307179586 * k / facherdreiecke, a2 = 6.283185307179586 * (k + 0.5) / facherdreiecke;
        const double x1 = 20 * std::cos(a1), y1 = 20 * std::sin(a1), x2 = 20 * std::cos(a2), y2 = 20 * std::sin(a2);
        haengelinie(m.tabelle, linie(0, 0, x1, y1, 1));
        haengelinie(m.tabelle, linie(x1, y1, x2, y2, 1));
        haengelinie(m.tabelle, linie(x2, y2, 0, 0, 1));
    }
    rechteck(m.tabelle, 5, -30, 35, 30, 2);
}

// Object 1 a comb of long thin teeth (two lines each) on a base; object 2 a bar whose lower edge
// crosses every tooth halfway up, so that every ray from the bar runs across many teeth. 16000 teeth
// nearly fill the line table after the splits.
int kammzaehne = 2000;

void kamm(Modell& m) {
    constexpr double hoehe = 100;
    const double breite = 2.0 * kammzaehne;
    for (int k = 0; k < kammzaehne; ++k) {
        haengelinie(m.tabelle, linie(2.0 * k, 0, 2.0 * k + 1, hoehe, 1));
        haengelinie(m.tabelle, linie(2.0 * k + 1, hoehe, 2.0 * k + 2, 0, 1));
    }
    haengelinie(m.tabelle, linie(breite, 0, breite, -5, 1));
    haengelinie(m.tabelle, linie(breite, -5, 0, -5, 1));
    haengelinie(m.tabelle, linie(0, -5, 0, 0, 1));
    rechteck(m.tabelle, -3, hoehe / 2, breite + 3, hoehe + 10, 2);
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

using tabellentest::fingerabdruck;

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
    double abdruck = 0, seiten = 0;
    for (auto _ : state) {
        state.PauseTiming();
        kopieretabelle(vorlage->tabelle, m->tabelle);
        undosave(*m);
        editorops::Objektwahl wahl{1, 2, 0};
        state.ResumeTiming();
        rusage vorher{}, nachher{};
        getrusage(RUSAGE_SELF, &vorher);
        const bool fertig = merge ? editorops::verschmelzen(*m, wahl) : editorops::subtraktion(*m, wahl);
        getrusage(RUSAGE_SELF, &nachher);
        seiten = static_cast<double>(nachher.ru_minflt - vorher.ru_minflt);
        if (!fertig) {
            const auto meldungen = fenster.mit("meldung:");
            state.SkipWithError(meldungen.empty() ? "refused" : meldungen.back().c_str());
            break;
        }
        ergebnis = m->tabelle.elementanzahl();
        abdruck = fingerabdruck(m->tabelle);
    }
    state.counters["elements_before"] = vorlage->tabelle.elementanzahl();
    state.counters["elements_after"] = ergebnis;
    state.counters["fingerprint"] = abdruck;
    // Pages brought into memory by the last run.
    state.counters["page_faults"] = seiten;
}

void merge_rings(benchmark::State& s) {
    ringelemente = static_cast<int>(s.range(0));
    lauf<true>(s, ringe);
}
void subtract_rings(benchmark::State& s) {
    ringelemente = static_cast<int>(s.range(0));
    lauf<false>(s, ringe);
}
void merge_fan(benchmark::State& s) {
    facherdreiecke = static_cast<int>(s.range(0));
    lauf<true>(s, facher);
}
void subtract_fan(benchmark::State& s) {
    facherdreiecke = static_cast<int>(s.range(0));
    lauf<false>(s, facher);
}
void merge_comb(benchmark::State& s) {
    kammzaehne = static_cast<int>(s.range(0));
    lauf<true>(s, kamm);
}
void subtract_comb(benchmark::State& s) {
    kammzaehne = static_cast<int>(s.range(0));
    lauf<false>(s, kamm);
}
// Building the inside test of object 1 of the fan, with the page faults it costs.
void inside_fan(benchmark::State& s) {
    facherdreiecke = static_cast<int>(s.range(0));
    auto vorlage = neuesmodell();
    facher(*vorlage);
    double seiten = 0;
    for (auto _ : s) {
        rusage vorher{}, nachher{};
        getrusage(RUSAGE_SELF, &vorher);
        const editorops::Objektinneres fan(vorlage->tabelle, 1);
        getrusage(RUSAGE_SELF, &nachher);
        seiten += static_cast<double>(nachher.ru_minflt - vorher.ru_minflt);
        benchmark::DoNotOptimize(fan.innen(10, 0.001));
    }
    s.counters["page_faults"] = benchmark::Counter(seiten, benchmark::Counter::kAvgIterations);
}
void merge_lettering(benchmark::State& s) { lauf<true>(s, buchstaben); }
void subtract_lettering(benchmark::State& s) { lauf<false>(s, buchstaben); }

// 20000 rings of radius 1, each of 5 arcs and 5 lines between them in turn; two of the lines of each
// ring are under 1 micrometre (gaps of 5e-7 radians between arcs), the others close gaps of 10 degrees.
void winzigeringe(Modell& m) {
    Elementtabelle& t = m.tabelle;
    constexpr double winzig = 5e-7 * 57.2957795130823;
    for (int q = 0; q < 20000; ++q) {
        const double cx = (q % 200) * 3.0, cy = (q / 200) * 3.0;
        const double luecken[5] = {winzig, 10, winzig, 10, 10};
        const double sweep = (360 - 30 - 2 * winzig) / 5;
        double w = 0;
        for (double luecke : luecken) {
            const Bogen b = optest::bogen(cx, cy, 1, w, w + sweep, 1);
            haengebogen(t, b);
            Linie l = linie(0, 0, 0, 0, 1);
            bogenende(b, l.x1, l.y1);
            w += sweep + luecke;
            bogenanfang(optest::bogen(cx, cy, 1, w < 360 ? w : w - 360, 0, 1), l.x2, l.y2);
            haengelinie(t, l);
        }
    }
}

// One clean-up on a fresh copy of the drawing per iteration.
void aufkopie(benchmark::State& state, void (*aufbau)(Modell&), void (*aufraeumen)(Modell&)) {
    auto vorlage = neuesmodell();
    aufbau(*vorlage);
    auto m = neuesmodell();
    for (auto _ : state) {
        state.PauseTiming();
        kopieretabelle(vorlage->tabelle, m->tabelle);
        state.ResumeTiming();
        aufraeumen(*m);
    }
    state.counters["elements_before"] = vorlage->tabelle.elementanzahl();
    state.counters["elements_after"] = m->tabelle.elementanzahl();
}

void killmini_tinylines(benchmark::State& state) { aufkopie(state, winzigeringe, editorops::killmini); }

// Duplicate removal over a full table: two rings of 25000 elements (lines and arcs) with every tenth
// element repeated, and a fan of 20000 triangles whose corners meet at one point.
void doppelte(Modell& m) {
    const int ringe0 = ringelemente, facher0 = facherdreiecke;
    ringelemente = 25000;
    ringe(m);
    facherdreiecke = 20000;
    facher(m);
    ringelemente = ringe0;
    facherdreiecke = facher0;
    Elementtabelle& t = m.tabelle;
    const int32_t nl = t.linienanzahl, nb = t.boegenanzahl;
    for (int32_t i = 0; i < nl; i += 10)
        haengelinie(t, t.linien[i]);
    for (int32_t k = 0; k < nb; k += 10)
        haengebogen(t, t.boegen[k]);
}

void doppeltweg_full(benchmark::State& state) {
    aufkopie(state, doppelte, [](editormodel::Modell& m) { editorops::doppeltweg(m); });
}

} // namespace

BENCHMARK(killmini_tinylines)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(merge_rings)->Arg(2000)->Arg(25000)->Unit(benchmark::kMillisecond);
BENCHMARK(subtract_rings)->Arg(2000)->Arg(25000)->Unit(benchmark::kMillisecond);
BENCHMARK(merge_fan)->Arg(1000)->Arg(2000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(subtract_fan)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(merge_comb)->Arg(2000)->Arg(4000)->Arg(8000)->Arg(16000)->Unit(benchmark::kMillisecond);
BENCHMARK(subtract_comb)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);
BENCHMARK(inside_fan)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(merge_lettering)->Unit(benchmark::kMillisecond);
BENCHMARK(subtract_lettering)->Unit(benchmark::kMillisecond);
BENCHMARK(doppeltweg_full)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
