// Primitives of the repair passes: moving the end of some element from one point to another
// (verschiebeende2), deleting the small and zeroed elements (killklein), and deleting a set of marked
// elements at once. No Qt.
#pragma once

#include "elementtabelle.h"

#include <cstdint>
#include <vector>

namespace editorops {

// Moves the first element end found at A (lines first, by index, start before end; then arcs) to B;
// the element of kind `art` (1 line, 2 arc) and index `index` is left out, and so are zeroed
// elements. Ends meet A within 0.0001 in x and in y. A line end simply moves; an arc is refitted
// through B, its other end and its old middle, accepted when its sweep is at most 3.14 and its radius
// within rklein .. rgross; the search ends at the first arc found either way. ergebnis 0 when an end
// was moved, 1 otherwise.
void verschiebeende2(editormodel::Modell& m, double ax, double ay, double bx, double by, int16_t& ergebnis,
                     int16_t art, int32_t index);

// Deletes every line of length at most 0.001 and every arc whose radius times sweep is at most
// 0.001, zeroed elements among them.
void killklein(editormodel::Modell& m);

// Deletes the lines and arcs marked 1 (indices as they are now) in one pass: the result is that of
// deleting them one by one with loeschelinie and loeschebogen.
void loeschemarkierte(editormodel::Elementtabelle& t, const std::vector<char>& linien,
                      const std::vector<char>& boegen);

} // namespace editorops
