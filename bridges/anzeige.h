// The character display: the view window fitted to the outline, and the full repaint of the drawing
// box (outline with point markers, bridges as bands with their axes, pick handles in the delete and
// swap modes, the bridge count).
#pragma once

#include "stegmodell.h"

namespace bridges {

// A world segment drawn into the box, clipped to the picture.
void zline(const Stegeditor& e, Oberflaeche& o, double x1, double y1, double x2, double y2, int farbe);
// A quadratic piece drawn as n straight pieces.
void Quadratic(const Stegeditor& e, Oberflaeche& o, int n, double x1, double y1, double x2, double y2, double x3,
               double y3, int farbe);
// The view window around the outline: squared, 10 % margin, widened to 4:3.
void getminmax(const Stegeditor& e, double& xmin, double& ymin, double& xmax, double& ymax);
// Full repaint.
void paint(Stegeditor& e, Oberflaeche& o);

} // namespace bridges
