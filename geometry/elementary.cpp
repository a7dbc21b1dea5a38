// Elementary routines of the geometry library: direction angle, distance, points on a circle,
// decimal rounding, the busy pause, and the shared helpers (square root rule, angle-on-arc rule).
#include "zev2.h"
#include "zev2_internal.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace zev2_internal {

double rootOrSelf(double v) {
    return v < 0 ? v : std::sqrt(v);
}

bool quotient(double num, double den, double &out) {
    if (den == 0)
        return false;
    const double q = num / den;
    if (!std::isfinite(q))
        return false;
    out = q;
    return true;
}

double directionAngle(double x1, double y1, double x2, double y2) {
    double w = 0;
    if (x1 - x2 != 0)
        w = std::atan((y1 - y2) / (x1 - x2));
    w = std::fabs(w);
    // Exact tests in this order; the first quadrant, the positive x direction and a point to itself
    // keep the value above.
    if (x1 > x2 && y1 < y2)
        w = kPi - w;
    else if (x1 > x2 && y1 > y2)
        w = kPi + w;
    else if (x1 < x2 && y1 > y2)
        w = kTwoPi - w;
    else if (x1 == x2 && y1 < y2)
        w = 0.5 * kPi;
    else if (x1 > x2 && y1 == y2)
        w = kPi;
    else if (x1 == x2 && y1 > y2)
        w = 1.5 * kPi;
    return w;
}

double pointDistance(double x1, double y1, double x2, double y2) {
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    return rootOrSelf(dx * dx + dy * dy);
}

Point pointOnCircle(double cx, double cy, double r, double a) {
    return {cx + r * std::cos(a), cy + r * std::sin(a)};
}

bool angleOnArc(double t, double a1, double a2) {
    if (a2 > a1)
        return a1 <= t && t <= a2;
    if (a2 < a1)
        return (a1 <= t && t <= kTwoPi) || (0 <= t && t <= a2);
    return false;
}

} // namespace zev2_internal

namespace {

// rounder never rounds to more decimals than this.
constexpr std::int16_t kMaxDecimals = 18;

} // namespace

using namespace zev2_internal;

void winkelx(double *x1, double *y1, double *x2, double *y2, double *w) {
    *w = directionAngle(*x1, *y1, *x2, *y2);
}

void winkelxb(double *x1, double *y1, double *x2, double *y2, double *w) {
    *w = directionAngle(*x1, *y1, *x2, *y2);
}

void differenz(double *x1, double *y1, double *x2, double *y2, double *d) {
    *d = pointDistance(*x1, *y1, *x2, *y2);
}

void kdaten(double *cx, double *cy, double *r, double *a, double *x, double *y) {
    const Point p = pointOnCircle(*cx, *cy, *r, *a);
    *x = p.x;
    *y = p.y;
}

void kdaten2(double *cx, double *cy, double *r, double *a, double *x, double *y) {
    *x = *cx + *r * std::cos(*a);
    *y = *cy - *r * std::sin(*a);
}

void rounder(double *x, std::int16_t *n) {
    if (*n <= 0)
        return;
    const int decimals = std::min(*n, kMaxDecimals);
    long double scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    // nearbyintl in the default rounding mode sends halves to the even neighbour.
    const long double whole = std::nearbyintl(static_cast<long double>(*x) * scale);
    const double result = static_cast<double>(whole) / static_cast<double>(scale);
    if (std::isfinite(result))
        *x = result;
}

void mpause(double *sec) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const double wait = *sec;
    while (std::chrono::duration<double>(Clock::now() - start).count() < wait) {
    }
}
