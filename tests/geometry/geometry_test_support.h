// Helpers of the geometry tests: printers that show points and arcs in failure messages, and small
// property checks on arcs.
#ifndef GEOMETRY_TEST_SUPPORT_H
#define GEOMETRY_TEST_SUPPORT_H

#include "zev2.h"
#include "zev2_internal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <ostream>
#include <string>

namespace zev2_internal {

// GoogleTest finds PrintTo by argument-dependent lookup, so the printers have to stay in the
// namespace of Point and Arc. The precision of ten digits stays set on the stream after the call.
inline void PrintTo(const Point &p, std::ostream *os) {
    *os << std::setprecision(10) << "(" << p.x << ", " << p.y << ")";
}

inline void PrintTo(const Arc &a, std::ostream *os) {
    *os << std::setprecision(10) << "arc centre (" << a.cx << ", " << a.cy << ") r " << a.r << " from "
        << a.a1 << " to " << a.a2;
}

// Forwards to PrintTo so that a point streamed into a message reads the same as one GoogleTest
// prints itself.
inline std::ostream &operator<<(std::ostream &os, const Point &p) {
    PrintTo(p, &os);
    return os;
}

inline std::ostream &operator<<(std::ostream &os, const Arc &a) {
    PrintTo(a, &os);
    return os;
}

} // namespace zev2_internal

namespace geomtest {

using zev2_internal::Arc;
using zev2_internal::Point;

constexpr double kPi = zev2_internal::kPi;
constexpr double kTwoPi = zev2_internal::kTwoPi;

inline double distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

inline Point arcStart(const Arc &a) {
    return zev2_internal::pointOnCircle(a.cx, a.cy, a.r, a.a1);
}
inline Point arcEnd(const Arc &a) {
    return zev2_internal::pointOnCircle(a.cx, a.cy, a.r, a.a2);
}

// Counter-clockwise sweep of an arc; a2 < a1 passes angle 0.
inline double sweep(const Arc &a) {
    // From 5.5 to 0.5 the sweep is 2π - 5.5 + 0.5, about 1.283. Equal angles give 0, so a full
    // circle has to be stored as 0 to kTwoPi.
    return a.a2 >= a.a1 ? a.a2 - a.a1 : kTwoPi - a.a1 + a.a2;
}

// Checks x and y separately, so the accepted area is a square around the expected point. The bound
// is inclusive: a tolerance of 0 demands equal coordinates. A NaN coordinate makes the comparison
// false and so fails.
inline ::testing::AssertionResult pointNear(Point actual, Point expected, double tolerance) {
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "point " << ::testing::PrintToString(actual) << " is not within "
                                         << tolerance << " of " << ::testing::PrintToString(expected);
}

// Compares the angles as plain numbers, not modulo 2π: an end at 0 does not match one at kTwoPi.
// Expected arcs must therefore be written in the exact form the routine returns.
inline ::testing::AssertionResult arcNear(const Arc &actual, const Arc &expected, double tolerance) {
    if (std::fabs(actual.cx - expected.cx) <= tolerance && std::fabs(actual.cy - expected.cy) <= tolerance &&
        std::fabs(actual.r - expected.r) <= tolerance && std::fabs(actual.a1 - expected.a1) <= tolerance &&
        std::fabs(actual.a2 - expected.a2) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is not within " << tolerance
                                         << " of " << ::testing::PrintToString(expected);
}

} // namespace geomtest

#endif
