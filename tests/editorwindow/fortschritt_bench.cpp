// What the progress lines of the main window cost a long take-over: the bar lettering's reports about
// 800 merge steps and some 15,000 status lines, and a lettering with bridges counts every bridge. Built, not run by ctest. Offscreen unless
// QT_QPA_PLATFORM names another platform (for example xcb on a real display).
#include "benchfenster.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

editorwindow::Form16* fenster = nullptr;

void Fortschrittszeilen(benchmark::State& state) {
    for (auto _ : state) {
        for (int schritt = 1; schritt <= 800; ++schritt) {
            fenster->zeigeFortschritt("-> Merge object:" + std::to_string(schritt) + " / 800");
            for (int zeile = 0; zeile < 19; ++zeile)
                fenster->zeigeStatus("Schnittpunkte " + std::to_string(zeile));
        }
        QCoreApplication::processEvents();
    }
}
BENCHMARK(Fortschrittszeilen)->Unit(benchmark::kMillisecond)->Iterations(3);

// The bridge counter of a lettering with a bridge in each of 150 characters.
void Stegzaehler(benchmark::State& state) {
    for (auto _ : state) {
        for (int steg = 1; steg <= 150; ++steg)
            fenster->zeigeStegzaehler("Apertures" + std::to_string(steg) + "/150");
        QCoreApplication::processEvents();
    }
}
BENCHMARK(Stegzaehler)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    return fenstertest::laufeueberfenster(argc, argv, fenster);
}
