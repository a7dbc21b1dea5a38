// Stencil apertures: every bridge of the bridge list becomes a gap of the bridge width in the
// character outlines, closed again along the two long edges of its strip. No Qt.
#pragma once

#include "elementtabelle.h"
#include "konturverfolgung.h"

#include <cstdint>
#include <vector>

namespace editorintake {

// Cuts all bridges (working scale set up by the caller, stegbreite already scaled); a failed bridge
// leaves the outlines in their former shape and is tried once more with the width + 0.02. Sets
// stegzusatz, stegerledigt of every bridge and stegfehler (bridges that failed both times).
void schablone(editormodel::Modell& m);

// Removes the listed elements (each a line or arc of the table, perhaps listed twice) as
// loeschemarkierte does with them marked: the other lines and arcs move down in order, and so do the
// order entries, with the references renumbered. `positionen`: the order positions holding them,
// ascending, each once (Endenraster::positionen).
void entferneelemente(editormodel::Elementtabelle& t, const Umrissliste& liste, const std::vector<int32_t>& positionen);

// Backup of removed elements (with their contour, object and mark numbers) and its restore.
void puffersammle(editormodel::Modell& m, const Umrissliste& liste);
// Appends the buffer to the drawing, lines first. False when the table ran full.
bool pufferzurueck(editormodel::Modell& m);

} // namespace editorintake
