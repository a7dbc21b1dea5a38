// Following a contour away from a marked corner and cutting it at a point: the element whose end lies
// nearest a point (suchnachbar), the two chains of elements that lead away from a corner
// (eckelemente), the split of every element through a point (tangentpruef) and the elements between
// a corner and the tangent points of its planned fillet (eckelemente2). No Qt.
//
// Element references in order form: line i, arc 100000 + i; -1 none. Arc ends from the table's
// degrees. A zeroed element (line of all 0, arc of radius 0) is searched like any other.
#pragma once

#include "boxraster.h"
#include "elementtabelle.h"
#include "werttafel.h"

#include <array>
#include <cstdint>
#include <vector>

namespace rounding {

// Chains have room for 7 entries.
constexpr int kettenslots = 7;
using Kette = std::array<int32_t, kettenslots>;

// A planned fillet of one list position: centre, radius (0 = none), angles in degrees.
struct Rundbogen {
    double mx = 0, my = 0, radius = 0;
    double startwinkel = 0, endwinkel = 0;
};
using Rundbogentabelle = std::vector<Rundbogen>;  // editormodel::eckenslots slots

// The element with the end nearest (x, y), leaving out `ausgenommen`: lines first, then arcs, by
// index, start before end; a tie keeps the earlier one. (ox, oy) its other end (unchanged when none is
// found); flag 0 when the end lies within 0.01, else 1; gefunden 0 on an empty drawing.
void suchnachbar(const editormodel::Elementtabelle& t, double x, double y, int32_t ausgenommen, double& ox,
                 double& oy, int32_t& gefunden, int16_t& flag);

// The element ends of the table in a grid, for nearest-end searches that find the same element as
// suchnachbar whenever one lies within 0.01 (and fall back to the full search otherwise). Whoever
// moves an end, appends or zeroes an element while the index lives reports it with aktualisiere.
// It also keeps the boxes of the elements in a coarser grid, so that tangentpruef looks only at the
// elements whose box holds the point, in the same order as its full scans.
class Endenindex {
  public:
    explicit Endenindex(const editormodel::Elementtabelle& t);
    void aktualisiere(int32_t ref);
    void suchnachbar(double x, double y, int32_t ausgenommen, double& ox, double& oy, int32_t& gefunden,
                     int16_t& flag) const;
    // Lines (order form below 100000) and arcs whose box, widened by `rand`, may hold (x, y); sorted.
    const std::vector<int32_t>& elementeam(double x, double y) const;
    // The elements whose box may meet the box x0..x1, y0..y1; sorted, without repeats.
    void elementeimbereich(double x0, double y0, double x1, double y1, std::vector<int32_t>& aus) const;
    // The arcs' angles are folded into 0..360 once, before the first split.
    bool gefaltet = false;

  private:
    void eintragen(double x, double y, int32_t ref);
    void boxeintragen(int32_t ref);
    const editormodel::Elementtabelle& t_;
    // Both grids by the cells' zellschluessel, bounded by coordinates. (An Endpunktraster, which
    // keys cells exactly and bounds their numbers, would give other candidates beyond 2^31 cells and
    // near its bound, and it lets an element go where this index only adds.)
    editormodel::Listentafel<editormodel::Wortregel> zellen_;
    std::vector<int32_t> ueberall_;
    double boxzelle_ = 1;
    editormodel::Listentafel<editormodel::Wortregel> boxen_;
    std::vector<int32_t> grosse_;
    mutable std::vector<int32_t> kandidaten_;
};

// The chains of corner i: `refb` and up to 4 followers away from the corner, the same for `refa`.
void eckelemente(const editormodel::Modell& m, int32_t i, Kette& ketteb, int16_t& anzahlb, Kette& kettea,
                 int16_t& anzahla, const Endenindex* index = nullptr);

// Splits the elements through (x, y) there (at most 20 lines and 21 arcs); anzahl the splits made.
// Folds the angles of every arc it looks at into 0..360 in the table. A split whose new piece finds
// no room in the table is not made.
void tangentpruef(editormodel::Elementtabelle& t, double x, double y, int16_t& anzahl,
                  Endenindex* index = nullptr);

// The elements between corner i and the tangent points S, E of its fillet. fehler 1 (and the
// fillet's radius set to 0) when a corner element is zeroed or the corner lies at neither of its
// ends; otherwise the flag of the last neighbour search. amziel (when given): true when one chain
// ends at S and the other at E, so that the chains are exactly what the fillet replaces.
void eckelemente2(const editormodel::Modell& m, Rundbogentabelle& rundbogen, int32_t i, Kette& ketteb,
                  int16_t& anzahlb, Kette& kettea, int16_t& anzahla, double sx, double sy, double ex, double ey,
                  int16_t& fehler, const Endenindex* index = nullptr, bool* amziel = nullptr);

// The box within which a fillet arc (centre, radius, angles in radians, counter-clockwise) can meet
// an element: its own box widened by the junction tolerance.
editorops::Huelle filletbox(double mx, double my, double r, double a1, double a2);
// True when the fillet arc meets one of the `kandidaten` (elements in order form whose box meets its
// filletbox; more do no harm) anywhere but at its own two ends: an element it would cross or touch.
// Zeroed elements and the `ausgenommen` ones (those the fillet replaces) are left out. Uses the
// intersection library.
bool filletkreuzt(const editormodel::Elementtabelle& t, const std::vector<int32_t>& kandidaten, double mx,
                  double my, double r, double a1, double a2, const int32_t* ausgenommen, int anzahl);

// Helpers shared by the rounding: the ends of an element in order form, and the zeroed test.
void elementenden(const editormodel::Elementtabelle& t, int32_t ref, double& x1, double& y1, double& x2,
                  double& y2);
bool genullt(const editormodel::Elementtabelle& t, int32_t ref);
void nulle(editormodel::Elementtabelle& t, int32_t ref);

} // namespace rounding
