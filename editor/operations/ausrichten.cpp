// Aligning objects and shifting one object.
#include "ausrichten.h"

#include "geometrie.h"
#include "undo.h"

namespace editorops {

using namespace editormodel;

void verschiebeobjekt(Elementtabelle& t, int16_t objekt, double dx, double dy) {
    for (int32_t i = 0; i < t.linienanzahl; ++i) {
        Linie& l = t.linien[i];
        if (l.objekt != objekt)
            continue;
        l.x1 += dx;
        l.x2 += dx;
        l.y1 += dy;
        l.y2 += dy;
    }
    for (int32_t k = 0; k < t.boegenanzahl; ++k) {
        Bogen& b = t.boegen[k];
        if (b.objekt != objekt)
            continue;
        // An arc's ends follow from centre, radius and angles, so moving the centre carries them
        // along.
        b.mx += dx;
        b.my += dy;
    }
}

void ausrichten(Modell& m, int16_t objekt1, int16_t objekt2, int16_t markobjekt, int16_t befehlsart) {
    // The snapshot must come before the shift, while the table still holds the old positions; an
    // unknown befehlsart takes one too.
    undosave(m);
    Elementtabelle& t = m.tabelle;
    double xmin1 = 0, ymin1 = 0, xmax1 = 0, ymax1 = 0, xmin2 = 0, ymin2 = 0, xmax2 = 0, ymax2 = 0;
    minmaxobj(t, xmin1, ymin1, xmax1, ymax1, objekt1);
    minmaxobj(t, xmin2, ymin2, xmax2, ymax2, objekt2);
    const double w1 = xmax1 - xmin1, w2 = xmax2 - xmin2;
    double dx = 0, dy = 0;
    switch (befehlsart) {
    case nachlinks:
        dx = xmin2 - xmin1;
        break;
    case nachrechts:
        // Equals xmax2 - xmax1: with object 1 spanning 0 to 4 and object 2 spanning 10 to 20, dx
        // is 10 + 10 - 4 = 16.
        dx = (xmin2 - xmin1) + w2 - w1;
        break;
    case mittig:
        dx = (xmin2 - xmin1) + (w2 - w1) * 0.5;
        break;
    case aufeinelinie:
        dy = ymin2 - ymin1;
        break;
    default:
        break;
    }
    // objekt1 and objekt2 are only measured; markobjekt alone moves, so the two line up only if it
    // equals objekt1.
    verschiebeobjekt(t, markobjekt, dx, dy);
}

} // namespace editorops
