// Preparation of the point list before the text is bent into its band: open contours are closed with
// a straight line; then lines are split at the kink of the band (schliessekontur) or get a middle
// point so that they can become arcs (schliessekontur2).
#pragma once

#include "layoutmodel.h"

namespace layout {

// Both return false, with the list unchanged by the failing step, when the list would grow beyond
// 301000 entries (an insertion needs the slot two beyond the old count).
bool schliessekontur(Layoutmodell& m, double p);
bool schliessekontur2(Layoutmodell& m);

} // namespace layout
