// Removal of tiny elements.
#include "killmini.h"

#include "geometrie.h"
#include "zev2.h"

#include <cmath>
#include <vector>

namespace editorops {

using namespace editormodel;

namespace {

// Per-axis tolerance of an end lying at A (model units, strict).
constexpr double amende = 0.0001;
// Below this length an element is tiny (model units).
constexpr double winzig = 0.001;
// Largest sweep a refitted arc may have (radians; deliberately not pi).
constexpr double hoechstsweep = 3.14;

bool bei(double x, double y, double ax, double ay) { return std::fabs(x - ax) < amende && std::fabs(y - ay) < amende; }

// Refits arc b with one end moved to B: through B, its other end and its old midpoint.
bool passebogen(const Modell& m, Bogen& b, bool anfang, double bx, double by) {
    const double a1 = b.startwinkel * gradzurad, a2 = b.endwinkel * gradzurad;
    double w = 0;
    // The middle angle is the start plus half the sweep, not the mean of the two angles: for an
    // arc from 350 to 10 degrees the mean, 180, would lie on the far side of the circle.
    bogenwinkel(a1, a2, w);
    const double am = a1 + w / 2;
    double sx = b.mx + b.radius * std::cos(a1), sy = b.my + b.radius * std::sin(a1);
    double ex = b.mx + b.radius * std::cos(a2), ey = b.my + b.radius * std::sin(a2);
    double mx = b.mx + b.radius * std::cos(am), my = b.my + b.radius * std::sin(am);
    if (anfang)
        sx = bx, sy = by;
    else
        ex = bx, ey = by;
    double cx = 0, cy = 0, n1 = 0, n2 = 0, r = 0;
    // Centre, angles and radius go into locals, so a refit rejected below leaves b as it was. The
    // angles n1 and n2 are in radians, while the arc stores degrees.
    rech(&sx, &sy, &ex, &ey, &cx, &cy, &n1, &n2, &r, &mx, &my);
    double neu = 0;
    bogenwinkel(n1, n2, neu);
    if (neu > hoechstsweep || r > m.grenzen.rgross || r < m.grenzen.rklein)
        return false;
    b.mx = cx;
    b.my = cy;
    b.radius = r;
    b.startwinkel = n1 * radzugrad;
    b.endwinkel = n2 * radzugrad;
    return true;
}

} // namespace

// Moves one end lying at A to B, for the first element found, lines before arcs; ergebnis is 0
// when an end was moved, else 1. art and index name the element to pass over: the caller's tiny
// element has an end at A itself and would otherwise match first.
void verschiebeende2(Modell& m, double ax, double ay, double bx, double by, int16_t& ergebnis, int16_t art,
                     int32_t index) {
    ergebnis = 1;
    Elementtabelle& t = m.tabelle;
    for (int32_t i = 0; i < t.linienanzahl; ++i) {
        Linie& l = t.linien[i];
        // A line with four zero coordinates counts as deleted; without this test it would match
        // whenever A lies near the origin.
        if ((art == artlinie && i == index) || (l.x1 == 0 && l.y1 == 0 && l.x2 == 0 && l.y2 == 0))
            continue;
        if (bei(l.x1, l.y1, ax, ay)) {
            l.x1 = bx, l.y1 = by, ergebnis = 0;
            return;
        }
        if (bei(l.x2, l.y2, ax, ay)) {
            l.x2 = bx, l.y2 = by, ergebnis = 0;
            return;
        }
    }
    for (int32_t k = 0; k < t.boegenanzahl; ++k) {
        Bogen& b = t.boegen[k];
        if ((art == artbogen && k == index) || b.radius == 0)
            continue;
        double sx = 0, sy = 0, ex = 0, ey = 0;
        bogenanfang(b, sx, sy);
        bogenende(b, ex, ey);
        const bool anfang = bei(sx, sy, ax, ay);
        if (!anfang && !bei(ex, ey, ax, ay))
            continue;
        if (passebogen(m, b, anfang, bx, by))
            ergebnis = 0;
        // The search ends at the first arc with an end at A, even when its refit was rejected;
        // ergebnis then stays 1 and the caller can try the opposite direction.
        return;
    }
}

// Drops elements no longer than winzig, closes the gaps in both arrays and renumbers the order
// list. With three lines of which the middle one is tiny, neulinie becomes 0, -1, 1 and the order
// 0, 1, 2 becomes 0, 1.
void killklein(Elementtabelle& t) {
    // Deleting never changes another element's length, so one pass finds what the repeated walks find.
    std::vector<int32_t> neulinie(static_cast<std::size_t>(t.linienanzahl), -1);
    std::vector<int32_t> neubogen(static_cast<std::size_t>(t.boegenanzahl), -1);
    int32_t nl = 0, nb = 0;
    for (int32_t i = 0; i < t.linienanzahl; ++i) {
        const Linie& l = t.linien[i];
        if (std::sqrt((l.x2 - l.x1) * (l.x2 - l.x1) + (l.y2 - l.y1) * (l.y2 - l.y1)) > winzig) {
            // nl never exceeds i, so the move down overwrites no line still to be read.
            t.linien[nl] = l;
            neulinie[static_cast<std::size_t>(i)] = nl++;
        }
    }
    for (int32_t k = 0; k < t.boegenanzahl; ++k) {
        const Bogen& b = t.boegen[k];
        double s = 0;
        bogenwinkel(b.startwinkel * gradzurad, b.endwinkel * gradzurad, s);
        if (s * b.radius > winzig) {
            t.boegen[nb] = b;
            neubogen[static_cast<std::size_t>(k)] = nb++;
        }
    }
    if (nl == t.linienanzahl && nb == t.boegenanzahl)
        return;
    int32_t pos = 0;
    for (int32_t p = 0; p < t.elementanzahl(); ++p) {
        const int32_t ref = t.reihenfolge[p];
        int32_t neu = -1;
        // Arc references are offset by bogenref, which is taken off for the lookup and added again
        // to the new index. A reference outside both ranges keeps -1 and leaves the list.
        if (ref >= bogenref && ref - bogenref < t.boegenanzahl)
            neu = neubogen[static_cast<std::size_t>(ref - bogenref)] < 0 ? -1 : bogenref + neubogen[static_cast<std::size_t>(ref - bogenref)];
        else if (ref >= 0 && ref < t.linienanzahl)
            neu = neulinie[static_cast<std::size_t>(ref)];
        if (neu >= 0)
            t.reihenfolge[pos++] = neu;
    }
    // The counts change only now, because the range tests above need the old ones.
    t.linienanzahl = nl;
    t.boegenanzahl = nb;
}

// Closes the gap a tiny element would leave by pulling a neighbour's end across it, then deletes
// it. For a line from (0, 0) to (0.0005, 0), a neighbour ending at (0, 0) is moved to (0.0005, 0).
void killmini(Modell& m) {
    Elementtabelle& t = m.tabelle;
    const int32_t n = t.elementanzahl();
    // Elements are only marked as deleted during this walk, so indices and references stay valid.
    // Lengths are measured on arrival and include ends moved by earlier steps.
    for (int32_t p = 0; p < n; ++p) {
        const int32_t ref = t.reihenfolge[p];
        if (ref >= bogenref) {
            const int32_t k = ref - bogenref;
            Bogen& b = t.boegen[k];
            if (b.radius == 0)
                continue;
            double laenge = 0;
            bogenlaenge(b.radius, b.startwinkel * gradzurad, b.endwinkel * gradzurad, laenge);
            if (!(laenge < winzig))
                continue;
            double sx = 0, sy = 0, ex = 0, ey = 0;
            bogenanfang(b, sx, sy);
            bogenende(b, ex, ey);
            int16_t ergebnis = 1;
            verschiebeende2(m, sx, sy, ex, ey, ergebnis, artbogen, k);
            // With no neighbour moved at the start, the one at the other end is pulled back to the
            // start instead.
            if (ergebnis != 0)
                verschiebeende2(m, ex, ey, sx, sy, ergebnis, artbogen, k);
            if (ergebnis == 0)
                t.boegen[k].radius = 0;
        } else {
            Linie& l = t.linien[ref];
            const double q = (l.x2 - l.x1) * (l.x2 - l.x1) + (l.y2 - l.y1) * (l.y2 - l.y1);
            // Compares squares, so no root is needed; q > 0 passes over lines of length 0,
            // including those already marked as deleted.
            if (!(q > 0 && q < winzig * winzig))
                continue;
            const double x1 = l.x1, y1 = l.y1, x2 = l.x2, y2 = l.y2;
            int16_t ergebnis = 1;
            verschiebeende2(m, x1, y1, x2, y2, ergebnis, artlinie, ref);
            if (ergebnis != 0)
                verschiebeende2(m, x2, y2, x1, y1, ergebnis, artlinie, ref);
            if (ergebnis == 0) {
                Linie& z = t.linien[ref];
                z.x1 = z.y1 = z.x2 = z.y2 = 0;
            }
        }
    }
    // Removes the marked elements, and also tiny ones for which no neighbour could be moved.
    killklein(t);
}

} // namespace editorops
