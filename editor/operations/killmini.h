// Removal of tiny elements and the end moves it uses: `killmini` takes out every line and arc shorter
// than 0.001 and closes the contour over it by moving a neighbour's end; `verschiebeende2` moves the end
// of some other element from one point to another; `killklein` deletes the small and zeroed elements.
// No Qt.
#pragma once

#include "elementtabelle.h"

#include <cstdint>

namespace editorops {

// Element kinds of verschiebeende2.
constexpr int16_t artlinie = 1;
constexpr int16_t artbogen = 2;

// Moves the end of an element lying at A (within 0.0001 in x and in y) to B, leaving out the element
// (art, index) and zeroed elements. Lines are searched before arcs; an arc is refitted through B, its
// other end and its old midpoint, accepted when its sweep stays at most 3.14 rad and its radius within
// rklein .. rgross. ergebnis 0 when an end was moved, 1 when not.
void verschiebeende2(editormodel::Modell& m, double ax, double ay, double bx, double by, int16_t& ergebnis,
                     int16_t art, int32_t index);

// Deletes every line of length at most 0.001 and every arc whose length (radius x sweep) is at most
// 0.001, zeroed elements included; order list and counts follow.
void killklein(editormodel::Elementtabelle& t);

// Removes the elements shorter than 0.001 and reconnects their neighbours.
void killmini(editormodel::Modell& m);

} // namespace editorops
