// The layout engine: spacing, normal position, the guide of the chosen text shape, the preparation of
// the point list and the vertical placement of every point and bridge end into the band. Works in
// place on tables that ladetground has just read; running it twice would apply everything twice.
#pragma once

#include "layoutmodel.h"

namespace layout {

// With "Kontur einpassen" every character fills the band at its x; otherwise (schriftform2) the text
// keeps its proportions, the base line on the lower edge and the top of the text box on the upper
// edge, descenders below the lower edge in proportion. On a run-time fault (a character of height 0,
// a full point list): "Dateizugriff !", false.
bool schriftform(Layoutmodell& m);
bool schriftform2(Layoutmodell& m);

} // namespace layout
