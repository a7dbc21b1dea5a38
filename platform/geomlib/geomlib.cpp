// geomlib: intersections of segments and circular arcs and the point of a circle at an angle in
// degrees, the routines the programs load by name at run time.
//
// Segments are intersected in parametric form, a segment and a circle through the foot of the
// perpendicular from the centre and the half chord, two circles through the radical line: no slope
// form, so long rays and vertical segments need no special case.
#include "geomlib.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <type_traits>

namespace {

// 2 pi for taking angles modulo a full turn.
constexpr double zweipi = 6.283185307179586;
// Degrees to radians for kdatdeg.
constexpr double gradzurad = 0.0174532925199433;
// Model units: a point at most this far beyond the end of a segment or an arc still lies on it.
constexpr double endtoleranz = 1e-10;
// Segments whose cross product is at most this part of the product of their lengths are parallel.
constexpr double paralleltoleranz = 1e-13;
// Start and end angles closer than this (radians, modulo 2 pi) are equal: the arc is a full circle.
// It covers the rounding of full circles stored as 0 to 360 degrees (or 370, -360 ...) and converted
// with the suite's degree factors, which can miss 2 pi by about 1e-12.
constexpr double vollkreistoleranz = 1e-10;
// A squared half chord down to minus this part of the squared radius is rounding: a tangent.
constexpr double tangententoleranz = 1e-12;

struct Punkt {
    double x = 0, y = 0;
};

// Up to two points, flagged ones first.
struct Treffer {
    Punkt p[2];
    int anzahl = 0;
    void dazu(Punkt q) {
        if (anzahl < 2 && std::isfinite(q.x) && std::isfinite(q.y))
            p[anzahl++] = q;
    }
};

bool endlich(std::initializer_list<double> werte) {
    return std::all_of(werte.begin(), werte.end(), [](double v) { return std::isfinite(v); });
}

double modulo2pi(double a) {
    double w = std::fmod(a, zweipi);
    if (w < 0)
        w += zweipi;
    if (w >= zweipi)
        w = 0;
    return w;
}

// An arc with its angles taken modulo 2 pi; equal angles are a full circle.
struct Bogen {
    double cx, cy, r, a1, sweep;
    bool voll;
    Bogen(double x, double y, double radius, double w1, double w2) : cx(x), cy(y), r(radius) {
        a1 = modulo2pi(w1);
        const double a2 = modulo2pi(w2);
        sweep = a2 > a1 ? a2 - a1 : zweipi - a1 + a2;
        voll = sweep < vollkreistoleranz || sweep >= zweipi;
        if (voll)
            sweep = zweipi;
    }
    // The direction from the centre to q lies within the sweep, ends included within endtoleranz.
    bool enthaelt(Punkt q) const {
        if (voll)
            return true;
        const double ab = modulo2pi(std::atan2(q.y - cy, q.x - cx) - a1);
        const double tol = endtoleranz / r;
        return ab <= sweep + tol || ab >= zweipi - tol;
    }
};

double laenge(double dx, double dy) { return std::sqrt(dx * dx + dy * dy); }

Treffer segmentsegment(Punkt p1, Punkt p2, Punkt p3, Punkt p4) {
    Treffer t;
    const double d1x = p2.x - p1.x, d1y = p2.y - p1.y;
    const double d2x = p4.x - p3.x, d2y = p4.y - p3.y;
    const double l1 = laenge(d1x, d1y), l2 = laenge(d2x, d2y);
    if (!(l1 > 0) || !(l2 > 0) || !std::isfinite(l1) || !std::isfinite(l2))
        return t;
    const double nenner = d1x * d2y - d1y * d2x;
    if (!(std::fabs(nenner) > paralleltoleranz * l1 * l2))
        return t;
    const double ex = p3.x - p1.x, ey = p3.y - p1.y;
    const double s = (ex * d2y - ey * d2x) / nenner;
    const double u = (ex * d1y - ey * d1x) / nenner;
    const double tol1 = endtoleranz / l1, tol2 = endtoleranz / l2;
    if (!(s >= -tol1 && s <= 1 + tol1 && u >= -tol2 && u <= 1 + tol2))
        return t;
    // A point at an end is that end itself.
    if (u <= tol2)
        t.dazu(p3);
    else if (u >= 1 - tol2)
        t.dazu(p4);
    else if (s <= tol1)
        t.dazu(p1);
    else if (s >= 1 - tol1)
        t.dazu(p2);
    else
        t.dazu({p1.x + s * d1x, p1.y + s * d1y});
    return t;
}

Treffer segmentbogen(Punkt p1, Punkt p2, const Bogen& b) {
    Treffer t;
    const double dx = p2.x - p1.x, dy = p2.y - p1.y;
    const double l = laenge(dx, dy);
    if (!(l > 0) || !std::isfinite(l) || !(b.r > 0))
        return t;
    const double ux = dx / l, uy = dy / l;
    const double vx = b.cx - p1.x, vy = b.cy - p1.y;
    const double fuss = vx * ux + vy * uy;            // along the segment from p1
    const double abstand = std::fabs(vx * uy - vy * ux);  // of the centre from the segment's line
    double q2 = (b.r - abstand) * (b.r + abstand);
    if (q2 < 0) {
        if (q2 < -tangententoleranz * b.r * b.r)
            return t;
        q2 = 0;
    }
    const double q = std::sqrt(q2);
    const double lagen[2] = {fuss - q, fuss + q};
    const int n = q > 0 ? 2 : 1;
    for (int k = 0; k < n; ++k) {
        const double s = lagen[k];
        if (s < -endtoleranz || s > l + endtoleranz)
            continue;
        Punkt p;
        if (s <= 0)
            p = p1;
        else if (s >= l)
            p = p2;
        else
            p = {p1.x + s * ux, p1.y + s * uy};
        if (b.enthaelt(p))
            t.dazu(p);
    }
    return t;
}

Treffer bogenbogen(const Bogen& b1, const Bogen& b2) {
    Treffer t;
    if (!(b1.r > 0) || !(b2.r > 0))
        return t;
    const double dx = b2.cx - b1.cx, dy = b2.cy - b1.cy;
    const double d = laenge(dx, dy);
    if (!(d > 0) || !std::isfinite(d))
        return t;
    // Distance of the radical line from the first centre, and the half chord.
    const double a = 0.5 * (d + (b1.r - b2.r) * (b1.r + b2.r) / d);
    double h2 = (b1.r - a) * (b1.r + a);
    if (h2 < 0) {
        const double rmax = std::max(b1.r, b2.r);
        if (h2 < -tangententoleranz * rmax * rmax)
            return t;
        h2 = 0;
    }
    const double h = std::sqrt(h2);
    const double ex = dx / d, ey = dy / d;
    const Punkt m{b1.cx + a * ex, b1.cy + a * ey};
    const Punkt kandidat[2] = {{m.x - h * ey, m.y + h * ex}, {m.x + h * ey, m.y - h * ex}};
    const int n = h > 0 ? 2 : 1;
    for (int k = 0; k < n; ++k)
        if (b1.enthaelt(kandidat[k]) && b2.enthaelt(kandidat[k]))
            t.dazu(kandidat[k]);
    return t;
}

void schreibe(const Treffer& t, double* ix1, double* iy1, int16_t* ok1, double* ix2, double* iy2,
              int16_t* ok2) {
    const Punkt p1 = t.anzahl > 0 ? t.p[0] : Punkt{};
    const Punkt p2 = t.anzahl > 1 ? t.p[1] : Punkt{};
    *ix1 = p1.x;
    *iy1 = p1.y;
    *ok1 = t.anzahl > 0 ? 1 : 0;
    *ix2 = p2.x;
    *iy2 = p2.y;
    *ok2 = t.anzahl > 1 ? 1 : 0;
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) void lschnittpunktn(double* x1, double* y1, double* x2, double* y2,
                                                           double* x3, double* y3, double* x4, double* y4,
                                                           double* x, double* y, int16_t* flag) {
    Treffer t;
    if (endlich({*x1, *y1, *x2, *y2, *x3, *y3, *x4, *y4}))
        t = segmentsegment({*x1, *y1}, {*x2, *y2}, {*x3, *y3}, {*x4, *y4});
    const Punkt p = t.anzahl > 0 ? t.p[0] : Punkt{};
    *x = p.x;
    *y = p.y;
    *flag = t.anzahl > 0 ? 1 : 0;
}

__attribute__((visibility("default"))) void klschnittpunktneu(double* x1, double* y1, double* x2, double* y2,
                                                              double* cx, double* cy, double* r, double* a1,
                                                              double* a2, double* ix1, double* iy1,
                                                              int16_t* ok1, double* ix2, double* iy2,
                                                              int16_t* ok2) {
    Treffer t;
    if (endlich({*x1, *y1, *x2, *y2, *cx, *cy, *r, *a1, *a2}))
        t = segmentbogen({*x1, *y1}, {*x2, *y2}, Bogen(*cx, *cy, *r, *a1, *a2));
    schreibe(t, ix1, iy1, ok1, ix2, iy2, ok2);
}

// Exported as kschnittpunkt; the C++ name keeps it apart from zev2's routine of that name.
__attribute__((visibility("default"))) void geomlib_kschnittpunkt(
    double* cx1, double* cy1, double* r1, double* a11, double* a12, double* cx2, double* cy2, double* r2,
    double* a21, double* a22, double* ix1, double* iy1, int16_t* ok1, double* ix2, double* iy2,
    int16_t* ok2) __asm__("kschnittpunkt");

void geomlib_kschnittpunkt(double* cx1, double* cy1, double* r1, double* a11, double* a12, double* cx2,
                           double* cy2, double* r2, double* a21, double* a22, double* ix1, double* iy1,
                           int16_t* ok1, double* ix2, double* iy2, int16_t* ok2) {
    Treffer t;
    if (endlich({*cx1, *cy1, *r1, *a11, *a12, *cx2, *cy2, *r2, *a21, *a22}))
        t = bogenbogen(Bogen(*cx1, *cy1, *r1, *a11, *a12), Bogen(*cx2, *cy2, *r2, *a21, *a22));
    schreibe(t, ix1, iy1, ok1, ix2, iy2, ok2);
}

__attribute__((visibility("default"))) void kdatdeg(double* cx, double* cy, double* r, double* winkel,
                                                    double* x, double* y) {
    const double w = *winkel * gradzurad;
    const double px = *cx + *r * std::cos(w);
    const double py = *cy + *r * std::sin(w);
    *x = px;
    *y = py;
}

} // extern "C"

static_assert(std::is_same_v<decltype(lschnittpunktn), geomlib_lschnittpunktn_t>);
static_assert(std::is_same_v<decltype(klschnittpunktneu), geomlib_klschnittpunktneu_t>);
static_assert(std::is_same_v<decltype(geomlib_kschnittpunkt), geomlib_kschnittpunkt_t>);
static_assert(std::is_same_v<decltype(kdatdeg), geomlib_kdatdeg_t>);
