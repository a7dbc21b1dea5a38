// Aligning one object to another, and shifting one object. No Qt.
#pragma once

#include "elementtabelle.h"

#include <cstdint>

namespace editorops {

// Sub-codes of the align command.
constexpr int16_t nachlinks = 1;
constexpr int16_t nachrechts = 2;
constexpr int16_t mittig = 3;
constexpr int16_t aufeinelinie = 30;

// Adds (dx, dy) to both ends of every line and to the centre of every arc of `objekt`; lines first, in
// index order, then arcs. Radii, angles, contour and object numbers stay.
void verschiebeobjekt(editormodel::Elementtabelle& t, int16_t objekt, double dx, double dy);

// Takes one undo step and moves object `markobjekt` by the shift that puts object `objekt1` against
// object `objekt2`: 1 left edges together, 2 right edges, 3 horizontal centres, 30 lower edges; any
// other art moves nothing.
void ausrichten(editormodel::Modell& m, int16_t objekt1, int16_t objekt2, int16_t markobjekt, int16_t befehlsart);

} // namespace editorops
