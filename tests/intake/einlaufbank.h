// The drawings of the intake benchmark, at any size: the benchmark runs them large for speed, the
// comparison test small against the plain scans.
#pragma once

#include "elementtabelle.h"
#include "konturanalyse.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace einlaufbank {

using namespace editormodel;

constexpr double pi = 3.14159265358979;

inline void kreis(Elementtabelle& t, double cx, double cy, double r, int16_t objekt) {
    Bogen a{cx, cy, r, 0, 180, 0, 0, objekt};
    Bogen b{cx, cy, r, 180, 360, 0, 0, objekt};
    haengebogen(t, a);
    haengebogen(t, b);
}

// Small outlines of 2 lines and 2 arcs each (a stadium), far from the ring, until the table holds
// `bis` lines or arcs (99990: full). Then small circles of two arcs until the arcs are as many.
inline void fuelle(Elementtabelle& t, int16_t objekt, int32_t bis = 99990) {
    int k = 0;
    for (; t.linienanzahl < bis - 1 && t.boegenanzahl < bis - 1; ++k) {
        const double x = 100 + (k % 300) * 3.0, y = 100 + (k / 300) * 3.0;
        haengelinie(t, Linie{x, y, x + 1, y, 0, 0, objekt});
        haengebogen(t, Bogen{x + 1, y + 0.5, 0.5, 270, 90, 0, 0, objekt});
        haengelinie(t, Linie{x + 1, y + 1, x, y + 1, 0, 0, objekt});
        haengebogen(t, Bogen{x, y + 0.5, 0.5, 90, 270, 0, 0, objekt});
    }
    for (; t.boegenanzahl < bis - 1; ++k) {
        const double x = 100 + (k % 300) * 3.0, y = 100 + (k / 300) * 3.0;
        haengebogen(t, Bogen{x, y, 1, 0, 180, 0, 0, objekt});
        haengebogen(t, Bogen{x, y, 1, 180, 360, 0, 0, objekt});
    }
}

// The ring "O" (outer 10, inner 6) about (20, 20) and one bridge across its left side, with `dreiecke`
// thin triangles sharing one point above it when `facher`, the table filled up to `bis`; working scale
// of the stencil phase taken as the drawing's units here.
inline std::unique_ptr<Modell> zeichnung(bool facher, int32_t bis = 99990, int dreiecke = 20000) {
    auto m = std::make_unique<Modell>();
    kreis(m->tabelle, 20, 20, 10, 1);
    kreis(m->tabelle, 20, 20, 6, 1);
    if (facher) {
        // Thin triangles sharing the point (20, 40): 60000 ends at one place for 20000 of them.
        for (int k = 0; k < dreiecke; ++k) {
            const double a1 = pi * (0.1 + 0.8 * k / dreiecke), a2 = a1 + 0.5 * pi * 0.8 / dreiecke;
            const double x1 = 20 + 15 * std::cos(a1), y1 = 40 + 15 * std::sin(a1);
            const double x2 = 20 + 15 * std::cos(a2), y2 = 40 + 15 * std::sin(a2);
            haengelinie(m->tabelle, Linie{20, 40, x1, y1, 0, 0, 2});
            haengelinie(m->tabelle, Linie{x1, y1, x2, y2, 0, 0, 2});
            haengelinie(m->tabelle, Linie{x2, y2, 20, 40, 0, 0, 2});
        }
    }
    fuelle(m->tabelle, 3, bis);
    m->stegliste.steganzahl = 1;
    m->stegliste.stege[0] = {9, 20, 15, 20};
    m->stegbreite = 1;
    konturanalyse(*m);
    return m;
}

// A lettering of 150 characters, each a "D" of 6 lines and 28 slightly kinked arcs with a bridge
// through its upper stroke, and (Arg 1) a connecting bar across the lower strokes of all of them, to be
// made one object; Arg 0 is the same lettering without bar and bridges.
inline void bogenstueck(Elementtabelle& t, double px, double py, double qx, double qy, double r, int16_t objekt) {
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
inline void bauch(Elementtabelle& t, double cx, double cy, double r, int n, int16_t objekt) {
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

inline void balkenschriftzug(Modell& m, int zeichenzahl, bool balken) {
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

// A work-file folder of its own with c3.dat giving the bridge width 1 mm (the stencil step runs).
inline std::filesystem::path werkordner(const std::string& name) {
    const auto ordner = std::filesystem::temp_directory_path() / (name + std::to_string(getpid()));
    std::filesystem::create_directories(ordner);
    std::ofstream(ordner / "c3.dat", std::ios::binary) << " 1\r\n1\r\n 1\r\n 0\r\n 20\r\n 20\r\n";
    return ordner;
}

// A fresh model with the lettering, bridges and bars of `vorlage`, as the take-over leaves them.
inline std::unique_ptr<Modell> abzug(const Modell& vorlage) {
    auto m = std::make_unique<Modell>();
    kopieretabelle(vorlage.tabelle, m->tabelle);
    m->stegliste = vorlage.stegliste;
    m->ausgangssatz = vorlage.ausgangssatz;
    m->einobjekt = vorlage.einobjekt;
    return m;
}

} // namespace einlaufbank
