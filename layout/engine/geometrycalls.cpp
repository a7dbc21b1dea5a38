// By-value adapters of the geometry library's pointer interface.
#include "geometrycalls.h"

#include "zev2.h"

namespace layout {

Kreis kreisdurch(double x1, double y1, double x2, double y2, double x3, double y3) {
    Kreis k;
    rech(&x1, &y1, &x2, &y2, &k.cx, &k.cy, &k.a1, &k.a2, &k.r, &x3, &y3);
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
