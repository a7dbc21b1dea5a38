// Selection of marked corners by mouse.
#include "eckenwahl.h"

#include "picking.h"

namespace rounding {

using namespace editormodel;

namespace {

constexpr double suchweite = 1e6; // model units: start distance of the nearest-point search

// Index of the marked point nearest to (x, y); -1 without points.
int32_t naechster(const Modell &m, double x, double y) {
    double best = suchweite * suchweite;
    int32_t treffer = -1;
    for (int32_t i = 0; i < m.eckenanzahl; ++i) {
        const Eckpunkt &e = m.eckenliste[i];
        const double d = (e.x - x) * (e.x - x) + (e.y - y) * (e.y - y);
        if (d < best)
            best = d, treffer = i;
    }
    return treffer;
}

} // namespace

void wahlecke(Modell &m, double x, double y) {
    const int32_t i = naechster(m, x, y);
    if (i >= 0)
        m.eckenliste[i].wahl ^= 1;
}

void wahlkontur(Modell &m, double x, double y, int16_t k) {
    const int32_t i = naechster(m, x, y);
    if (i < 0)
        return;
    const auto s = static_cast<int16_t>(m.eckenliste[i].wahl ^ 1);
    for (int32_t j = 0; j < m.eckenanzahl; ++j) {
        Eckpunkt &e = m.eckenliste[j];
        int16_t art = 0;
        int32_t index = 0;
        sucheende(m.tabelle, e.x, e.y, art, index);
        const bool aufkontur = (art == 1 && m.tabelle.linien[index].kontur == k) ||
                               (art == 2 && m.tabelle.boegen[index].kontur == k);
        if (aufkontur)
            e.wahl = s;
    }
}

} // namespace rounding
