// The hand-over of the laid-out lettering to the editor: workrl.dat with one block of line and arc
// records per contour, and workm.dat with the connecting bars.
#pragma once

#include "layoutmodel.h"

namespace layout {

// Normalises the point list (closing lines, one record per line, bent line and curve), converts every
// contour and writes workrl.dat; then writes workm.dat when "Konturverbindung" is ticked, else deletes
// it. false, after the message "Dateizugriff !", when a file could not be written.
bool schreibeworkrl(Layoutmodell& m);

// The normalisation alone: the point list becomes the records (1, A) (0, B), (10, A) (0, M) (0, B),
// (3, P0) (0, P1) (0, P2) and (6) per contour end, each coordinate in the precision of a work file.
void normalisiere(Layoutmodell& m);

} // namespace layout
