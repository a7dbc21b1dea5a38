// Short-element and flat-arc passes.
#include "kurzelemente.h"

#include "endenschieben.h"
#include "geometrie.h"
#include "luecken.h"
#include "zev2.h"

#include <cmath>
#include <vector>

namespace editorops {

using namespace editormodel;

namespace {

// endenpass: the short-element limit before the division by massfaktor.
constexpr double endenpassgrenze = 0.1;
// flachbogen: largest sagitta (times c3faktor) of a flat arc.
constexpr double flachhoehe = 0.01;
// Full turn of suchekurz (radians).
constexpr double vollkreis = 6.28318530717959;

} // namespace

// Elements are only zeroed inside the loop and removed by killklein at the end, so the order list
// and the count n taken at the start stay valid throughout. Lengths are taken from the current
// coordinates, so an element stretched by an earlier bridging is judged by its new length.
void kurzpass(Modell& m, double grenze, const std::function<bool(double, double, double, double)>& nur) {
    Elementtabelle& t = m.tabelle;
    const int32_t n = t.elementanzahl();
    Endenschieber schieber(m);
    for (int32_t p = 0; p < n; ++p) {
        const int32_t ref = t.reihenfolge[p];
        int16_t ergebnis = 1;
        if (ref < bogenref) {
            Linie& l = t.linien[ref];
            const double laenge = std::sqrt((l.x2 - l.x1) * (l.x2 - l.x1) + (l.y2 - l.y1) * (l.y2 - l.y1));
            // Zero length is passed over because there is no second point to move a neighbour to.
            // The limit is strict, so a limit of 0 selects no line.
            if (laenge <= 0 || laenge >= grenze || (nur && !nur(l.x1, l.y1, l.x2, l.y2)))
                continue;
            // Kind 1 and the index exclude the line itself, whose own end lies exactly at the
            // searched point. First a neighbour at the start is pulled to the end; only if that
            // fails is one at the end pulled to the start.
            schieber.verschiebe2(l.x1, l.y1, l.x2, l.y2, ergebnis, 1, ref);
            if (ergebnis != 0)
                schieber.verschiebe2(l.x2, l.y2, l.x1, l.y1, ergebnis, 1, ref);
            if (ergebnis == 0) {
                // The index drops the line while its old coordinates are still in the table; only
                // then is it zeroed for killklein.
                schieber.vergiss(ref);
                l.x1 = l.y1 = l.x2 = l.y2 = 0;
            }
        } else {
            const int32_t k = ref - bogenref;
            Bogen& b = t.boegen[k];
            if (b.radius == 0)
                continue;
            double sweep = 0;
            bogenwinkel(b.startwinkel * gradzurad, b.endwinkel * gradzurad, sweep);
            if (b.radius * sweep >= grenze)
                continue;
            double sx = 0, sy = 0, ex = 0, ey = 0;
            bogenanfang(b, sx, sy);
            bogenende(b, ex, ey);
            if (nur && !nur(sx, sy, ex, ey))
                continue;
            // The search takes the bare arc index k with kind 2, whereas vergiss below takes the
            // order-list reference including bogenref.
            schieber.verschiebe2(sx, sy, ex, ey, ergebnis, 2, k);
            if (ergebnis != 0)
                schieber.verschiebe2(ex, ey, sx, sy, ergebnis, 2, k);
            if (ergebnis == 0) {
                schieber.vergiss(ref);
                b.radius = 0;
            }
        }
    }
    killklein(m);
}

namespace {

// With massfaktor 0 the limit becomes 0 instead of a division by zero. For example, 0.1 with
// massfaktor 2 gives 0.05.
double grenzevon(double zaehler, double massfaktor) { return massfaktor == 0 ? 0 : zaehler / massfaktor; }

// Has no bounds check of its own: the caller must make sure that eckenanzahl is below maxecken.
// Only x and y of the entry are written.
void trage(Modell& m, double x, double y) {
    Eckpunkt& e = m.eckenliste[m.eckenanzahl];
    e.x = x;
    e.y = y;
    ++m.eckenanzahl;
}

} // namespace

void bogenhoehe(double radius, double a1, double a2, double& hoehe) {
    // The sweep runs from a1 up to a2, through the full turn when a1 is larger: 350 to 10 degrees
    // gives 20, and with radius 10 a height of 10 * (1 - cos 10°), about 0.15.
    const double w = a1 <= a2 ? a2 - a1 : 2 * M_PI - a1 + a2;
    hoehe = std::fabs(radius * (1 - std::cos((a1 == a2 ? 0 : w) / 2)));
}

void endenpass(Modell& m) { kurzpass(m, grenzevon(endenpassgrenze, m.massfaktor)); }

void killkurz(Modell& m) { kurzpass(m, grenzevon(m.grenzen.bezugslaenge, m.massfaktor)); }

void flachbogen(Modell& m) {
    // A replacement changes no other arc, so one scan in index order finds the arcs that the
    // restarting scan replaces, in the same order.
    Elementtabelle& t = m.tabelle;
    std::vector<char> flach(static_cast<std::size_t>(t.boegenanzahl), 0);
    std::vector<Linie> neu;
    // Free line slots, counted down per replaced arc, so the appends at the end cannot overrun the
    // line table.
    int32_t platz = maxelemente - t.linienanzahl;
    for (int32_t k = 0; k < t.boegenanzahl && platz > 0; ++k) {
        const Bogen& b = t.boegen[k];
        double h = 0;
        bogenhoehe(b.radius, b.startwinkel * gradzurad, b.endwinkel * gradzurad, h);
        // Negated so that a NaN leaves the arc as it is. With c3faktor 1, radius 500 and a sweep
        // of 0.5 degrees the height is about 0.005, which is flat; at 1 degree it is about 0.019,
        // which is not.
        if (!(b.radius * m.c3faktor > m.grenzen.rgross2 && h * m.c3faktor < flachhoehe))
            continue;
        Linie l;
        bogenanfang(b, l.x1, l.y1);
        bogenende(b, l.x2, l.y2);
        l.kontur = b.kontur;
        l.objekt = b.objekt;
        neu.push_back(l);
        flach[k] = 1;
        --platz;
    }
    if (neu.empty())
        return;
    // The marks are arc indices from the scan, so deletion waits until the scan is over; the new
    // lines were built beforehand from the arcs that go here.
    loeschemarkierte(t, {}, flach);
    for (const Linie& l : neu)
        haengelinie(t, l);
}

void suchekurz(Modell& m, double lmin) {
    const Elementtabelle& t = m.tabelle;
    const int32_t n = t.elementanzahl();
    for (int32_t p = 0; p < n && m.eckenanzahl < maxecken; ++p) {
        const int32_t ref = t.reihenfolge[p];
        if (ref < bogenref) {
            const Linie& l = t.linien[ref];
            const double laenge = std::sqrt((l.x2 - l.x1) * (l.x2 - l.x1) + (l.y2 - l.y1) * (l.y2 - l.y1));
            if (!(laenge < lmin))
                continue;
            // winkelx takes pointers, so it gets copies and the table stays untouched. The middle
            // is the start plus half the length in direction w.
            double x1 = l.x1, y1 = l.y1, x2 = l.x2, y2 = l.y2, w = 0;
            winkelx(&x1, &y1, &x2, &y2, &w);
            trage(m, l.x1 + laenge / 2 * std::cos(w), l.y1 + laenge / 2 * std::sin(w));
        } else {
            const Bogen& b = t.boegen[ref - bogenref];
            const double a1 = b.startwinkel * gradzurad, a2 = b.endwinkel * gradzurad;
            // Equal angles count as a full circle here, unlike in bogenhoehe. From 350 to 10
            // degrees the sweep is 20 and the marked middle lies at 360.
            const double sweep = a1 < a2 ? a2 - a1 : (a1 > a2 ? vollkreis - a1 + a2 : vollkreis);
            if (!(b.radius * sweep < lmin))
                continue;
            trage(m, b.mx + b.radius * std::cos(a1 + sweep / 2), b.my + b.radius * std::sin(a1 + sweep / 2));
        }
    }
}

} // namespace editorops
