#include "endenrichtung.h"

#include <cmath>
#include <limits>

namespace rounding {

namespace {

// Ends farther apart than this in x or in y never meet in the library (0.001 there).
constexpr double treffweite = 0.0011;
// Rounding of the library's directions: a fixed part and a part of the arc's coordinates per radius
// (its direction comes from end point minus centre); both far above the real error.
constexpr double grundfehler = 1e-12;
constexpr double koordinatenanteil = 1e-14;
// An end whose direction is known only this roughly is not judged.
constexpr double groesterfehler = 0.01;

Endrichtung richtung(double x, double y, double rx, double ry, double fehler) {
    Endrichtung e;
    e.x = x;
    e.y = y;
    e.rx = rx;
    e.ry = ry;
    e.fehler = fehler;
    e.gut = std::isfinite(x) && std::isfinite(y) && std::isfinite(rx) && std::isfinite(ry) &&
            std::isfinite(fehler) && fehler < groesterfehler;
    return e;
}

// Ends of an element the estimate cannot judge: they count as meeting every other end.
Endrichtungen unbekannt() {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Endrichtung e;
    e.x = e.y = nan;
    return {e, e};
}

} // namespace

Endrichtungen endrichtungen(const Bogen5& b) {
    if (!(b.r > 0) || !std::isfinite(b.r))
        return unbekannt();
    const double fehler = grundfehler + koordinatenanteil * (std::fabs(b.cx) + std::fabs(b.cy) + b.r) / b.r;
    const double c1 = std::cos(b.a1), s1 = std::sin(b.a1), c2 = std::cos(b.a2), s2 = std::sin(b.a2);
    // Counter-clockwise: into the arc from its start turns left of the radius, from its end right.
    return {richtung(b.cx + b.r * c1, b.cy + b.r * s1, -s1, c1, fehler),
            richtung(b.cx + b.r * c2, b.cy + b.r * s2, s2, -c2, fehler)};
}

Endrichtungen endrichtungen(const Linie4& l) {
    const double dx = l.x2 - l.x1, dy = l.y2 - l.y1;
    const double len = std::hypot(dx, dy);
    if (!(len > 0) || !std::isfinite(len))
        return unbekannt();
    return {richtung(l.x1, l.y1, dx / len, dy / len, grundfehler),
            richtung(l.x2, l.y2, -dx / len, -dy / len, grundfehler)};
}

bool knickmoeglich(const Endrichtungen& a, const Endrichtungen& b, const Knickfenster& f) {
    if (!f.aktiv)
        return true;
    for (const Endrichtung& p : a)
        for (const Endrichtung& q : b) {
            if (std::fabs(p.x - q.x) >= treffweite || std::fabs(p.y - q.y) >= treffweite)
                continue;
            if (!p.gut || !q.gut)
                return true;
            // Arriving along p against its direction, leaving along q.
            const double knick = std::atan2(std::fabs(p.rx * q.ry - p.ry * q.rx), -(p.rx * q.rx + p.ry * q.ry));
            const double spiel = p.fehler + q.fehler + grundfehler;
            if (!(knick + spiel < f.unten) && !(knick - spiel > f.oben))
                return true;
        }
    return false;
}

} // namespace rounding
