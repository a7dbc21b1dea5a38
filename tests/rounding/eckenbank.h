// The drawings of the corner-search and transition-pass benchmark, at any size: the benchmark runs
// them large for speed, the comparison test small against the plain scans.
#pragma once

#include "elementtabelle.h"
#include "glaetten.h"
#include "schriftzug.h"

#include <cmath>
#include <cstdint>

namespace eckenbank {

// The limits of the transition passes in the benchmark.
inline rounding::Glattwerte glattwerte() {
    rounding::Glattwerte g;
    g.glattmin = 0.05;
    g.glattmax = 0.01;
    g.rklein = 0.01;
    g.rgross = 1000;
    return g;
}

// n closed "D"s: a line of 2 and a half circle over it, each its own contour.
inline void halbkreise(editormodel::Elementtabelle& t, int n) {
    for (int i = 0; i < n; ++i) {
        const double x = (i % 300) * 3.0, y = (i / 300) * 3.0;
        schriftzug::linie(t, x, y, x + 2, y, static_cast<int16_t>(i % 30000));
        schriftzug::bogen(t, x + 1, y, 1, 0, 180, static_cast<int16_t>(i % 30000));
    }
}

// n lines and n arcs with one end each at the origin.
inline void stern(editormodel::Elementtabelle& t, int n) { schriftzug::bogenstern(t, n); }

// n lines and n arcs ending within the end tolerance around a point on the edges of grid cells, their
// directions spread all round, one contour.
inline void sternverstreut(editormodel::Elementtabelle& t, int n) {
    for (int i = 0; i < n; ++i) {
        const double w = 2 * schriftzug::pi * i / n;
        const double px = 3 + 0.00009 * std::sin(7.0 * i), py = 0.00009 * std::cos(11.0 * i);
        schriftzug::linie(t, px, py, px + 5 * std::cos(w), py + 5 * std::sin(w), 1);
        const double a = w + 0.3 - schriftzug::pi / 2;
        schriftzug::bogen(t, px - 2 * std::cos(a), py - 2 * std::sin(a), 2, a * 180 / schriftzug::pi + 360,
                          a * 180 / schriftzug::pi + 390, 1);
    }
}

// `ringe` contours of two half circles far away (32767 of them take more contours than the 16-bit
// numbers tell apart), then n lenses at the origin, each a line from it and an arc back to it: the
// lenses all carry the last number, so that every line meets n arcs of its own contour at the origin
// and turns those whose junction is a slight bend (line/arc reshapes).
inline void linsen(editormodel::Elementtabelle& t, int n, int ringe = 32767) {
    for (int k = 0; k < ringe; ++k) {
        const double x = 100 + (k % 200), y = 100 + k / 200;
        schriftzug::bogen(t, x, y, 0.25, 0, 180, 1);
        schriftzug::bogen(t, x, y, 0.25, 180, 360, 1);
    }
    for (int k = 0; k < n; ++k) {
        const double w = 2 * schriftzug::pi * k / n, len = 2 + (k % 5);
        const double px = len * std::cos(w), py = len * std::sin(w);
        schriftzug::linie(t, 0, 0, px, py, 1);
        // The arc over the chord from P to the origin, bowed to the left, half its sweep 0.1.
        const double halb = 0.1, r = len / 2 / std::sin(halb), h = r * std::cos(halb);
        const double cx = px / 2 + h * std::sin(w), cy = py / 2 - h * std::cos(w);
        const double wp = std::atan2(py - cy, px - cx), wo = std::atan2(-cy, -cx);
        schriftzug::bogen(t, cx, cy, r, std::fmod(wp * 180 / schriftzug::pi + 720, 360),
                          std::fmod(wo * 180 / schriftzug::pi + 720, 360), 1);
    }
}

} // namespace eckenbank
