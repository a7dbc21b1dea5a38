// Gap closing: moving the end of some element onto a point (verschiebeende, and the same move over
// an index of the ends for passes that make many of them), and the two passes that close small gaps
// between open contour ends. No Qt.
#pragma once

#include "elementtabelle.h"
#include "endenindex.h"

#include <cstdint>

namespace editorops {

// Moves the first element end found at A to B: lines first (by index, start before end, ends within
// 0.00001 of A in x and in y), then arcs (ends within 0.0001); a line end simply moves, an arc is
// refitted through B, its other end and its old middle and kept when the new sweep is at most 3.14
// and the radius at most rgross; the search ends with the first arc found either way. ergebnis 0 when
// an end was moved, 1 otherwise.
void verschiebeende(editormodel::Modell& m, double ax, double ay, double bx, double by, int16_t& ergebnis);

// The end moves of the repair passes over an index of the ends, with the results of the plain scans:
// verschiebe() is verschiebeende; verschiebe2() is verschiebeende2 (the element art/index and zeroed
// elements left out, lines within 0.0001, radius also at least rklein). The index follows every move;
// a pass that zeroes an element calls vergiss() first.
class Endenschieber {
  public:
    explicit Endenschieber(editormodel::Modell& m);
    void verschiebe(double ax, double ay, double bx, double by, int16_t& ergebnis);
    void verschiebe2(double ax, double ay, double bx, double by, int16_t& ergebnis, int16_t art, int32_t index);
    void vergiss(int32_t ref) { index_.entferne(ref); }
    void erneuere(int32_t ref) { index_.fuegeein(ref); }

  private:
    void bewege(double ax, double ay, double bx, double by, int16_t& ergebnis, bool zwei, int16_t art,
                int32_t index);
    editormodel::Modell& m_;
    Endenindex index_;
};

// Closes gaps below 0.1 between open contour ends (menu command): each open end, in list order, is
// paired with the nearest later unused open end; closer than 0.1 (and not 0) the end of one element
// moves onto the other's end. geaendert 1 when an end was moved. Small elements go at the end.
void schliessluecken(editormodel::Modell& m, int16_t& geaendert);

// The intake's variant: tolerance 0.1 / bezugslaenge (1.0 when it is 0); elements open at both ends
// are deleted first.
void schliessluecken2(editormodel::Modell& m);

} // namespace editorops
