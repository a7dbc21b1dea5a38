// Tidy-up after the corner rounding: joining arcs that a split left in two pieces with nothing else
// at the split point. A stand-in for the contour operations' joining of concentric arcs, which takes
// its place once it is at hand. No Qt.
#pragma once

#include "elementtabelle.h"

#include <cstdint>

namespace rounding {

// Joins each arc from index `ab` on with the arc whose end is its start on the same circle, when no
// other element ends there (the pieces of a split that was not used): the earlier piece takes the
// later one's end, the later one is zeroed.
void bogenteileverbinden(editormodel::Elementtabelle& t, int32_t ab);

} // namespace rounding
