// Fitting of circular arcs to a run of sampled curve points: greedy, longest chord first, with single
// segments as short arcs or lines, and the merging of short or nearly straight leftover lines.
#pragma once

#include "geometrycalls.h"
#include "layoutmodel.h"
#include "workfile.h"

#include <cstdint>
#include <vector>

namespace layout {

// The limits of the fit; sizes are compared after multiplying by c3faktor (final size in mm).
struct Passgrenzen {
    double c3faktor = 1;
    double rgross = 9000;
    double rklein = 0.1;
    double bezugslaenge = 0.05;
    double kleinlaenge = 0.01;
};
Passgrenzen passgrenzen(const Layoutmodell& m);

// One piece of the fitted run: a line (x1, y1) -> (x2, y2), or an arc (cx, cy, r, a1, a2 in radians,
// counter-clockwise from a1 to a2).
struct Passstueck {
    bool bogen = false;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double cx = 0, cy = 0, r = 0, a1 = 0, a2 = 0;
};

// Points of the outline between the points of the list: x[i], y[i] lies on the curve halfway (in its
// parameter) from point i to point i + 1.
struct Zwischenpunkte {
    std::vector<double> x, y;
};

// Fits the points j0 .. j1 of x, y (indices of the whole contour list: j0 - 1 may be used as the
// predecessor of a single segment) and returns the pieces in contour order, zero-length lines left
// out. Every piece is finite; when the fit itself cannot give such pieces, the run comes back as
// straight lines through its points, so the contour stays closed. With the outline between the
// points, an arc is taken only where it lies closer to that outline than its chord.
std::vector<Passstueck> passebogen(int32_t j0, int32_t j1, const std::vector<double>& x,
                                   const std::vector<double>& y, const Passgrenzen& g,
                                   const Zwischenpunkte* zwischen = nullptr);

// Writes pieces as the records "1" (line) and "2" (arc).
void schreibeStuecke(workfile::LineWriter& out, const std::vector<Passstueck>& stuecke);

// Each of the points (x1, y1) and (x2, y2) lies on an end of the arc k (within 0.0001 per axis).
bool endenaufbogen(const Kreis& k, double x1, double y1, double x2, double y2);

// ok = 1 when (px, py) lies within tol of the circle (cx, cy, r), else 0.
int16_t bogenabstand(double px, double py, double cx, double cy, double r, double tol);

} // namespace layout
