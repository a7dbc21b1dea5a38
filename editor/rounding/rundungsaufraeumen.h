// Tidy-up after the corner rounding, as far as the rounding needs it: deleting the zeroed elements,
// and joining arcs that a split left in two pieces with nothing else at the split point. Stand-ins
// for the contour operations' removal of small elements and joining of concentric arcs, which take
// their place once they are at hand. No Qt.
#pragma once

#include "elementtabelle.h"

#include <cstdint>

namespace rounding {

// Deletes every zeroed element (line of all 0, arc of radius 0).
void nullweg(editormodel::Elementtabelle& t);

// Joins each arc from index `ab` on with the arc whose end is its start on the same circle, when no
// other element ends there (the pieces of a split that was not used): the earlier piece takes the
// later one's end, the later one is zeroed.
void bogenteileverbinden(editormodel::Elementtabelle& t, int32_t ab);

} // namespace rounding
