// Contour analysis: chains every line and arc of the drawing into contours, numbers the contours,
// rebuilds the order list in walking order and turns lines head to tail.
#pragma once

#include "elementtabelle.h"

#include <cstdint>

namespace editormodel {

// Runs the whole analysis on the model. Open chains are walked first, from the open ends that the
// open-contour search lists; the remaining (closed) contours follow, each seeded by its lowest arc,
// else its lowest line. Leaves the marked-point list empty.
void konturanalyse(Modell& m);

// The element end nearest to (px, py), lines before arcs, lower index and start first on equal
// distances. art: 1 line, 2 arc (unchanged when nothing lies within 1000000); index set to 0 on
// entry; seite: 1 start, 2 end; (ex, ey) the other end of the element found.
void suchnext(const Elementtabelle& t, double px, double py, double& ex, double& ey, int16_t& art,
              int32_t& index, int16_t& seite);

// Contour numbers are 16-bit: chains beyond 32767 all carry 32767.
constexpr int16_t hoechstekontur = 32767;

} // namespace editormodel
