// Line-arc junction repair.
//
// For every line the arcs of its contour are tried in index order; a failing arc changes nothing, so
// the next arc that passes every test is found directly through an index of the arc ends near the
// line's ends, and the search goes on behind it with the line as it now is. Before the intersection
// routine runs, the direction of the line is tested against the wedge in which the arc can be met
// again at all (see Keil): where many ends meet at one point, most pairs end there.
#include "uebergang.h"

#include "endenindex.h"
#include "geomlibladen.h"
#include "geometrie.h"
#include "kurzelemente.h"
#include "zev2.h"

#include <cmath>
#include <vector>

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

// Seen from the arc end S, every point of the arc lies in a wedge: from the tangent at S into the arc,
// turned towards the centre by up to half the sweep (the chord to the other end). A repair puts the
// line's end P (close to S) onto a point X of the arc, on the ray from the far end Q through P,
// beyond P (the line gets longer) and at least 0.01 from S; so the direction from S to X differs from
// the line's direction Q->P by at most asin(|P - S| / 0.01). A line whose direction lies outside the
// wedge widened by that angle (and a little more for the rounding of the crossing) cannot be
// repaired with this arc. Arcs of nearly a full turn, arcs far out or tiny, and lines far out or
// without a direction are always tried.
constexpr double keilgrenze = 1e6;
constexpr double keilweite = 300 * gradzurad;
constexpr double keilabstand = 0.0099;
constexpr double keilzugabe = 1e-3;
constexpr double keilgroesstrand = 0.2;

class Keil {
  public:
    Keil() = default;
    Keil(const Bogen& b, int ende) {
        if (ende == 0)
            bogenanfang(b, sx, sy);
        else
            bogenende(b, sx, sy);
        const double zweipi = 2 * M_PI;
        const double a1 = std::fmod(b.startwinkel * gradzurad, zweipi), a2 = std::fmod(b.endwinkel * gradzurad, zweipi);
        const double w1 = a1 < 0 ? a1 + zweipi : a1, w2 = a2 < 0 ? a2 + zweipi : a2;
        const double sweep = w2 > w1 ? w2 - w1 : zweipi - w1 + w2;
        offen_ = !(sweep >= 1e-9 && sweep <= keilweite && b.radius >= 0.001 && b.radius <= keilgrenze &&
                   std::fabs(b.mx) <= keilgrenze && std::fabs(b.my) <= keilgrenze);
        if (offen_)
            return;
        // Tangent direction into the arc, and the turning sense from it towards the other end.
        drehung_ = ende == 0 ? 1 : -1;
        const double tangente = ende == 0 ? w1 + M_PI / 2 : w2 - M_PI / 2;
        const double sehne = tangente + drehung_ * sweep / 2;
        tx_ = std::cos(tangente);
        ty_ = std::sin(tangente);
        cx_ = std::cos(sehne);
        cy_ = std::sin(sehne);
        weit_ = Seiten(*this, keilgroesstrand);
    }

    // The line from Q to P may meet the arc again (see above).
    bool moeglich(double qx, double qy, double px, double py) const {
        if (offen_ || !(std::fabs(qx) <= keilgrenze && std::fabs(qy) <= keilgrenze))
            return true;
        const double dx = px - qx, dy = py - qy;
        if (dx == 0 && dy == 0)
            return true;
        const double ex = px - sx, ey = py - sy;
        const double sm = std::sqrt(ex * ex + ey * ey) / keilabstand + keilzugabe;
        if (!(sm <= keilgroesstrand))
            return true;
        // First the wedge with the largest margin, then the one this line needs.
        return weit_.innen(dx, dy, drehung_) && Seiten(*this, sm).innen(dx, dy, drehung_);
    }

    // The arc end itself, as the table gives it.
    double sx = 0, sy = 0;

  private:
    // Both sides of the wedge turned outwards by the angle whose sine is sm.
    struct Seiten {
        double vx = 0, vy = 0, bx = 0, by = 0;
        Seiten() = default;
        Seiten(const Keil& k, double sm) {
            const double cm = std::sqrt(1 - sm * sm), o = k.drehung_;
            vx = k.tx_ * cm + o * k.ty_ * sm;
            vy = k.ty_ * cm - o * k.tx_ * sm;
            bx = k.cx_ * cm - o * k.cy_ * sm;
            by = k.cy_ * cm + o * k.cx_ * sm;
        }
        bool innen(double dx, double dy, double o) const {
            return o * (vx * dy - vy * dx) >= 0 && o * (dx * by - dy * bx) >= 0;
        }
    };

    bool offen_ = true;
    double drehung_ = 1, tx_ = 0, ty_ = 0, cx_ = 0, cy_ = 0;
    Seiten weit_;
};

// One repair test of line i with arc k at the arc's start (ende 0) or end (ende 1); applies it and
// answers true when every test passes. `keil` is the wedge of arc k at that end as it is now.
bool repariere(Modell& m, int32_t i, int32_t k, int ende, double t, const Keil& keil, bool anwenden) {
    Linie& l = m.tabelle.linien[i];
    Bogen& b = m.tabelle.boegen[k];
    const double a1 = b.startwinkel * gradzurad, a2 = b.endwinkel * gradzurad;
    const double sx = keil.sx, sy = keil.sy;
    double px = l.x1, py = l.y1, qx = l.x2, qy = l.y2;
    if (std::fabs(qx - sx) < endewahl && std::fabs(qy - sy) < endewahl) {
        std::swap(px, qx);
        std::swap(py, qy);
    }
    if (!(std::fabs(px - sx) <= endetol && std::fabs(py - sy) <= endetol))
        return false;
    if (!keil.moeglich(qx, qy, px, py))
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
    std::vector<Keil> keile(static_cast<std::size_t>(t_.boegenanzahl));
    for (int32_t k = 0; k < t_.boegenanzahl; ++k)
        keile[static_cast<std::size_t>(k)] = Keil(t_.boegen[k], ende);
    int32_t zaehler = 0;
    const double reichweite = endetol * 1.01;
    for (int32_t i = 0; i < t_.linienanzahl; ++i) {
        int64_t ab = -1;
        for (;;) {
            const Linie& l = t_.linien[i];
            const auto pruefe = [&](int64_t s) {
                if (s < ersterbogenschluessel || schluesselende(s) != ende)
                    return false;
                const int32_t k = schluesselref(s) - bogenref;
                return repariere(m, i, k, ende, t, keile[static_cast<std::size_t>(k)], false);
            };
            int64_t s = idx.erster(l.x1, l.y1, reichweite, l.kontur, ab, pruefe);
            const int64_t s2 = idx.erster(l.x2, l.y2, reichweite, l.kontur, ab, pruefe);
            if (s2 >= 0 && (s < 0 || s2 < s))
                s = s2;
            if (s < 0)
                break;
            const int32_t ref = schluesselref(s);
            const int32_t k = ref - bogenref;
            idx.entferne(ref);
            repariere(m, i, k, ende, t, keile[static_cast<std::size_t>(k)], true);
            keile[static_cast<std::size_t>(k)] = Keil(t_.boegen[k], ende);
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
    {
        Endenindex anfaenge(m.tabelle, endetol * 2, false, true, true, 0);
        if (!haelfte(m, anfaenge, 0, t))
            return;
    }
    Endenindex enden(m.tabelle, endetol * 2, false, true, true, 1);
    haelfte(m, enden, 1, t);
}

} // namespace editorops
