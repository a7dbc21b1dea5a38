// Merge of overlapping objects for the lettering intake: the connecting bars become objects of their
// own, then every pair of objects whose outlines overlap is united until none is left. No Qt.
#pragma once

#include "doppeltweg.h"
#include "elementtabelle.h"
#include "konturanalyse.h"
#include "objektwahl.h"
#include "schnittpunkte.h"

#include <cstdint>
#include <vector>

namespace editorintake {

// Appends the bars (when einobjekt is 1), unites overlapping pairs pass by pass, and gives every
// element object number 1 (when einobjekt is 1). wahl ends with objekt1 = objekt2 = -1, nurwahl 0.
// When a union finds no room in the table for its splits, the merging is refused as the editor's
// merge refuses it: the message is shown and the lettering stays as it was before the merging; the
// answer is false.
bool mergeobj(editormodel::Modell& m, editorops::Objektwahl& wahl);

// The connecting bars of ausgangssatz as new objects (one per bar contour, numbered above every
// object) with mark 1; stops when the table is full.
void ausgangsanfuegen(editormodel::Modell& m);

// Extents of one object as minmaxobj gives them.
struct Objektbox {
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
};

// What one union hands on to the next of the same merging: the repeated contour analysis (with the
// arcs' ends and extents it keeps), the state of the duplicate search and what the splits keep.
struct Vereinigungsstand {
    editormodel::Wiederholteanalyse analyse;
    editorops::Doppelstand doppelt;
    editorops::Schnittspeicher schnitte;
};

// Unites wahl.objekt1 and wahl.objekt2 when one has elements inside the other; flag 1 when the table
// was rebuilt. objekt1 ends with the larger number. `boxen` (index = object number), when given, holds
// the extents of the objects as they are now, in place of a search of the table; `stand`, when
// given, runs the contour analyses, the splits and the duplicate search with what the union before
// kept. False (flag 0) when the table had no room for the splits: they are then incomplete and the
// table must not be used.
bool merge2obj(editormodel::Modell& m, editorops::Objektwahl& wahl, int16_t& flag,
               const std::vector<Objektbox>* boxen = nullptr, Vereinigungsstand* stand = nullptr);

} // namespace editorintake
