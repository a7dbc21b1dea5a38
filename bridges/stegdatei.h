// The per-font bridge store workfiles/<font><style>.<dpi>: 256 blocks, one per character code, each
// the bridge count (0..8) and per bridge stegart, x1, y1 + shift, x2, y2 + shift, the shift being
// `zeichenversatz` of the code when written. Loaded at start and applied to the text; written back
// on the way on or back, or deleted when no code has bridges.
#pragma once

#include "stegmodell.h"

#include <filesystem>

namespace bridges {

// Reads a store into a table, the shifts of the current text taken off. Throws
// workfile::WorkFileError on a cut or damaged store (count not 0..8, alignment not 0..2, a line
// that is not a number).
Fontstege lesestegdatei(const std::filesystem::path& datei, const std::array<double, versatzslots>& versatz);

// Builds `stegdateipfad` from workfile.zkt and the screen resolution, loads the store (creating an
// empty one when missing) and applies it to every distinct character of the text through
// schreibestege. Errors end it silently; a store that cannot be read is left as it is and is not
// written back.
void ladestegdatei(Stegeditor& e, Oberflaeche& o, unsigned dpi);
// Writes `fontstege` to the store, or deletes the store when no code has bridges. A file error, or
// no store name, shows "Dateizugriff  !".
bool sichernstegdatei(Stegeditor& e, Oberflaeche& o);

} // namespace bridges
