// Segment-arc and segment-segment intersections on the segment's parameter t in [0, 1], with a small
// slack at the ends so that a point that lies on an end is found from either side.
#include "schnittpunkte.h"

#include <cmath>

namespace layout {

namespace {

constexpr double volldrehung = 6.283185307179586;
// Slack of the segment parameter and of the angle test (radians) at the ends.
constexpr double parameterspiel = 1e-9;
constexpr double winkelspiel = 1e-9;

// Compares the angles as given, without reducing them, so a1 and a2 must lie in the same 0 to 2 pi
// range that winkel returns.
bool aufBogen(double t, double a1, double a2) {
    if (a1 < a2)
        return a1 - winkelspiel <= t && t <= a2 + winkelspiel;
    // The arc passes through 0, so either side suffices: from 6 to 1, angles 6.2 and 0.5 lie on
    // it, 3 does not.
    if (a1 > a2)
        return t >= a1 - winkelspiel || t <= a2 + winkelspiel;
    return false;
}

double winkel(double cx, double cy, double x, double y) {
    double w = std::atan2(y - cy, x - cx);
    if (w < 0)
        w += volldrehung;
    // A tiny negative angle plus a full turn can round to the full turn itself, which must count
    // as 0.
    if (w >= volldrehung)
        w = 0;
    return w;
}

} // namespace

void klschnittpunktneu(double x1, double y1, double x2, double y2, double cx, double cy, double r, double a1,
                       double a2, double &ix1, double &iy1, int16_t &ok1, double &ix2, double &iy2, int16_t &ok2) {
    ix1 = iy1 = ix2 = iy2 = 0;
    ok1 = ok2 = 0;
    const double dx = x2 - x1, dy = y2 - y1;
    const double a = dx * dx + dy * dy;
    // The negated tests also reject NaN; a segment without length would divide by zero below.
    if (!(a > 0) || !(r > 0))
        return;
    const double fx = x1 - cx, fy = y1 - cy;
    const double b = 2 * (fx * dx + fy * dy);
    const double c = fx * fx + fy * fy - r * r;
    // Putting P1 + t * (dx, dy) into the circle equation gives a*t^2 + b*t + c = 0. From (-2, 0)
    // to (2, 0) with the unit circle at the origin, d = 64 and t = 0.25 and 0.75.
    const double d = b * b - 4 * a * c;
    if (!(d >= 0) || !std::isfinite(d))
        return;
    const double w = std::sqrt(d);
    const double t1 = (-b - w) / (2 * a), t2 = (-b + w) / (2 * a);
    ix1 = x1 + t1 * dx;
    iy1 = y1 + t1 * dy;
    ix2 = x1 + t2 * dx;
    iy2 = y1 + t2 * dy;
    auto gilt = [&](double t, double x, double y) -> int16_t {
        return t >= -parameterspiel && t <= 1 + parameterspiel && aufBogen(winkel(cx, cy, x, y), a1, a2) ? 1 : 0;
    };
    ok1 = gilt(t1, ix1, iy1);
    ok2 = gilt(t2, ix2, iy2);
}

void lschnittpunktn(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                    double &ix, double &iy, int16_t &hit) {
    hit = 0;
    const double ax = x2 - x1, ay = y2 - y1, bx = x4 - x3, by = y4 - y3;
    const double nenner = ax * by - ay * bx;
    const double laenge = std::hypot(ax, ay) * std::hypot(bx, by);
    // Scaled by both lengths, the limit bounds the sine of the angle between the segments,
    // whatever their size.
    if (!(std::fabs(nenner) > 1e-12 * laenge))
        return;
    const double t = ((x3 - x1) * by - (y3 - y1) * bx) / nenner;
    const double u = ((x3 - x1) * ay - (y3 - y1) * ax) / nenner;
    if (!std::isfinite(t) || !std::isfinite(u))
        return;
    if (t < -parameterspiel || t > 1 + parameterspiel || u < -parameterspiel || u > 1 + parameterspiel)
        return;
    ix = x1 + t * ax;
    iy = y1 + t * ay;
    hit = 1;
}

} // namespace layout
