// Arc smoothing: short lines that continue an arc almost tangentially are absorbed into the arc,
// which is refitted to reach the line's far end. No Qt.
#pragma once

#include "elementtabelle.h"

namespace editorops {

// Runs the pass over the whole drawing (contour numbers assigned; lines and arcs pair only within
// one contour). Lines up to 0.1 / massfaktor long are absorbed when the refitted arc stays close to
// the old arc and the line; lines shorter than 0.0001 at an arc end are deleted. A refit that cannot
// be computed is rejected.
void bogenglaetten(editormodel::Modell& m);

} // namespace editorops
