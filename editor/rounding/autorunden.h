// Automatic rounding of the slight kinks of the lettering: every corner that turns by less than
// 0.26 rad gets a library fillet whose arc length is 0.3, else 0.25, 0.2, 0.15 or 0.1 (the first one
// that works), radius = arc length / direction change, only between 0.3 and 150. No Qt.
#pragma once

#include "bibliotheksrundung.h"
#include "eckensuche.h"
#include "elementtabelle.h"
#include "geomlibladen.h"

namespace rounding {

// Searches the corners (line-line, arc-line, arc-arc with e.eckwinkeltol) and rounds them.
// e.rundradius is restored at the end; every wahl is 0 afterwards; the list keeps the corners found.
// The label's caption is emptied at the end (not when no corner is found).
void autorunden(editormodel::Modell& m, Bibliothekseinstellung& e, Suchanzeige* anzeige = nullptr,
                const geomlib::Rundungsroutinen* routinen = nullptr);

} // namespace rounding
