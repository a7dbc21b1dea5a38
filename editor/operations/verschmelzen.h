// Merge of two objects into one (union of their outlines). No Qt.
#pragma once

#include "elementtabelle.h"
#include "objektwahl.h"

namespace editorops {

// Merges wahl.objekt1 and wahl.objekt2 (two different picked objects) into one object with the smaller
// number, in ten steps shown in the window's status line, with the window disabled meanwhile. The
// caller takes an undo snapshot right before: every refusal (no overlap of the extents, nothing of one
// object inside the other, a full table, a missing intersection library) shows its message and takes
// that snapshot back, so the drawing is as it was; so does any other failure on the way, with the
// unexpected-error message. Afterwards objekt2 is -1 and nurwahl 0 (objekt1
// holds the larger number). True when the merge stands.
bool verschmelzen(editormodel::Modell& m, Objektwahl& wahl);

} // namespace editorops
