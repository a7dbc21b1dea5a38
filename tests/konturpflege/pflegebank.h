// The drawings of the repair-pass benchmark, at any size: the benchmark runs them large for speed,
// the comparison test small against the plain scans.
#pragma once

#include "geometrie.h"
#include "hilfen.h"
#include "uebernahme.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace pflegebank {

using namespace optest;

// The limits of the benchmark's models.
inline void neuegrenzen(Modell& m) {
    m.grenzen.rklein = 0.1;
    m.grenzen.rgross = 9000;
    m.grenzen.rgross2 = 9000;
    m.grenzen.bezugslaenge = 0.1;
}

// The letter O repeated in rows until the table holds about `ziel` elements; every copy gets a small
// gap (its first line shortened by 0.05) and a split line, so the passes find work.
inline void schrift(Modell& m, int32_t ziel) {
    const auto ordner = std::filesystem::temp_directory_path() / ("quenzel-pflegebench-" + std::to_string(getpid()));
    std::filesystem::create_directories(ordner);
    std::filesystem::copy_file(LETTERING_WORKRL, ordner / "workrl.dat", std::filesystem::copy_options::overwrite_existing);
    auto vorlage = std::make_unique<Modell>();
    vorlage->grenzen = m.grenzen;
    const bool gelesen = ladework(*vorlage, ordner);
    std::filesystem::remove_all(ordner);
    if (!gelesen)
        return;
    Elementtabelle& v = vorlage->tabelle;
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    minmaxall(v, xmin, ymin, xmax, ymax, 1);
    const double b = (xmax - xmin) * 1.2, h = (ymax - ymin) * 1.2;
    Elementtabelle& t = m.tabelle;
    for (int k = 0; t.elementanzahl() + v.elementanzahl() + 1 <= ziel; ++k) {
        const double dx = (k % 40) * b, dy = (k / 40) * h;
        for (int32_t i = 0; i < v.linienanzahl; ++i) {
            Linie l = v.linien[i];
            l.x1 += dx;
            l.x2 += dx;
            l.y1 += dy;
            l.y2 += dy;
            l.objekt = static_cast<int16_t>(k % 30000 + 1);
            if (i == 0 && k % 3 == 0) {  // a split line
                Linie r = l;
                l.x2 = (l.x1 + l.x2) / 2;
                l.y2 = (l.y1 + l.y2) / 2;
                r.x1 = l.x2;
                r.y1 = l.y2;
                haengelinie(t, r);
            }
            if (i == 1 && k % 3 == 1) {  // a small gap
                const double len = std::hypot(l.x2 - l.x1, l.y2 - l.y1);
                l.x1 += (l.x2 - l.x1) * 0.05 / len;
                l.y1 += (l.y2 - l.y1) * 0.05 / len;
            }
            haengelinie(t, l);
        }
        for (int32_t q = 0; q < v.boegenanzahl; ++q) {
            Bogen a = v.boegen[q];
            a.mx += dx;
            a.my += dy;
            a.objekt = static_cast<int16_t>(k % 30000 + 1);
            haengebogen(t, a);
        }
    }
}

// n lines and n arcs (99999: the full table) that all start at the origin and end at points of a grid
// 0.5 apart (arcs of 20 degrees); every 50th line is short (0.05). Line i and arc i share a contour
// number, as after a contour analysis, which chains the ends at a point in pairs (the numbers repeat
// after 32000, so about six ends of each contour meet at the origin in the full table).
inline void stern(Modell& m, int32_t n = maxelemente) {
    Elementtabelle& t = m.tabelle;
    for (int32_t i = 0; i < n; ++i) {
        const double gx = 0.5 * (i % 400 + 1), gy = 0.5 * (i / 400 - 125);
        if (i % 50 == 0) {
            const double w = std::atan2(gy, gx);
            haengelinie(t, linie(0, 0, 0.05 * std::cos(w), 0.05 * std::sin(w), 1));
        } else {
            haengelinie(t, linie(0, 0, gx, gy, 1));
        }
        // Circle through the origin with its centre at half the grid point: start at the origin.
        const double cx = gx / 2, cy = -gy / 2, r = std::hypot(cx, cy);
        const double a1 = std::atan2(-cy, -cx) * 180 / 3.141592653589793;
        haengebogen(t, bogen(cx, cy, r, faltewinkel(a1), faltewinkel(a1 + 20), 1));
        t.linien[t.linienanzahl - 1].kontur = t.boegen[t.boegenanzahl - 1].kontur = static_cast<int16_t>(i % 32000);
    }
}

// n circles (9999 in the benchmark), each cut into ten arcs of 30 degrees (table order from the last
// arc to the first), which the arc pass joins into one arc of 300 degrees per circle.
inline void geteiltekreise(Modell& m, int n = 9999) {
    for (int q = 0; q < n; ++q)
        for (int k = 9; k >= 0; --k)
            haengebogen(m.tabelle, bogen((q % 100) * 3.0, (q / 100) * 3.0, 1, k * 30.0, k * 30.0 + 30, 1));
}

} // namespace pflegebank
