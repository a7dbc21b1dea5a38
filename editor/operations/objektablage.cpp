// The object clipboard and object scaling.
#include "objektablage.h"

#include "zeichnungmerken.h"
#include "zev2.h"

#include <cmath>

namespace editorops {

using namespace editormodel;

// Modus 0 copies the elements of `objekt` to the clipboard; other values paste, ignoring `objekt`.
// Pasting leaves the clipboard unchanged, so it can be repeated.
bool kopiereobj(Modell &m, Objektablage &ablage, int16_t modus, int16_t objekt,
                const std::function<void(const std::string &)> &prompt) {
    Elementtabelle &t = m.tabelle;
    if (modus == 0) {
        Objektablage neu;
        const int32_t n = t.elementanzahl();
        for (int32_t p = 0; p < n; ++p) {
            const int32_t ref = t.reihenfolge[p];
            if (ref < bogenref) {
                const Linie &l = t.linien[ref];
                if (l.objekt == objekt)
                    neu.linien.push_back(Linie{l.x1, l.y1, l.x2, l.y2, 0, 0, 0});
            } else {
                const Bogen &b = t.boegen[ref - bogenref];
                if (b.objekt == objekt)
                    neu.boegen.push_back(Bogen{b.mx, b.my, b.radius, b.startwinkel, b.endwinkel, 0, 0, 0});
            }
        }
        // Replaces the former contents even when no element matched; the clipboard is then empty
        // and the result is still true.
        ablage = std::move(neu);
        return true;
    }
    // The pasted object and the drawing must fit the table together.
    if (!platzfuer(t, ablage.ablagelinien(), ablage.ablageboegen()))
        return false;
    // Must come before the counts are zeroed, while the table still holds the drawing. The room
    // check above has already passed, so a refused paste changes nothing.
    merkezeichnung(m);
    t.linienanzahl = 0;
    t.boegenanzahl = 0;
    for (const Linie &l : ablage.linien) {
        Linie neu = l;
        neu.objekt = 1;
        haengelinie(t, neu);
    }
    for (const Bogen &b : ablage.boegen) {
        Bogen neu = b;
        neu.objekt = 1;
        haengebogen(t, neu);
    }
    // At this point the table holds just the clipboard elements, as object 1; the outcome of
    // einfuegen is the result.
    return einfuegen(m, prompt);
}

void skaliereobj(Modell &m, double sx, double sy, int16_t objektnr, double x0, double y0) {
    Elementtabelle &t = m.tabelle;
    for (int32_t i = 0; i < t.linienanzahl; ++i) {
        Linie &l = t.linien[i];
        if (l.objekt == objektnr || objektnr == alleobjekte)
            lskalieren(&x0, &y0, &sx, &sy, &l.x1, &l.y1, &l.x2, &l.y2);
    }
    for (int32_t k = 0; k < t.boegenanzahl; ++k) {
        Bogen &b = t.boegen[k];
        if (b.objekt != objektnr && objektnr != alleobjekte)
            continue;
        // An arc has a single radius, so only the size of sx scales it, while the centre follows
        // both factors. With x0 = 10 and sx = 2, a centre at x = 14 moves to 18 and radius 3
        // becomes 6.
        b.radius = std::fabs(sx) * b.radius;
        b.mx = x0 + sx * (b.mx - x0);
        b.my = y0 + sy * (b.my - y0);
    }
}

} // namespace editorops
