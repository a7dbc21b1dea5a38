// The text and one character at a time from tground.dat, the vertical shifts from stegm.dat, the
// test for changed bridges, and the rewrite of tground.dat with the bridges of one character.
#pragma once

#include "stegmodell.h"

#include <filesystem>

namespace bridges {

std::filesystem::path arbeitsdatei(const Stegeditor& e, const char* name);

// The text, `zeichenfolge`, the first character and `zeichenversatz`. False when tground.dat cannot
// be read (shown as "Dateizugriff  !"); a missing or refused stegm.dat shows the same message, leaves
// the shifts at 0 and still counts as loaded.
bool ladetext(Stegeditor& e, Oberflaeche& o);
// Outline and bridges of the first block of ch (Windows-1252); sets the view and repaints when the
// character has points. A refused file shows "Dateizugriff  !" and leaves no character loaded: empty
// outline and box, no bridges, and nothing that counts as changed.
bool ladezeichen(Stegeditor& e, Oberflaeche& o, const std::string& ch);
// True when the bridges are those loaded (every end within 0.001).
bool stegeunveraendert(const Stegeditor& e);
// The current bridges become those of ch in `fontstege` and in every block of ch in tground.dat,
// which is replaced at once. A file error shows "Dateizugriff  !" and leaves tground.dat as it was.
bool schreibestege(Stegeditor& e, Oberflaeche& o, const std::string& ch);

} // namespace bridges
