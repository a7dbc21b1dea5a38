// Where a clicked bridge meets the outline of the character: the crossings with every line and
// every quadratic piece (flattened), outline points near a clicked end, and the choice of the two
// points that become the bridge. World units.
#pragma once

#include "stegmodell.h"

namespace bridges {

// Crossings of the segment z1-z2 with the quadratic piece (x1, y1), control (x2, y2), end (x3, y3)
// flattened into n straight pieces (n at most 1000): the first crossing in (xs1, ys1), the last of
// the others in (xs2, ys2); s counts them (the caller sets it to 0).
void Quadratics(int n, double x1, double y1, double x2, double y2, double x3, double y3, double& xs1,
                double& ys1, double& xs2, double& ys2, int16_t& s, double zx1, double zy1, double zx2,
                double zy2);

// Kinds of a hit.
inline constexpr int16_t kreuzung = 1;  // the segment crosses an outline piece
inline constexpr int16_t endpunkt = 2;  // an outline point lies within 0.1 of a clicked end

struct Schnittergebnis {
    int16_t s = 0;          // 0 or 1: fewer than two distinct points; 2: a bridge; 3: no pair found
    double xs1 = 0, ys1 = 0, xs2 = 0, ys2 = 0;
    int16_t er = 0;         // 1: no pair of points on different contours
    int16_t k1 = 0, k2 = 0; // kinds of the two ends when exactly two points were found
};

// Cuts the clicked segment (its ends ordered) with the outline of the current character. er, k1 and
// k2 keep the values passed in where the cut does not set them.
void getcuts2(const Stegeditor& e, double zx1, double zy1, double zx2, double zy2, Schnittergebnis& r);

} // namespace bridges
