// The layout state kept across a round trip through the editor (vel2b.dat) and the two width options
// (orgdim.dat).
#pragma once

#include "layoutmodel.h"

namespace layout {

inline constexpr int standzeilen = 524;

// Writes vel2b.dat: shape, heights, bridge-width range, the spacing tables and the node position (both
// as before a text-width stretch when "Textbreite ändern" is ticked), the check boxes, the two widths
// and whether "Positionieren" is enabled. "File access error !" and false when it cannot be written.
bool sichernstand(Layoutmodell& m);
// Restores vel2b.dat, all lines or nothing, then orgdim.dat; a file below 3 bytes restores nothing,
// and so does a file with a line that holds no number (or one beyond a Double), a shape index outside
// 0..19, or heights the shape dialogs would refuse. false when nothing was restored.
bool ladestand(Layoutmodell& m);

// orgdim.dat: "Als ein Objekt erzeugen", "Textbreite ändern", the last accepted text width.
bool sichernorgdim(const Layoutmodell& m);
void ladeorgdim(Layoutmodell& m);

} // namespace layout
