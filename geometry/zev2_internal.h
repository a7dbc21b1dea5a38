// Private helpers of the geometry library, shared by its source files and reachable by the tests
// through zev2_core. Nothing here is exported from libzev2.so.
#ifndef ZEV2_INTERNAL_H
#define ZEV2_INTERNAL_H

#include <cstdint>

namespace zev2_internal {

// The library's usual pi and 2 pi; routines that spell pi differently keep their own constant.
inline constexpr double kPi = 3.141592653589793;
inline constexpr double kTwoPi = 6.283185307179586;

struct Point {
    double x = 0;
    double y = 0;
};

// Circle (cx, cy, r) with the counter-clockwise arc from a1 to a2 (radians).
struct Arc {
    double cx = 0;
    double cy = 0;
    double r = 0;
    double a1 = 0;
    double a2 = 0;
};

// Square root that hands a negative argument back unchanged instead of failing.
double rootOrSelf(double v);

// Quotient num / den; false when den is 0 or the result is not finite (a fault the caller handles).
bool quotient(double num, double den, double &out);

// Direction angle from P1 to P2 in [0, 2 pi), by the arctangent of the slope and exact quadrant tests.
double directionAngle(double x1, double y1, double x2, double y2);
inline double directionAngle(Point from, Point to) {
    return directionAngle(from.x, from.y, to.x, to.y);
}

double pointDistance(double x1, double y1, double x2, double y2);
inline double pointDistance(Point a, Point b) {
    return pointDistance(a.x, a.y, b.x, b.y);
}

// Point at angle a on the circle, y upwards.
Point pointOnCircle(double cx, double cy, double r, double a);

// True when the angle t lies on the counter-clockwise arc from a1 to a2; never when a1 = a2.
bool angleOnArc(double t, double a1, double a2);

// Circle through P1, P2 and P3, oriented so that the arc from a1 to a2 passes P3.
Arc circleThroughPoints(Point p1, Point p2, Point p3);

// Arc sine and arc cosine of the triangle solver; false on an arithmetic fault.
// arccos turns a negative argument variable positive.
bool arcsin(double x, double &res);
bool arccos(double &x, double &res);

// General triangle solver: sides s1..s3, opposite angles w1..w3, 0 marks a missing value.
// Returns the error flag (0 solved and consistent, 1 otherwise).
std::int16_t dreieck(double &s1, double &s2, double &s3, double &w1, double &w2, double &w3);

// Intersection of the segments P1-P2 and P3-P4. The collinear horizontal case reports hit = 1 but
// computes no point; pointComputed tells whether s holds a point.
struct SegmentCrossing {
    Point s;
    std::int16_t hit = 0;
    bool pointComputed = false;
};
SegmentCrossing segmentCrossing(Point p1, Point p2, Point p3, Point p4);

// Two candidate intersection points with their flags. written is false when the input was rejected
// at once, in which case the caller's outputs stay untouched.
struct Crossings {
    bool written = false;
    Point p1;
    std::int16_t ok1 = 0;
    Point p2;
    std::int16_t ok2 = 0;
};
Crossings segmentArcCrossings(Point p1, Point p2, const Arc &arc);
Crossings arcArcCrossings(const Arc &first, const Arc &second);

} // namespace zev2_internal

#endif
