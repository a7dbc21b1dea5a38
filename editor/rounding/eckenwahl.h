// Selection of marked corners by mouse: one corner, or every corner of a contour. No Qt.
#pragma once

#include "elementtabelle.h"

#include <cstdint>

namespace rounding {

// Flips the selection of the marked point nearest to (x, y).
void wahlecke(editormodel::Modell &m, double x, double y);
// Gives every marked point on contour k the flipped selection of the point nearest to (x, y).
void wahlkontur(editormodel::Modell &m, double x, double y, int16_t k);

} // namespace rounding
