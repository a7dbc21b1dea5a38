// The small companion files of the hand-over to the editor (hl.dat bridges, c3.dat scale and bridge
// width, th.dat arc-fitting limits) and the window position in top.dat.
#pragma once

#include "layoutmodel.h"

namespace layout {

// Each writer returns false when the file could not be written; hl.dat and c3.dat then also raise
// "Dateizugriff !".
bool sichernhl(Layoutmodell& m);
bool sichernc3(Layoutmodell& m);
bool sichernth(const Layoutmodell& m);
bool sicherntop(const Layoutmodell& m);

// Reads the window position into top and left (top -1: none stored) and keeps lines 3 and 4. A file
// that breaks off early keeps what was read of the position and neither of the two lines.
void ladetop(Layoutmodell& m, int32_t& top, int32_t& left);

} // namespace layout
