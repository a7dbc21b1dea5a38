// Speed of the whole conversion of a 150-character text (the most the text input takes): reading
// tground.dat, the layout on a straight line or a wave, the final scaling and writing workrl.dat.
#include "engine.h"
#include "layouttestutil.h"
#include "outlinereader.h"
#include "recordwriter.h"
#include "workfile.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace {

void zeile(std::string& s, double v) { s += workfile::formatNumber(v) + "\r\n"; }

// One ring of eight quadratic pieces about (cx, cy), counter-clockwise or not.
void ring(std::string& s, double cx, double cy, double rx, double ry, bool ccw) {
    const double pi = 3.14159265358979;
    const double k = 1 / std::cos(pi / 8);
    auto punkt = [&](double x, double y, int code) {
        zeile(s, x);
        zeile(s, y);
        zeile(s, code);
    };
    const double richtung = ccw ? 1 : -1;
    punkt(cx + rx, cy, 0);
    for (int i = 0; i < 8; ++i) {
        const double a0 = richtung * i * pi / 4, a1 = richtung * (i + 1) * pi / 4, am = (a0 + a1) / 2;
        const double x1 = i == 7 ? cx + rx : cx + rx * std::cos(a1), y1 = i == 7 ? cy : cy + ry * std::sin(a1);
        punkt(cx + rx * std::cos(a0), cy + ry * std::sin(a0), 3);
        punkt(cx + rx * k * std::cos(am), cy + ry * k * std::sin(am), 4);
        punkt(x1, y1, 5);
    }
    punkt(cx + rx, cy, 6);
}

// 150 characters: the letter "o" of two rings and the letter "I" of a rectangle in turn.
std::string text150() {
    std::string s = std::string(150, 'x') + "\r\n 0\r\n 150\r\n 0\r\n .25\r\n";
    for (int i = 0; i < 150; ++i) {
        s += i % 2 ? "I\r\n 60\r\n" : "o\r\n 200\r\n";
        for (int k = 0; k < 4; ++k)
            zeile(s, 0);
        if (i % 2 == 0) {
            zeile(s, 52);
            ring(s, 100, 100, 80, 100, true);
            ring(s, 100, 100, 50, 70, false);
        } else {
            zeile(s, 8);
            const double p[5][2] = {{0, 0}, {40, 0}, {40, 200}, {0, 200}, {0, 0}};
            zeile(s, 0), zeile(s, 0), zeile(s, 0);
            for (int k = 0; k < 3; ++k) {
                zeile(s, p[k][0]), zeile(s, p[k][1]), zeile(s, 1);
                zeile(s, p[k + 1][0]), zeile(s, p[k + 1][1]), zeile(s, 2);
            }
            zeile(s, 0), zeile(s, 0), zeile(s, 6);
        }
        zeile(s, 0);
    }
    return s + " 0\r\n";
}

void konvertierung(benchmark::State& state) {
    layouttest::Programmordner ordner;
    ordner.schreibe("tground.dat", text150());
    for (auto _ : state) {
        auto m = ordner.modell();
        m.h = 20;
        m.H = 30;
        m.formindex = static_cast<int16_t>(state.range(0));
        if (!layout::ladetground(m) || !layout::schriftform(m)) {
            state.SkipWithError("layout failed");
            break;
        }
        layouttest::fertigstellen(m);
        if (!layout::schreibeworkrl(m)) {
            state.SkipWithError("writing failed");
            break;
        }
        benchmark::DoNotOptimize(m.punktanzahl);
    }
}

} // namespace

// Shape 0 (straight line) and shape 6 (wave, with split and bent lines).
BENCHMARK(konvertierung)->Arg(0)->Arg(6)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
