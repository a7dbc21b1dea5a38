// Undo history of the editor: four snapshot slots of the element table and the order list, used in
// turn, and the bookkeeping that steps back and forward through them.
#pragma once

#include "elementtabelle.h"

namespace editormodel {

// Snapshot before an edit; after a step back it first clears the history.
void undosave(Modell& m);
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
