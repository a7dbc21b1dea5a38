// Setting the drawing aside and merging it back: the merge store of the take-over, the DXF import,
// pasting and the frames, and the move of the drawing to the origin. No Qt.
#pragma once

#include "elementtabelle.h"

#include <functional>
#include <string>

namespace editorops {

// Copies the whole drawing into the merge store (a second call replaces it); the table stays as it is.
void merkezeichnung(editormodel::Modell &m);

// Extents of the stored elements (arcs by their boxes). An empty store leaves the four values as
// they were passed in.
void getmimamerk(const editormodel::Modell &m, double &xmin, double &ymin, double &xmax, double &ymax);

// Moves the drawing so that the lower left corner of its extents lies at the origin.
void nullpunkt(editormodel::Modell &m);

// Merges the merge store beside the current drawing: the drawing goes to the origin, the stored
// elements come 5.0 above it, centred over its width, with object and contour numbers above those in
// use and their work marks kept (the drawing's marks are cleared); the store is emptied and the
// objects are renumbered. `prompt` receives the texts of the prompt line ("Insert....", then
// "Please wait.....sort elements....." and finally the empty text). When the table has no room for
// the stored elements nothing changes, the store stays and the answer is false.
bool einfuegen(editormodel::Modell &m, const std::function<void(const std::string &)> &prompt);

// Merges the merge store back where it was, around the current drawing; otherwise as einfuegen
// (without prompt texts).
bool fuegeeinfest(editormodel::Modell &m);

} // namespace editorops
