// The two intersection routines that the bar limits use: a segment with an arc, and two segments.
// Both write every result on every call, so a caller may pass flags that still hold old values.
#pragma once

#include <cstdint>

namespace layout {

// Segment P1 -> P2 with the arc around (cx, cy) of radius r, counter-clockwise from a1 to a2
// (radians; a2 < a1 passes through angle 0, a1 = a2 counts as no arc). Up to two points; a flag of 1
// says that its point lies on the segment and on the arc. A segment that touches the circle gives
// the same point twice.
void klschnittpunktneu(double x1, double y1, double x2, double y2, double cx, double cy, double r, double a1,
                       double a2, double &ix1, double &iy1, int16_t &ok1, double &ix2, double &iy2, int16_t &ok2);

// Segment A (P1 -> P2) with segment B (P3 -> P4): hit 1 and the point when they cross or touch,
// ends included; parallel segments give no point.
void lschnittpunktn(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                    double &ix, double &iy, int16_t &hit);

} // namespace layout
