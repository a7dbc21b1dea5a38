// Mirroring an object about a horizontal or vertical line through the centre of its extents. No Qt.
#pragma once

#include "elementtabelle.h"

#include <cstdint>

namespace editorops {

// Reflects P and Q about the line through A and B, in place.
void spieglepunkt(double ax, double ay, double bx, double by, double& px, double& py, double& qx, double& qy);

// Reflects one arc (centre, radius, angles in radians) about the line through A and B; the new centre
// and angles come back in place (the reflected end becomes the start). A full circle, 0 to
// 6.28318530717958 within 0.001, keeps exactly those angles.
void spieglebogen(double ax, double ay, double bx, double by, double& mx, double& my, double radius, double& a1,
                  double& a2);

// Reflects every line and arc of object `objekt` about the line through A and B; arc angles are
// folded into 0 .. 360 degrees.
void spiegleobjekt(editormodel::Modell& m, int16_t objekt, double ax, double ay, double bx, double by);

// Takes one undo step and mirrors object `objekt` about the vertical line through the centre of its
// extents (senkrecht not 0: left and right change places) or the horizontal one (senkrecht 0).
void spiegeln(editormodel::Modell& m, int16_t objekt, int16_t senkrecht);

} // namespace editorops
