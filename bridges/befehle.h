// The edit commands on the bridges of the current character ("Löschen", "Ausrichtung tauschen",
// "Alles löschen", "Zurück"), the one-level undo snapshot and the pick of a bridge end.
#pragma once

#include "stegmodell.h"

namespace bridges {

void sichern(Stegeditor& e);
void zurueck(Stegeditor& e);
// Removes the bridge at index; the later ones move down. The caller lowers `steganzahl`.
void killine(Stegeditor& e, int32_t index);

void Command10_Click(Stegeditor& e, Oberflaeche& o); // "Löschen"
void Command4_Click(Stegeditor& e, Oberflaeche& o);  // "Ausrichtung tauschen"
void Command6_Click(Stegeditor& e, Oberflaeche& o);  // "Alles löschen"
void Command7_Click(Stegeditor& e, Oberflaeche& o);  // "Zurück"
// A left click in the delete or swap mode, picture units.
void waehle(Stegeditor& e, Oberflaeche& o, double px, double py);

} // namespace bridges
