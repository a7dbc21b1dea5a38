// Stand-ins for the text-shape choice, the pair measurement, the connecting bars and the gap removal.
#include "textwerkzeuge.h"

#include "extents.h"

#include <algorithm>

namespace layout {

namespace {

bool istLeerzeichen(const Layoutmodell &m, int i) {
    return i >= 1 && i <= zeichenkapazitaet && m.zeichen[i] == " ";
}

} // namespace

void formwahl(Layoutmodell &m, int16_t index) {
    m.formindex = index;
    if (index == 0)
        m.H = 1.2 * m.h;
}

void paarabstand(Layoutmodell &m, Werkzeugstand &w, int16_t modus, double doppelbreite) {
    const Box alle = gesamtbox(m);
    w.schieberechts = doppelbreite + alle.xmin;
    for (int i = 2; i <= m.zeichenanzahl; ++i) {
        w.paarpunkte[i] = Paarpunkt{};
        if (istLeerzeichen(m, i) || (modus == 1 && istLeerzeichen(m, i - 1)))
            continue;
        Box links, rechts;
        for (int32_t k = 0; k < m.punktanzahl; ++k) {
            const auto &p = m.konturpunkte[k];
            if (p.zeichen == i - 1)
                links.nimm(p.x, p.y);
            else if (p.zeichen == i)
                rechts.nimm(p.x, p.y);
        }
        if (links.xmax < links.xmin || rechts.xmax < rechts.xmin)
            continue;
        const double unten = std::max(links.ymin, rechts.ymin);
        const double oben = std::min(links.ymax, rechts.ymax);
        w.paarpunkte[i].x = (links.xmax + rechts.xmin) / 2;
        w.paarpunkte[i].y = unten <= oben ? (unten + oben) / 2 : (links.ymin + links.ymax) / 2;
    }
}

bool konturverbindung(Layoutmodell &m, Werkzeugstand &w) {
    m.verbindungsstege.bogenanzahl = 0;
    m.verbindungsstege.linienanzahl = 0;
    w.verbindungxmin = -1;
    w.verbindungxmax = -1;
    return false;
}

void zwischenraeume(Layoutmodell &) {}

} // namespace layout
