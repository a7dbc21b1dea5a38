// Clean-up passes of the lettering intake over the whole table: bridging of very short elements
// (endenpass, killkurz), replacement of practically straight arcs by lines (flachbogen), the sagitta
// of an arc; and the search of short elements for the small-elements display (suchekurz). No Qt.
#pragma once

#include "elementtabelle.h"

#include <functional>

namespace editorops {

// Sagitta |r (1 - cos(w / 2))| of an arc, angles in radians; equal angles give w = 0.
void bogenhoehe(double radius, double a1, double a2, double& hoehe);

// Short elements (shorter than 0.1 / massfaktor) are bridged: the end of a neighbour that meets one
// of their ends is stretched to their other end and the short element goes. A massfaktor of 0 makes
// no element short.
void endenpass(editormodel::Modell& m);
// The same with the limit bezugslaenge / massfaktor.
void killkurz(editormodel::Modell& m);
// The same with the given limit (current units); with `nur`, only the elements for whose start and
// end points (x1, y1, x2, y2) it answers true.
void kurzpass(editormodel::Modell& m, double grenze,
              const std::function<bool(double, double, double, double)>& nur = {});

// Arcs with radius * c3faktor above rgross2 and sagitta * c3faktor below 0.01 become the line between
// their end points (same contour and object). When the line table is full the remaining arcs stay.
void flachbogen(editormodel::Modell& m);

// Appends to the marked-point list the middle of every line and arc shorter than lmin, walking the
// order list, until the list holds 20000 points. The count is not reset first.
void suchekurz(editormodel::Modell& m, double lmin);

} // namespace editorops
