// Working scale: one factor about one centre for every line and arc of the drawing, the bridge lines
// and the connecting-bar pieces, and the radius limits.
#include "massstab.h"

#include "geometrie.h"
#include "zev2.h"

#include <algorithm>

namespace editorops {

using namespace editormodel;

namespace {

// The reference length at which the working factor is 1.
constexpr double normlaenge = 0.1;

void skaliere(double cx, double cy, double f, double& x1, double& y1, double& x2, double& y2) {
    lskalieren(&cx, &cy, &f, &f, &x1, &y1, &x2, &y2);
}

// Centre and radius; the angles (degrees) stay, as they do under any enlargement. A negative factor
// turns the arc half round, so there the angles are taken anew.
void skaliere(double cx, double cy, double f, Bogen& b) {
    if (f > 0) {
        double x2 = b.mx, y2 = b.my;
        skaliere(cx, cy, f, b.mx, b.my, x2, y2);
        b.radius *= f;
        return;
    }
    double a1 = b.startwinkel * gradzurad, a2 = b.endwinkel * gradzurad;
    kskalieren(&cx, &cy, &f, &f, &b.radius, &b.mx, &b.my, &a1, &a2);
    b.startwinkel = a1 * radzugrad;
    b.endwinkel = a2 * radzugrad;
}

void skalierealles(Modell& m, double f) {
    m.grenzen.rklein *= f;
    m.grenzen.rgross2 *= f;
    m.grenzen.rgross *= f;

    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    minmaxall(m.tabelle, xmin, ymin, xmax, ymax, 1);
    const double cx = xmin + (xmax - xmin) * 0.5;
    const double cy = ymin + (ymax - ymin) * 0.5;

    Elementtabelle& t = m.tabelle;
    if (f != 1.0)
        for (int32_t i = 0; i < t.linienanzahl; ++i)
            skaliere(cx, cy, f, t.linien[i].x1, t.linien[i].y1, t.linien[i].x2, t.linien[i].y2);
    Stegliste& s = m.stegliste;
    const int32_t stege = std::min(s.steganzahl, Stegliste::slots);
    for (int32_t i = 0; i < stege; ++i)
        skaliere(cx, cy, f, s.stege[i].x1, s.stege[i].y1, s.stege[i].x2, s.stege[i].y2);
    if (f != 1.0)
        for (int32_t k = 0; k < t.boegenanzahl; ++k)
            skaliere(cx, cy, f, t.boegen[k]);

    Ausgangssatz& a = m.ausgangssatz;
    if (f != 1.0) {
        for (int32_t i = 0; i < std::min(a.linienanzahl, Ausgangssatz::slots); ++i)
            skaliere(cx, cy, f, a.linien[i].x1, a.linien[i].y1, a.linien[i].x2, a.linien[i].y2);
        for (int32_t k = 0; k < std::min(a.boegenanzahl, Ausgangssatz::slots); ++k)
            skaliere(cx, cy, f, a.boegen[k]);
    }
}

} // namespace

void normieren(Modell& m) {
    const double b = m.grenzen.bezugslaenge;
    skalierealles(m, b != 0 ? normlaenge / b : 1.0);
}

void entnormieren(Modell& m) {
    const double b = m.grenzen.bezugslaenge;
    skalierealles(m, b != 0 ? b / normlaenge : 1.0);
}

} // namespace editorops
