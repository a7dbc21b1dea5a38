// Reset of the interaction state.
#include "wahlreset.h"

namespace rounding {

void resetwahl(editormodel::Modell &m, editorwindow::Befehlszustand &z) {
    // The loop covers the whole list, not just the first eckenanzahl entries, so no old selection
    // mark reappears when the count grows again from the 0 set below.
    for (editormodel::Eckpunkt &e : m.eckenliste)
        e.wahl = 0;
    m.eckenanzahl = 0;
    z.befehlsmodus = 0;
    z.klickschritt = 0;
    z.befehlsart = -1;
    z.schiebeobjekt = -1;
    z.markobjekt = -1;
    z.objekt1 = -1;
    z.objekt2 = -1;
    z.nurwahl = -1;
    z.markeranzeige = 0;
}

void resetwahl2(editormodel::Modell &m, editorwindow::Befehlszustand &z) {
    resetwahl(m, z);
    z.ersetzschritt = 0;
}

} // namespace rounding
