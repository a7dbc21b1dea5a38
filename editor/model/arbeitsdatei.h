// The editor's own work file (works.dat, and the example demo-work.dat in the same layout), the
// renumbering of objects after a load and the splitting of large arcs.
//
// Layout, one value per line: line count, arc count; per line x1, x2, y1, y2, kontur, objekt,
// marke; per arc mx, my, radius, startwinkel, endwinkel (degrees), objekt, marke, kontur; then the
// order list (line i, arc 100000 + i).
#pragma once

#include "elementtabelle.h"

#include <filesystem>

namespace editormodel {

// Loads a work file into the table and renumbers. An empty or missing file changes nothing. A file
// that cannot be read whole (a missing line, a count line without a number, a count below 0 or
// above 99999, a value out of its field) shows "Dateizugriff !" and leaves the table as it was.
// True when a drawing was loaded.
bool ladeworks(Modell& m, const std::filesystem::path& pfad);
// Writes the drawing in the same layout; false when the file could not be written or a value has no
// number form (not finite), and then the old file stays as it was.
bool schreibeworks(const Elementtabelle& t, const std::filesystem::path& pfad);

// Contour analysis, then object numbers 1 to m without gaps (the highest numbers move into the
// gaps); the work marks are compacted the same way up to the highest contour number.
void nummeriere(Modell& m);

// Splits every counted arc whose sweep exceeds grenze (degrees) into two halves; the second half is
// appended. Refuses (false, nothing changed) when the table has no room for all the new halves.
bool teilebogen(Elementtabelle& t, double grenze);

} // namespace editormodel
