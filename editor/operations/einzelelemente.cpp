// Splitting, replacing and straightening single elements.
#include "einzelelemente.h"

#include "endenschieben.h"
#include "geomlibladen.h"
#include "geometrie.h"
#include "picking.h"
#include "undo.h"
#include "zev2.h"

#include <cmath>

namespace editorops {

using namespace editormodel;

namespace {

// Splits a line or an arc in two, stretches one element over another, and turns an arc into its
// chord. The splits and the chord conversion work on the table in place: they check the index and
// the free slots first, then append the new element at the end. Both splits take their undo state
// after the last refusal and before the first change, so a refused click leaves neither a change
// nor an undo step. Angles are stored in degrees but computed in radians.
constexpr double viertelkreis = 1.5707963267949;
// Half length of the cutting segment through the click (model units).
constexpr double schnittweite = 10;
// Shortest part of a split (model units) and smallest sweep of an arc part (radians, 0.1 degree).
constexpr double kuerzesterteil = 0.02;
// The two limits change places at radius 0.02 / 0.001745 = about 11.5: below it the length
// decides, above it the angle. At radius 100 a part of 0.02 sweeps only about 0.011 degrees and is
// refused.
constexpr double kleinsterwinkel = 0.00174532925199433;
// The ray that finds the split point on an arc reaches this far past the radius.
constexpr double strahlueberstand = 5.0;

const char* const zukurz = "Trennung abgebrochen - Ergebende Teillänge < 0.02 ! ";
const char* const zuviele = "Trennung nicht möglich - Zu viele Elemente !";

void meldeinfo(Modell& m, const char* text) { m.ui().meldung(text, "Info", Symbol::information); }

} // namespace

// Crosses the line with a segment at right angles to it through the click. For a line from (0, 0)
// to (100, 0) and a click at (30, 4) the segment runs from (30, 14) to (30, -6), hits at (30, 0)
// and leaves parts of 30 and 70. A missed line returns with fehler 1 and no message.
void trennelinie(Modell& m, int32_t index, double px, double py, int16_t& fehler) {
    fehler = 1;
    Elementtabelle& t = m.tabelle;
    if (index < 0 || index >= t.linienanzahl)
        return;
    Linie& l = t.linien[index];
    double w = 0;
    winkelx(&l.x1, &l.y1, &l.x2, &l.y2, &w);
    const double p1x = px + schnittweite * std::cos(w + viertelkreis);
    const double p1y = py + schnittweite * std::sin(w + viertelkreis);
    const double p2x = px + schnittweite * std::cos(w - viertelkreis);
    const double p2y = py + schnittweite * std::sin(w - viertelkreis);
    double sx = 0, sy = 0;
    int16_t treffer = 0;
    geomlib::lschnittpunktn(l.x1, l.y1, l.x2, l.y2, p1x, p1y, p2x, p2y, sx, sy, treffer);
    if (treffer != 1)
        return;
    const double d1 = std::hypot(sx - l.x1, sy - l.y1), d2 = std::hypot(l.x2 - sx, l.y2 - sy);
    if (d1 < kuerzesterteil || d2 < kuerzesterteil) {
        meldeinfo(m, zukurz);
        return;
    }
    if (!platzfuer(t, 1, 0)) {
        m.ui().meldung(zuviele, "Abbruch", Symbol::kritisch);
        return;
    }
    undosave(m);
    // Copied before l is shortened, so the new part keeps the old far end along with every other
    // field.
    Linie neu = l;
    neu.x1 = sx;
    neu.y1 = sy;
    l.x2 = sx;
    l.y2 = sy;
    haengelinie(t, neu);
    fehler = 0;
}

void trennebogen(Modell& m, int32_t index, double px, double py, int16_t& fehler) {
    fehler = 1;
    Elementtabelle& t = m.tabelle;
    if (index < 0 || index >= t.boegenanzahl)
        return;
    Bogen& b = t.boegen[index];
    double a = 0;
    winkelx(&b.mx, &b.my, &px, &py, &a);
    // A ray from the centre to beyond the radius leaves the circle once, so the click may lie
    // inside or outside it.
    const double rx = b.mx + (b.radius + strahlueberstand) * std::cos(a);
    const double ry = b.my + (b.radius + strahlueberstand) * std::sin(a);
    const double a1 = b.startwinkel * gradzurad, a2 = b.endwinkel * gradzurad;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int16_t ok1 = 0, ok2 = 0;
    geomlib::klschnittpunktneu(b.mx, b.my, rx, ry, b.mx, b.my, b.radius, a1, a2, x1, y1, ok1, x2, y2, ok2);
    if (ok1 == 1)
        winkelx(&b.mx, &b.my, &x1, &y1, &a);
    else if (ok2 == 1)
        winkelx(&b.mx, &b.my, &x2, &y2, &a);
    // s1 and s2 are the sweeps before and after the split. For radius 5, an arc from 0 to 90
    // degrees and a click at 30 they are 30 and 60 degrees, about 2.6 and 5.2 long.
    double sweep = 0, s1 = 0, s2 = 0;
    bogenwinkel(a1, a2, sweep);
    bogenwinkel(a1, a, s1);
    bogenwinkel(a, a2, s2);
    // A direction outside the arc would give an arc running past its end and a second one overlapping
    // it: such a click is refused like a part that is too short.
    const bool gut = b.radius * s1 >= kuerzesterteil && s1 >= kleinsterwinkel && b.radius * s2 >= kuerzesterteil &&
                     s2 >= kleinsterwinkel && s1 < sweep;
    if (!gut) {
        meldeinfo(m, zukurz);
        return;
    }
    if (!platzfuer(t, 0, 1)) {
        m.ui().meldung(zuviele, "Abbruch", Symbol::kritisch);
        return;
    }
    undosave(m);
    Bogen neu = b;
    neu.startwinkel = a * radzugrad;
    b.endwinkel = a * radzugrad;
    haengebogen(t, neu);
    fehler = 0;
}

void ersetzen(Modell& m, int32_t a, int32_t b, int16_t& fehler) {
    fehler = 1;
    Elementtabelle& t = m.tabelle;
    // Pick form counts arcs from fangbogenref. When b is an arc, verbunden gets the first try, and
    // its flag 1 ends the call as done, before any of the steps below.
    if (b >= fangbogenref) {
        int16_t flag = 0;
        verbunden(t, a, b, flag);
        if (flag == 1) {
            fehler = 0;
            return;
        }
    }
    double sx = 0, sy = 0, ex = 0, ey = 0;
    if (a >= fangbogenref) {
        const Bogen& ab = t.boegen[a - fangbogenref];
        if (ab.radius == 0)
            return;
        bogenanfang(ab, sx, sy);
        bogenende(ab, ex, ey);
    } else {
        const Linie& l = t.linien[a];
        sx = l.x1;
        sy = l.y1;
        ex = l.x2;
        ey = l.y2;
    }
    const int16_t art = b >= fangbogenref ? 2 : 1;
    const int32_t ib = b >= fangbogenref ? b - fangbogenref : b;
    int16_t flag = 1;
    // Flag 0 means that b was moved. The second call swaps a's ends, because b may meet a at
    // either of them.
    moveend(t, m.grenzen, sx, sy, ex, ey, art, ib, flag);
    if (flag != 0)
        moveend(t, m.grenzen, ex, ey, sx, sy, art, ib, flag);
    if (flag != 0)
        return;
    // a is zeroed only after b has moved, so a failed attempt leaves it in place. The zeroed
    // element is then left to killklein.
    if (a >= fangbogenref) {
        t.boegen[a - fangbogenref].radius = 0;
    } else {
        Linie& l = t.linien[a];
        l.x1 = l.y1 = l.x2 = l.y2 = 0;
    }
    fehler = 0;
    killklein(m);
}

bool bogenzulinie(Modell& m, int32_t index) {
    Elementtabelle& t = m.tabelle;
    if (index < 0 || index >= t.boegenanzahl)
        return false;
    if (!platzfuer(t, 1, 0)) {
        m.ui().meldung("Bogen zu Linie nicht möglich - Zu viele Elemente !", "Abbruch", Symbol::kritisch);
        return false;
    }
    // b refers to the arc's slot in the table, so everything needed from it is read before
    // loeschebogen.
    const Bogen& b = t.boegen[index];
    Linie l;
    bogenanfang(b, l.x1, l.y1);
    bogenende(b, l.x2, l.y2);
    l.kontur = b.kontur;
    l.objekt = b.objekt;
    haengelinie(t, l);
    loeschebogen(t, index);
    return true;
}

} // namespace editorops
