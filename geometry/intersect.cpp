// Intersections of two segments, of a segment and an arc, and of two arcs, each with its own
// tolerances for what counts as a crossing.
#include "zev2.h"
#include "zev2_internal.h"

#include <algorithm>
#include <cmath>
#include <utility>

using namespace zev2_internal;

namespace {

// Segments: an x extent below this counts as vertical, y values this close as one horizontal line.
constexpr double kSlopeTolerance = 0.0001;
// Segments: how far the crossing may lie beyond the end of a segment.
constexpr double kReachTolerance = 0.001;
// Segments: agreement of the crossing with both segments, and the distance that counts as an end.
constexpr double kCrossingTolerance = 0.005;

// Segment and arc: bounding-box margin, the width under which a segment counts as vertical, and the
// slack of the on-segment test.
constexpr double kSegmentArcMargin = 0.01;
// Segment and arc: how far a candidate may lie off the circle.
constexpr double kOnCircleTolerance = 0.001;

// Two arcs: stands in for a zero vertical offset of the centres.
constexpr double kCentreOffset = 0.00001;

bool finite(Point p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// The point's direction seen from the arc's centre lies on the arc.
bool onArc(Point p, const Arc &arc) {
    return angleOnArc(directionAngle({arc.cx, arc.cy}, p), arc.a1, arc.a2);
}

bool nearInBoth(Point p, Point q, double tolerance) {
    return std::fabs(p.x - q.x) < tolerance && std::fabs(p.y - q.y) < tolerance;
}

// The crossing S must lie on both segments: within reach of both, along both directions, and away
// from all four ends. Returns the hit flag.
std::int16_t validateCrossing(Point s, Point p1, Point p2, Point p3, Point p4, bool &fault) {
    const double d1 = pointDistance(p1, p2);
    const double d2 = pointDistance(p3, p4);
    const double e1 = pointDistance(p1, s);
    const double e2 = pointDistance(p3, s);
    if (!std::isfinite(d1) || !std::isfinite(d2) || !std::isfinite(e1) || !std::isfinite(e2)) {
        fault = true;
        return 0;
    }
    if (e1 > d1 + kReachTolerance || e2 > d2 + kReachTolerance)
        return 0;
    const double w1 = directionAngle(p1, p2);
    const double w2 = directionAngle(p3, p4);
    const Point t1{p1.x + e1 * std::cos(w1), p1.y + e1 * std::sin(w1)};
    const Point t2{p3.x + e2 * std::cos(w2), p3.y + e2 * std::sin(w2)};
    if (std::fabs(s.x - t1.x) > kCrossingTolerance || std::fabs(s.x - t2.x) > kCrossingTolerance ||
        std::fabs(s.y - t1.y) > kCrossingTolerance || std::fabs(s.y - t2.y) > kCrossingTolerance)
        return 0;
    for (Point end : {p1, p2, p3, p4})
        if (nearInBoth(s, end, kCrossingTolerance))
            return 0;
    return 1;
}

// Flag of one candidate of segmentArcCrossings: on the circle, on the arc and on the segment.
std::int16_t candidateOnBoth(Point cand, Point p1, Point p2, const Arc &arc) {
    const double t = directionAngle({arc.cx, arc.cy}, cand);
    const Point onCircle = pointOnCircle(arc.cx, arc.cy, arc.r, t);
    if (std::fabs(onCircle.x - cand.x) > kOnCircleTolerance ||
        std::fabs(onCircle.y - cand.y) > kOnCircleTolerance)
        return 0;
    if (!angleOnArc(t, arc.a1, arc.a2))
        return 0;
    const double length = pointDistance(p1, p2);
    const double viaCandidate = pointDistance(cand, p1) + pointDistance(cand, p2);
    if (std::fabs(length - viaCandidate) > kSegmentArcMargin)
        return 0;
    return 1;
}

// Candidate points of a segment and a circle: two points, false when none exist or on a fault.
bool lineCircleCandidates(Point p1, Point p2, const Arc &arc, Point &c1, Point &c2) {
    if (std::fabs(p1.x - p2.x) < kSegmentArcMargin) {
        double ratio = 0;
        double t = 0;
        if (!quotient(p1.x - arc.cx, arc.r, ratio) || !arccos(ratio, t))
            return false;
        c1 = {p1.x, arc.cy + arc.r * std::sin(t)};
        c2 = {p1.x, arc.cy - arc.r * std::sin(t)};
        return finite(c1) && finite(c2);
    }
    const double x1 = p1.x - arc.cx;
    const double y1 = p1.y - arc.cy;
    const double x2 = p2.x - arc.cx;
    const double y2 = p2.y - arc.cy;
    double m = 0;
    if (!quotient(y2 - y1, x2 - x1, m))
        return false;
    const double b = y2 - x2 * m;
    const double qa = m * m + 1;
    const double qb = 2 * m * b;
    const double qc = b * b - arc.r * arc.r;
    double p = 0;
    double q = 0;
    if (!quotient(-qb, qa, p) || !quotient(-qc, qa, q))
        return false;
    const double disc = (p / 2) * (p / 2) + q;
    if (!(disc >= 0))
        return false;
    const double root = rootOrSelf(disc);
    c1.x = arc.cx + p / 2 + root;
    c2.x = arc.cx + p / 2 - root;
    c1.y = p2.y + (c1.x - p2.x) * m;
    c2.y = p2.y + (c2.x - p2.x) * m;
    return finite(c1) && finite(c2);
}

} // namespace

namespace zev2_internal {

SegmentCrossing segmentCrossing(Point p1, Point p2, Point p3, Point p4) {
    SegmentCrossing out;
    const bool vertical1 = p2.x == p1.x;
    const bool vertical2 = p4.x == p3.x;
    double m1 = 0;
    double b1 = 0;
    double m2 = 0;
    double b2 = 0;
    if (!vertical1) {
        if (!quotient(p2.y - p1.y, p2.x - p1.x, m1))
            return out;
        b1 = p2.y - p2.x * m1;
    }
    if (!vertical2) {
        if (!quotient(p4.y - p3.y, p4.x - p3.x, m2))
            return out;
        b2 = p4.y - p4.x * m2;
    }

    Point s;
    std::int16_t hit = 0;
    if (!vertical1 && !vertical2) {
        if (m1 != m2) {
            if (!quotient(b2 - b1, m1 - m2, s.x))
                return out;
            s.y = s.x * m1 + b1;
            hit = 1;
        } else if (std::fabs(p1.y - p2.y) < kSlopeTolerance && std::fabs(p2.y - p3.y) < kSlopeTolerance &&
                   std::fabs(p3.y - p4.y) < kSlopeTolerance) {
            // One horizontal line: a hit when an end of the first lies strictly inside the second.
            const auto [lo1, hi1] = std::minmax(p1.x, p2.x);
            const auto [lo2, hi2] = std::minmax(p3.x, p4.x);
            out.hit = (lo2 < lo1 && lo1 < hi2) || (lo2 < hi1 && hi1 < hi2) ? 1 : 0;
            return out;
        }
    }
    if (std::fabs(p1.x - p2.x) < kSlopeTolerance && !vertical2) {
        s = {p1.x, p1.x * m2 + b2};
        hit = 1;
    }
    if (!vertical1 && std::fabs(p3.x - p4.x) < kSlopeTolerance) {
        s = {p3.x, p3.x * m1 + b1};
        hit = 1;
    }
    if (hit == 0)
        return out;
    if (!finite(s))
        return out;

    bool fault = false;
    hit = validateCrossing(s, p1, p2, p3, p4, fault);
    if (fault)
        return out;
    out.s = s;
    out.hit = hit;
    out.pointComputed = true;
    return out;
}

Crossings segmentArcCrossings(Point p1, Point p2, const Arc &arc) {
    Crossings out;
    const double right = arc.cx + arc.r + kSegmentArcMargin;
    const double left = arc.cx - arc.r - kSegmentArcMargin;
    const double top = arc.cy + arc.r + kSegmentArcMargin;
    const double bottom = arc.cy - arc.r - kSegmentArcMargin;
    if (arc.r == 0 || (p1.x > right && p2.x > right) || (p1.x < left && p2.x < left) ||
        (p1.y > top && p2.y > top) || (p1.y < bottom && p2.y < bottom))
        return out;
    out.written = true;

    Point c1;
    Point c2;
    if (!lineCircleCandidates(p1, p2, arc, c1, c2))
        return out;
    out.p1 = c1;
    out.p2 = c2;
    out.ok1 = candidateOnBoth(c1, p1, p2, arc);
    out.ok2 = candidateOnBoth(c2, p1, p2, arc);
    return out;
}

Crossings arcArcCrossings(const Arc &first, const Arc &second) {
    Crossings out;
    const double r1 = first.r;
    const double r2 = second.r;
    if (second.cx + r2 < first.cx - r1 || first.cx + r1 < second.cx - r2 || second.cy + r2 < first.cy - r1 ||
        first.cy + r1 < second.cy - r2)
        return out;
    out.written = true;

    const double dx = second.cx - first.cx;
    double dy = second.cy - first.cy;
    if (dy == 0)
        dy = kCentreOffset;
    if (rootOrSelf(dx * dx + dy * dy) > r1 + r2)
        return out;
    // The crossing's x relative to the first centre solves e x^2 + f x + g = 0.
    const double k = r1 * r1 - r2 * r2 + dx * dx + dy * dy;
    const double e = -4 * dy * dy - 4 * dx * dx;
    const double f = 4 * k * dx;
    const double g = 4 * dy * dy * r1 * r1 - k * k;
    double p = 0;
    double q = 0;
    if (!quotient(f, -e, p) || !quotient(g, -e, q))
        return out;
    const double disc = (p / 2) * (p / 2) + q;
    if (!(disc > 0))
        return out;

    const double root = rootOrSelf(disc);
    Crossings found;
    found.written = true;
    const double xs[2] = {p / 2 + root, p / 2 - root};
    Point points[2];
    std::int16_t flags[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        const double x = xs[i];
        if (x > r1)
            continue;
        double y = rootOrSelf(r1 * r1 - x * x);
        // Of the two mirror points take the one nearer the second circle.
        if (std::fabs(r2 - pointDistance(x, y, dx, dy)) > std::fabs(r2 - pointDistance(x, -y, dx, dy)))
            y = -y;
        points[i] = {first.cx + x, first.cy + y};
        if (!finite(points[i]))
            return out;
        flags[i] = onArc(points[i], first) && onArc(points[i], second) ? 1 : 0;
    }
    found.p1 = points[0];
    found.ok1 = flags[0];
    found.p2 = points[1];
    found.ok2 = flags[1];
    return found;
}

} // namespace zev2_internal

void lschnittpunkt(double *x1, double *y1, double *x2, double *y2, double *x3, double *y3, double *x4,
                   double *y4, double *sx, double *sy, std::int16_t *hit) {
    const SegmentCrossing c = segmentCrossing({*x1, *y1}, {*x2, *y2}, {*x3, *y3}, {*x4, *y4});
    if (c.pointComputed) {
        *sx = c.s.x;
        *sy = c.s.y;
    }
    *hit = c.hit;
}

namespace {

void writeCrossings(const Crossings &c, double *ix1, double *iy1, std::int16_t *ok1, double *ix2, double *iy2,
                    std::int16_t *ok2) {
    if (!c.written)
        return;
    *ix1 = c.p1.x;
    *iy1 = c.p1.y;
    *ok1 = c.ok1;
    *ix2 = c.p2.x;
    *iy2 = c.p2.y;
    *ok2 = c.ok2;
}

} // namespace

void klschnittpunkt(double *x1, double *y1, double *x2, double *y2, double *cx, double *cy, double *r,
                    double *a1, double *a2, double *ix1, double *iy1, std::int16_t *ok1, double *ix2,
                    double *iy2, std::int16_t *ok2) {
    writeCrossings(segmentArcCrossings({*x1, *y1}, {*x2, *y2}, {*cx, *cy, *r, *a1, *a2}), ix1, iy1, ok1, ix2,
                   iy2, ok2);
}

void kschnittpunkt(double *cx1, double *cy1, double *r1, double *a11, double *a12, double *cx2, double *cy2,
                   double *r2, double *a21, double *a22, double *ix1, double *iy1, std::int16_t *ok1,
                   double *ix2, double *iy2, std::int16_t *ok2) {
    writeCrossings(arcArcCrossings({*cx1, *cy1, *r1, *a11, *a12}, {*cx2, *cy2, *r2, *a21, *a22}), ix1, iy1,
                   ok1, ix2, iy2, ok2);
}
