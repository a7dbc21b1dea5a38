// The circle through three points, the search for the arc from A to C near B whose radius direction
// at A matches a given direction, and the general triangle solver behind that search.
#include "zev2.h"
#include "zev2_internal.h"

#include <cmath>
#include <utility>

using namespace zev2_internal;

namespace {

// The triangle solver and its arc functions work with this spelling of pi and of pi / 2.
constexpr double kSolverPi = 3.141592654;
constexpr double kSolverHalfPi = 1.570796327;
// An angle above this counts as wide in the solver's rule blocks.
constexpr double kWideAngle = 1.57;
// The solver's consistency limit for its sine, projection and angle-sum checks.
constexpr double kSolverConsistency = 0.1;

// The best-arc search: its pi / 2, the candidate end's distance from A, the best match that is
// accepted, and the start value of the best match.
constexpr double kSearchHalfPi = 1.570796326794;
constexpr double kSearchEndTolerance = 0.001;
constexpr double kSearchAccept = 0.017;
constexpr double kSearchNoMatch = 1e6;

// Triangle being solved; a value of 0 is missing. Every rule fills a value only while it is 0.
struct Triangle {
    double s1, s2, s3, w1, w2, w3;
    bool fault = false;

    void drittwinkel() {
        if (w1 > 0 && w2 > 0 && w3 == 0)
            w3 = kSolverPi - w1 - w2;
        if (w1 > 0 && w3 > 0 && w2 == 0)
            w2 = kSolverPi - w1 - w3;
        if (w2 > 0 && w3 > 0 && w1 == 0)
            w1 = kSolverPi - w2 - w3;
    }

    // Sine rule for an angle: target := arcsin(side * sin(angle) / other), then the third angle.
    void sineAngle(double &target, double side, double angle, double other) {
        if (target != 0)
            return;
        double ratio = 0;
        if (!quotient(side * std::sin(angle), other, ratio) || !arcsin(ratio, target)) {
            fault = true;
            return;
        }
        drittwinkel();
    }

    // Sine rule for a side: target := side * sin(angle) / sin(opposite).
    void sineSide(double &target, double side, double angle, double opposite) {
        if (target != 0)
            return;
        if (!quotient(side * std::sin(angle), std::sin(opposite), target))
            fault = true;
    }

    // Cosine rule for the angle opposite `far`, between the sides a and b; then the third angle.
    void cosineAngle(double &target, double a, double b, double far) {
        if (target != 0)
            return;
        double ratio = 0;
        if (!quotient(a * a + b * b - far * far, 2 * a * b, ratio) || !arccos(ratio, target)) {
            fault = true;
            return;
        }
        drittwinkel();
    }

    // Cosine rule for the side opposite `angle`, between the sides a and b, when the square is positive.
    void cosineSide(double &target, double a, double b, double angle) {
        if (target != 0)
            return;
        const double square = a * a + b * b - 2 * a * b * std::cos(angle);
        if (square > 0)
            target = rootOrSelf(square);
    }

    void ruleA() { sineAngle(w1, s1, w2, s2); }
    void ruleB() { sineAngle(w2, s2, w3, s3); }
    void ruleC() { sineAngle(w3, s3, w1, s1); }
    void ruleD() { sineAngle(w2, s2, w1, s1); }
    void ruleE() { sineAngle(w3, s3, w2, s2); }
    void ruleF() { sineSide(s1, s3, w1, w3); }
    void ruleG() { sineSide(s1, s2, w1, w2); }
    void ruleH() { sineSide(s2, s1, w2, w1); }
    void ruleI() { cosineAngle(w1, s2, s3, s1); }
    void ruleJ() { cosineAngle(w2, s3, s1, s2); }
    void ruleK() { cosineSide(s2, s3, s1, w2); }
    void ruleL() { cosineSide(s1, s2, s3, w1); }
    void ruleM() { cosineSide(s3, s1, s2, w3); }

    static bool known(double a, double b, double c) { return a > 0 && b > 0 && c > 0; }

    void solve() {
        drittwinkel();
        if (known(s1, s2, w2)) {
            if (w2 > kWideAngle) {
                ruleA();
                ruleM();
            } else {
                if (w1 > 0 && w3 > 0)
                    ruleM();
                if (s3 > 0)
                    ruleI();
            }
        }
        if (known(s2, s3, w3)) {
            if (w3 > kWideAngle) {
                ruleB();
                ruleL();
            } else {
                if (w1 > 0 && w2 > 0)
                    ruleL();
                if (s1 > 0)
                    ruleI();
            }
        }
        if (known(s1, s3, w1)) {
            if (w1 > kWideAngle) {
                ruleC();
                ruleK();
            } else {
                if (w3 > 0 && w2 > 0)
                    ruleH();
                if (s2 > 0)
                    ruleJ();
            }
        }
        if (known(s1, s2, w1)) {
            if (w1 > kWideAngle) {
                ruleD();
                ruleM();
            } else {
                if (w2 > 0 && w3 > 0)
                    ruleM();
                if (s3 > 0)
                    ruleJ();
            }
        }
        if (known(s2, s3, w2)) {
            if (w2 > kWideAngle) {
                ruleE();
                ruleL();
            } else {
                if (w1 > 0 && w3 > 0)
                    ruleL();
                if (s1 > 0)
                    ruleI();
            }
        }
        // Same needs as the second block; only its guard differs.
        if (known(s2, s3, w3)) {
            if (w3 > kWideAngle) {
                ruleB();
                ruleL();
            } else {
                if (w1 > 0 && w3 > 0)
                    ruleL();
                if (s1 > 0)
                    ruleI();
            }
        }
        if (known(s3, w1, w3)) {
            ruleF();
            ruleK();
        }
        if (known(s2, w1, w2)) {
            ruleG();
            ruleM();
        }
        if (known(s1, w1, w2)) {
            ruleH();
            ruleM();
        }
        if (known(s1, s2, s3)) {
            ruleI();
            ruleJ();
        }
        if (known(s1, s3, w2)) {
            ruleK();
            ruleI();
        }
        if (known(s2, s3, w1)) {
            ruleL();
            ruleJ();
        }
        if (known(s1, s2, w3)) {
            ruleM();
            ruleI();
        }
    }

    bool allFinite() const {
        return std::isfinite(s1) && std::isfinite(s2) && std::isfinite(s3) && std::isfinite(w1) &&
               std::isfinite(w2) && std::isfinite(w3);
    }

    bool consistent() const {
        if (std::fabs(s2 * std::sin(w1) - s1 * std::sin(w2)) > kSolverConsistency)
            return false;
        if (std::fabs(s2 * std::cos(w1) + s1 * std::cos(w2) - s3) > kSolverConsistency)
            return false;
        if (std::fabs(180 - (w1 + w2 + w3) * 180 / kSolverPi) > kSolverConsistency)
            return false;
        if (s1 * s2 * s3 == 0)
            return false;
        return w1 > 0 && w2 > 0 && w3 > 0;
    }
};

// Smallest distance of the direction difference d from a multiple of pi, capped at kSearchNoMatch.
double directionMismatch(double d) {
    const double terms[] = {d, d + kPi, d + kTwoPi, d - kPi, d - kTwoPi};
    double best = kSearchNoMatch;
    for (double term : terms) {
        double m = std::fabs(term);
        if (m > kTwoPi)
            m -= kTwoPi;
        if (m < best)
            best = m;
    }
    return best;
}

bool nearPoint(Point p, Point q, double tolerance) {
    return std::fabs(p.x - q.x) < tolerance && std::fabs(p.y - q.y) < tolerance;
}

} // namespace

namespace zev2_internal {

bool arcsin(double x, double &res) {
    if (x == 1) {
        res = 0.5 * kSolverPi;
        return true;
    }
    if (x == -1) {
        res = -0.5 * kSolverPi;
        return true;
    }
    double ratio = 0;
    if (!quotient(x, rootOrSelf(1 - x * x), ratio))
        return false;
    res = std::atan(ratio);
    return true;
}

bool arccos(double &x, double &res) {
    if (x == 0) {
        res = kSolverHalfPi;
        return true;
    }
    const bool negative = x < 0;
    if (negative)
        x = -x;
    double ratio = 0;
    if (!quotient(rootOrSelf(1 - x * x), x, ratio))
        return false;
    res = negative ? kSolverPi - std::atan(ratio) : std::atan(ratio);
    return true;
}

std::int16_t dreieck(double &s1, double &s2, double &s3, double &w1, double &w2, double &w3) {
    Triangle t{s1, s2, s3, w1, w2, w3};
    t.solve();
    if (t.fault || !t.allFinite())
        return 1;
    s1 = t.s1;
    s2 = t.s2;
    s3 = t.s3;
    w1 = t.w1;
    w2 = t.w2;
    w3 = t.w3;
    return t.consistent() ? 0 : 1;
}

Arc circleThroughPoints(Point p1, Point p2, Point p3) {
    // A chord along the x axis would leave no divisor: work with x and y exchanged instead.
    const bool exchanged = p2.y == p1.y;
    if (exchanged) {
        std::swap(p1.x, p1.y);
        std::swap(p2.x, p2.y);
        std::swap(p3.x, p3.y);
    }
    const double a = 2 * p2.y - 2 * p1.y;
    const double b = 2 * p3.y - 2 * p1.y;
    const double k2 = p2.x * p2.x - p1.x * p1.x - p1.y * p1.y + p2.y * p2.y;
    const double k3 = p3.x * p3.x - p1.x * p1.x - p1.y * p1.y + p3.y * p3.y;
    Arc arc;
    arc.cx = k2 * b - k3 * a;
    const double d = 2 * a * p1.x - 2 * a * p3.x - (2 * b * p1.x - 2 * b * p2.x);
    if (d != 0)
        arc.cx = arc.cx / d;
    if (a != 0)
        arc.cy = (k2 + (2 * p1.x - 2 * p2.x) * arc.cx) / a;
    arc.r = rootOrSelf((p3.y - arc.cy) * (p3.y - arc.cy) + (p3.x - arc.cx) * (p3.x - arc.cx));
    if (exchanged) {
        std::swap(p1.x, p1.y);
        std::swap(p2.x, p2.y);
        std::swap(p3.x, p3.y);
        std::swap(arc.cx, arc.cy);
    }
    const Point c{arc.cx, arc.cy};
    arc.a1 = directionAngle(c, p1);
    const double a3 = directionAngle(c, p3);
    arc.a2 = directionAngle(c, p2);
    const bool throughThird = arc.a2 > arc.a1 ? (arc.a1 <= a3 && a3 <= arc.a2)
                                              : ((arc.a1 <= a3 && a3 <= kTwoPi) || (0 <= a3 && a3 <= arc.a2));
    if (!throughThird)
        std::swap(arc.a1, arc.a2);
    return arc;
}

} // namespace zev2_internal

void rech(double *x1, double *y1, double *x2, double *y2, double *cx, double *cy, double *a1, double *a2,
          double *r, double *x3, double *y3) {
    const Arc arc = circleThroughPoints({*x1, *y1}, {*x2, *y2}, {*x3, *y3});
    *cx = arc.cx;
    *cy = arc.cy;
    *a1 = arc.a1;
    *a2 = arc.a2;
    *r = arc.r;
}

void comparer(double *xa, double *ya, double *xb, double *yb, double *xc, double *yc, double *w, double *cx,
              double *cy, double *r, double *a1, double *a2) {
    const Point a{*xa, *ya};
    const Point b{*xb, *yb};
    const Point c{*xc, *yc};
    double sideCB = pointDistance(c, b);
    double sideAB = pointDistance(a, b);
    double sideAC = pointDistance(a, c);
    double angleA = 0;
    double angleB = 0;
    double angleC = 0;
    dreieck(sideCB, sideAB, sideAC, angleA, angleB, angleC);

    // Foot of B on AC, and the direction from B towards it along which the candidates lie.
    const double h = sideAB * std::cos(kSearchHalfPi - angleA);
    const double g = rootOrSelf(sideAB * sideAB - h * h);
    const double t0 = directionAngle(a, c);
    const Point foot{a.x + h * std::cos(t0), a.y + h * std::sin(t0)};
    const double p = directionAngle(b, foot);

    const auto write = [&](const Arc &arc) {
        *cx = arc.cx;
        *cy = arc.cy;
        *r = arc.r;
        *a1 = arc.a1;
        *a2 = arc.a2;
    };

    double best = kSearchNoMatch;
    const double range = 0.2 * g;
    const double step = 0.005 * range;
    Point q;
    double wa = 0;
    for (double t = -range; step < 0 ? t >= range : t <= range; t += step) {
        q = {b.x + t * std::cos(p), b.y + t * std::sin(p)};
        const Arc candidate = circleThroughPoints(a, c, q);
        if (nearPoint(pointOnCircle(candidate.cx, candidate.cy, candidate.r, candidate.a1), a,
                      kSearchEndTolerance))
            wa = candidate.a1;
        else if (nearPoint(pointOnCircle(candidate.cx, candidate.cy, candidate.r, candidate.a2), a,
                           kSearchEndTolerance))
            wa = candidate.a2;
        const double m = directionMismatch(*w - wa);
        if (m < best) {
            best = m;
            write(candidate);
        }
        // An empty search range gives no step: the one candidate ends the search.
        if (step == 0)
            break;
    }
    if (best > kSearchAccept)
        write(circleThroughPoints(a, c, q));
}
