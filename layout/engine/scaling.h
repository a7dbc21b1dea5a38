// Scaling of the lettering: to the wanted character height (and target text width) after every
// reading, and once by one factor about the origin before the hand-over to the editor.
#pragma once

#include "layoutmodel.h"

namespace layout {

// Brings the freshly read text to the height h (line text option of thr.dat: reference 200), then
// applies an active target width. A missing or empty thr.dat counts as "Zeilentext" off.
void masstaebe(Layoutmodell& m);

// Multiplies points, bridges and connecting bars by faktor about (0, 0).
void endmass(Layoutmodell& m, double faktor);

} // namespace layout
