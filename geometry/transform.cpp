// Scaling and rotation of single lines and arcs in place. Arcs are carried through their end points
// and a point of the arc, so that they keep running counter-clockwise after a mirroring factor.
#include "zev2.h"
#include "zev2_internal.h"

#include <cmath>
#include <utility>

using namespace zev2_internal;

namespace {

// drehkreis keeps an arc within this much of 0 .. 2 pi a full circle.
constexpr double kFullCircleTolerance = 0.001;

// The centre (x0, y0) stays fixed and a negative factor mirrors: with x0 = 10 and sx = -1, x = 12
// goes to 8.
Point scaledAbout(Point p, double x0, double y0, double sx, double sy) {
    return {x0 + sx * (p.x - x0), y0 + sy * (p.y - y0)};
}

// Works in polar form about the pivot: the distance is kept and w is added to the direction.
Point rotatedAbout(Point p, Point pivot, double w) {
    const double d = pointDistance(pivot, p);
    const double t = directionAngle(pivot, p) + w;
    return pointOnCircle(pivot.x, pivot.y, d, t);
}

} // namespace

void lskalieren(double *x0, double *y0, double *sx, double *sy, double *x1, double *y1, double *x2,
                double *y2) {
    const Point p1 = scaledAbout({*x1, *y1}, *x0, *y0, *sx, *sy);
    const Point p2 = scaledAbout({*x2, *y2}, *x0, *y0, *sx, *sy);
    *x1 = p1.x;
    *y1 = p1.y;
    *x2 = p2.x;
    *y2 = p2.y;
}

// The new radius comes from sx alone, so the arc is a true image only when sx and sy have equal
// magnitude; their signs may differ.
void kskalieren(double *x0, double *y0, double *sx, double *sy, double *r, double *cx, double *cy, double *a1,
                double *a2) {
    const double start = *a1;
    const double end = *a2;
    Point s = pointOnCircle(*cx, *cy, *r, start);
    Point e = pointOnCircle(*cx, *cy, *r, end);
    Point m;
    // An arc whose end lies below its start passes angle 0, so that point serves as its inner
    // point. With equal angles m stays unused, since neither swap test below applies.
    if (end > start)
        m = pointOnCircle(*cx, *cy, *r, start + 0.5 * (end - start));
    else if (end < start)
        m = pointOnCircle(*cx, *cy, *r, 0);

    const Point c = scaledAbout({*cx, *cy}, *x0, *y0, *sx, *sy);
    s = scaledAbout(s, *x0, *y0, *sx, *sy);
    e = scaledAbout(e, *x0, *y0, *sx, *sy);
    m = scaledAbout(m, *x0, *y0, *sx, *sy);

    double na1 = directionAngle(c, s);
    double na2 = directionAngle(c, e);
    const double am = directionAngle(c, m);
    // The arc must run counter-clockwise through the scaled middle point.
    if (na2 > na1) {
        // Mirroring 3 .. 4 with sx = -1 gives 0.14 and 5.42 with am = 5.92, outside them, so the
        // swap yields 5.42 .. 0.14 through angle 0.
        if (na1 > am || na2 < am)
            std::swap(na1, na2);
    } else if (na2 < na1) {
        // Here the arc wraps through 0, and am between na2 and na1 would lie in its gap.
        if (na2 < am && am < na1)
            std::swap(na1, na2);
    }

    *r = std::fabs(*sx) * *r;
    *cx = c.x;
    *cy = c.y;
    *a1 = na1;
    *a2 = na2;
}

void drehlinie(double *px, double *py, double *w, double *x1, double *y1, double *x2, double *y2) {
    const Point pivot{*px, *py};
    const Point p1 = rotatedAbout({*x1, *y1}, pivot, *w);
    const Point p2 = rotatedAbout({*x2, *y2}, pivot, *w);
    *x1 = p1.x;
    *y1 = p1.y;
    *x2 = p2.x;
    *y2 = p2.y;
}

void drehkreis(double *px, double *py, double *w, double *cx, double *cy, double *r, double *a1, double *a2) {
    // Tested before the rotation, because both ends of a full circle fall on one point and their
    // recomputed angles would no longer show the full turn.
    const bool full = *a1 < kFullCircleTolerance && std::fabs(*a2 - kTwoPi) < kFullCircleTolerance;
    const Point pivot{*px, *py};
    const Point s = rotatedAbout(pointOnCircle(*cx, *cy, *r, *a1), pivot, *w);
    const Point e = rotatedAbout(pointOnCircle(*cx, *cy, *r, *a2), pivot, *w);
    const Point c = rotatedAbout({*cx, *cy}, pivot, *w);
    *cx = c.x;
    *cy = c.y;
    if (full) {
        *a1 = 0;
        *a2 = kTwoPi;
    } else {
        *a1 = directionAngle(c, s);
        *a2 = directionAngle(c, e);
    }
}
