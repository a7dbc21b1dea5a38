// Arc smoothing.
//
// The pass runs four stages (joint at the arc's start or end, the line's start or end at the joint)
// and starts again from the first stage after every change. A change touches only one arc (and
// deletes one line), so the pairs visited before it keep their outcome, except those of the changed
// arc: after a change that arc is tried again through the stages up to the current one, and the pass
// goes on where it was. The lines at a joint come from an index of the line ends by contour.
#include "bogenglaetten.h"

#include "endenindex.h"
#include "endenschieben.h"
#include "geometrie.h"
#include "zev2.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace editorops {

using namespace editormodel;

namespace {

// Absorbed lines are at most this long before the division by massfaktor.
constexpr double glattgrenze = 0.1;
// Joint and end check, per axis, strict.
constexpr double gelenktol = 0.001;
// Lines shorter than this at an arc end go.
constexpr double winzig = 0.0001;
// Offset of the tangent point from the joint (radians).
constexpr double tangentenversatz = 9e-06;
// Largest direction difference between arc tangent and line (radians, strict).
constexpr double richtungsgrenze = 0.26;
// Largest sweep of the refitted arc (radians, inclusive).
constexpr double hoechstsweep = 3.0;
// Largest distance of a sample point from the new circle (inclusive).
constexpr double naehe = 0.3;
// The refitted arc is at least this many times as long as the line.
constexpr double laengenfaktor = 4;
constexpr double zweipi = 2 * M_PI;

bool gleich(double x1, double y1, double x2, double y2) {
    return std::fabs(x1 - x2) < gelenktol && std::fabs(y1 - y2) < gelenktol;
}

struct Kreis {
    double cx, cy, r;
    bool nahe(double px, double py) const {
        double x = cx, y = cy, v = 0;
        winkelx(&x, &y, &px, &py, &v);
        const double qx = cx + r * std::cos(v), qy = cy + r * std::sin(v);
        const double d = std::hypot(px - qx, py - qy);
        return d <= naehe;
    }
};

class Glaetter {
  public:
    explicit Glaetter(Modell& m)
        : m_(m), t_(m.tabelle), grenze_(m.massfaktor == 0 ? 0 : glattgrenze / m.massfaktor),
          idx_{kurze(0), kurze(1)}, weg_(static_cast<std::size_t>(m.tabelle.linienanzahl), 0),
          gelenke_(static_cast<std::size_t>(m.tabelle.boegenanzahl)) {
        for (int32_t k = 0; k < t_.boegenanzahl; ++k)
            merkegelenke(k);
    }

    // Stage s (1..4) for arc k: true when a line was absorbed or deleted.
    bool stufe(int s, int32_t k) {
        const Bogen& b = t_.boegen[k];
        const bool amanfang = s == 1 || s == 3;
        const int nahende = s <= 2 ? 0 : 1;
        const Gelenke& g = gelenke_[static_cast<std::size_t>(k)];
        const double jx = amanfang ? g.ax : g.ex, jy = amanfang ? g.ay : g.ey;
        int64_t ab = -1;
        for (;;) {
            const int64_t sl = idx_[nahende].erster(jx, jy, gelenktol, b.kontur, ab, [&](int64_t key) {
                double x = 0, y = 0;
                endpunkt(t_, key, x, y);
                return gleich(x, y, jx, jy);
            });
            if (sl < 0)
                return false;
            ab = sl;
            const int32_t i = schluesselref(sl);
            if (versuche(k, i, amanfang, nahende))
                return true;
        }
    }

    void schliesse() { loeschemarkierte(t_, weg_, {}); }

  private:
    // The start and the end of an arc, as the table gives them.
    struct Gelenke {
        double ax = 0, ay = 0, ex = 0, ey = 0;
    };
    void merkegelenke(int32_t k) {
        Gelenke& g = gelenke_[static_cast<std::size_t>(k)];
        bogenanfang(t_.boegen[k], g.ax, g.ay);
        bogenende(t_.boegen[k], g.ex, g.ey);
    }

    // Lines longer than the limit (and not tiny) never take part: only the others are indexed, by
    // the end that meets the joint.
    Endenindex kurze(int seite) const {
        const double laenge = std::max(grenze_, winzig);
        return Endenindex(t_, 2 * gelenktol, true, false, true, seite, [this, laenge](int32_t i) {
            const Linie& l = t_.linien[i];
            return !(std::hypot(l.x2 - l.x1, l.y2 - l.y1) > laenge);
        });
    }

    void loesche(int32_t i) {
        idx_[0].entferne(i);
        idx_[1].entferne(i);
        weg_[static_cast<std::size_t>(i)] = 1;
    }

    bool versuche(int32_t k, int32_t i, bool amanfang, int nahende) {
        Bogen& b = t_.boegen[k];
        const Linie& l = t_.linien[i];
        const double nx = nahende == 0 ? l.x1 : l.x2, ny = nahende == 0 ? l.y1 : l.y2;
        const double fx = nahende == 0 ? l.x2 : l.x1, fy = nahende == 0 ? l.y2 : l.y1;
        const double len = std::hypot(l.x2 - l.x1, l.y2 - l.y1);
        if (len < winzig) {
            loesche(i);
            return true;
        }
        const double a1 = b.startwinkel * gradzurad, a2 = b.endwinkel * gradzurad;
        const double aj = amanfang ? a1 : a2;
        double jx = b.mx + b.radius * std::cos(aj), jy = b.my + b.radius * std::sin(aj);
        const double at = amanfang ? aj + tangentenversatz : aj - tangentenversatz;
        double tx = b.mx + b.radius * std::cos(at), ty = b.my + b.radius * std::sin(at);
        double w1 = 0, w2 = 0;
        double nx_ = nx, ny_ = ny, fx_ = fx, fy_ = fy;
        winkelx(&tx, &ty, &jx, &jy, &w1);
        winkelx(&nx_, &ny_, &fx_, &fy_, &w2);
        const double d = std::fabs(w1 - w2);
        if (!(len <= grenze_ && d < richtungsgrenze))
            return false;
        // The arc's far end and its middle.
        double sweep = 0;
        bogenwinkel(a1, a2, sweep);
        const double af = amanfang ? a2 : a1;
        double ax = b.mx + b.radius * std::cos(af), ay = b.my + b.radius * std::sin(af);
        double mx = b.mx + b.radius * std::cos(a1 + sweep / 2), my = b.my + b.radius * std::sin(a1 + sweep / 2);
        double cx = 0, cy = 0, b1 = 0, b2 = 0, r = 0;
        rech(&fx_, &fy_, &ax, &ay, &cx, &cy, &b1, &b2, &r, &mx, &my);
        // A refit that cannot be computed is rejected.
        if (!(std::isfinite(cx) && std::isfinite(cy) && std::isfinite(r) && std::isfinite(b1) && std::isfinite(b2)))
            return false;
        if (!(m_.grenzen.rklein <= r && r <= m_.grenzen.rgross))
            return false;
        double neusweep = 0;
        bogenwinkel(b1, b2, neusweep);
        if (!(neusweep <= hoechstsweep))
            return false;
        const Kreis kreis{cx, cy, r};
        if (a1 < a2) {
            for (int s = 0; s <= 10; ++s) {
                const double v = a1 + s * (a2 - a1) / 10;
                if (!kreis.nahe(b.mx + b.radius * std::cos(v), b.my + b.radius * std::sin(v)))
                    return false;
            }
        } else {
            for (int s = 0; s <= 5; ++s) {
                const double v1 = a1 + s * (zweipi - a1) / 5, v2 = s * a2 / 5;
                if (!kreis.nahe(b.mx + b.radius * std::cos(v1), b.my + b.radius * std::sin(v1)) ||
                    !kreis.nahe(b.mx + b.radius * std::cos(v2), b.my + b.radius * std::sin(v2)))
                    return false;
            }
        }
        double neulaenge = 0;
        bogenlaenge(r, b1, b2, neulaenge);
        if (!(laengenfaktor * len <= neulaenge))
            return false;
        double w = 0;
        winkelx(&nx_, &ny_, &fx_, &fy_, &w);
        for (int s = 0; s <= 5; ++s) {
            const double dd = s * len / 5;
            if (!kreis.nahe(nx + dd * std::cos(w), ny + dd * std::sin(w)))
                return false;
        }
        const double n1x = cx + r * std::cos(b1), n1y = cy + r * std::sin(b1);
        const double n2x = cx + r * std::cos(b2), n2y = cy + r * std::sin(b2);
        const bool passt = (gleich(n1x, n1y, ax, ay) && gleich(n2x, n2y, fx, fy)) ||
                           (gleich(n2x, n2y, ax, ay) && gleich(n1x, n1y, fx, fy));
        if (!passt)
            return false;
        b.mx = cx;
        b.my = cy;
        b.radius = r;
        b.startwinkel = b1 * 180 / M_PI;
        b.endwinkel = b2 * 180 / M_PI;
        merkegelenke(k);
        loesche(i);
        return true;
    }

    Modell& m_;
    Elementtabelle& t_;
    double grenze_;
    Endenindex idx_[2];
    std::vector<char> weg_;
    std::vector<Gelenke> gelenke_;  // by arc, kept up to date
};

} // namespace

void bogenglaetten(Modell& m) {
    Glaetter g(m);
    const int32_t nb = m.tabelle.boegenanzahl;
    for (int s = 1; s <= 4; ++s)
        for (int32_t k = 0; k < nb; ++k) {
            if (!g.stufe(s, k))
                continue;
            // Only arc k changed: it is tried again through the stages up to this one.
            for (int s2 = 1; s2 <= s;)
                s2 = g.stufe(s2, k) ? 1 : s2 + 1;
        }
    g.schliesse();
}

} // namespace editorops
