// Line-arc junction repair.
//
// For every line the arcs of its contour are tried in index order; a failing arc changes nothing, so
// the next arc that passes every test is found directly through an index of the arc ends near the
// line's ends, and the search goes on behind it with the line as it now is.
#include "uebergang.h"

#include "endenindex.h"
#include "geomlibladen.h"
#include "geometrie.h"
#include "kurzelemente.h"
#include "zev2.h"

#include <cmath>

namespace editorops {

using namespace editormodel;

namespace {

// The line's end lies at the arc end: strict test (which end is the junction) and inclusive test.
constexpr double endewahl = 0.001;
constexpr double endetol = 0.001;
// The crossing differs from the arc end (something to repair) by at least this in x or in y.
constexpr double abweichung = 0.01;
// Length of the ray through the junction.
constexpr double strahl = 20000;
// Shortest repaired line.
constexpr double kuerzestelinie = 0.1;
// Allowed sagitta change, times the tolerance.
constexpr double hoehenfaktor = 1.2;

// One repair test of line i with arc k at the arc's start (ende 0) or end (ende 1); applies it and
// answers true when every test passes.
bool repariere(Modell& m, int32_t i, int32_t k, int ende, double t, bool anwenden) {
    Linie& l = m.tabelle.linien[i];
    Bogen& b = m.tabelle.boegen[k];
    const double a1 = b.startwinkel * gradzurad, a2 = b.endwinkel * gradzurad;
    double sx = 0, sy = 0;
    if (ende == 0)
        bogenanfang(b, sx, sy);
    else
        bogenende(b, sx, sy);
    double px = l.x1, py = l.y1, qx = l.x2, qy = l.y2;
    if (std::fabs(qx - sx) < endewahl && std::fabs(qy - sy) < endewahl) {
        std::swap(px, qx);
        std::swap(py, qy);
    }
    if (!(std::fabs(px - sx) <= endetol && std::fabs(py - sy) <= endetol))
        return false;
    double w = 0;
    winkelx(&qx, &qy, &px, &py, &w);
    const double rx = qx + strahl * std::cos(w), ry = qy + strahl * std::sin(w);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int16_t ok1 = 0, ok2 = 0;
    geomlib::klschnittpunktneu(qx, qy, rx, ry, b.mx, b.my, b.radius, a1, a2, x1, y1, ok1, x2, y2, ok2);
    double xx = 0, xy = 0;
    if (ok1 == 1 && ok2 == 1) {
        const bool zweite = std::hypot(x2 - sx, y2 - sy) > std::hypot(x1 - sx, y1 - sy);
        xx = zweite ? x2 : x1;
        xy = zweite ? y2 : y1;
    } else if (ok2 == 1) {
        xx = x2;
        xy = y2;
    } else if (ok1 == 1) {
        xx = x1;
        xy = y1;
    } else {
        return false;
    }
    if (!(std::fabs(xx - sx) >= abweichung || std::fabs(xy - sy) >= abweichung))
        return false;
    double bneu = 0;
    winkelx(&b.mx, &b.my, &xx, &xy, &bneu);
    double halt = 0, hneu = 0;
    bogenhoehe(b.radius, a1, a2, halt);
    if (ende == 0)
        bogenhoehe(b.radius, bneu, a2, hneu);
    else
        bogenhoehe(b.radius, a1, bneu, hneu);
    if (!(std::fabs(halt - hneu) <= hoehenfaktor * t))
        return false;
    int16_t klein = 1;
    if (ende == 0)
        kleinbogen(m.grenzen, b.mx, b.my, b.radius, bneu, a2, klein);
    else
        kleinbogen(m.grenzen, b.mx, b.my, b.radius, a1, bneu, klein);
    if (klein != 0)
        return false;
    const double alt = std::hypot(l.x2 - l.x1, l.y2 - l.y1);
    const double neu = std::hypot(xx - qx, xy - qy);
    if (!(neu >= alt && neu >= kuerzestelinie))
        return false;
    double salt = 0, sneu = 0;
    bogenwinkel(a1, a2, salt);
    if (ende == 0)
        bogenwinkel(bneu, a2, sneu);
    else
        bogenwinkel(a1, bneu, sneu);
    if (!(sneu <= salt))
        return false;
    if (!anwenden)
        return true;
    l.x1 = qx;
    l.y1 = qy;
    l.x2 = xx;
    l.y2 = xy;
    if (ende == 0)
        b.startwinkel = bneu * radzugrad;
    else
        b.endwinkel = bneu * radzugrad;
    return true;
}

// One half of the pass; false when the repair counter ran over and the pass must end.
bool haelfte(Modell& m, Endenindex& idx, int ende, double t) {
    Elementtabelle& t_ = m.tabelle;
    int32_t zaehler = 0;
    const double reichweite = endetol * 1.01;
    for (int32_t i = 0; i < t_.linienanzahl; ++i) {
        int64_t ab = -1;
        for (;;) {
            const Linie& l = t_.linien[i];
            const auto pruefe = [&](int64_t s) {
                if (s < ersterbogenschluessel || schluesselende(s) != ende)
                    return false;
                return repariere(m, i, schluesselref(s) - bogenref, ende, t, false);
            };
            int64_t s = idx.erster(l.x1, l.y1, reichweite, l.kontur, ab, pruefe);
            const int64_t s2 = idx.erster(l.x2, l.y2, reichweite, l.kontur, ab, pruefe);
            if (s2 >= 0 && (s < 0 || s2 < s))
                s = s2;
            if (s < 0)
                break;
            const int32_t ref = schluesselref(s);
            idx.entferne(ref);
            repariere(m, i, ref - bogenref, ende, t, true);
            idx.fuegeein(ref);
            ab = s;
            if (++zaehler > 2 * t_.linienanzahl)
                return false;
        }
    }
    return true;
}

} // namespace

void korrigiereuebergang(Modell& m, double t) {
    Endenindex idx(m.tabelle, endetol * 2, false, true, true);
    if (!haelfte(m, idx, 0, t))
        return;
    haelfte(m, idx, 1, t);
}

} // namespace editorops
