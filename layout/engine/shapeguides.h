// The twenty text-shape guides: a band with a lower and an upper edge of straight lines and circular
// arcs built around the text box, with its node points and the end flags of its lower edge.
#pragma once

#include "extents.h"
#include "layoutmodel.h"

namespace layout {

inline constexpr int16_t formenanzahl = 20;

// Builds the guide of m.formindex around the box (counts and flags must be 0 beforehand). False,
// with nothing built, when the rhombus (shape 16) would divide by a box top of 0. The engine hands
// over the band from the base line to the top of the text: its ymin is 0, also for descenders.
bool baueFuehrung(Layoutmodell& m, const Box& band);

// Lengthens the segment P1 -> P2 by 0.05 beyond each end, keeping its direction.
void verlaengere(double& x1, double& y1, double& x2, double& y2);

} // namespace layout
