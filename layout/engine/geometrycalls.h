// The geometry library's routines as the layout core calls them: by value, results returned. The
// pointer interface of zev2.h stays inside geometrycalls.cpp.
#pragma once

#include <cstdint>

namespace layout {

struct Kreis {
    double cx = 0, cy = 0, r = 0, a1 = 0, a2 = 0; // radians, counter-clockwise from a1 to a2
};

// Circle from start (x1, y1) to end (x2, y2) through (x3, y3). The outputs start at 0, so a
// degenerate input leaves defined values behind.
Kreis kreisdurch(double x1, double y1, double x2, double y2, double x3, double y3);
// The centre and the radius kreisdurch gives for the same points, bit for bit, without its angles.
struct Kreismitte {
    double cx = 0, cy = 0, r = 0;
};
Kreismitte kreismitte(double x1, double y1, double x2, double y2, double x3, double y3);
// Direction angle from (x1, y1) to (x2, y2) in [0, 2 pi); 0 for equal points.
double richtung(double x1, double y1, double x2, double y2);
// x rounded to n decimals, halves to even.
double rundeAuf(double x, int16_t n);
// Scales the point (x, y) about (x0, y0) by sx, sy.
void skalierePunkt(double x0, double y0, double sx, double sy, double& x, double& y);
// Scales the line about (x0, y0).
void skaliereLinie(double x0, double y0, double sx, double sy, double& x1, double& y1, double& x2,
                   double& y2);
// Scales the arc (angles in radians) about (x0, y0).
void skaliereBogen(double x0, double y0, double sx, double sy, Kreis& k);

// Up to two intersection points of a segment and an arc (angles in radians), each with its flag.
struct Bogenschnitt {
    double x1 = 0, y1 = 0;
    int16_t ok1 = 0;
    double x2 = 0, y2 = 0;
    int16_t ok2 = 0;
};
Bogenschnitt schnittLinieBogen(double x1, double y1, double x2, double y2, const Kreis& k);

} // namespace layout
