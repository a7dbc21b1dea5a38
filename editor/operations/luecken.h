// Gap closing: moving the end of some element onto a point (verschiebeende; the same move over an
// index of the ends is the Endenschieber of endenschieben.h), and the two passes that close small gaps
// between open contour ends. No Qt.
#pragma once

#include "elementtabelle.h"
#include "endenschieben.h"

#include <cstdint>

namespace editorops {

// Moves the first element end found at A to B: lines first (by index, start before end, ends within
// 0.00001 of A in x and in y), then arcs (ends within 0.0001); a line end simply moves, an arc is
// refitted through B, its other end and its old middle and kept when the new sweep is at most 3.14
// and the radius at most rgross; the search ends with the first arc found either way. ergebnis 0 when
// an end was moved, 1 otherwise.
void verschiebeende(editormodel::Modell& m, double ax, double ay, double bx, double by, int16_t& ergebnis);

// Closes gaps below 0.1 between open contour ends (menu command): each open end, in list order, is
// paired with the nearest later unused open end; closer than 0.1 (and not 0) the end of one element
// moves onto the other's end. geaendert 1 when an end was moved. Small elements go at the end.
void schliessluecken(editormodel::Modell& m, int16_t& geaendert);

// The intake's variant: tolerance 0.1 / bezugslaenge (1.0 when it is 0); elements open at both ends
// are deleted first.
void schliessluecken2(editormodel::Modell& m);

} // namespace editorops
