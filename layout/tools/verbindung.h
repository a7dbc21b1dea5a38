// The steps of the connecting bar, open for the tests: the arc edges (refitted halves within the
// layout's arc limits) and the limits where the first and the last character meet the raw bar.
#pragma once

#include "layoutmodel.h"

#include <cstdint>
#include <vector>

namespace layout {

// Appends one arc edge of the bar: the arc around (cx, cy) of radius r from a1 to a2 (radians,
// counter-clockwise; a1 >= a2 passes through angle 0) cut into halves (two per span), each refitted
// through three of its points and kept as an arc within the limits rgross, bezugslaenge and rklein,
// else replaced by one or two chords. Every piece gets the status art. False when the table is
// full (a piece would go beyond slot 640); what fitted stays appended.
bool bogenverbindung(const Layoutmodell &m, Verbindungsstege &v, double cx, double cy, double r, double a1,
                     double a2, int16_t art);

// Where the first and the last character (numbers erstes, letztes) meet the raw bar in
// m.verbindungsstege: the left-most crossing or inside point of the first character (xl, yl) and the
// right-most of the last (xr, yr). Without any: xl = 100000, xr = -100000 (so the bar fails its test).
void verbindungsgrenzen(const Layoutmodell &m, int32_t erstes, int32_t letztes, double &xl, double &yl,
                        double &xr, double &yr);

// Points of the quadratic curve (x0, y0) over (x1, y1) to (x2, y2) at t = k / n, k = 0 .. n, by
// forward differences, the last exactly (x2, y2); n at most 1000. With speichern 1 they go into the
// lists from index anzahl on; anzahl grows by n + 1 either way.
void schnitthilfe(int32_t n, double x0, double y0, double x1, double y1, double x2, double y2,
                  std::vector<float> &xliste, std::vector<float> &yliste, int32_t &anzahl, int16_t speichern);

} // namespace layout
