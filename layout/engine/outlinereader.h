// Reading tground.dat, the text and per-character outlines and bridges, into the layout tables.
#pragma once

#include "layoutmodel.h"

namespace layout {

// Rebuilds the text, the point list and the bridges from tground.dat, placing the characters side by
// side by their advance widths; with "Kontur einpassen" every character is set onto y = 0. A text
// reaching left of x = 0 is moved right onto it. Ends with the height scaling (masstaebe).
// The whole file is read and checked first: on a missing, cut or malformed file or one that does not
// fit the tables, "Dateizugriff !", false, no scaling, and the tables stay as they were.
bool ladetground(Layoutmodell& m);

} // namespace layout
