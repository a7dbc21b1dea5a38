// Primitives of the repair passes: moving the end of some element from one point to another
// (verschiebeende2), deleting the small and zeroed elements (killklein), and deleting a set of marked
// elements at once. No Qt.
#pragma once

#include "elementtabelle.h"
#include "endenindex.h"

#include <cstdint>
#include <optional>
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

// Refits arc b as the arc from (sx, sy) to (ex, ey) through its old middle; refused (false, b
// unchanged) when the result is not finite, sweeps more than 3.14, has a radius above rgross or, with
// mitrklein, below rklein.
bool passebogenan(const editormodel::Grenzwerte& g, editormodel::Bogen& b, double sx, double sy, double ex,
                  double ey, bool mitrklein);

// The end moves of the repair passes over an index of the ends, with the results of the plain scans:
// verschiebe() is verschiebeende; verschiebe2() is verschiebeende2 (the element art/index and zeroed
// elements left out, lines within 0.0001, radius also at least rklein). The index is built from the
// table at the first move (a pass that finds nothing to move never pays for it) and follows every
// move from then on; a pass that zeroes an element calls vergiss() first.
class Endenschieber {
  public:
    explicit Endenschieber(editormodel::Modell& m);
    void verschiebe(double ax, double ay, double bx, double by, int16_t& ergebnis);
    void verschiebe2(double ax, double ay, double bx, double by, int16_t& ergebnis, int16_t art, int32_t index);
    void vergiss(int32_t ref) { endenindex().entferne(ref); }
    void erneuere(int32_t ref) { endenindex().fuegeein(ref); }

  private:
    void bewege(double ax, double ay, double bx, double by, int16_t& ergebnis, bool zwei, int16_t art,
                int32_t index);
    Endenindex& endenindex();
    editormodel::Modell& m_;
    std::optional<Endenindex> index_;
};

// Deletes every line of length at most 0.001 and every arc whose radius times sweep is at most
// 0.001, zeroed elements among them.
void killklein(editormodel::Modell& m);

// Deletes the lines and arcs marked 1 (indices as they are now) in one pass: the result is that of
// deleting them one by one with loeschelinie and loeschebogen.
void loeschemarkierte(editormodel::Elementtabelle& t, const std::vector<char>& linien,
                      const std::vector<char>& boegen);

} // namespace editorops
