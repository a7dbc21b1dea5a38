// Deletion of every element of one contour or of one object. No Qt.
#pragma once

#include "elementtabelle.h"

#include <cstdint>

namespace editorwindow::befehle {

// Deletes every line and arc whose contour number is `nc`.
void killkontur(editormodel::Elementtabelle &t, int16_t nc);
// Deletes every line and arc of object `objekt1` (nothing for -1).
void loescheobj(editormodel::Elementtabelle &t, int16_t objekt1);
// Object number of the picked element (art 1 line, 2 arc); -1 for nothing.
int16_t objektvon(const editormodel::Elementtabelle &t, int16_t art, int32_t index);

} // namespace editorwindow::befehle
