// Repair of line-arc junctions where the prolonged line crosses the arc's circle a second time
// inside the arc: the line is prolonged to that crossing and the arc begins (or ends) there. No Qt.
#pragma once

#include "elementtabelle.h"

namespace editorops {

// Runs the repair over the whole drawing (first the arc starts, then the arc ends); t is the
// tolerance of the sagitta change (the intake passes its scale factor). Contour numbers must be
// assigned: lines and arcs pair only within one contour.
void korrigiereuebergang(editormodel::Modell& m, double t);

} // namespace editorops
