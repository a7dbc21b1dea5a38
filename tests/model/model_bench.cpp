// Speed of the contour analysis and the open-contour search on a full element table: 2000 rings of
// alternating lines and arcs (99999 of each kind), closed, and with one element missing per ring;
// drawings whose ends all meet at one point (lines of length 0, also with arcs of radius 0), and a
// star of lines meeting at its centre; and the load of such a works.dat from the file (read,
// renumber, contour analysis). The plain walk runs on a small drawing for comparison. The clearing of
// a fresh model's tables, with the page faults it costs.
#include "arbeitsdatei.h"
#include "checkkontur.h"
#include "ringe.h"
#include "konturanalyse.h"
#include "referenz.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

using namespace editormodel;

namespace {

const Elementtabelle& zeichnung(bool luecken) {
    static std::unique_ptr<Elementtabelle> geschlossen, offen;
    std::unique_ptr<Elementtabelle>& z = luecken ? offen : geschlossen;
    if (!z) {
        z = std::make_unique<Elementtabelle>();
        modelltest::ringzeichnung(*z, 2000, 100, 17, luecken);
    }
    return *z;
}

void konturanalyseVoll(benchmark::State& state) {
    const Elementtabelle& vorlage = zeichnung(state.range(0) != 0);
    auto m = std::make_unique<Modell>();
    for (auto _ : state) {
        state.PauseTiming();
        kopieretabelle(vorlage, m->tabelle);
        state.ResumeTiming();
        konturanalyse(*m);
    }
    state.counters["elemente"] = vorlage.elementanzahl();
}

void checkkonturVoll(benchmark::State& state) {
    const Elementtabelle& vorlage = zeichnung(state.range(0) != 0);
    auto m = std::make_unique<Modell>();
    kopieretabelle(vorlage, m->tabelle);
    for (auto _ : state)
        editorops::checkkontur(*m);
    state.counters["offene_enden"] = m->eckenanzahl;
}

// n lines with every end at one point (art 0), the same with n arcs of radius 0 besides (art 1), or
// a star of n lines (art 2).
const Elementtabelle& haufen(int art, int n) {
    static std::map<std::pair<int, int>, std::unique_ptr<Elementtabelle>> vorrat;
    std::unique_ptr<Elementtabelle>& z = vorrat[{art, n}];
    if (!z) {
        z = std::make_unique<Elementtabelle>();
        if (art == 2)
            modelltest::sternzeichnung(*z, n);
        else
            modelltest::punktzeichnung(*z, n, art == 1 ? n : 0, 3, 4);
    }
    return *z;
}

void konturanalyseHaufen(benchmark::State& state) {
    const Elementtabelle& vorlage = haufen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    auto m = std::make_unique<Modell>();
    for (auto _ : state) {
        state.PauseTiming();
        kopieretabelle(vorlage, m->tabelle);
        state.ResumeTiming();
        konturanalyse(*m);
    }
    state.counters["elemente"] = vorlage.elementanzahl();
}

void checkkonturHaufen(benchmark::State& state) {
    const Elementtabelle& vorlage = haufen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    auto m = std::make_unique<Modell>();
    kopieretabelle(vorlage, m->tabelle);
    for (auto _ : state)
        editorops::checkkontur(*m);
    state.counters["offene_enden"] = m->eckenanzahl;
}

// Loading works.dat as the editor does: read, renumber (which runs the contour analysis).
void ladeworksHaufen(benchmark::State& state) {
    const Elementtabelle& vorlage = haufen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const std::filesystem::path ordner =
        std::filesystem::temp_directory_path() / ("quenzel-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(ordner);
    const std::filesystem::path datei = ordner / "works.dat";
    if (!schreibeworks(vorlage, datei)) {
        state.SkipWithError("works.dat not written");
        return;
    }
    auto m = std::make_unique<Modell>();
    for (auto _ : state)
        if (!ladeworks(*m, datei))
            state.SkipWithError("works.dat not loaded");
    std::filesystem::remove_all(ordner);
    state.counters["elemente"] = vorlage.elementanzahl();
}

template <void (*Analyse)(Modell&)> void kleineZeichnung(benchmark::State& state) {
    auto vorlage = std::make_unique<Elementtabelle>();
    modelltest::ringzeichnung(*vorlage, 40, 50, 5, true);
    auto m = std::make_unique<Modell>();
    for (auto _ : state) {
        state.PauseTiming();
        kopieretabelle(*vorlage, m->tabelle);
        state.ResumeTiming();
        Analyse(*m);
    }
}

// Clearing a model whose tables nothing has touched but a few slots (as after a small drawing), each
// iteration on a fresh model; page_faults those of the clearing alone.
void loeschealleFrisch(benchmark::State& state) {
    double seiten = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto m = std::make_unique<Modell>();
        m->tabelle.linien[60000].x1 = 1;
        m->tabelle.boegen[99999].radius = 7;
        rusage vorher{}, nachher{};
        getrusage(RUSAGE_SELF, &vorher);
        state.ResumeTiming();
        loescheall(*m);
        state.PauseTiming();
        getrusage(RUSAGE_SELF, &nachher);
        seiten += static_cast<double>(nachher.ru_minflt - vorher.ru_minflt);
        state.ResumeTiming();
    }
    state.counters["page_faults"] = benchmark::Counter(seiten, benchmark::Counter::kAvgIterations);
}

} // namespace

BENCHMARK(konturanalyseVoll)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(checkkonturVoll)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
// Arguments: drawing (0 one point, 1 one point with arcs, 2 star), elements per kind.
BENCHMARK(konturanalyseHaufen)
    ->Args({0, 8000})->Args({0, 32000})->Args({0, 99999})->Args({1, 99999})->Args({2, 99999})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(checkkonturHaufen)
    ->Args({0, 8000})->Args({0, 32000})->Args({0, 99999})->Args({1, 99999})->Args({2, 99999})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ladeworksHaufen)->Args({0, 99999})->Args({2, 99999})->Unit(benchmark::kMillisecond);
BENCHMARK(loeschealleFrisch)->Unit(benchmark::kMillisecond);
BENCHMARK(kleineZeichnung<konturanalyse>)->Unit(benchmark::kMillisecond);
BENCHMARK(kleineZeichnung<referenz::konturanalyse>)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
