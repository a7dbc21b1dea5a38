// Lettering intake pipeline (sizing and contour analysis).
#include "verarbeite.h"

#include "konturanalyse.h"
#include "zev2.h"

namespace editorintake {

using namespace editormodel;

namespace {

void skaliere(Linie& l, double f) {
    double x0 = 0, y0 = 0;
    lskalieren(&x0, &y0, &f, &f, &l.x1, &l.y1, &l.x2, &l.y2);
}

// The library takes the angles in radians; the stored degrees stay as they are.
void skaliere(Bogen& b, double f) {
    double x0 = 0, y0 = 0;
    double a1 = b.startwinkel * gradzurad, a2 = b.endwinkel * gradzurad;
    kskalieren(&x0, &y0, &f, &f, &b.radius, &b.mx, &b.my, &a1, &a2);
}

} // namespace

void verarbeite(Modell& m) {
    const double f = m.c3faktor;
    Elementtabelle& t = m.tabelle;
    for (int32_t i = 0; i < t.linienanzahl; ++i)
        skaliere(t.linien[i], f);
    for (int32_t k = 0; k < t.boegenanzahl; ++k)
        skaliere(t.boegen[k], f);
    for (int32_t s = 0; s < m.stegliste.steganzahl; ++s) {
        Steg& st = m.stegliste.stege[s];
        double x0 = 0, y0 = 0, g = f;
        lskalieren(&x0, &y0, &g, &g, &st.x1, &st.y1, &st.x2, &st.y2);
    }
    Ausgangssatz& a = m.ausgangssatz;
    for (int32_t i = 0; i < a.linienanzahl; ++i)
        skaliere(a.linien[i], f);
    for (int32_t k = 0; k < a.boegenanzahl; ++k)
        skaliere(a.boegen[k], f);
    m.stegfehler = 0;
    konturanalyse(m);
}

} // namespace editorintake
