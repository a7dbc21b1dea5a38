// Fillet planning at one marked corner: the arc of radius r that touches an element of each side of
// the corner, found by intersecting the sides' offsets at r, written into the plan table. Changes no
// element. No Qt.
#pragma once

#include "eckenverfolgung.h"
#include "elementtabelle.h"

namespace rounding {

// Plans the fillet of list position i with radius r into rundbogen[i] (radius r and the centre and
// angles in degrees of the arc through the two tangent points), or leaves its radius at 0.
void planeecke(const editormodel::Modell& m, Rundbogentabelle& rundbogen, int32_t i, double r,
               const Endenindex* index = nullptr);

} // namespace rounding
