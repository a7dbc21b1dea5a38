// Stencil apertures: every bridge of the bridge list becomes a gap of the bridge width in the
// character outlines, closed again along the two long edges of its strip. No Qt.
#pragma once

#include "elementtabelle.h"
#include "konturverfolgung.h"

namespace editorintake {

// Cuts all bridges (working scale set up by the caller, stegbreite already scaled); a failed bridge
// leaves the outlines in their former shape and is tried once more with the width + 0.02. Sets
// stegzusatz, stegerledigt of every bridge and stegfehler (bridges that failed both times).
void schablone(editormodel::Modell& m);

// Backup of removed elements (with their contour, object and mark numbers) and its restore.
void puffersammle(editormodel::Modell& m, const Umrissliste& liste);
// Appends the buffer to the drawing, lines first. False when the table ran full.
bool pufferzurueck(editormodel::Modell& m);

} // namespace editorintake
