// Undo history of the editor: four snapshot slots of the element table and the order list, used in
// turn, and the bookkeeping that steps back and forward through them.
#pragma once

#include "elementtabelle.h"

namespace editormodel {

// Snapshot before an edit; after a step back it first clears the history.
void undosave(Modell& m);
// An edit refused after its snapshot: the drawing of that snapshot comes back and the history is
// again what it was before the snapshot (no redo step, nothing of it lost). Without a snapshot since
// the last step through the history nothing changes.
void undoverwerfen(Modell& m);
// One step back (the first one saves the current drawing first).
void undoback(Modell& m);
// One step forward.
void undorestore(Modell& m);
// Empties the history and switches both menu entries off.
void undoreset(Modell& m);
// Copies the element table into slot k (1 to 4).
void undoslot(Modell& m, int k);
// Copies the slot of history step undoposition back into the element table.
void undolade(Modell& m);

} // namespace editormodel
