// A large test drawing: many rings of alternating lines and arcs in a shuffled table.
#pragma once

#include "elementtabelle.h"

namespace modelltest {

// `konturen` closed rings of `elemente` elements (lines and arcs in turn), the last ring two shorter
// so that 2000 x 100 gives 99999 of each kind; stored in a shuffled order with lines turned at
// random. With `luecken` one element of every ring is left out (open chains).
void ringzeichnung(editormodel::Elementtabelle& t, int konturen, int elemente, unsigned saat,
                   bool luecken = false);

} // namespace modelltest
