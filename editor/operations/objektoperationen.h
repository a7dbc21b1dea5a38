// Element and object operations of the editor's mouse commands: mirror, align and move an object,
// the clipboard of one object, arc to line, replacing a small element by stretching its neighbour,
// splitting an element at a click and the connecting bridge. No Qt.
//
// These are the plain forms the commands need; the fuller operations of the contour-operations
// module take their place behind the same calls.
#pragma once

#include "elementtabelle.h"

#include <cstdint>
#include <vector>

namespace editorops {

// Adds (dx, dy) to both ends of every line and to the centre of every arc of `objekt`; lines first,
// in index order, then arcs.
void verschiebeobjekt(editormodel::Elementtabelle& t, int16_t objekt, double dx, double dy);

// Mirrors every element of `objekt` about the centre of its extents: flag 0 about the horizontal
// line (top and bottom swap), any other flag about the vertical line (left and right swap). No undo
// step: the caller takes it.
void spiegeleobjekt(editormodel::Modell& m, int16_t objekt, int16_t flag);

// Moves `bewegt` onto `fest` by the align sub-code: 1 left edges, 2 right edges, 3 horizontal centres,
// 30 lower edges; any other sub-code moves nothing. Takes an undo snapshot first.
void ausrichten(editormodel::Modell& m, int16_t bewegt, int16_t fest, int16_t art);

// The clipboard of one object: its elements in the order of the order list.
struct Ablage {
    std::vector<editormodel::Linie> linien;
    std::vector<editormodel::Bogen> boegen;
    bool leer() const { return linien.empty() && boegen.empty(); }
};
// Copies the elements of `objekt` into the clipboard.
void kopiereobjekt(const editormodel::Elementtabelle& t, int16_t objekt, Ablage& ablage);
// Sets the drawing aside, puts the clipboard in as object 1 and merges the drawing back beside it.
// False (and nothing changed) when the table has no room.
bool fuegeablageein(editormodel::Modell& m, const Ablage& ablage);

// Replaces arc `index` by the line from its start point to its end point (same contour and object).
void bogenzulinie(editormodel::Modell& m, int32_t index);

// Removes the element refa and stretches refb (both in pick form) over it: an arc first tries to
// take refa's sweep, otherwise refb's end that touches refa moves to refa's far end. flag 0 done,
// 1 when the two do not connect (nothing changes). No undo step, no messages.
void ersetzen(editormodel::Modell& m, int32_t refa, int32_t refb, int16_t& flag);

// Splits line / arc `index` at the foot of the click (px, py). flag 1 when the click lies beside the
// element or a part would be shorter than 0.02 (an arc part also below 0.1 degree; then a message);
// otherwise an undo snapshot, the split and flag 0.
void trennelinie(editormodel::Modell& m, int32_t index, double px, double py, int16_t& flag);
void trennebogen(editormodel::Modell& m, int32_t index, double px, double py, int16_t& flag);

// The connecting bridge from p1 to p2: two lines parallel to it at half the width on either side,
// appended as a new contour after an undo snapshot, then the contour analysis.
void zeichnesteg(editormodel::Modell& m, double x1, double y1, double x2, double y2, double breite);

} // namespace editorops
