// The open-contour search and the contour analysis written plainly, every step scanning the whole
// table: the reference that the fast versions must match on drawings small enough for it.
#pragma once

#include "elementtabelle.h"

namespace referenz {

void checkkontur(editormodel::Modell& m);
void konturanalyse(editormodel::Modell& m);

} // namespace referenz
