// Joining of elements that continue each other: collinear lines into one line, arcs of one circle
// into one arc. A join never takes place where more than two element ends meet, since the point is
// then shared with another contour. No Qt.
#pragma once

#include "elementtabelle.h"

#include <cstdint>

namespace editorops {

// Line pass of the intake: lines of one object that meet end to end (0.0001) in nearly the same
// direction (0.018 rad) are joined when the kink is small against 0.01 * faktor. Of two lines of one
// object on top of each other the second goes where both points keep a third end; a pair in opposite
// senses goes as a whole, and only where no other end is left alone there; otherwise both stay.
void linienjoin(editormodel::Modell& m, double faktor);

// Tight line pass of the menu command (0.000001, 1/6000 rad, deviation below 0.0001); lines of all
// objects take part unless nurwahl is 2.
void verbindelinien(editormodel::Modell& m, int16_t nurwahl);

// Arcs of one circle that continue each other are joined while the joined sweep stays at most 300
// degrees; arcs of different objects only when nurwahl is not 2. With ohneteilung 0 every arc of more
// than 270 degrees is halved afterwards and the contours are analysed again.
void bogenjoin(editormodel::Modell& m, int16_t ohneteilung, int16_t nurwahl);

// The computation of "Ähnliche Elemente verbinden": contour analysis, the arc pass and the tight line
// pass; answers the number of elements that disappeared.
int32_t verbindeaehnliche(editormodel::Modell& m, int16_t nurwahl);

} // namespace editorops
