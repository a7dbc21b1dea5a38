// Picking, snapping and end editing: which element lies at a click, which end is nearest, moving
// one end of an element and extending an arc over its neighbour. Clicks are model coordinates.
#pragma once

#include "elementtabelle.h"

#include <cstdint>

namespace editormodel {

// First element end within 0.001 of (px, py) in x and y: lines first, start before end.
// art 0 none, 1 line, 2 arc.
void sucheende(const Elementtabelle& t, double px, double py, int16_t& art, int32_t& index);
// Nearest element within d of the click, skipping the elements of object objekt1; (fx, fy) is the
// hit point on it.
void suchelement(const Elementtabelle& t, int16_t objekt1, double d, double px, double py, int16_t& art,
                 int32_t& index, double& fx, double& fy);
// Nearest element end within d of the click; (-1, -1) and art 0 when there is none.
void fangpunkt(const Elementtabelle& t, double d, double px, double py, double& fx, double& fy, int16_t& art,
               int32_t& index);
// Moves the end of line or arc `index` that lies at (ox, oy) to (nx, ny); an arc is refitted through
// its middle point. flag 0 moved, 1 not moved.
void moveend(Elementtabelle& t, const Grenzwerte& g, double ox, double oy, double nx, double ny, int16_t art,
             int32_t index, int16_t& flag);
// Extends the arc refb (pick form) over the element refa (pick form) that shares an end with it
// and deletes refa. flag 1 done, 0 not done.
void verbunden(Elementtabelle& t, int32_t refa, int32_t refb, int16_t& flag);

} // namespace editormodel
