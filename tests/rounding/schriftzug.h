// Lettering-like drawings for the tests and the benchmark of the corner tools: per character a "D"
// (stem with two sharp corners, a bowl meeting its bars at slight kinks), an "O" of two arcs meeting
// at slight kinks and a ring of 30 short lines (kinks of 12 degrees). Every contour has its own
// number; the counts of each corner kind are known.
#pragma once

#include "elementtabelle.h"

#include <cmath>

namespace schriftzug {

constexpr double pi = 3.141592653589793;
// Corners of one character: sharp line-line, slight line-line, slight arc-line, slight arc-arc.
constexpr int scharfeecken = 2;
constexpr int ringecken = 30;
constexpr int bogenlinienecken = 2;
constexpr int bogenbogenecken = 2;
constexpr int eckenjezeichen = scharfeecken + ringecken + bogenlinienecken + bogenbogenecken;

inline void linie(editormodel::Elementtabelle& t, double x1, double y1, double x2, double y2, int16_t k) {
    editormodel::Linie l;
    l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2;
    l.kontur = k, l.objekt = 1;
    editormodel::haengelinie(t, l);
}

inline void bogen(editormodel::Elementtabelle& t, double mx, double my, double r, double a1, double a2, int16_t k) {
    editormodel::Bogen b;
    b.mx = mx, b.my = my, b.radius = r, b.startwinkel = a1, b.endwinkel = a2;
    b.kontur = k, b.objekt = 1;
    editormodel::haengebogen(t, b);
}

inline double grad(double y, double x) {
    double w = std::atan2(y, x) * 180 / pi;
    return w < 0 ? w + 360 : w;
}

// Character c at x = 30 c; contours 3 c, 3 c + 1, 3 c + 2.
inline void zeichen(editormodel::Elementtabelle& t, int c) {
    const double x0 = 30.0 * c;
    const int16_t k = static_cast<int16_t>(3 * c);
    // D: stem, bars, bowl (centre 0.4 left of the bar ends: the bars meet it at a slight kink).
    linie(t, x0, 0, x0, 10, k);
    linie(t, x0, 10, x0 + 4, 10, k);
    linie(t, x0 + 4, 0, x0, 0, k);
    const double mx = x0 + 3.6, my = 5;
    const double r = std::hypot(0.4, 5);
    bogen(t, mx, my, r, grad(-5, 0.4), grad(5, 0.4), k);
    // O: upper half circle and a flatter lower arc through the same ends.
    const double ox = x0 + 14, oy = 5;
    bogen(t, ox, oy, 5, 0, 180, static_cast<int16_t>(k + 1));
    const double r2 = std::hypot(5, 0.3);
    bogen(t, ox, oy + 0.3, r2, grad(-0.3, -5), grad(-0.3, 5), static_cast<int16_t>(k + 1));
    // Ring of 30 lines.
    const double rx = x0 + 25, ry = 5;
    for (int i = 0; i < ringecken; ++i) {
        const double w1 = 2 * pi * i / ringecken, w2 = 2 * pi * (i + 1) / ringecken;
        linie(t, rx + 4 * std::cos(w1), ry + 4 * std::sin(w1), rx + 4 * std::cos(w2), ry + 4 * std::sin(w2),
              static_cast<int16_t>(k + 2));
    }
}

inline void schriftzug(editormodel::Elementtabelle& t, int zeichenzahl) {
    for (int c = 0; c < zeichenzahl; ++c)
        zeichen(t, c);
}

// n lines and n arcs all ending at the origin, one contour; the arcs' computed starts lie a rounding
// error off it.
inline void bogenstern(editormodel::Elementtabelle& t, int n) {
    for (int i = 0; i < n; ++i) {
        const double w = 2 * pi * i / n;
        linie(t, 0, 0, 5 * std::cos(w), 5 * std::sin(w), 1);
        bogen(t, std::cos(w + 0.001), std::sin(w + 0.001), 1, (w + 0.001) * 180 / pi + 180, (w + 0.001) * 180 / pi + 200, 1);
    }
}

} // namespace schriftzug
