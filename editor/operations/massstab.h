// The working scale of the repair passes: the drawing, the bridge lines, the connecting-bar pieces
// and the radius limits enlarged about the centre of the drawing's extents by 0.1 / bezugslaenge
// before a group of passes, and brought back by the inverse factor after it. No Qt.
#pragma once

#include "elementtabelle.h"

namespace editorops {

// Factor 0.1 / bezugslaenge (1.0 when bezugslaenge is 0).
void normieren(editormodel::Modell& m);
// Factor bezugslaenge / 0.1 (1.0 when bezugslaenge is 0), about the centre of the extents as they are
// now: when the passes in between changed the extents, the drawing does not return to its place.
void entnormieren(editormodel::Modell& m);

} // namespace editorops
