// End moves and the removal of small elements.
#include "endenschieben.h"

#include "geometrie.h"
#include "zev2.h"

#include <cmath>

namespace editorops {

using namespace editormodel;

namespace {

// verschiebeende2: an end lies at A within this in x and in y (strict), lines and arcs alike; so do
// the arc ends of verschiebeende.
constexpr double endentol = 0.0001;
// verschiebeende: line ends within this of A (per axis, strict).
constexpr double linientol = 0.00001;
// A refitted arc may sweep at most this many radians.
constexpr double hoechstsweep = 3.14;
// killklein: elements at most this long go.
constexpr double kleinlaenge = 0.001;

// Both axes are compared apart, so the reach is a square around the point, and a coordinate that
// is NaN is near nothing.
bool nahe(double x1, double y1, double x2, double y2, double tol = endentol) {
    return std::fabs(x1 - x2) < tol && std::fabs(y1 - y2) < tol;
}

bool genullt(const Linie& l) { return l.x1 == 0 && l.y1 == 0 && l.x2 == 0 && l.y2 == 0; }

} // namespace

// Everything is worked out in local variables, and b is written only after both checks have
// passed.
bool passebogenan(const Grenzwerte& g, Bogen& b, double sx, double sy, double ex, double ey, bool mitrklein) {
    const double a1 = b.startwinkel * gradzurad, a2 = b.endwinkel * gradzurad;
    double sweep = 0;
    bogenwinkel(a1, a2, sweep);
    // The middle lies half the sweep on from the start angle: with start 0 and a sweep of pi/2 it
    // sits at 45 degrees. It is taken from the old centre and radius, so it must be computed
    // before b changes.
    double mx = b.mx + b.radius * std::cos(a1 + sweep / 2);
    double my = b.my + b.radius * std::sin(a1 + sweep / 2);
    double cx = 0, cy = 0, n1 = 0, n2 = 0, r = 0;
    rech(&sx, &sy, &ex, &ey, &cx, &cy, &n1, &n2, &r, &mx, &my);
    if (!(std::isfinite(cx) && std::isfinite(cy) && std::isfinite(r) && std::isfinite(n1) && std::isfinite(n2)))
        return false;
    double neu = 0;
    bogenwinkel(n1, n2, neu);
    // The condition is negated as a whole so that a sweep that is NaN is refused too.
    if (!(neu <= hoechstsweep && r <= g.rgross && (!mitrklein || r >= g.rklein)))
        return false;
    b.mx = cx;
    b.my = cy;
    b.radius = r;
    b.startwinkel = n1 * radzugrad;
    b.endwinkel = n2 * radzugrad;
    return true;
}

void verschiebeende2(Modell& m, double ax, double ay, double bx, double by, int16_t& ergebnis, int16_t art,
                     int32_t index) {
    ergebnis = 1;
    Elementtabelle& t = m.tabelle;
    for (int32_t i = 0; i < t.linienanzahl; ++i) {
        Linie& l = t.linien[i];
        if ((art == 1 && i == index) || genullt(l))
            continue;
        // The start is tested first, so of a line so short that both ends lie at A only the start
        // moves.
        if (nahe(l.x1, l.y1, ax, ay)) {
            l.x1 = bx;
            l.y1 = by;
            ergebnis = 0;
            return;
        }
        if (nahe(l.x2, l.y2, ax, ay)) {
            l.x2 = bx;
            l.y2 = by;
            ergebnis = 0;
            return;
        }
    }
    for (int32_t k = 0; k < t.boegenanzahl; ++k) {
        Bogen& b = t.boegen[k];
        if ((art == 2 && k == index) || b.radius == 0)
            continue;
        double sx = 0, sy = 0, ex = 0, ey = 0;
        bogenanfang(b, sx, sy);
        bogenende(b, ex, ey);
        if (nahe(sx, sy, ax, ay)) {
            // A refused refit also ends the search; a later arc with an end at A is not tried.
            ergebnis = passebogenan(m.grenzen, b, bx, by, ex, ey, true) ? 0 : 1;
            return;
        }
        if (nahe(ex, ey, ax, ay)) {
            ergebnis = passebogenan(m.grenzen, b, sx, sy, bx, by, true) ? 0 : 1;
            return;
        }
    }
}

// A mark list may be shorter than its table; elements beyond its end count as unmarked.
void loeschemarkierte(Elementtabelle& t, const std::vector<char>& linien, const std::vector<char>& boegen) {
    const auto markiert = [](const std::vector<char>& v, int32_t i) {
        return static_cast<std::size_t>(i) < v.size() && v[i];
    };
    // Nothing before the first marked line (arc) moves; the new index of the others, -1 when gone,
    // is kept from there on.
    int32_t el = 0, eb = 0;
    while (el < t.linienanzahl && !markiert(linien, el))
        ++el;
    while (eb < t.boegenanzahl && !markiert(boegen, eb))
        ++eb;
    if (el == t.linienanzahl && eb == t.boegenanzahl)
        return;
    std::vector<int32_t> neulinie(static_cast<std::size_t>(t.linienanzahl - el), -1);
    std::vector<int32_t> neubogen(static_cast<std::size_t>(t.boegenanzahl - eb), -1);
    int32_t nl = el, nb = eb;
    // Survivors move down in place; nl never passes i, so no line is overwritten before it is
    // read. With five lines and 1 and 3 marked, el is 1, neulinie becomes -1, 1, -1, 2 and nl ends
    // at 3.
    for (int32_t i = el; i < t.linienanzahl; ++i)
        if (!markiert(linien, i)) {
            neulinie[i - el] = nl;
            t.linien[nl++] = t.linien[i];
        }
    for (int32_t k = eb; k < t.boegenanzahl; ++k)
        if (!markiert(boegen, k)) {
            neubogen[k - eb] = nb;
            t.boegen[nb++] = t.boegen[k];
        }
    const int32_t n = t.elementanzahl();
    int32_t q = 0;
    // The order list is closed up in place as well, while both counts still hold their old values,
    // which the range tests below need. In the example above, reference 4 becomes neulinie[3] = 2
    // and reference 3 is dropped.
    for (int32_t p = 0; p < n; ++p) {
        const int32_t ref = t.reihenfolge[p];
        if (ref < bogenref) {
            if (ref < el) {
                t.reihenfolge[q++] = ref;
                continue;
            }
            if (ref < t.linienanzahl && neulinie[ref - el] < 0)
                continue;
            // A reference at or beyond the old count has no entry in neulinie and is kept as it
            // is.
            t.reihenfolge[q++] = ref < t.linienanzahl ? neulinie[ref - el] : ref;
        } else {
            const int32_t k = ref - bogenref;
            if (k < eb) {
                t.reihenfolge[q++] = ref;
                continue;
            }
            if (k < t.boegenanzahl && neubogen[k - eb] < 0)
                continue;
            t.reihenfolge[q++] = k < t.boegenanzahl ? bogenref + neubogen[k - eb] : ref;
        }
    }
    t.linienanzahl = nl;
    t.boegenanzahl = nb;
}

// All marks are set before anything is deleted, so the indices stay valid throughout both loops.
void killklein(Modell& m) {
    Elementtabelle& t = m.tabelle;
    std::vector<char> linien(static_cast<std::size_t>(t.linienanzahl), 0);
    std::vector<char> boegen(static_cast<std::size_t>(t.boegenanzahl), 0);
    for (int32_t i = 0; i < t.linienanzahl; ++i) {
        const Linie& l = t.linien[i];
        // A length that is NaN fails the comparison, so such a line stays.
        linien[i] = std::sqrt((l.x2 - l.x1) * (l.x2 - l.x1) + (l.y2 - l.y1) * (l.y2 - l.y1)) <= kleinlaenge;
    }
    for (int32_t k = 0; k < t.boegenanzahl; ++k) {
        const Bogen& b = t.boegen[k];
        double sweep = 0;
        bogenwinkel(b.startwinkel * gradzurad, b.endwinkel * gradzurad, sweep);
        // The sweep is in radians, so its product with the radius is the arc's length: radius 0.01
        // and sweep 0.05 give 0.0005, and the arc goes.
        boegen[k] = sweep * b.radius <= kleinlaenge;
    }
    loeschemarkierte(t, linien, boegen);
}

// Only a reference is kept, so the model must outlive this object.
Endenschieber::Endenschieber(Modell& m) : m_(m) {}

// vergiss and erneuere come through here too, so either of them can be the call that builds the
// index.
Endenindex& Endenschieber::endenindex() {
    if (!index_)
        index_.emplace(m_.tabelle, endentol);
    return *index_;
}

// With zwei false, art and index are not looked at, and zeroed elements are not left out.
void Endenschieber::verschiebe(double ax, double ay, double bx, double by, int16_t& ergebnis) {
    bewege(ax, ay, bx, by, ergebnis, false, 0, -1);
}

void Endenschieber::verschiebe2(double ax, double ay, double bx, double by, int16_t& ergebnis, int16_t art,
                                int32_t index) {
    bewege(ax, ay, bx, by, ergebnis, true, art, index);
}

void Endenschieber::bewege(double ax, double ay, double bx, double by, int16_t& ergebnis, bool zwei, int16_t art,
                           int32_t index) {
    ergebnis = 1;
    Elementtabelle& t = m_.tabelle;
    // The index is searched with endentol in both cases and the filter narrows the hits: a line
    // end 0.00005 from A is taken by verschiebe2 but not by verschiebe.
    const double ltol = zwei ? endentol : linientol;
    Endenindex& idx = endenindex();
    const int64_t linie = idx.erster(ax, ay, endentol, 0, -1, [&](int64_t s) {
        // Arc keys must be turned away before their reference is used as an index into the lines.
        if (s >= ersterbogenschluessel)
            return false;
        const int32_t i = schluesselref(s);
        if (zwei && ((art == 1 && i == index) || genullt(t.linien[i])))
            return false;
        double x = 0, y = 0;
        endpunkt(t, s, x, y);
        return nahe(x, y, ax, ay, ltol);
    }, ersterbogenschluessel);
    if (linie >= 0) {
        const int32_t i = schluesselref(linie);
        // The line leaves the index while the table still holds its old ends and is entered again
        // once the new ones are written.
        idx.entferne(i);
        Linie& l = t.linien[i];
        if (schluesselende(linie) == 0) {
            l.x1 = bx;
            l.y1 = by;
        } else {
            l.x2 = bx;
            l.y2 = by;
        }
        idx.fuegeein(i);
        ergebnis = 0;
        return;
    }
    const int64_t bogen = idx.erster(ax, ay, endentol, 0, ersterbogenschluessel - 1, [&](int64_t s) {
        const int32_t k = schluesselref(s) - bogenref;
        if (zwei && ((art == 2 && k == index) || t.boegen[k].radius == 0))
            return false;
        double x = 0, y = 0;
        endpunkt(t, s, x, y);
        return nahe(x, y, ax, ay, endentol);
    });
    if (bogen < 0)
        return;
    const int32_t k = schluesselref(bogen) - bogenref;
    Bogen& b = t.boegen[k];
    double sx = 0, sy = 0, ex = 0, ey = 0;
    bogenanfang(b, sx, sy);
    bogenende(b, ex, ey);
    // The refit works on a copy, so the arc in the table keeps its old ends until it has left the
    // index; a refusal leaves both table and index as they were.
    Bogen neu = b;
    // zwei also decides on the lower radius limit: verschiebe accepts a refitted arc with a radius
    // below rklein, verschiebe2 does not.
    const bool ok = schluesselende(bogen) == 0 ? passebogenan(m_.grenzen, neu, bx, by, ex, ey, zwei)
                                               : passebogenan(m_.grenzen, neu, sx, sy, bx, by, zwei);
    if (!ok)
        return;
    idx.entferne(bogenref + k);
    b = neu;
    idx.fuegeein(bogenref + k);
    ergebnis = 0;
}

} // namespace editorops
