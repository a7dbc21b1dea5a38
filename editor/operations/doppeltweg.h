// Clean-up after merge and subtraction: duplicate lines and arcs within one object, and elements
// shorter than 0.001 bridged by their neighbours. Both treat the whole drawing. No Qt.
#pragma once

#include "bogenspeicher.h"
#include "elementtabelle.h"

namespace editorops {

// Deletes the second copy of every line (ends within 0.0001, either way round) and of every arc (same
// ends within 0.001, arc on the other's circle within 0.01) of one object. At most (count - 2) lines
// and (count - 2) arcs go. The arcs' ends come from `speicher` when given (the same values).
void doppeltweg(editormodel::Modell& m, editormodel::Bogenspeicher* speicher = nullptr);

// Bridges every line and arc shorter than 0.001 by moving a neighbour's end over it, zeroes it, then
// deletes the small elements (killklein).
void killmini(editormodel::Modell& m);

} // namespace editorops
