// Intersection of two straight segments with the layout's tolerance rules, its one-result form, and
// the corner join of two segments. Layout model units; segment 1 runs P1 -> P2, segment 2 P3 -> P4.
#pragma once

#include <cstdint>

namespace layout {

// (sx, sy) with f1: the result seen from segment 1 (for collinear overlaps a point of segment 2
// inside segment 1, else the crossing point); (tx, ty) with f2: the result seen from segment 2.
// When the boxes of the segments are apart, nothing is written but f1 = f2 = 0; otherwise (tx, ty)
// starts at (0, 0) and (sx, sy) keep their values until a result replaces them.
void linienschnitt(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                   double& sx, double& sy, int16_t& f1, double& tx, double& ty, int16_t& f2);

// One intersection point: the first result when valid, else the second; gefunden 1 or 0.
void schnittfinden(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                   double& sx, double& sy, int16_t& gefunden);

// Joins segment 1 and segment 2 at the corner where P2 meets P3: on success P2 and P3 become the
// corner point and fehler = 0. When the lengthened segments do not meet, fehler = 1 and P2 and P3
// are left at their lengthened positions.
void eckschnitt(double& x1, double& y1, double& x2, double& y2, double& x3, double& y3, double& x4,
                double& y4, int16_t& fehler);

} // namespace layout
