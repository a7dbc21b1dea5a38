// Small measures of arcs and angles that the layout core carries itself (radians, counter-clockwise).
#pragma once

#include "geometrycalls.h"

namespace layout {

// Counter-clockwise sweep from a1 to a2; equal angles count as a full turn.
double bogenwinkel(double a1, double a2);
// factor times the counter-clockwise sweep from a1 to a2 (with the radius: the arc length).
double bogenlaenge2(double faktor, double a1, double a2);
// The angle in [0, pi] whose cosine is x; this program's copy takes pi as 3.141592654.
double arccos(double x);

} // namespace layout
