// Fillets: an arc of a given radius that rounds the corner between two lines, an arc and a line, or
// two arcs, with the elements shortened to the tangent points.
#include "zev2.h"
#include "zev2_internal.h"

#include <array>
#include <cmath>
#include <utility>

using namespace zev2_internal;

namespace {

// The line fillet works with this spelling of pi.
constexpr double kLinePi = 3.141592654;
constexpr double kLineTwoPi = 2 * kLinePi;
// A line must stay longer than the tangent distance by this much.
constexpr double kShortLine = 0.001;
// Shared end points of the elements: tolerance in x and in y.
constexpr double kSharedEnd = 0.001;
// The parallels of the line reach this many fillet radii beyond the shared point.
constexpr double kParallelReach = 5;
// The test circles around a candidate centre are this much larger than the fillet, so that they cut
// the elements they touch.
constexpr double kArcLineMargin = 0.0001;
constexpr double kArcArcMargin = 0.00001;
// At most four intersection calls of two points each.
constexpr int kMaxCandidates = 8;

struct Candidates {
    std::array<Point, kMaxCandidates> points;
    int count = 0;

    void add(const Crossings &c) {
        if (c.ok1 == 1)
            points[count++] = c.p1;
        if (c.ok2 == 1)
            points[count++] = c.p2;
    }
};

// Pairings of the crossings with the first and the second element, tried in the given order.
using Pairing = std::array<std::array<int, 2>, 4>;
constexpr Pairing kArcLinePairing{{{0, 0}, {1, 0}, {0, 1}, {1, 1}}};
constexpr Pairing kArcArcPairing{{{0, 0}, {0, 1}, {1, 0}, {1, 1}}};

bool firstPairing(const Crossings &a, const Crossings &b, const Pairing &order, Point &ta, Point &tb) {
    for (const auto &[ia, ib] : order) {
        const bool okA = (ia == 0 ? a.ok1 : a.ok2) == 1;
        const bool okB = (ib == 0 ? b.ok1 : b.ok2) == 1;
        if (okA && okB) {
            ta = ia == 0 ? a.p1 : a.p2;
            tb = ib == 0 ? b.p1 : b.p2;
            return true;
        }
    }
    return false;
}

bool nearInBoth(Point p, Point q) {
    return std::fabs(p.x - q.x) < kSharedEnd && std::fabs(p.y - q.y) < kSharedEnd;
}

struct SharedEnd {
    Point point;
    Point far;
    bool atStart = false;
};

// The line's end that lies on the arc's start s or end e, tested in a fixed order.
bool findSharedEnd(Point lineStart, Point lineEnd, Point s, Point e, SharedEnd &out) {
    const std::array<Point, 2> arcEnds{s, e};
    for (std::size_t i = 0; i < arcEnds.size(); ++i) {
        const Point arcEnd = arcEnds[i];
        const bool atStart = i == 0;
        if (nearInBoth(lineStart, arcEnd)) {
            out = {lineStart, lineEnd, atStart};
            return true;
        }
        if (nearInBoth(lineEnd, arcEnd)) {
            out = {lineEnd, lineStart, atStart};
            return true;
        }
    }
    return false;
}

bool finite(Point p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

Arc fullCircle(Point centre, double r) {
    return {centre.x, centre.y, r, 0, kTwoPi};
}

// Fillet angles from the centre to the tangent points, exchanged so that the fillet is the shorter arc.
void filletAngles(Point centre, Point t1, Point t2, double &fa1, double &fa2) {
    fa1 = directionAngle(centre, t1);
    fa2 = directionAngle(centre, t2);
    double sweep = 0;
    if (fa2 > fa1)
        sweep = fa2 - fa1;
    else if (fa2 < fa1)
        sweep = kTwoPi - fa1 + fa2;
    if (sweep > kPi)
        std::swap(fa1, fa2);
}

// Angle b strictly inside the counter-clockwise arc from a1 to a2 (line fillet's own test).
bool strictlyInside(double b, double a1, double a2) {
    if (a2 > a1)
        return a1 < b && b < a2;
    if (a2 < a1)
        return (a1 < b && b < kLineTwoPi) || (0 <= b && b < a2);
    return false;
}

double belowLineTwoPi(double a) {
    return a > kLineTwoPi ? a - kLineTwoPi : a;
}

} // namespace

void zev2_roundl(double *x1, double *y1, double *x2, double *y2, double *x3, double *y3, double *x4,
                 double *y4, double *r, double *cx, double *cy, double *a1, double *a2, std::int16_t *err,
                 double *dw, std::int16_t *mode) {
    *err = 0;
    Point p1{*x1, *y1};
    Point p2{*x2, *y2};
    Point p3{*x3, *y3};
    Point p4{*x4, *y4};
    double wA = directionAngle(p1, p2);
    double wB = directionAngle(p3, p4);
    bool exchanged = false;
    const auto exchange = [&] {
        std::swap(wA, wB);
        std::swap(p1, p3);
        std::swap(p2, p4);
        exchanged = !exchanged;
    };
    if (wB < wA)
        exchange();
    // Turning counter-clockwise by at most pi leads from line 1 to line 2.
    double turn = wB - wA;
    if (turn > kLineTwoPi - turn) {
        turn = kLineTwoPi - turn;
        exchange();
    }
    *dw = turn;
    if (*mode == 1)
        return;

    const double bisector = belowLineTwoPi(wA + turn / 2);
    const double h = std::sin(turn / 2);
    if (h == 0) {
        *err = 1;
        return;
    }
    const double toCentre = std::fabs(*r / h);
    const double toTangent = std::fabs(toCentre * std::cos(turn / 2));
    const Point centre{p1.x + toCentre * std::cos(bisector), p1.y + toCentre * std::sin(bisector)};
    if (!std::isfinite(toTangent) || !finite(centre)) {
        *err = 1;
        return;
    }
    *cx = centre.x;
    *cy = centre.y;
    if (pointDistance(p1, p2) - toTangent < kShortLine || pointDistance(p3, p4) - toTangent < kShortLine) {
        *err = 1;
        return;
    }

    const double towardsCorner = directionAngle(centre, p1);
    p1 = {p1.x + toTangent * std::cos(wA), p1.y + toTangent * std::sin(wA)};
    p3 = {p3.x + toTangent * std::cos(wB), p3.y + toTangent * std::sin(wB)};
    double start = belowLineTwoPi(wB + kLinePi / 2);
    double end = belowLineTwoPi(wA + 1.5 * kLinePi);
    // The fillet is the arc that faces the corner.
    if (!strictlyInside(towardsCorner, start, end))
        std::swap(start, end);
    if (exchanged)
        exchange();
    if (!finite(p1) || !finite(p3)) {
        *err = 1;
        return;
    }
    *x1 = p1.x;
    *y1 = p1.y;
    *x3 = p3.x;
    *y3 = p3.y;
    *a1 = start;
    *a2 = end;
}

void roundkl(double *cx, double *cy, double *r, double *a1, double *a2, double *x1, double *y1, double *x2,
             double *y2, double *rr, double *fcx, double *fcy, double *fa1, double *fa2, std::int16_t *err) {
    *err = 0;
    const Arc arc{*cx, *cy, *r, *a1, *a2};
    const Point lineStart{*x1, *y1};
    const Point lineEnd{*x2, *y2};
    const Point s = pointOnCircle(arc.cx, arc.cy, arc.r, arc.a1);
    const Point e = pointOnCircle(arc.cx, arc.cy, arc.r, arc.a2);

    // Shared point of the line and the arc, the line's far end, and the arc's shared end.
    SharedEnd shared;
    if (!findSharedEnd(lineStart, lineEnd, s, e, shared)) {
        *err = 1;
        return;
    }
    const Point q = shared.point;
    const Point far = shared.far;

    // Candidate centres lie on the parallels of the line at the distance rr, and on the circles
    // concentric with the arc at r + rr and r - rr.
    const double fr = *rr;
    const double p = directionAngle(far, q);
    const Point beyond{q.x + kParallelReach * fr * std::cos(p), q.y + kParallelReach * fr * std::sin(p)};
    const std::array<Point, 2> offsets{{{fr * std::cos(p + kPi / 2), fr * std::sin(p + kPi / 2)},
                                        {fr * std::cos(p - kPi / 2), fr * std::sin(p - kPi / 2)}}};
    Candidates candidates;
    for (double radius : {arc.r + fr, arc.r - fr})
        for (Point n : offsets)
            candidates.add(segmentArcCrossings({far.x + n.x, far.y + n.y}, {beyond.x + n.x, beyond.y + n.y},
                                               {arc.cx, arc.cy, radius, arc.a1, arc.a2}));

    // The first candidate whose test circle cuts both the arc and the line wins.
    Point centre;
    Point onArc;
    Point onLine;
    bool found = false;
    for (int i = 0; i < candidates.count && !found; ++i) {
        centre = candidates.points[i];
        const Arc test = fullCircle(centre, fr + kArcLineMargin);
        found = firstPairing(arcArcCrossings(test, arc), segmentArcCrossings(lineStart, lineEnd, test),
                             kArcLinePairing, onArc, onLine);
    }
    if (candidates.count > 0) {
        *fcx = centre.x;
        *fcy = centre.y;
    }
    if (!found) {
        *err = 1;
        return;
    }

    double start = 0;
    double end = 0;
    filletAngles(centre, onArc, onLine, start, end);
    const double g = directionAngle({arc.cx, arc.cy}, onArc);
    if (!std::isfinite(start) || !std::isfinite(end) || !std::isfinite(g)) {
        *err = 1;
        return;
    }
    *fa1 = start;
    *fa2 = end;
    *x1 = onLine.x;
    *y1 = onLine.y;
    *x2 = far.x;
    *y2 = far.y;
    (shared.atStart ? *a1 : *a2) = g;
}

void roundkk(double *cx1, double *cy1, double *r1, double *a11, double *a12, double *cx2, double *cy2,
             double *r2, double *a21, double *a22, double *fcx, double *fcy, double *rr, double *fa1,
             double *fa2, std::int16_t *err) {
    *err = 1;
    const Arc first{*cx1, *cy1, *r1, *a11, *a12};
    const Arc second{*cx2, *cy2, *r2, *a21, *a22};
    const Point s1 = pointOnCircle(first.cx, first.cy, first.r, first.a1);
    const Point e1 = pointOnCircle(first.cx, first.cy, first.r, first.a2);
    const Point s2 = pointOnCircle(second.cx, second.cy, second.r, second.a1);
    const Point e2 = pointOnCircle(second.cx, second.cy, second.r, second.a2);

    // Which end of each arc is shared (1 start, 2 end).
    int k1 = 0;
    int k2 = 0;
    if (nearInBoth(s2, s1))
        k2 = 1, k1 = 1;
    else if (nearInBoth(e2, s1))
        k2 = 2, k1 = 1;
    else if (nearInBoth(s2, e1))
        k2 = 1, k1 = 2;
    else if (nearInBoth(e2, e1))
        k2 = 2, k1 = 2;
    else
        return;
    *err = 0;

    const Point c1{first.cx, first.cy};
    const Point c2{second.cx, second.cy};
    const double fr = *rr;
    const std::array<std::array<double, 2>, 4> radii{{{first.r + fr, second.r + fr},
                                                      {first.r - fr, second.r + fr},
                                                      {first.r - fr, second.r - fr},
                                                      {first.r + fr, second.r - fr}}};
    Candidates candidates;
    for (const auto &[ra, rb] : radii)
        candidates.add(arcArcCrossings(fullCircle(c1, ra), fullCircle(c2, rb)));

    // Every candidate is tried; the last one whose test circle cuts both arcs wins.
    Point centre;
    Point onFirst;
    Point onSecond;
    bool found = false;
    for (int i = 0; i < candidates.count; ++i) {
        const Arc test = fullCircle(candidates.points[i], fr + kArcArcMargin);
        Point ta;
        Point tb;
        if (firstPairing(arcArcCrossings(test, first), arcArcCrossings(test, second), kArcArcPairing, ta,
                         tb)) {
            centre = candidates.points[i];
            onFirst = ta;
            onSecond = tb;
            found = true;
        }
    }
    if (!found) {
        *err = 1;
        return;
    }

    double start = 0;
    double end = 0;
    filletAngles(centre, onFirst, onSecond, start, end);
    const double g1 = directionAngle(c1, onFirst);
    const double g2 = directionAngle(c2, onSecond);
    if (!std::isfinite(start) || !std::isfinite(end) || !std::isfinite(g1) || !std::isfinite(g2)) {
        *err = 1;
        return;
    }
    *fcx = centre.x;
    *fcy = centre.y;
    *fa1 = start;
    *fa2 = end;
    (k1 == 1 ? *a11 : *a12) = g1;
    (k2 == 1 ? *a21 : *a22) = g2;
}
