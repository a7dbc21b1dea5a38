#include "endenrichtung.h"

#include <cmath>
#include <limits>

namespace rounding {

namespace {

// Ends farther apart than this in x or in y never meet in the library (0.001 there).
constexpr double treffweite = 0.0011;
// Rounding of the directions: a fixed part and a part of the arc's coordinates per radius (an arc's
// direction comes from end point minus centre, here as in the library); both far above the real error.
constexpr double grundfehler = 1e-12;
constexpr double koordinatenanteil = 1e-14;
// An end whose direction is known only this roughly is not judged.
constexpr double groesterfehler = 0.01;

Endrichtung richtung(double x, double y, double rx, double ry, double fehler) {
    Endrichtung e{x, y, rx, ry, fehler, false};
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

// A lower bound of atan2(y, x) for y >= 0 from the quadrant alone (a half, a quarter of a half turn,
// atan(1/2), atan(2/5): the last just above the largest bend window of the passes), less a margin far
// above the rounding of atan2; 0 where none applies or a value is NaN.
constexpr double oktantzugabe = 1e-9;
double untergrenze(double x, double y) {
    if (y > 0 ? x <= 0 : y == 0 && x < 0)
        return 1.5707963267948966 - oktantzugabe;
    if (!(x > 0) || !(y >= 0))
        return 0;
    if (y >= x)
        return 0.7853981633974483 - oktantzugabe;
    if (y >= 0.5 * x)
        return 0.4636476090008061 - oktantzugabe;
    if (y >= 0.4 * x)
        return 0.3805063771123649 - oktantzugabe;
    return 0;
}

} // namespace

Endrichtungen endrichtungen(const Bogen5& b, double xa, double ya, double xe, double ye) {
    if (!(b.r > 0) || !std::isfinite(b.r))
        return unbekannt();
    const double fehler = grundfehler + koordinatenanteil * (std::fabs(b.cx) + std::fabs(b.cy) + b.r) / b.r;
    // Counter-clockwise: into the arc from its start turns left of the radius, from its end right.
    const double k = 1 / b.r;
    return {richtung(xa, ya, -(ya - b.cy) * k, (xa - b.cx) * k, fehler),
            richtung(xe, ye, (ye - b.cy) * k, -(xe - b.cx) * k, fehler)};
}

Endrichtungen endrichtungen(const Bogen5& b) {
    return endrichtungen(b, b.cx + b.r * std::cos(b.a1), b.cy + b.r * std::sin(b.a1), b.cx + b.r * std::cos(b.a2),
                         b.cy + b.r * std::sin(b.a2));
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
            const double y = std::fabs(p.rx * q.ry - p.ry * q.rx), x = -(p.rx * q.rx + p.ry * q.ry);
            const double spiel = p.fehler + q.fehler + grundfehler;
            // Where the quadrant of (x, y) bounds the bend from below far enough, it decides as the
            // bend itself would.
            const double unter = untergrenze(x, y);
            if (unter - spiel > f.oben)
                continue;
            if (unter + spiel >= f.unten && f.oben == HUGE_VAL)
                return true;
            const double knick = std::atan2(y, x);
            if (!(knick + spiel < f.unten) && !(knick - spiel > f.oben))
                return true;
        }
    return false;
}

} // namespace rounding
