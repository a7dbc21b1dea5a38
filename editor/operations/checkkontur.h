// Open-contour search: lists every element end that no end of another element meets.
#pragma once

#include "elementtabelle.h"

namespace editorops {

// Fills the marked-point list of the model with the open ends (point and the element in pick form:
// line index, or 200000 + arc index): line starts, line ends, arc starts, arc ends, each by index.
// At most 20000 are listed. Progress in the status label.
void checkkontur(editormodel::Modell& m);

} // namespace editorops
