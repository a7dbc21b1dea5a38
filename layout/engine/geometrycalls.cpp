// By-value adapters of the geometry library's pointer interface.
#include "geometrycalls.h"

#include "zev2.h"

#include <cmath>
#include <utility>

namespace layout {

Kreis kreisdurch(double x1, double y1, double x2, double y2, double x3, double y3) {
    Kreis k;
    rech(&x1, &y1, &x2, &y2, &k.cx, &k.cy, &k.a1, &k.a2, &k.r, &x3, &y3);
    return k;
}

// The library's own steps for the centre and the radius, operation for operation in its order, so
// that every rounding falls alike (the layout tests compare the two on awkward points). Its angles
// take three arctangents; a caller that tests the circle first needs them only when it passes.
Kreismitte kreismitte(double x1, double y1, double x2, double y2, double x3, double y3) {
    // A chord along the x axis would leave no divisor: the library exchanges x and y.
    const bool getauscht = y2 == y1;
    if (getauscht) {
        std::swap(x1, y1);
        std::swap(x2, y2);
        std::swap(x3, y3);
    }
    const double a = 2 * y2 - 2 * y1;
    const double b = 2 * y3 - 2 * y1;
    const double k2 = x2 * x2 - x1 * x1 - y1 * y1 + y2 * y2;
    const double k3 = x3 * x3 - x1 * x1 - y1 * y1 + y3 * y3;
    Kreismitte k;
    k.cx = k2 * b - k3 * a;
    const double d = 2 * a * x1 - 2 * a * x3 - (2 * b * x1 - 2 * b * x2);
    if (d != 0)
        k.cx = k.cx / d;
    if (a != 0)
        k.cy = (k2 + (2 * x1 - 2 * x2) * k.cx) / a;
    const double q = (y3 - k.cy) * (y3 - k.cy) + (x3 - k.cx) * (x3 - k.cx);
    k.r = q < 0 ? q : std::sqrt(q);
    if (getauscht)
        std::swap(k.cx, k.cy);
    return k;
}

double richtung(double x1, double y1, double x2, double y2) {
    double w = 0;
    winkelx(&x1, &y1, &x2, &y2, &w);
    return w;
}

double rundeAuf(double x, int16_t n) {
    rounder(&x, &n);
    return x;
}

void skalierePunkt(double x0, double y0, double sx, double sy, double& x, double& y) {
    double x2 = 0, y2 = 0;
    lskalieren(&x0, &y0, &sx, &sy, &x, &y, &x2, &y2);
}

void skaliereLinie(double x0, double y0, double sx, double sy, double& x1, double& y1, double& x2,
                   double& y2) {
    lskalieren(&x0, &y0, &sx, &sy, &x1, &y1, &x2, &y2);
}

void skaliereBogen(double x0, double y0, double sx, double sy, Kreis& k) {
    kskalieren(&x0, &y0, &sx, &sy, &k.r, &k.cx, &k.cy, &k.a1, &k.a2);
}

Bogenschnitt schnittLinieBogen(double x1, double y1, double x2, double y2, const Kreis& k) {
    Bogenschnitt s;
    Kreis b = k;
    klschnittpunkt(&x1, &y1, &x2, &y2, &b.cx, &b.cy, &b.r, &b.a1, &b.a2, &s.x1, &s.y1, &s.ok1, &s.x2,
                   &s.y2, &s.ok2);
    return s;
}

} // namespace layout
