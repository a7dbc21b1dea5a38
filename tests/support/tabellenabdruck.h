// A fingerprint of an element table in its order, for the benchmarks: it shows in their output that a
// change of speed kept the result.
#pragma once

#include "elementtabelle.h"

#include <cstdint>

namespace tabellentest {

inline double fingerabdruck(const editormodel::Elementtabelle& t) {
    using namespace editormodel;
    double s = 0;
    for (int32_t p = 0; p < t.elementanzahl(); ++p) {
        const int32_t ref = t.reihenfolge[p];
        const double g = 1 + 1e-3 * (p % 997);
        if (ref < bogenref) {
            const Linie& l = t.linien[ref];
            s += g * (l.x1 + 2 * l.y1 + 3 * l.x2 + 5 * l.y2 + 7 * l.kontur + 11 * l.objekt);
        } else {
            const Bogen& b = t.boegen[ref - bogenref];
            s += g * (b.mx + 2 * b.my + 3 * b.radius + 5 * b.startwinkel + 7 * b.endwinkel + 11 * b.kontur + 13 * b.objekt);
        }
    }
    return s;
}

} // namespace tabellentest
