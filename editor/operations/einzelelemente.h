// Commands on single picked elements: splitting a line or an arc at a point, replacing a small
// element by stretching a neighbour over it, and straightening an arc into a line. No Qt.
#pragma once

#include "elementtabelle.h"

#include <cstdint>

namespace editorops {

// Splits line `index` where the perpendicular through (px, py) crosses it (within 10 of the click).
// A part shorter than 0.02 is refused with a message; a full line table is refused with a message.
// One undo step only when the split is done. fehler 0 done, 1 not.
void trennelinie(editormodel::Modell& m, int32_t index, double px, double py, int16_t& fehler);

// Splits arc `index` at the direction of (px, py) from its centre. Each part must be at least 0.02
// long and sweep at least 0.1 degree, and the direction must lie inside the arc; otherwise the
// message. fehler as above.
void trennebogen(editormodel::Modell& m, int32_t index, double px, double py, int16_t& fehler);

// Deletes element a and stretches element b (both in pick form) over it. fehler 1 when the two do
// not meet, nothing changed.
void ersetzen(editormodel::Modell& m, int32_t a, int32_t b, int16_t& fehler);

// Replaces arc `index` by the line between its end points (same contour and object). Refused with a
// message, nothing changed, when the line table is full; answers whether it was done.
bool bogenzulinie(editormodel::Modell& m, int32_t index);

} // namespace editorops
