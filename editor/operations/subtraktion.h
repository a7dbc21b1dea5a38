// Subtraction of one object from another. No Qt.
#pragma once

#include "elementtabelle.h"
#include "objektwahl.h"

namespace editorops {

// Cuts wahl.objekt2 out of wahl.objekt1 (in pick order) in nine steps shown in the window's status
// line, with the window disabled meanwhile; the result takes the smaller of the two numbers. The
// caller takes an undo snapshot right before: every refusal (no overlap of the extents, an edge of one
// object on an edge of the other, nothing to cut, a full table, a missing intersection library) shows
// its message and takes that snapshot back; so does any other failure on the way, with the
// unexpected-error message. Afterwards objekt2 is -1 and nurwahl 0. True when the subtraction stands.
bool subtraktion(editormodel::Modell& m, Objektwahl& wahl);

// Refuses when an edge of objekt1 lies on an edge of objekt2: takes the caller's snapshot back, shows
// the message and sets flag 1; else flag 0.
void ueberlappt(editormodel::Modell& m, const Objektwahl& wahl, int16_t& flag);

} // namespace editorops
