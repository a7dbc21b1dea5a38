// Speed of the bridge editor on the largest character it takes (100001 outline points): the cut of a
// clicked bridge with the outline, the full repaint, and loading the character and rewriting
// tground.dat with three such characters.
#include "anzeige.h"
#include "schnitte.h"
#include "zeichendaten.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

using namespace bridges;

// Accepts the drawing calls without painting, so the timings show the editor's own work and not
// that of a real drawing surface. Lines are merely counted.
class Stumm : public Oberflaeche {
  public:
    void leeren() override {}
    void linie(double, double, double, double, int) override { ++linien; }
    void kreis(double, double, double, int) override {}
    void invertieren(bool) override {}
    void kreuzzeiger(bool) override {}
    void anzahl(const std::string&) override {}
    void zeichenknoepfe(int) override {}
    int16_t ausrichtung() const override { return mitte; }
    void melde(const Meldung&) override {}
    void pause(double) override {}
    long linien = 0;
};

// Rings of lines and quadratic pieces side by side until the character holds 100001 points.
std::vector<Konturpunkt> grosseszeichen() {
    std::vector<Konturpunkt> p;
    double x = 0;
    // A ring takes nine points, and the loop stops when fewer than twelve places are left. For
    // 100001 points that gives 11110 rings with 99990 points, ending near x = 111100.
    while (p.size() + 12 <= maxpunkte) {
        p.push_back({x, 0, tground::konturanfang});
        p.push_back({x, 0, tground::linienanfang});
        p.push_back({x + 5, 0, tground::linienende});
        p.push_back({x + 5, 0, tground::kurvenanfang});
        p.push_back({x + 8, 5, tground::kontrollpunkt});
        p.push_back({x + 5, 10, tground::kurvenende});
        p.push_back({x + 5, 10, tground::linienanfang});
        p.push_back({x, 10, tground::linienende});
        p.push_back({x, 0, tground::konturende});
        x += 10;
    }
    // Fills the remaining places, 11 in this case, with bare contour starts, so the character has
    // exactly the largest size.
    while (p.size() < maxpunkte)
        p.push_back({x, 0, tground::konturanfang});
    return p;
}

void Schnitt(benchmark::State& state) {
    Stegeditor e;
    e.konturpunkte = grosseszeichen();
    for (auto _ : state) {
        Schnittergebnis r;
        getcuts2(e, -1, 5, 1e6, 5, r);
        // Keeps the compiler from dropping the call because its result is not used.
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(Schnitt)->Unit(benchmark::kMillisecond);

void Neuzeichnen(benchmark::State& state) {
    Stegeditor e;
    e.konturpunkte = grosseszeichen();
    getminmax(e, e.sichtfenster.xmin, e.sichtfenster.ymin, e.sichtfenster.xmax, e.sichtfenster.ymax);
    // Narrows the view to 50000 units while the outline reaches to about 111100, so a good part of
    // the rings lies outside it.
    e.sichtfenster.xmax = e.sichtfenster.xmin + 50000;
    Stumm o;
    for (auto _ : state)
        paint(e, o);
}
BENCHMARK(Neuzeichnen)->Unit(benchmark::kMillisecond);

void LadenUndSchreiben(benchmark::State& state) {
    // The process id in the name keeps runs at the same time out of each other's folder.
    const auto ordner = std::filesystem::temp_directory_path() / ("bridges_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(ordner / "workfiles");
    tground::Datei d;
    d.text = "OOO";
    for (int i = 0; i < 3; ++i)
        d.bloecke.push_back({"O", 100, 0, 0, 1, 1, grosseszeichen(), {}});
    tground::schreibe(ordner / "workfiles" / "tground.dat", d, true);
    Stegeditor e;
    e.programmordner = ordner.string() + "/";
    Stumm o;
    for (auto _ : state) {
        ladezeichen(e, o, "O");
        // The bridge is set again after loading in each round, so that every write has exactly one
        // to store.
        e.haltestege[0] = {0, 1, 2, 3, 4};
        e.steganzahl = 1;
        schreibestege(e, o, "O");
    }
    std::filesystem::remove_all(ordner);
}
BENCHMARK(LadenUndSchreiben)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
