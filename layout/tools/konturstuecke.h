// The outline of one character as straight pieces in single precision: its lines, its curves cut
// into 20 pieces each and the pieces that close its contours. Shared by the bar limits, the gap
// removal and the pair pick points.
#pragma once

#include "layoutmodel.h"

#include <cstdint>
#include <vector>

namespace layout {

struct Stuecke {
    std::vector<float> x1, y1, x2, y2; // sized to the count + 3
    int32_t anzahl = 0;
};

// Pieces of character nummer (1-based), walking the whole point list: a line start gives the piece
// to the next entry (the line's end or its bent middle point), a curve start 20 pieces, a contour
// close the piece from the entry before it unless both are equal.
Stuecke stueckeVon(const Layoutmodell &m, int32_t nummer);

} // namespace layout
