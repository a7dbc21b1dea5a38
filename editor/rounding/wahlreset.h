// Reset of the interaction state of the editor's main window: the armed command, the picked objects,
// the marker display and the selection of the marked points. The labels that go with it (prompt
// hidden, check display back to "Kontrolle") are the window's part. No Qt.
#pragma once

#include "befehlszustand.h"
#include "elementtabelle.h"

namespace rounding {

void resetwahl(editormodel::Modell &m, editorwindow::Befehlszustand &z);
// The same, and the replace command back at its first pick.
void resetwahl2(editormodel::Modell &m, editorwindow::Befehlszustand &z);

} // namespace rounding
