// The connecting bridge: a rectangular strip between two points as a new object. No Qt.
#pragma once

#include "elementtabelle.h"

#include <cstdint>

namespace editorops {

// Answers of zeichnesteg.
enum class Stegergebnis { gezeichnet, keinplatz, zukurz };

// Shortest bridge (distance of the two points, model units).
constexpr double kuerzesterSteg = 0.02;

// Takes one undo step and appends the bridge of width b from P1 to P2: the cap at P1, the cap at P2
// and the two sides, as one new contour and a new object; the contours are analysed again. A bridge
// the line table cannot take, or one shorter than 0.02, is refused before anything changes.
Stegergebnis zeichnesteg(editormodel::Modell& m, double p1x, double p1y, double p2x, double p2y, double b);

} // namespace editorops
