// Corner search: the points where an end of one element meets an end of another and the path along
// them turns by more than the corner tolerance. Each of the three searches appends its corners to the
// marked-point list (x, y, winkelmass in radians, refa, refb in order form); the caller empties the
// list first and chooses the order of the three. No Qt.
#pragma once

#include "elementtabelle.h"

#include <string>

namespace rounding {

// The progress label of the main window (shown, caption per pass, hidden).
class Suchanzeige {
  public:
    virtual ~Suchanzeige() = default;
    virtual void zeigen() {}
    virtual void text(const std::string& /*beschriftung*/) {}
    virtual void verbergen() {}
};

// Caption of pass n (1..12).
std::string suchbeschriftung(int pass);

// eckwinkeltol in degrees. Arc with line (passes 1-4, any contours; shows the label), line with later
// line of the same contour (5-8), arc with the first later arc of the same contour meeting it (9-12;
// hides the label).
void eckensuchbl(editormodel::Modell& m, double eckwinkeltol, Suchanzeige* anzeige = nullptr);
void eckensuchll(editormodel::Modell& m, double eckwinkeltol, Suchanzeige* anzeige = nullptr);
void eckensuchbb(editormodel::Modell& m, double eckwinkeltol, Suchanzeige* anzeige = nullptr);

} // namespace rounding
