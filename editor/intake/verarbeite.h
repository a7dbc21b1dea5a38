// Lettering intake pipeline, as far as the take-over of lettering needs it today: the lettering is
// brought to its size in millimetres and its contours are analysed.
#pragma once

#include "elementtabelle.h"

namespace editorintake {

// Scales the lines, arcs, bridge lines and connecting bars by c3faktor about the origin, chains the
// contours and clears the count of uncut bridges.
void verarbeite(editormodel::Modell& m);

} // namespace editorintake
