// Corner search: the points where an end of one element meets an end of another and the path along
// them turns by more than the corner tolerance. Each of the three searches appends its corners to the
// marked-point list (x, y, winkelmass in radians, refa, refb in order form); the caller empties the
// list first and chooses the order of the three. No Qt.
#pragma once

#include "elementtabelle.h"

#include <memory>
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

// The grids of the element ends that the searches read, kept by a caller that runs several searches
// on one table (the searches do not change it): each grid is made when first needed, and made anew
// when the table no longer holds, bit for bit, the lines and arcs it was made from.
class Eckenenden {
  public:
    Eckenenden();
    ~Eckenenden();
    Eckenenden(const Eckenenden&) = delete;
    Eckenenden& operator=(const Eckenenden&) = delete;
    struct Inhalt;
    Inhalt& inhalt() { return *inhalt_; }

  private:
    std::unique_ptr<Inhalt> inhalt_;
};

// eckwinkeltol in degrees. Arc with line (passes 1-4, any contours; shows the label), line with later
// line of the same contour (5-8), arc with the first later arc of the same contour meeting it (9-12;
// hides the label). `enden` (when given) holds the grids between the searches.
void eckensuchbl(editormodel::Modell& m, double eckwinkeltol, Suchanzeige* anzeige = nullptr,
                 Eckenenden* enden = nullptr);
void eckensuchll(editormodel::Modell& m, double eckwinkeltol, Suchanzeige* anzeige = nullptr,
                 Eckenenden* enden = nullptr);
void eckensuchbb(editormodel::Modell& m, double eckwinkeltol, Suchanzeige* anzeige = nullptr,
                 Eckenenden* enden = nullptr);

} // namespace rounding
