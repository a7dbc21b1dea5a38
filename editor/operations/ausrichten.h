// Aligning one object to another. No Qt.
#pragma once

#include "elementtabelle.h"

#include <cstdint>

namespace editorops {

// Sub-codes of the align command.
constexpr int16_t nachlinks = 1;
constexpr int16_t nachrechts = 2;
constexpr int16_t mittig = 3;
constexpr int16_t aufeinelinie = 30;

// Takes one undo step and moves object `markobjekt` by the shift that puts object `objekt1` against
// object `objekt2`: 1 left edges together, 2 right edges, 3 horizontal centres, 30 lower edges; any
// other art moves nothing.
void ausrichten(editormodel::Modell& m, int16_t objekt1, int16_t objekt2, int16_t markobjekt, int16_t befehlsart);

} // namespace editorops
