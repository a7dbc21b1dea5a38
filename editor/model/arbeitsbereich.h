// The range the editor works in: the widths a view of the drawing box may have, and the box that
// every point of a drawing stays in, so that "show all" can always show the whole drawing.
#pragma once

#include <cmath>

namespace editormodel {

// Allowed width of the view (model units); the drawing box refuses any other view.
constexpr double sichtmin = 0.01;
constexpr double sichtmax = 200000;
// "Show all" widens the larger side of the extents by a tenth on either side, then to 4:3.
constexpr double ganzsichtfaktor = 1.2 * 1.333333333;
// Largest magnitude of a coordinate (model units): a drawing within it fits a view of sichtmax.
constexpr double koordinatengrenze = 62500;
static_assert(2 * koordinatengrenze * ganzsichtfaktor <= sichtmax);

inline bool sichtbreiteok(double breite) { return breite >= sichtmin && breite <= sichtmax; }
// False for a value that is not a number.
inline bool imarbeitsbereich(double wert) { return std::fabs(wert) <= koordinatengrenze; }

} // namespace editormodel
