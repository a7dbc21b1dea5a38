// Setting the drawing aside and merging it back beside a new one: the merge store of the take-over
// and of pasting, and the move of the drawing to the origin. No Qt.
#pragma once

#include "elementtabelle.h"

#include <functional>
#include <string>

namespace editorops {

// Copies the whole drawing into the merge store; the table stays as it is.
void merkezeichnung(editormodel::Modell &m);

// Moves the drawing so that the lower left corner of its extents lies at the origin.
void nullpunkt(editormodel::Modell &m);

// Merges the merge store back beside the current drawing: the drawing goes to the origin, the stored
// elements come 5.0 above it, centred over it, with object and contour numbers above those in use;
// the store is emptied and the objects are renumbered. `prompt` receives the texts of the prompt
// line. When the table has no room for the stored elements nothing is merged, the store stays and
// the answer is false.
bool einfuegen(editormodel::Modell &m, const std::function<void(const std::string &)> &prompt);

} // namespace editorops
